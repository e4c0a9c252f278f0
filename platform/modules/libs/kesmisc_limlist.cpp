// UPDATELIMLIST: the list-of-values editor over LIMLIST rows of one limits row.
#include <array>
#include <charconv>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace mods {

namespace {

// Edits the list of values belonging to one limits row. UPDATELIMLIST takes the file, type word
// and row from the globals and that file's buffer, reads the stored values into memory, and lets
// the window change only that copy. OK hands the copy to writeRows, which deletes the stored rows
// and inserts the new ones in a single transaction. LIMLIST has to be open throughout, and its one
// record buffer serves the reading, deleting and inserting in turn.
constexpr std::string_view kLimListCaption = "List of Values";
constexpr std::array<std::string_view, 4> kNumericTypes{"VendorID", "CustomerID", "EmployeeID", "ContactID"};

// The text is what the list shows and the number what a numeric list compares; for other lists
// typed values keep the number 0.
struct ListValue {
  std::string text;
  rt::ULong number = 0;
};

// The value typed for a numeric list: a whole number from 0 to 4294967295.
bool parseNumber(std::string_view text, rt::ULong& out) {
  unsigned long long v = 0;
  // Signs, blanks and an empty text are refused, and the end check turns down "12a", where parsing
  // stops early.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v > 0xFFFFFFFFull) return false;
  out = static_cast<rt::ULong>(v);
  return true;
}

// The LIMLIST rows of (file, id): their record IDs and values, in key order. False on a read error.
bool readRows(const std::string& file, rt::ULong id, std::vector<rt::ULong>& recordIds, std::vector<ListValue>& values) {
  using kesdata::LL;
  rt::CLEAR(kesdata::LIMLIST_DECL);
  // The scan picks its rows by these two key values, so they are set after the CLEAR, which would
  // wipe them, and before the scan starts.
  LL.LimitFile = file;
  LL.LimitID = id;
  rt::Scan rows(kesdata::LL_Key::KeyLimit, 2);
  while (rows.next()) {
    recordIds.push_back(LL.RecordID);
    values.push_back({LL.StringValue.clip(), LL.NumericValue});
  }
  return !rows.failed();
}

// Replaces the rows of (file, id) by `values`, in one transaction, through the file's manager (a filter
// element's values are rows it owns); else the failure, or a refusal the manager has said.
rt::Status writeRows(const std::string& file, rt::ULong id, const std::string& typeWord, const std::vector<ListValue>& values) {
  using kesdata::LL;
  const auto& decl = kesdata::LIMLIST_DECL;
  abc::FileManager& rows = abc::access(decl);
  rt::beginStepTransaction({&decl});
  if (rt::ErrorCode()) return rt::fileFailure("Locking", decl);
  auto failed = [&](std::string_view operation) {
    // The failure is recorded before the ROLLBACK, which could change the error state it is built
    // from. A refusal the manager has already shown is marked as said, so that the user does not
    // get a second message.
    rt::Status failure = rows.Refused() ? rt::Status::alreadySaid() : rt::fileFailure(operation, decl);
    rt::ROLLBACK();
    return failure;
  };
  std::vector<rt::ULong> oldIds;
  std::vector<ListValue> oldValues;
  // The rows are read again inside the transaction rather than taken from the window's first
  // reading, so rows stored while the window was open are replaced too.
  if (!readRows(file, id, oldIds, oldValues)) return failed("Reading");
  rt::Key byRecord = kesdata::LL_Key::KeyRecordID;
  // The record IDs were gathered first, so deleting does not disturb a scan in progress. Each row
  // is fetched again because the delete works on the row in the buffer.
  for (rt::ULong r : oldIds) {
    rt::CLEAR(decl);
    LL.RecordID = r;
    rt::GET(byRecord);
    if (rt::ErrorCode()) return failed("Reading");
    if (rows.TryDelete() != abc::LevelBenign) return failed("Deleting");
  }
  for (const ListValue& v : values) {
    rt::CLEAR(decl);
    // The new number must come after the CLEAR, which would wipe it, and before the insert. Values
    // the user left alone are also inserted anew, so a row's RecordID should not be relied on
    // across an OK.
    if (!rt::AUTOINC(decl)) return failed("Autoincrementing");
    LL.LimitFile = file;
    LL.LimitID = id;
    LL.LimitType = typeWord;
    LL.StringValue = v.text;
    LL.NumericValue = v.number;
    if (rows.TryInsert() != abc::LevelBenign) return failed("Inserting");
  }
  rt::COMMIT();
  if (rt::ErrorCode()) return rt::fileFailure("Saving", decl);
  return rt::Status::success();
}

std::vector<rt::ListRow> listRows(const std::vector<ListValue>& values) {
  std::vector<rt::ListRow> rows;
  for (const auto& v : values) rows.push_back(rt::ListRow{{rt::Cell{v.text}}});
  return rows;
}

}  // namespace

