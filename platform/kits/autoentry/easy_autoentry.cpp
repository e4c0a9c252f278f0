// The auto-entry kit stand-in.
#include "platform/kits/autoentry/easy_autoentry.h"

namespace kits {

// Records the calls made to it instead of carrying them out: the methods turn their arguments into
// strings and hand them to record under their own names, which adds the entry to the object's log_
// and to this log shared by all objects. InitGlobals and SetStatus also keep their first argument
// in a member.
KitLog& autoEntryLog() {
  static KitLog log;
  return log;
}

EasyAutoEntryClass::EasyAutoEntryClass() = default;

// Goes to the shared log alone, where it can still be read once the object is gone.
EasyAutoEntryClass::~EasyAutoEntryClass() { autoEntryLog().add("Destroy"); }

void EasyAutoEntryClass::record(std::string operation, std::vector<std::string> args) {
  // This add must come first: the next one moves operation and args away, and log_ would get
  // emptied values.
  log_.add(operation, args);
  autoEntryLog().add(std::move(operation), std::move(args));
}

void EasyAutoEntryClass::Construct() { record("Construct"); }

void EasyAutoEntryClass::InitGlobals(std::string_view dataFile, std::string_view extra) {
  dataFile_ = std::string(dataFile);
  std::vector<std::string> args{dataFile_};
  // A blank extra is left out, so the entry holds one argument or two.
  if (!extra.empty()) args.emplace_back(extra);
  record("InitGlobals", std::move(args));
}

void EasyAutoEntryClass::SetStatus(int status, int flags) {
  status_ = status;
  record("SetStatus", {std::to_string(status), std::to_string(flags)});
}

void EasyAutoEntryClass::CloseWindow() { record("CloseWindow"); }

void EasyAutoEntryClass::InitSection(std::string_view section, std::string_view control, int flag) {
  record("InitSection", {std::string(section), std::string(control), std::to_string(flag)});
}

void EasyAutoEntryClass::RegControl(std::string_view control, std::string_view key, int option1, int option2,
                                    int inList, int extra1, int extra2) {
  record("RegControl", {std::string(control), std::string(key), std::to_string(option1), std::to_string(option2),
                        std::to_string(inList), std::to_string(extra1), std::to_string(extra2)});
}

void EasyAutoEntryClass::UnregControl(std::string_view control) { record("UnregControl", {std::string(control)}); }

void EasyAutoEntryClass::SetFilter(std::string_view filter, int flag) {
  record("SetFilter", {std::string(filter), std::to_string(flag)});
}

void EasyAutoEntryClass::Update(std::string_view control, int flag) {
  record("Update", {std::string(control), std::to_string(flag)});
}

}  // namespace kits
