// SetupFormula: the formula of a calculated column, typed or built from the fields, constants, functions
// and the pad, checked with the expression engine before it is accepted.
#include <algorithm>
#include <cctype>

#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/definition_lists.h"
#include "kesm2/colvane/library/formula_check.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

// Lets the user type or assemble the formula of one column and puts the result in UsedQueue. The
// caller must have made that column current and set FormulaMode. The text box is bound to the
// UsedQueue buffer, so typing, picks, drops and pad buttons all change the buffer, while the
// queue's row waits. OK checks the formula and sets DialogCompleted; closing the window then
// stores the buffer, drops a new column that was given up, or leaves an existing one as it was.
const ReportWriterExport kSetupFormulaExport{"SETUPFORMULA@F", SetupFormula, "Colvane: formula of a calculated column"};
constexpr const char* kFormulaHelpTopic = "html/MW_Colvane.htm#colvane_calculated_field";
// Upper limit handed to InsertIntoExpression for the formula with a piece added.
constexpr std::size_t kFormulaWidth = 700;

struct FormulaPadKey {
  std::string_view equate, text, tip;
};
// Used twice: addFormulaControls makes the buttons from it and TakeAccepted looks up the text to
// insert, so one new row adds a working button. The digits have an empty tip.
constexpr FormulaPadKey kFormulaPad[] = {
    {"?Calc7", "7", ""}, {"?Calc8", "8", ""}, {"?Calc9", "9", ""}, {"?Divide", "/", "Divided by"},
    {"?Calc4", "4", ""}, {"?Calc5", "5", ""}, {"?Calc6", "6", ""}, {"?Multiply", "*", "Multiplied by"},
    {"?Calc1", "1", ""}, {"?Calc2", "2", ""}, {"?Calc3", "3", ""}, {"?Minus", "-", "Minus"},
    {"?Calc0", "0", ""}, {"?Decimal", ".", "Decimal"}, {"?Plus", "+", "Plus"},
    {"?LeftParen", "(", "Left Parenthesis"}, {"?RightParen", ")", "Right Parenthesis"}, {"?Comma", ",", "Comma"},
    {"?Quote", "\"", "Quotes to signify string values"},
};

// Working state of one run: fields_ holds the names in the order List1 shows them, and row_ is the
// column's place in UsedQueue, needed at closing because the buffer alone does not say where it
// belongs.
class SetupFormulaWindow : public DefinitionWindow {
 public:
  explicit SetupFormulaWindow(rt::Window& w) : DefinitionWindow(w, "SetupFormula") {}

  int Init() override {
    ReportWriterState& st = rw();
    int level = DefinitionWindow::Init();
    if (level != abc::LevelBenign) return level;
    // Reset before the user can act, so that closing the window in any way other than an accepted
    // OK counts as cancelled.
    st.DialogCompleted = 0;
    isNew_ = st.FormulaMode == "I";
    row_ = st.UsedQueue.pointer();
    fields_.clear();
    // The buffer is what the window edits, so it is saved before the queue is walked and put back
    // after, whatever the walk does to it.
    const UsedQueueRecord edited = st.UsedQueue.buf;
    // Calculated columns are left out, so a formula is not offered another calculated column, or
    // itself, as a field. The same list goes to CheckFormula on OK.
    for (const UsedQueueRecord& u : st.UsedQueue.rows())
      if (u.UQFieldName != kCalculatedField) fields_.push_back(u.UQFieldName.clip());
    st.UsedQueue.buf = edited;
    for (const AvailableQueueRecord& a : st.AvailableQueue.rows())
      if (a.AVFieldName != kCalculatedField) fields_.push_back(a.AVFieldName.clip());
    rt::Control& list1 = Win().control("?List1");
    for (const std::string& f : fields_) list1.rows.push_back(rt::ListRow{{rt::Cell{f}}});
    list1.selected = list1.rows.empty() ? 0 : 1;
    // "I" means a column being added, which starts with an empty formula. For an existing one the
    // title shows the column's name and its formula stays for editing.
    if (isNew_) st.UsedQueue.buf.UQFormula = "";
    else Win().title = "Calculated Field Formula (" + st.UsedQueue.buf.UQColumnName.clip() + ")";
    // Places the caret after the text: a formula of 3 characters gives position 4, an empty one 1.
    // This must follow the line that empties a new formula.
    st.EditCursor = static_cast<rt::UShort>(st.UsedQueue.buf.UQFormula.clipped().size() + 1);
    st.EditSelectionEnd = 0;
    rt::Control& box = Win().control("?UQFormula");
    box.selStart = st.EditCursor;
    FillFunctionQueue(BuilderKind::Formula);
    FillConstantQueue();
    Win().control("?List6").rows = QueueListRows(st.FunctionQueue, {"FNQName"});
    Win().control("?List7").rows = QueueListRows(st.ConstantQueue, {"CQName"});
    Win().select("?UQFormula");
    return level;
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    // The caret is noted while events still concern the text box, so it is known after the focus
    // has moved to a list or a pad button.
    if (e.control != 0 && e.on("?UQFormula")) trackCursor();
    // The drag id tells which list the drop came from, and the pick takes that list's selected
    // row. The piece goes in at the text caret, not at the point of the drop.
    if (e.is(rt::ev::Drop) && e.on("?FormulaDropZone")) {
      if (e.dragId == "FromList1") pickField();
      else if (e.dragId == "FromList6") pickFunction();
      else if (e.dragId == "FromList7") pickConstant();
      return abc::LevelBenign;
    }
    return DefinitionWindow::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?OK")) takeOk();
    else if (e.on("?Cancel")) Win().post(rt::ev::CloseWindow);
    else if (e.on("?Help")) kits::ShowHelpTopic(kFormulaHelpTopic);
    else if (e.on("?List1") && e.keyCode == rt::key::MouseLeft2) pickField();
    else if (e.on("?List6") && e.keyCode == rt::key::MouseLeft2) pickFunction();
    else if (e.on("?List7") && e.keyCode == rt::key::MouseLeft2) pickConstant();
    else
      for (const FormulaPadKey& k : kFormulaPad)
        if (e.on(k.equate)) insert(std::string(k.text));
    return abc::LevelBenign;
  }

