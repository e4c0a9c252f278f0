// SelectDictionary: replaces the company's cost-code dictionary (JCCODE) and its links to the estimating
// categories (JCCODELINK) by one of the dictionaries shipped beside the program, sets the cost-code length
// that goes with it in the company record and fills every new cost code with the company's job-cost
// defaults.
//
// The chosen template is found and read before anything is touched. The replacement is then one
// transaction over the dictionary, its two link files and the company record: a template that cannot be
// read, a transaction that cannot begin within 5 seconds or any write that fails leaves every file and
// the caller's SYSTEMS buffer as they were, says so, and the completion message is not shown. The
// replacement takes the defaults and the cost-code length of the record: one of them changed by another
// window or station since the buffer was read refuses it (a change of any other field is kept in the
// record it writes), and so does a company without a record of its options: the new cost codes would
// take blank defaults, and a record made of nothing but the digits would be written.
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/cost_code_defaults.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "kesm2/setup/structure/dictionary_links.h"
#include "kesm2/setup/structure/forced_names.h"
#include "kesm2/setup/structure/rewrite_pass.h"
#include "kesm2/setup/structure/structure_rewrite.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccodelink.h"
#include "platform/kesdata/files/jcdlink.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/other_dataset.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

using kesdata::JCCL;
using kesdata::JCD;
using kesdata::SYS;

constexpr std::string_view kDictionaryTitle = "Change Cost Code Dictionary";

// The cost codes of a template, read whole before the replacement begins. When it cannot be read,
// `error` is the runtime's error text and `cause` says why.
struct DictionaryTemplate {
  std::vector<kesdata::JCCODE_Record> codes;
  std::string error;
  std::string cause;
};

DictionaryTemplate readDictionaryTemplate(const std::string& path) {
  DictionaryTemplate read;
  rt::OtherDataSet file;
  std::error_code ec;
  rt::Status opened;
  if (!std::filesystem::exists(path, ec)) {
    read.error = rt::errorText(rt::kFileNotFound);
  } else if (!(opened = file.openFile(path)).ok()) {
    read.error = rt::errorText(rt::kInvalidDataFile);
    read.cause = opened.message;
  } else if (!file.hasFile(kesdata::JCCODE_DECL)) {
    read.error = rt::errorText(rt::kInvalidDataFile);
    read.cause = "The file " + path + " holds no cost-code dictionary.";
  } else {
    const rt::Status failed = file.read(kesdata::JCCODE_DECL, "tps", "", 0, nullptr, [&](const void* record) {
      read.codes.push_back(*static_cast<const kesdata::JCCODE_Record*>(record));
    });
    if (!failed.ok()) {
      read.codes.clear();
      read.error = rt::errorText(rt::kFileSystemError);
      read.cause = failed.message;
    }
  }
  return read;
}

}  // namespace

