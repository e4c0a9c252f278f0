// UpdateCRLimits: the form of one filter element (a CRLIMITS row): field, operator, and the value controls
// that fit them; lookups into the module libraries' browses; the list of values; the display text on OK.
#include <algorithm>
#include <optional>
#include <string>

#include "kesm2/colvane/catalogue/label_check.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/definition_window.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/call_export.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/kesjc.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/store/statements.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/entry_rule.h"

namespace kesm2 {

namespace {

using kesdata::CRL;

// Edits one CRLIMITS record through controls bound directly to the shared CRL buffer, so what the
// user enters is in the record before OK. UpdateCRLimits builds the window, then the manager, then
// the controls, and runs it. A change of field, operator or the Constant box goes through
// showValueControls, which picks the visible controls and sets flag_; the OK check and the display
// text depend on that result. For a new element, PrimeNewElement must have stored the view and
// order first. Lookups and the list editor talk to other modules through kesdata globals, which
// are reset or restored after the call.
const ReportWriterExport kUpdateCrLimitsExport{"UPDATECRLIMITS@F", UpdateCRLimits, "Colvane: filter element editor"};

// Handed from PrimeNewElement to PrimeFields. Being per thread, an insert on one thread cannot
// pick up the view and order set on another.
thread_local rt::ULong primeReportID = 0;
thread_local rt::Byte primeOrder = 0;

// Text fields whose entries are forced to upper case and which get a lookup button;
// showValueControls uses this one table for both.
constexpr std::string_view kUpperFields[] = {"Job ID", "Job Number", "Cost Code", "Equipment ID", "Cost Category", "Account", "Item ID"};
// Whole-number fields with a lookup button. A field of this table whose picture has a decimal
// point gets the Real entry and no button.
constexpr std::string_view kNumberLookupFields[] = {"Vendor ID", "Employee ID", "Customer ID", "Fiscal Period"};
// The operators that may compare with a named constant. "contains" and "begins with" also take one
// value but offer no constant.
constexpr std::string_view kComparisons[] = {"is greater than", "is less than", "is equal to", "is greater than or equal to",
                                             "is less than or equal to", "is not equal to"};

// A lookup: the browse called and the field of its file whose value is copied.
struct Lookup {
  std::string_view fieldName, procedure, file, field;
};
// A name in kUpperFields or kNumberLookupFields needs its row here too, since lookUp returns
// without doing anything for a name it cannot find. Job ID and Job Number share one browse and one
// source field.
constexpr Lookup kLookups[] = {
    {"Job ID", "BROWSEJCHEADER@F", "JCHEADER", "JobID"},         {"Job Number", "BROWSEJCHEADER@F", "JCHEADER", "JobID"},
    {"Cost Code", "BROWSEJCCODE@F", "JCCODE", "CostCode"},       {"Equipment ID", "BROWSEEQHEADER@F", "EQHEADER", "EquipmentID"},
    {"Cost Category", "BROWSEEQCODE@F", "EQCODE", "CategoryID"}, {"Account", "BROWSEGLMASTER@F", "GLMASTER", "AccountNumber"},
    {"Item ID", "BROWSEINMASTER@F", "INMASTER", "ItemID"},       {"Vendor ID", "BROWSEAPVENDOR@F", "APVENDOR", "VendorID"},
    {"Employee ID", "BROWSEPREMP@F", "PREMP", "EmployeeID"},     {"Customer ID", "BROWSEARCUST@F", "ARCUST", "CustomerID"},
    {"Fiscal Period", "BROWSEGLFISCAL@F", "GLFISCAL", "FiscalPeriod"},
};

// The list type word of a field's list of values.
struct ListType {
  std::string_view fieldName, word;
};
// Several field names can share a word, as Account and GL Account do. A field without a row gets
// the "cannot produce a pick list" message from editList.
constexpr ListType kListTypes[] = {
    {"Employee ID", "EmployeeID"}, {"Vendor ID", "VendorID"},     {"Customer ID", "CustomerID"}, {"Account", "GLAccount"},
    {"GL Account", "GLAccount"},   {"Job ID", "JobID"},           {"Job Number", "JobID"},       {"Cost Code", "CostCode"},
    {"Equipment ID", "EquipmentID"}, {"Cost Category", "CostCategory"}, {"Item ID", "ItemID"},  {"Location", "LocationID"},
    {"Location ID", "LocationID"}, {"Contact ID", "ContactID"},   {"Contact", "ContactID"},      {"Group ID", "GroupID"},
    {"Union ID", "UnionID"},
};

// The match is exact, letter case included, so callers pass text already clipped of its trailing
// blanks.
template <std::size_t N>
bool among(std::string_view name, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// The date keys by their key codes: = and + (Shift =), - and _ (Shift -), the keypad's + and -, ' ; ] [,
// and the letters D H K M R T W Y.
constexpr int kDateKeys[] = {0xBB, rt::key::Shift + 0xBB, 0xBD, rt::key::Shift + 0xBD, 0x6B, 0x6D, 0xDE, 0xBA, 0xDD, 0xDB,
                             'D', 'H', 'K', 'M', 'R', 'T', 'W', 'Y'};

// The controls of the field history (Ctrl+H) and the CRLIMITS field each puts back.
struct HistoryControl {
  std::string_view equate, field;
};
// A plain number entry and a date spin box edit the same record field, so NumericValue1 and
// NumericValue2 are each listed under two controls.
constexpr HistoryControl kHistoryControls[] = {
    {"?CRL:Prefix", "Prefix"},
    {"?CRL:FieldName", "FieldName"},
    {"?CRL:Operator", "Operator"},
    {"?CRL:Constant", "Constant"},
    {"?CRL:StringValue1", "StringValue1"},
    {"?CRL:NumericValue1", "NumericValue1"},
    {"?CRL:NumericValue1:Date", "NumericValue1"},
    {"?CRL:Real1", "Real1"},
    {"?CRL:StringValue2", "StringValue2"},
    {"?CRL:NumericValue2", "NumericValue2"},
    {"?CRL:NumericValue2:Date", "NumericValue2"},
    {"?CRL:Real2", "Real2"},
};

// The controls of the two value lines, hidden and shown by ShowLimitValueControls.
constexpr std::string_view kValueControls[] = {
    "?LOC:Constant", "?ValuePrompt", "?FromPrompt", "?CRL:Constant", "?EditList", "?CRL:StringValue1", "?LOC:FlagValue1",
    "?CRL:NumericValue1", "?CRL:NumericValue1:Date", "?CRL:Real1", "?LookupFrom", "?ToPrompt", "?CRL:StringValue2",
    "?LOC:FlagValue2", "?CRL:NumericValue2", "?CRL:NumericValue2:Date", "?CRL:Real2", "?LookupTo", "?PopCalendar",
    "?PopCalendar:2"};

// A flag field ("Job is Active") holds 1 or 0 in a byte and offers a one-character text picture, so a value
// typed as text ("Yes") would never match it. Its value is chosen as the words the view shows it with and
// kept as the value the field holds.
struct FlagWords {
  std::string yes, no;
  // The value the field holds for a word (either letter case), or for the value itself; "" for anything else.
  std::string valueOf(std::string_view word) const {
    word = rt::clipView(word);
    if (rt::equalNoCase(word, yes) || word == "1") return "1";
    if (rt::equalNoCase(word, no) || word == "0") return "0";
    return "";
  }
  // Goes through valueOf first, so a stored word works as well as a stored value: with Yes and No,
  // both "1" and "YES" give "Yes", and a blank gives "".
  std::string wordOf(std::string_view value) const {
    const std::string v = valueOf(value);
    return v == "1" ? yes : v == "0" ? no : std::string();
  }
};

// Empty unless the picture is @s1, REPORTFILTER names a known report type, and one of that type's
// Byte entries is displayed under this field's name. The picture alone is not enough, because an
// ordinary one-character text field has it too.
std::optional<FlagWords> flagWordsOf(std::string_view field, std::string_view picture) {
  if (!rt::equalNoCase(rt::clipView(picture), "@s1")) return std::nullopt;
  // REPORTFILTER must hold the report type's name whenever the value controls are refreshed; this
  // is why editList puts it back after borrowing it.
  const ReportTypeDescriptor* type = reportTypeByName(kesdata::REPORTFILTER.clip());
  if (!type) return std::nullopt;
  const CatalogueLabel label{LabelForm::Literal, std::string(rt::clipView(field)), 0, {}};
  bool byte = false;
  for (const BindRoutine* routine : type->bindRoutines)
    for (const BindEntry& e : routine->entries)
      byte = byte || (e.type == BindType::Byte && bindDisplayMatches(e.display, label));
  if (!byte) return std::nullopt;
  // The words of the view's column of the field when it shows them; Yes and No otherwise.
  for (const UsedQueueRecord& u : rw().UsedQueue.rows())
    if (u.UQFieldName.clip() == label.text && u.UQTrueFalseType.clip() == "TF") return FlagWords{"True", "False"};
  return FlagWords{"Yes", "No"};
}

class UpdateCRLimitsWindow : public DefinitionWindow {
 public:
  explicit UpdateCRLimitsWindow(rt::Window& w) : DefinitionWindow(w, "UpdateCRLimits") {
    AddUpdateFile(abc::access(kesdata::CRLIMITS_DECL));
    OkControl = "?OK";
    CancelControl = "?Cancel";
    HistoryKey = rt::key::CtrlH;
    for (const HistoryControl& h : kHistoryControls) AddHistoryField(std::string(h.equate), std::string(h.field));
  }

  void PrimeFields() override {
    // The view and order come from the last PrimeNewElement call on this thread. The AND set here
    // is blanked again in composeDisplay when the element is the first one.
    CRL.ReportID = primeReportID;
    CRL.Order = primeOrder;
    CRL.Prefix = "AND";
  }

  void Open() override {
    Win().title = Request == abc::ChangeRecord ? "Changing a Filter Element" : "Adding a Filter Element";
    Navigator().AddExcludedControl(Win().number("?OK"));
    DefinitionWindow::Open();
  }

  int Init() override {
    int level = DefinitionWindow::Init();
    // When the base class has failed or given up, the lists are not filled and the value controls
    // stay hidden as addControls left them.
    if (level != abc::LevelBenign || Dead) return level;
    ReportWriterState& st = rw();
    if (Request == abc::ViewRecord)
      for (const char* eq : {"?CRL:FieldName", "?CRL:Operator", "?CRL:Prefix", "?CRL:Constant", "?EditList", "?LookupFrom", "?LookupTo"})
        Win().disable(eq);
    // The rows keep the order of the queue, so a selected position is also a queue row number:
    // entry 3 is FieldQueue.row(3). TakeAccepted relies on this to fetch the picture, and sorting
    // or filtering the rows here would give it the wrong one.
    Win().control("?CRL:FieldName").rows = rowsOf(st.FieldQueue, &FieldQueueRecord::FQName);
    Win().control("?CRL:Operator").rows = rowsOf(st.OperatorQueue, &OperatorQueueRecord::XFQName);
    rt::Control& constants = Win().control("?CRL:Constant");
    constants.rows.clear();
    for (const ConstantQueueRecord& c : st.ConstantQueue.rows())
      constants.rows.push_back(rt::ListRow{{rt::Cell{c.CQName.clip()}, rt::Cell{c.CQDescription.clip()}}});
    // The Constant box is not stored in the record. Its state is derived from whether a constant
    // name was saved, which is why composeDisplay blanks the name when the box is off.
    locConstant_ = CRL.Constant.blank() ? 0 : 1;
    Win().control("?CRL:Prefix").hidden = st.FirstFilterElement == 1;
    insert_ = Request == abc::InsertRecord;
    // The identity and the insert mark are copied at opening because Kill needs them at the end,
    // when the buffer and the request may have moved on.
    limitID_ = CRL.LimitID;
    // Comes after locConstant_ is set, since that value decides between the list of constants and
    // the value entry.
    showValueControls();
    return level;
  }

  int Kill() override {
    // Read before the base Kill runs, so the decision rests on how the form ended and not on what
    // closing does to Response.
    const bool abandonNew = insert_ && Response != abc::RequestCompleted;
    const int level = DefinitionWindow::Kill();
    // A new element that was not saved leaves no list values behind.
    if (abandonNew && limitID_) {
      // List values are rows of their own, tied to the element by LimitID. A failed delete is
      // reported, but the window still closes with the base class's result.
      const rt::Status deleted = DeleteElementValues(limitID_);
      if (!deleted.ok()) rt::message(deleted.message);
    }
    return level;
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    // F2 is kept apart from kDateKeys because it opens the calendar, while the others move the
    // date already in the entry.
    const bool dateKey = e.keyCode == rt::key::F2 || std::find(std::begin(kDateKeys), std::end(kDateKeys), e.keyCode) != std::end(kDateKeys);
    if (e.is(rt::ev::AlertKey) && dateKey && (e.on("?CRL:NumericValue1:Date") || e.on("?CRL:NumericValue2:Date"))) {
      const bool first = e.on("?CRL:NumericValue1:Date");
      rt::Control& entry = Win().control(first ? "?CRL:NumericValue1:Date" : "?CRL:NumericValue2:Date");
      if (e.keyCode == rt::key::F2) {
        pickDate(first);
      } else {
        // The date a key moves to is the user's, as if typed: within the dates of a ledger or refused.
        const rt::ULong value = first ? CRL.NumericValue1 : CRL.NumericValue2;
        const rt::Date moved = mods::EDITDATE(static_cast<rt::Date>(value), e.keyCode);
        Win().enter(entry, rt::typedText(entry, rt::Decimal(static_cast<long long>(moved))));
      }
      // A handled date key ends here and does not reach the base class.
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeEvent();
  }

  // The work here runs before the base TakeAccepted, so for OK the record is complete when the
  // base class acts on it. Returning LevelNotify instead keeps the base class from seeing the
  // event.
  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?CRL:FieldName")) {
      const int row = Win().control("?CRL:FieldName").selected;
      // The new field's picture has to be in the record before showValueControls runs, because the
      // kind of value and its decimals are read from it. With the old picture, a switch from a
      // text field to a date would still show the text entry.
      if (row > 0) CRL.Picture = rw().FieldQueue.row(static_cast<std::size_t>(row)).FQPicture;
      showValueControls();
    } else if (e.on("?CRL:Constant")) {
      // The list shows name and description; the element keeps the name.
      const int row = Win().control("?CRL:Constant").selected;
      if (row > 0) CRL.Constant = rw().ConstantQueue.row(static_cast<std::size_t>(row)).CQName;
    } else if (e.on("?CRL:Operator") || e.on("?LOC:Constant")) {
      showValueControls();
    } else if (e.on("?LookupFrom") || e.on("?LookupTo")) {
      lookUp(e.on("?LookupFrom"));
    } else if (e.on("?EditList")) {
      editList();
    } else if (e.on("?CRL:StringValue1") || e.on("?CRL:StringValue2")) {
      if (!findJobByName(e.on("?CRL:StringValue1"))) return abc::LevelNotify;
    } else if ((e.on("?LOC:FlagValue1") || e.on("?LOC:FlagValue2")) && flag_) {
      // The list edits a word such as "Yes", while the record has to hold "1" or "0". Translating
      // at each acceptance keeps StringValue1 and StringValue2 in the form that the filter
      // compares.
      const bool first = e.on("?LOC:FlagValue1");
      (first ? CRL.StringValue1 : CRL.StringValue2) = flag_->valueOf(first ? flagWord1_.clip() : flagWord2_.clip());
    } else if (e.on("?PopCalendar") || e.on("?PopCalendar:2")) {
      pickDate(e.on("?PopCalendar"));
    } else if (e.on("?OK")) {
      // The check comes first, so a refused OK leaves the display text and the constant untouched.
      if (!flagValuesChosen()) return abc::LevelNotify;
      composeDisplay();
    } else if (e.on("?Help")) {
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeAccepted();
  }

 private:
  // The member pointer names the text to show, which lets one function serve both the field queue
  // and the operator queue.
  template <class Rec, class T>
  static std::vector<rt::ListRow> rowsOf(const rt::Queue<Rec>& q, T Rec::*field) {
    std::vector<rt::ListRow> rows;
    for (const Rec& r : q.rows()) rows.push_back(rt::ListRow{{rt::Cell{(r.*field).clip()}}});
    return rows;
  }

  void show(std::string_view eq) { Win().control(eq).hidden = false; }

  // A flag field's value shown with no word chosen would save a test of '' that no record meets: OK asks
  // for the word, its list selected.
  bool flagValuesChosen() {
    if (!flag_) return true;
    for (const bool second : {false, true}) {
      const std::string equate = second ? "?LOC:FlagValue2" : "?LOC:FlagValue1";
      // A hidden list needs no word. With "is equal to" just the first list is tested, and with a
      // constant chosen both are hidden and OK goes through.
      if (Win().control(equate).hidden || !flag_->valueOf((second ? flagWord2_ : flagWord1_).clip()).empty()) continue;
      // A visible second list means the range operator, so the message can say which end is
      // missing, as in "Please choose Yes or No as the From value of Job is Active."
      const bool range = !Win().control("?LOC:FlagValue2").hidden;
      const std::string which = range ? (second ? "To value" : "From value") : "value";
      rt::message("Please choose " + flag_->yes + " or " + flag_->no + " as the " + which + " of " +
                      CRL.FieldName.clip() + ".",
                  "No Value Chosen", rt::icon::Exclamation);
      Win().select(equate);
      return false;
    }
    return true;
  }

  // ShowLimitValueControls: the value controls that fit the operator and the field's kind of value.
  void showValueControls() {
    // Everything is hidden first, so the branches below just show what they need and nothing stays
    // over from the previous field or operator.
    for (std::string_view eq : kValueControls) Win().control(eq).hidden = true;
    const std::string field = CRL.FieldName.clip();
    const std::string op = CRL.Operator.clip();
    const std::string picture = CRL.Picture.clip();
    const char kind = PictureKind(picture);
    // A point in the picture selects the Real fields: "@n21.2b" has one, "@n_13b" does not and
    // uses NumericValue. composeDisplay makes the same test, and the two must agree or the text
    // would show a field the user never filled.
    const bool decimals = picture.find('.') != std::string::npos;
    const bool upper = among(field, kUpperFields);
    // Worked out anew on each pass, so it matches the current field. A value here switches the
    // text line from entry to word list and changes what OK checks and displays.
    flag_ = kind == 'S' ? flagWordsOf(field, picture) : std::nullopt;
    Win().control("?CRL:StringValue1").upper = upper;
    Win().control("?CRL:StringValue2").upper = upper;
    // The Real entries take the field's own picture, so they accept and show as many decimals as
    // the field does.
    Win().control("?CRL:Real1").picture = picture;
    Win().control("?CRL:Real2").picture = picture;
    // A value its picture cannot hold is refused naming the field it tests.
    for (std::string_view eq : kValueControls)
      if (rt::Control& c = Win().control(eq); c.isEntryLike()) c.name = field;
    // Shows the controls of one value line, the first or the second, by the kind letter of the
    // picture. A kind other than N, S or D shows no value control.
    auto valueLine = [&](bool second) {
      const char* n = second ? "2" : "1";
      const char* lookup = second ? "?LookupTo" : "?LookupFrom";
      switch (kind) {
        case 'N':
          if (decimals) show(std::string("?CRL:Real") + n);
          else {
            show(std::string("?CRL:NumericValue") + n);
            if (among(field, kNumberLookupFields)) show(lookup);
          }
          break;
        case 'S':
          if (flag_) {
            rt::Control& words = Win().control(std::string("?LOC:FlagValue") + n);
            words.setItems(flag_->yes + "|" + flag_->no);
            (second ? flagWord2_ : flagWord1_) = flag_->wordOf((second ? CRL.StringValue2 : CRL.StringValue1).clip());
            words.hidden = false;
            break;
          }
          show(std::string("?CRL:StringValue") + n);
          if (among(field, kUpperFields)) show(lookup);
          break;
        case 'D':
          show(std::string("?CRL:NumericValue") + n + ":Date");
          show(second ? "?PopCalendar:2" : "?PopCalendar");
          break;
        default:
          break;
      }
    };
    // A range shows both lines and no Constant box, as its two ends are always entered values.
    if (op == kRangeOperator) {
      show("?FromPrompt");
      show("?ToPrompt");
      valueLine(false);
      valueLine(true);
    } else if (among(op, kComparisons) || op == "contains" || op == "begins with") {
      show("?ValuePrompt");
      const bool offersConstant = among(op, kComparisons);
      if (offersConstant) show("?LOC:Constant");
      // Ticking Constant replaces the value entry with the list of names, so a comparison never
      // shows both at once.
      if (offersConstant && locConstant_ == 1) show("?CRL:Constant");
      else valueLine(false);
    } else if (op == kListOperator) {
      show("?EditList");
    }
  }

  void lookUp(bool first) {
    const std::string field = CRL.FieldName.clip();
    const auto it = std::find_if(std::begin(kLookups), std::end(kLookups), [&](const Lookup& l) { return l.fieldName == field; });
    // A field without a lookup row, or a row whose file is not known, ends quietly before any
    // global is changed.
    if (it == std::end(kLookups)) return;
    const rt::FileDecl* file = kesdata::findFile(it->file);
    if (!file) return;
    kesdata::GLOBALREPORTLIMIT = 1492;
    kesdata::GLOBALREQUEST = abc::SelectRecord;
    // Cleared so that a completed response left from an earlier call cannot pass for a choice made
    // in this browse.
    kesdata::GLOBALRESPONSE = 0;
    const bool browsed = abc::callExport(it->procedure);
    // Sets the error handler's procedure name back to this window's after the browse has run.
    Errors().SetProcedureName(Procedure());
    if (browsed && kesdata::GLOBALRESPONSE == abc::RequestCompleted) {
      // The browse leaves the chosen record in the file's buffer, and the value is copied from
      // there. The field named in kLookups must exist in that file's layout, because the result of
      // find is used directly.
      rt::FieldRef chosen(*file->layout.find(it->field), file->buffer());
      // Text fields take the value as clipped text, others as a whole number; a chosen vendor 1024
      // goes into NumericValue1 as 1024.
      if (PictureKind(CRL.Picture.clipped()) == 'S') (first ? CRL.StringValue1 : CRL.StringValue2) = rt::clip(chosen.text());
      else (first ? CRL.NumericValue1 : CRL.NumericValue2) = static_cast<rt::ULong>(chosen.number().toInt());
    }
    kesdata::GLOBALREPORTLIMIT = 0;
    // The record was changed behind the controls, so they have to be drawn again to show it.
    Win().display();
  }

  void editList() {
    const std::string field = CRL.FieldName.clip();
    const auto it = std::find_if(std::begin(kListTypes), std::end(kListTypes), [&](const ListType& l) { return l.fieldName == field; });
    if (it == std::end(kListTypes)) {
      rt::message("The system cannot produce a pick list for|the " + field + " field.", kNoPickListCaption, rt::icon::Information);
      return;
    }
    // REPORTFILTER carries the list type to the editor and is given back whole afterwards.
    const std::string kept = kesdata::REPORTFILTER.str();
    // JOBFIELD is borrowed in the same way, to tell the editor that the list belongs to a filter
    // element.
    const std::string keptField = kesdata::JOBFIELD.str();
    kesdata::REPORTFILTER = it->word;
    kesdata::JOBFIELD = kElementListOwner;
    mods::UPDATELIMLIST();
    kesdata::REPORTFILTER = kept;
    kesdata::JOBFIELD = keptField;
    Errors().SetProcedureName(Procedure());
  }

  // A typed part of a job's name becomes that job's ID: a job whose ID is the text ends the search; one
  // name holding the text gives its job at once; several are offered to choose from. False when the
  // user chose none (the entry is selected again).
  bool findJobByName(bool first) {
    // Other text fields pass unchanged, and so does an empty entry further down.
    const std::string field = CRL.FieldName.clip();
    if (field != "Job ID" && field != "Job Number") return true;
    auto& value = first ? CRL.StringValue1 : CRL.StringValue2;
    const std::string typed = rt::clip(rt::sub(value.view(), 1, 32));
    if (typed.empty()) return true;
    rt::CLEAR(kesdata::JCHEADER_DECL);
    // The exact test uses at most the first ten characters, read through the ID key. The name
    // search below uses up to 32.
    kesdata::JCH.JobID = rt::sub(typed, 1, 10);
    rt::GET(kesdata::JCH_Key::KeyJobID);
    if (rt::ErrorCode() == 0) return true;
    auto& jobs = kesdata::JOBSEARCHQ();
    // Filled when empty and then reused, so later searches do not load the jobs again.
    if (jobs.records() == 0) mods::FILLJOBSEARCHQ();
    auto& lines = kesdata::RXQUEUE();
    lines.free();
    // Both sides are put in upper case. Typing "bridge" finds job 1042, "North Bridge Repair",
    // whose line becomes "1042 - North Bridge Repair" and finally the value "1042".
    const std::string wanted = rt::upper(typed);
    for (const kesdata::JobSearchRecord& j : jobs.rows())
      if (rt::upper(j.JobName.clipped()).find(wanted) != std::string::npos) {
        lines.clearBuffer();
        lines.buf.Line = j.JobID.clip() + " - " + j.JobName.clip();
        lines.add();
      }
    // Text that matches neither an ID nor a name is accepted as typed.
    if (lines.records() == 0) return true;
    if (lines.records() == 1) {
      lines.get(1);
    } else {
      const rt::Control& entry = Win().control(first ? "?CRL:StringValue1" : "?CRL:StringValue2");
      // Packs the picker's position into one number: x before the decimal point, y in thousandths
      // after it. With the window at 100, 50 and the entry at 20, 40 this gives 125 + 120 / 1000 =
      // 125.12. The y part has to stay below 1000 or it would run into x.
      kesdata::GLO_INCREMENT = (Win().pos.x + entry.pos.x + 5) + (Win().pos.y + entry.pos.y + 30) / 1000.0;
      mods::SELECTJOBBYNAME();
      Errors().SetProcedureName(Procedure());
    }
    // The line is the ID, " - " and the name: the ID is what stands before the separator (a shorter ID
    // than the company's job-number length would otherwise take the start of the name with it).
    const std::string line = lines.buf.Line.clip();
    std::string chosen = line.substr(0, line.find(" - "));
    // A length of 0 means no limit, and the ID is kept whole.
    if (kesdata::JOBIDLEN) chosen = rt::sub(chosen, 1, static_cast<long>(kesdata::JOBIDLEN));
    chosen = rt::clip(chosen);
    if (chosen.empty()) {
      Win().select(first ? "?CRL:StringValue1" : "?CRL:StringValue2");
      return false;
    }
    value = chosen;
    return true;
  }

  // The calendar's date goes into the date's entry as the user's value.
  void pickDate(bool first) {
    rt::enterChosenDate(Win(), Win().control(first ? "?CRL:NumericValue1:Date" : "?CRL:NumericValue2:Date"), "Select a Date");
  }

  // Formatting can pad a value to the picture's width. Moving it left and clipping removes the
  // padding, so it reads well inside "From ... to ...".
  static std::string formatted(double value, std::string_view picture) { return rt::clip(rt::left(rt::formatReal(value, picture))); }
  static std::string formatted(rt::ULong value, std::string_view picture) {
    return rt::clip(rt::left(rt::format(static_cast<long long>(value), picture)));
  }

  // OK: the element's display text (before the window manager saves the row).
  void composeDisplay() {
    // The first element has nothing before it to join, so the AND from PrimeFields or an earlier
    // choice is dropped.
    if (rw().FirstFilterElement == 1) CRL.Prefix = "";
    const std::string op = CRL.Operator.clip();
    const std::string picture = CRL.Picture.clip();
    const char kind = PictureKind(picture);
    const bool decimals = picture.find('.') != std::string::npos;
    if (op == kRangeOperator) {
      // A range cannot use a constant, so a name left from an earlier operator is removed together
      // with the box's state.
      CRL.Constant = "";
      locConstant_ = 0;
      if (kind == 'S' && flag_)
        CRL.Display = "From " + flag_->wordOf(CRL.StringValue1.clip()) + " to " + flag_->wordOf(CRL.StringValue2.clip());
      else if (kind == 'S') CRL.Display = TextElementDisplay(op, CRL.StringValue1.view(), CRL.StringValue2.view());
      else if (kind == 'N' && decimals) CRL.Display = "From " + formatted(CRL.Real1, picture) + " to " + formatted(CRL.Real2, picture);
      else if (kind == 'N' || kind == 'D')
        CRL.Display = "From " + formatted(CRL.NumericValue1, picture) + " to " + formatted(CRL.NumericValue2, picture);
    } else if (among(op, kComparisons) || op == "contains" || op == "begins with") {
      if (locConstant_ == 1) {
        CRL.Display = CRL.Constant;
        return;
      }
      // With the box off, a name chosen earlier must not be saved, or Init would tick the box
      // again the next time the element is opened.
      CRL.Constant = "";
      if (kind == 'S' && flag_) CRL.Display = flag_->wordOf(CRL.StringValue1.clip());
      else if (kind == 'S') CRL.Display = TextElementDisplay(op, CRL.StringValue1.view(), CRL.StringValue2.view());
      else if (kind == 'N' && decimals) CRL.Display = formatted(CRL.Real1, picture);
      else if (kind == 'N' || kind == 'D') CRL.Display = formatted(CRL.NumericValue1, picture);
    } else if (op == kListOperator) {
      CRL.Constant = "";
      locConstant_ = 0;
      // The values live in rows of their own, so the text just says that there is a list.
      CRL.Display = "User-Defined List";
    }
  }

  rt::Byte locConstant_ = 0;
  bool insert_ = false;
  rt::ULong limitID_ = 0;
  std::optional<FlagWords> flag_;  // the field's words when it is a flag field
  // What the two word lists edit. The record receives the translated value in TakeAccepted.
  rt::Str<10> flagWord1_, flagWord2_;

 public:
  // References, so that addControls can bind controls to the private members. The manager must
  // therefore exist before the controls are added.
  rt::Byte& locConstant() { return locConstant_; }
  rt::Str<10>& flagWord(bool second) { return second ? flagWord2_ : flagWord1_; }
};

void addControls(rt::Window& w, UpdateCRLimitsWindow& manager) {
  rt::Control& prefix = w.add(rt::ControlKind::DropList, "?CRL:Prefix");
  prefix.setItems("AND|OR");
  prefix.picture = "@s3";
  prefix.use = rt::ref(CRL.Prefix);
  prefix.hidden = true;
  w.add(rt::ControlKind::Prompt, "?Prompt3", "Field Name");
  rt::Control& field = w.add(rt::ControlKind::DropList, "?CRL:FieldName");
  field.setFormat("120L@s30@");
  field.use = rt::ref(CRL.FieldName);
  w.add(rt::ControlKind::Prompt, "?Prompt4", "Operator");
  rt::Control& op = w.add(rt::ControlKind::DropList, "?CRL:Operator");
  op.setFormat("120L@s30@");
  op.use = rt::ref(CRL.Operator);
  rt::Control& constant = w.add(rt::ControlKind::Check, "?LOC:Constant", "Constant");
  constant.use = rt::ref(manager.locConstant());
  w.add(rt::ControlKind::Prompt, "?ValuePrompt", "Value");
  w.add(rt::ControlKind::Prompt, "?FromPrompt", "From");
  rt::Control& constants = w.add(rt::ControlKind::DropList, "?CRL:Constant");
  constants.setFormat("80L~Name~@s20@200L~Description~@s50@");
  constants.use = rt::ref(CRL.Constant);
  w.add(rt::ControlKind::Button, "?EditList", "Edit List of Values");
  struct ValueControl {
    const char* equate;
    rt::ControlKind kind;
    const char* picture;
    rt::FieldRef use;
  };
  auto values = [&](bool second) {
    const char* n = second ? "2" : "1";
    for (const ValueControl& v :
         {ValueControl{"?CRL:StringValue", rt::ControlKind::Entry, "@s30", rt::ref(second ? CRL.StringValue2 : CRL.StringValue1)},
          ValueControl{"?CRL:NumericValue", rt::ControlKind::Entry, "@n_13b", rt::ref(second ? CRL.NumericValue2 : CRL.NumericValue1)},
          ValueControl{"?CRL:NumericValue:Date", rt::ControlKind::Spin, "@d1b", rt::ref(second ? CRL.NumericValue2 : CRL.NumericValue1)},
          ValueControl{"?CRL:Real", rt::ControlKind::Entry, "@n21.2b", rt::ref(second ? CRL.Real2 : CRL.Real1)}}) {
      std::string eq = v.equate;
      // The line number goes before the ":Date" ending, which is five characters long:
      // "?CRL:NumericValue:Date" becomes "?CRL:NumericValue1:Date", while "?CRL:Real" simply
      // becomes "?CRL:Real1".
      if (eq.ends_with(":Date")) eq = eq.substr(0, eq.size() - 5) + n + ":Date";
      else eq += n;
      rt::Control& c = w.add(v.kind, eq);
      c.picture = v.picture;
      c.use = v.use;
      // A flag field's words, on the text entry's spot.
      if (v.kind == rt::ControlKind::Entry && eq.starts_with("?CRL:StringValue"))
        w.add(rt::ControlKind::DropList, std::string("?LOC:FlagValue") + n).use = rt::ref(manager.flagWord(second));
    }
  };
  values(false);
  w.add(rt::ControlKind::Button, "?LookupFrom").icon = "Lookup.ico";
  w.add(rt::ControlKind::Prompt, "?ToPrompt", "To");
  values(true);
  w.add(rt::ControlKind::Button, "?LookupTo").icon = "Lookup.ico";
  w.add(rt::ControlKind::Button, "?OK", "&OK").tip = "Accept data and close the window";
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel").tip = "Cancel operation";
  w.add(rt::ControlKind::Button, "?Help", "&Help").tip = "See Help Window";
  w.add(rt::ControlKind::Button, "?PopCalendar").icon = "Calendar.ico";
  w.add(rt::ControlKind::Button, "?PopCalendar:2").icon = "Calendar.ico";
  // Runs after all the adds, because it looks up each name of kValueControls; a name added to that
  // table needs its control created above.
  for (std::string_view eq : kValueControls) w.control(eq).hidden = true;
  // The date keys of the date spin boxes.
  for (const char* eq : {"?CRL:NumericValue1:Date", "?CRL:NumericValue2:Date"}) {
    rt::Control& spin = w.control(eq);
    spin.alert(rt::key::F2);
    // Alerting a key is what makes it arrive in TakeEvent as an AlertKey event. Both places read
    // kDateKeys, so a key added there is alerted and recognised together.
    for (int k : kDateKeys) spin.alert(k);
  }
}

}  // namespace

// Call this before opening the form for an insert. The values stay in force on this thread until
// the next call.
void PrimeNewElement(rt::ULong reportID, rt::Byte order) {
  primeReportID = reportID;
  primeOrder = order;
}

void UpdateCRLimits() {
  rt::Window w("Adding a Filter Element");
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.helpTopic = "UpdateCRLimits";
  // The manager refers to the window and the controls refer to the manager, which fixes the order
  // of these steps; Run comes last, when Init can find the controls it fills.
  UpdateCRLimitsWindow manager(w);
  addControls(w, manager);
  manager.Run();
}

}  // namespace kesm2