  int TakeNewSelection() override {
    const rt::Event& e = Event();
    ReportWriterState& st = rw();
    if (e.on("?List7") || e.on("?List6")) {
      const bool constants = e.on("?List7");
      Win().control("?CQDescription").hidden = !constants;
      Win().control("?FNQDescription").hidden = constants;
      const int row = Win().control(constants ? "?List7" : "?List6").selected;
      if (row > 0) {
        // The description strings are bound to the queue buffers, so loading the selected row is
        // what changes the text shown. The two descriptions take turns: choosing a constant hides
        // the function's, and the reverse.
        if (constants) st.ConstantQueue.get(static_cast<std::size_t>(row));
        else st.FunctionQueue.get(static_cast<std::size_t>(row));
      }
    }
    return abc::LevelBenign;
  }

  int TakeWindowEvent() override {
    if (Event().is(rt::ev::CloseWindow)) {
      // Runs before the base class handles the close, while the window and its edits still exist.
      // OK and Cancel both arrive here through the event they post.
      closing();
    }
    return DefinitionWindow::TakeWindowEvent();
  }

 private:
  void trackCursor() {
    const rt::Control& box = Win().control("?UQFormula");
    // Positions count from 1, so 0 gives no caret and the last known one is kept.
    if (box.selStart > 0) {
      rw().EditCursor = static_cast<rt::UShort>(box.selStart);
      rw().EditSelectionEnd = static_cast<rt::UShort>(box.selEnd);
    }
  }

  void insert(const std::string& piece) {
    ReportWriterState& st = rw();
    trackCursor();
    st.InsertText = piece;
    unsigned cursor = st.EditCursor, end = st.EditSelectionEnd;
    // Works on the bound buffer, so the box shows the new text and the queue's row is untouched
    // until closing(). The caret returned is written to both the state and the control, because
    // trackCursor reads the control before the next piece.
    st.UsedQueue.buf.UQFormula = InsertIntoExpression(st.UsedQueue.buf.UQFormula.clipped(), piece, cursor, end, kFormulaWidth);
    st.EditCursor = static_cast<rt::UShort>(cursor);
    st.EditSelectionEnd = static_cast<rt::UShort>(end);
    rt::Control& box = Win().control("?UQFormula");
    box.selStart = static_cast<int>(cursor);
    box.selEnd = 0;
  }

  void pickField() {
    const int row = Win().control("?List1").selected;
    // List rows count from 1 and fields_ from 0, hence the minus one. The function and constant
    // queues below take the list row as it is.
    if (row > 0) insert("{" + fields_[static_cast<std::size_t>(row - 1)] + "}");
  }
  void pickFunction() {
    const int row = Win().control("?List6").selected;
    if (row > 0) insert(FunctionInsertText(rw().FunctionQueue.row(static_cast<std::size_t>(row)).FNQName.clipped()));
  }
  void pickConstant() {
    const int row = Win().control("?List7").selected;
    if (row > 0) insert(ConstantInsertText(rw().ConstantQueue.row(static_cast<std::size_t>(row)).CQName.clipped()));
  }