rt::Status replaceCostCodeDictionary(int dictionary, const std::vector<kesdata::JCCODE_Record>& codes) {
  const StructureRewrite rewrite;
  const CostCodeDictionary& d = costCodeDictionaries()[static_cast<std::size_t>(dictionary)];
  rt::CREATE(kesdata::JCCODE_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Removing", "JCCode.tps, process cancelled");
  rt::CREATE(kesdata::JCCODELINK_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Removing", "JCCodeLink.tps, process cancelled");
  for (const kesdata::JCCODE_Record& code : codes) {
    JCD = code;
    rt::ADD(kesdata::JCCODE_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Copying", d.templateFile);
  }
  if (d.emptiesDictionaryLinks) {
    rt::CREATE(kesdata::JCDLINK_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Removing", "JCDLink.tps, process cancelled");
  }
  SYS.CostCodeDigits = static_cast<rt::Byte>(d.costCodeDigits);
  if (rt::Status written = kesdata::writeCompanyRecord(); !written.ok()) return written;

  rt::CLEAR(kesdata::JCCODELINK_DECL);
  for (const XactimateLink& link : xactimateLinks()) {
    rt::AUTOINC(kesdata::JCCODELINK_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Inserting", kesdata::JCCODELINK_DECL);
    JCCL.LinkedSystem = "Xactimate";
    JCCL.OutsideCode = link.category;
    JCCL.CostCode = linkedCostCode(link, dictionary);
    rt::ADD(kesdata::JCCODELINK_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Inserting", kesdata::JCCODELINK_DECL);
  }

  rt::CLEAR(kesdata::JCCODE_DECL);
  CodeDefaultsSetter defaults({});
  rt::Scan scan(kesdata::JCCODE_DECL);
  while (scan.next()) {
    defaults.set();
    rt::PUT(kesdata::JCCODE_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Saving", kesdata::JCCODE_DECL);
  }
  return scan.status("Reading");
}

namespace {

// The fields of the company record the replacement takes: the defaults of every new cost code and the
// cost-code length it replaces.
const std::vector<std::string_view>& dictionaryTakes() {
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> names = codeDefaultFields({});
    names.push_back("CostCodeDigits");
    return names;
  }();
  return fields;
}

// The length of the first cost code in file order: 0 when the dictionary is empty.
rt::Byte firstCostCodeLength() {
  rt::CLEAR(kesdata::JCCODE_DECL);
  rt::Scan scan(kesdata::JCCODE_DECL);
  return scan.next() ? static_cast<rt::Byte>(JCD.CostCode.clipped().size()) : 0;
}

// The folder of the templates: the running program's, unless the library was pointed elsewhere.
std::string dictionaryTemplateFolder() { return ProgramFolder.empty() ? programFolder() : ProgramFolder; }

class SelectDictionaryWindow : public ProceedCancelWindow {
 public:
  explicit SelectDictionaryWindow(rt::Window& w) : ProceedCancelWindow(w, "SelectDictionary") {}

 private:
  void build() override;
  void proceed() override;
  void refuse(const std::string& text) { rt::message(text + std::string(kNothingChanged)); }

  rt::Byte DICT = 0;
};

void SelectDictionaryWindow::build() {
  rt::Window& w = Win();
  w.title = std::string(kDictionaryTitle);
  w.icon = "jc.ico";
  w.add(rt::ControlKind::Prompt, "?PROMPT1",
        "This process will delete all the cost codes in your dictionary and replace them with cost codes from one of "
        "the following sets:");
  rt::Control& option = w.add(rt::ControlKind::Option, "?DICT", "Select a Dictionary");
  option.use = rt::ref(DICT);
  int radio = 0;
  for (const CostCodeDictionary& d : costCodeDictionaries()) {
    w.add(rt::ControlKind::Radio, "?DICT:Radio" + std::to_string(radio + 1), std::string(d.caption), option.number()).value =
        std::to_string(radio);
    ++radio;
  }
  w.add(rt::ControlKind::Button, "?Proceed", "Proceed");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
}

void SelectDictionaryWindow::proceed() {
  if (DICT >= costCodeDictionaries().size()) return;
  // The amounts of every new cost code come from the company record: one that does not fit is refused
  // before the question, so nothing is cut.
  if (const auto refusal = unitBurdenTooLarge()) {
    rt::message(*refusal, std::string(kDictionaryTitle), rt::icon::Exclamation);
    return;
  }
  if (rt::message("This process will completely remove your current |cost code dictionary and replace it with another.  "
                  "|Are you sure you want to select a new dictionary?",
                  "Confirm Replacing Dictionary", rt::icon::Question, "&Yes|&No", 2) != 1)
    return;
  const int dictionary = DICT;
  const CostCodeDictionary& d = costCodeDictionaries()[static_cast<std::size_t>(dictionary)];

  rt::setCursor(rt::Cursor::Wait);
  struct RestoreCursor {
    ~RestoreCursor() { rt::setCursor(rt::Cursor::Arrow); }
  } restoreCursor;
  const DictionaryTemplate chosen = readDictionaryTemplate(dictionaryTemplateFolder() + "/" + std::string(d.templateFile));
  if (!chosen.error.empty())
    return refuse(chosen.error + " Copying " + std::string(d.templateFile) + (chosen.cause.empty() ? "" : " (" + chosen.cause + ")"));

  kesdata::KeptCompanyBuffer callers;
  // The new codes take their defaults from the buffer: refused when another window has written one of them
  // (or the cost-code length) since the buffer was read, for they would carry its old default accounts.
  const kesdata::CompanyWrite write = kesdata::beginCompanyWrite(
      {&kesdata::JCCODE_DECL, &kesdata::JCCODELINK_DECL, &kesdata::JCDLINK_DECL, &kesdata::SYSTEMS_DECL},
      kesdata::CompanyWriteOf::OtherRecords, dictionaryTakes());
  if (write.result == kesdata::CompanyWrite::Result::Locked) return refuse(write.message + " Logging Out Files");
  if (!write.begun()) return refuse(write.message);
  if (!write.onFile) {
    // Refused as the forced defaults refuse a company without its options.
    rt::ROLLBACK();
    rt::message(kesdata::kCompanyRecordMissingText, kesdata::kCompanyRecordCaption, rt::icon::Hand);
    return;
  }
  // Every new code takes the default accounts: one the chart lacks is refused before anything is replaced.
  ForcedNamesCheck names;
  rt::CLEAR(kesdata::JCCODE_DECL);
  setCodeDefaults({});
  for (char letter : kCostTypeLetters) {
    const CostTypeDefault& type = *costTypeDefault(letter);
    if (!names.holds(ForcedNamesCheck::field(kesdata::JCCODE_DECL, type.controlAccount), openJobsAccountCaption(type))) {
      rt::ROLLBACK();
      names.showRefusal(kDictionaryTitle);
      return;
    }
  }
  if (const rt::Status replaced = replaceCostCodeDictionary(dictionary, chosen.codes); !replaced.ok()) {
    rt::ROLLBACK();
    return refuse(replaced.message);
  }
  rt::COMMIT();
  if (rt::ErrorCode()) return refuse(rt::fileErrorMessage("Committing", kesdata::JCCODE_DECL));
  callers.keep();
  // The record now holds the dictionary's length: the global that mirrors it follows.
  static constexpr std::string_view kCostCodeGlobal[] = {"COSTCODELEN"};
  kesdata::mirrorCompanyRecord(kCostCodeGlobal);
  setup().DictionaryCostCodeLen = firstCostCodeLength();
  rt::setCursor(rt::Cursor::Arrow);
  rt::message("A new cost code dictionary has been created.", "Process Complete", rt::icon::None, "&OK");
  Response = abc::RequestCompleted;
  Win().post(rt::ev::CloseWindow);
}

}  // namespace

void SelectDictionary() {
  rt::OpenFiles files({&kesdata::JCCODE_DECL, &kesdata::JCCODELINK_DECL, &kesdata::JCDLINK_DECL, &kesdata::SYSTEMS_DECL});
  if (!files.ok()) {
    rt::message(files.message());
    return;
  }
  rt::Window w;
  SelectDictionaryWindow manager(w);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the window ends.
    if (rt::inTransaction()) rt::ROLLBACK();
    rt::message(std::string("SelectDictionary: ") + rt::windowFailed(ex, w.title));
    manager.Kill();
  }
}

}  // namespace kesm2