bool numericListType(std::string_view typeWord) {
  // Trailing blanks and letter case do not matter: "vendorid  " counts as numeric.
  for (auto t : kNumericTypes)
    if (rt::equalNoCase(rt::clip(typeWord), t)) return true;
  return false;
}

void UPDATELIMLIST() {
  const std::string fileName = kesdata::JOBFIELD.clip();
  const std::string typeWord = rt::clip(rt::sub(kesdata::REPORTFILTER.view(), 1, 20));
  const rt::FileDecl* owner = rt::storeFile(fileName);
  // The named file must have a LimitID field, because the row number is read below from that
  // file's own buffer; the caller must have the row loaded there.
  if (fileName.empty() || !owner || !owner->layout.find("LimitID")) {
    rt::message("There is no limits file named \"" + fileName + "\" to keep a list of values for.", kLimListCaption,
                rt::icon::Exclamation);
    return;
  }
  rt::FieldRef idField(*owner->layout.find("LimitID"), owner->buffer());
  const auto limitId = static_cast<rt::ULong>(idField.number().toInt());
  if (limitId == 0) {
    // Rows kept under 0 would belong to every unsaved row of the file.
    rt::message("This row has no number yet: save it before editing its list of values.", kLimListCaption, rt::icon::Exclamation);
    return;
  }
  const bool numeric = numericListType(typeWord);

  abc::FileManager& access = abc::access(kesdata::LIMLIST_DECL);
  if (access.Open() != abc::LevelBenign) {
    rt::message(rt::fileErrorMessage("Opening", kesdata::LIMLIST_DECL), kLimListCaption, rt::icon::Exclamation);
    return;
  }
  // Declared only after a successful open, so the file is closed once on each way out below, and
  // not when the open failed.
  struct CloseOnExit {
    abc::FileManager& fm;
    ~CloseOnExit() { fm.Close(); }
  } closeOnExit{access};

  std::vector<rt::ULong> recordIds;
  std::vector<ListValue> values;
  if (!readRows(fileName, limitId, recordIds, values)) {
    rt::message(rt::fileErrorMessage("Reading", kesdata::LIMLIST_DECL), kLimListCaption, rt::icon::Exclamation);
    return;
  }

  // The length matches the 30 characters the list shows, so a typed value is seen in full.
  rt::Str<30> typed;
  rt::Window w("List of Values - " + typeWord);
  w.helpTopic = "UpdateLimList";
  auto& list = w.add(rt::ControlKind::List, "?List");
  list.setFormat("120L(2)|~Value~@s30@");
  list.rows = listRows(values);
  if (!values.empty()) list.selected = 1;
  w.add(rt::ControlKind::Prompt, "?Value:Prompt", "&Value:");
  w.add(rt::ControlKind::Entry, "?Value").use = rt::ref(typed);
  w.add(rt::ControlKind::Button, "?Add", "&Add");
  w.add(rt::ControlKind::Button, "?Delete", "&Delete");
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");

  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?Add")) {
      ListValue v{typed.clip(), 0};
      if (v.text.empty()) {
        w.select("?Value");
        continue;
      }
      if (numeric && !parseNumber(v.text, v.number)) {
        rt::message("Please enter a whole number for a list of " + typeWord + " values.", kLimListCaption, rt::icon::Exclamation);
        w.select("?Value");
        continue;
      }
      bool present = false;
      // Numeric lists compare by number, so "007" is refused when 7 is there. Other lists compare
      // the exact text, so "abc" and "ABC" can stand side by side.
      for (const auto& old : values) present = present || (numeric ? old.number == v.number : old.text == v.text);
      if (present) {
        rt::message(v.text + " is already in the list.", kLimListCaption, rt::icon::Exclamation);
        w.select("?Value");
        continue;
      }
      values.push_back(v);
      list.rows = listRows(values);
      list.selected = static_cast<int>(values.size());
      typed = "";
      w.select("?Value");
    } else if (e->on("?Delete")) {
      // The selection counts from 1 and the vector from 0; row 0 means nothing is selected.
      int row = list.selected;
      if (row < 1 || row > static_cast<int>(values.size())) continue;
      values.erase(values.begin() + (row - 1));
      list.rows = listRows(values);
      // The selection stays on the same position, now the next value: deleting row 1 of 3 keeps
      // row 1, while deleting row 3 moves to row 2.
      list.selected = values.empty() ? 0 : std::min(row, static_cast<int>(values.size()));
    } else if (e->on("?OK")) {
      const rt::Status written = writeRows(fileName, limitId, typeWord, values);
      // The window closes only when the list was written; after a failure it stays open with the
      // edited values, so the user can try again or cancel.
      if (written.ok()) break;
      if (!written.said()) rt::message(written.message, kLimListCaption, rt::icon::Exclamation);
    } else if (e->on("?Cancel")) {
      break;
    }
  }
}

}  // namespace mods
