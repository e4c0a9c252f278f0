// The auto-entry kit (completion of typed values on entry fields, kept in its own data file): the
// operations the suite calls, recorded. Nothing is completed; the object keeps its data file name and
// status so that callers and tests can read them back.
#pragma once
#include <string>
#include <string_view>

#include "platform/kits/common/kit_log.h"

namespace kits {

class EasyAutoEntryClass {
 public:
  EasyAutoEntryClass();
  virtual ~EasyAutoEntryClass();  // the virtual destroy: recorded as "Destroy"

  // CONSTRUCT: prepares the object (the constructor's second stage in the kit).
  void Construct();
  // InitGlobals(data file name[, second text]): the file the typed values are kept in.
  void InitGlobals(std::string_view dataFile, std::string_view extra = {});
  // SetStatus(status, flags): 1 on, 0 off.
  void SetStatus(int status, int flags);
  // CloseWindow: the kit's hidden window closes (unload).
  void CloseWindow();

  // Registration of a window's entry fields.
  void InitSection(std::string_view section, std::string_view control, int flag);
  void RegControl(std::string_view control, std::string_view key, int option1, int option2, int inList = 0,
                  int extra1 = 0, int extra2 = 0);
  void UnregControl(std::string_view control);
  void SetFilter(std::string_view filter, int flag);
  void Update(std::string_view control, int flag);

  const std::string& DataFile() const { return dataFile_; }
  int Status() const { return status_; }
  // This object's own calls.
  const KitLog& Log() const { return log_; }

 private:
  void record(std::string operation, std::vector<std::string> args = {});
  std::string dataFile_;
  int status_ = 1;
  KitLog log_;
};

// Every call on every auto-entry object, in order.
KitLog& autoEntryLog();

}  // namespace kits