  void takeOk() {
    ReportWriterState& st = rw();
    // A formula that fails the check keeps the window open with the text intact and the box
    // selected, so the user can correct it.
    const FormulaProblem problem = CheckFormula(st.UsedQueue.buf.UQFormula.clipped(), fields_);
    if (!problem.ok()) {
      rt::beep(rt::sound::Exclamation);
      rt::message(problem.message(), kInvalidFormulaCaption, rt::icon::Exclamation);
      Win().select("?UQFormula");
      return;
    }
    // Must be set before the close is handled, since closing() decides by it whether to store or
    // discard.
    st.DialogCompleted = 1;
    Response = abc::RequestCompleted;
    Win().post(rt::ev::CloseWindow);
  }

  void closing() {
    ReportWriterState& st = rw();
    // Without a valid row from Init there is nothing to store or remove.
    if (row_ < 1 || row_ > st.UsedQueue.records()) return;
    if (st.DialogCompleted == 1) {
      // get() loads the stored row over the buffer, which would lose the edits, so they are copied
      // first and put back before put() writes them to that row.
      const UsedQueueRecord edited = st.UsedQueue.buf;
      st.UsedQueue.get(row_);
      st.UsedQueue.buf = edited;
      st.UsedQueue.put();
    } else if (isNew_) {
      // The column was already in the queue before its formula was asked for, so giving up on a
      // new one takes it out again. A cancelled change needs no action, because put() was not
      // called and the row still has its old formula.
      st.UsedQueue.get(row_);
      st.UsedQueue.remove();
    }
  }

  std::vector<std::string> fields_;
  std::size_t row_ = 0;
  bool isNew_ = false;
};

// Creates the controls that Init and the pick methods find by name, so it must run before the
// manager does. The text box and both descriptions are bound to the shared queue buffers here.
void addFormulaControls(rt::Window& w) {
  ReportWriterState& st = rw();
  rt::Control& list1 = w.add(rt::ControlKind::List, "?List1");
  list1.setFormat("120L(2)~Field Name~@s30@");
  list1.dragIds = {"FromList1"};
  for (const FormulaPadKey& k : kFormulaPad) w.add(rt::ControlKind::Button, std::string(k.equate), std::string(k.text)).tip = k.tip;
  w.control("?Minus").icon = "minus.ico";
  rt::Control& list6 = w.add(rt::ControlKind::List, "?List6");
  list6.setFormat("80L(2)*~Functions~@s20@");
  list6.dragIds = {"FromList6"};
  rt::Control& list7 = w.add(rt::ControlKind::List, "?List7");
  list7.setFormat("80L(2)*~Constants~@s20@");
  list7.dragIds = {"FromList7"};
  rt::Control& fn = w.add(rt::ControlKind::String, "?FNQDescription");
  fn.use = rt::ref(st.FunctionQueue.buf.FNQDescription);
  // Hidden until a row is selected in the matching list; TakeNewSelection then shows one of the
  // two.
  fn.hidden = true;
  rt::Control& cq = w.add(rt::ControlKind::String, "?CQDescription");
  cq.use = rt::ref(st.ConstantQueue.buf.CQDescription);
  cq.hidden = true;
  w.add(rt::ControlKind::Prompt, "?Prompt1", "Formula for Calculated Field:");
  w.add(rt::ControlKind::Text, "?UQFormula").use = rt::ref(st.UsedQueue.buf.UQFormula);
  // These ids must equal the dragIds given to the three lists, and TakeEvent tests the same words.
  w.add(rt::ControlKind::Region, "?FormulaDropZone").dropIds = {"FromList1", "FromList6", "FromList7"};
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  w.add(rt::ControlKind::Button, "?Help", "&Help");
}

}  // namespace

// The window is declared before its manager and so outlives it, which matters because the manager
// works on it by reference. The result is left in UsedQueue and DialogCompleted, as nothing is
// returned.
void SetupFormula() {
  rt::Window w("Calculated Field Formula");
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.helpTopic = kFormulaHelpTopic;
  addFormulaControls(w);
  SetupFormulaWindow manager(w);
  manager.Run();
}

}  // namespace kesm2
