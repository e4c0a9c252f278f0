// The browse's set-up, its events, selection and the update and select controls.
#include "platform/classlib/window/browse.h"

#include <algorithm>
#include <stdexcept>

#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/iniclass.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/keys.h"

namespace abc {

namespace {

// Key codes of letters are the capitals, so typed locator text is always in capitals. SetAlerts
// alerts this same set on the list; the two must be changed together.
bool isLocatorKey(int key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == rt::key::Space; }

}  // namespace

// Adds the browse to the window's components, through which its Opened, TakeEvent and Kill are
// reached, and binds the file's buffer under its prefix, so that a filter can name the fields as
// PRE:Field. The list control is not touched yet, only its equate is kept.
BrowseClass::BrowseClass(WindowManager& window, std::string listEquate, const rt::FileDecl& file)
    : wm_(window), listEquate_(std::move(listEquate)), file_(file) {
  wm_.AddItem(*this);
  rt::currentExprContext().bindRecord(file_.prefix, file_.layout, file_.buffer());
}

BrowseClass::~BrowseClass() = default;

rt::Control& BrowseClass::List() { return wm_.Win().control(listEquate_); }

void BrowseClass::AddField(std::string_view fieldName, std::string header, std::string picture) {
  const rt::FieldInfo* f = file_.layout.find(fieldName);
  if (!f) throw std::invalid_argument("browse of " + std::string(file_.label) + ": no field " + std::string(fieldName));
  // The column refers into the file's buffer and holds no value of its own: a cell shows whatever
  // record the buffer holds when SetQueueRecord runs. The order of these calls gives the column
  // numbers, which the saved header sort also goes by.
  columns_.push_back(Column{rt::FieldRef(*f, file_.buffer()), header.empty() ? std::string(f->name) : std::move(header),
                            picture.empty() ? DefaultPicture(*f) : std::move(picture)});
}

int BrowseClass::AddSortOrder(std::string_view keyName) { return AddSortOrder(rt::keyOf(file_, keyName)); }

int BrowseClass::AddSortOrder(const rt::Key& key) {
  // Keys are matched by the address of their file's declaration, so the key must come from the
  // very declaration the browse was made with.
  if (key.file != &file_) throw std::invalid_argument("browse of " + std::string(file_.label) + ": a key of another file");
  Order o;
  o.key = key;
  orders_.push_back(std::move(o));
  // Orders count from 1 and 0 means none: order() takes active_ - 1 as its index and throws while
  // active_ is 0.
  if (active_ == 0) active_ = 1;
  return static_cast<int>(orders_.size());
}

void BrowseClass::AddRange(std::string_view fieldName, std::string value) { AddRange(fieldName, value, value); }

void BrowseClass::AddRange(std::string_view fieldName, std::string low, std::string high) {
  if (orders_.empty()) throw std::logic_error("AddRange before AddSortOrder");
  int field = file_.layout.indexOf(fieldName);
  if (field < 0) throw std::invalid_argument("browse of " + std::string(file_.label) + ": no field " + std::string(fieldName));
  // An order has one range: a second AddRange before the next AddSortOrder replaces the first.
  orders_.back().range = Range{field, std::move(low), std::move(high), {}};
}

// The variable's text is taken now as both limits, then the reference is kept so that followRange
// can take it afresh.
void BrowseClass::AddRange(std::string_view fieldName, const rt::FieldRef& follows) {
  AddRange(fieldName, follows.text(), follows.text());
  orders_.back().range->follows = follows;
}

// Writes over both limits with the variable's present text; a range with fixed limits is left
// alone. It must run before the limits are used, or they are those of an earlier value.
void BrowseClass::followRange(Order& o) {
  if (o.range && o.range->follows.valid()) o.range->low = o.range->high = o.range->follows.text();
}

void BrowseClass::AddLocator(LocatorKind kind, std::string entryEquate) {
  if (orders_.empty()) throw std::logic_error("AddLocator before AddSortOrder");
  orders_.back().locator = kind;
  orders_.back().locatorEntry = std::move(entryEquate);
}

// Keeps the text beside the reference, for Reset to compare with.
void BrowseClass::AddResetField(const rt::FieldRef& field) { resetFields_.emplace_back(field, field.text()); }

// Before the window opens the filter is only stored, and Opened makes the first read with it.
// Afterwards the list is refilled from the top at once, since the rows shown were chosen by the
// former filter.
void BrowseClass::SetFilter(std::string expression) {
  filterText_ = std::move(expression);
  if (filterText_.empty()) filter_.reset();
  else filter_.emplace(filterText_);
  if (opened_) {
    Fetch(rt::ev::ScrollTop);
    show(1);
  }
}

void BrowseClass::SetHeaderSort(bool on, std::string settingsName) {
  headerSort_ = on;
  settingsName_ = std::move(settingsName);
}

void BrowseClass::SetUpdateControls(std::string insert, std::string change, std::string del, int procedure) {
  insertControl_ = std::move(insert);
  changeControl_ = std::move(change);
  deleteControl_ = std::move(del);
  updateProcedure_ = procedure;
}

bool BrowseClass::SelectMode() const { return wm_.Request == SelectRecord; }

// Brings the control's selection within the rows held: with 7 rows, 0 answers 1 and 9 answers 7.
// Only an empty list answers 0, so any other answer less one is a valid index into rows_.
int BrowseClass::Selected() {
  const rt::Control& list = List();
  if (rows_.empty()) return 0;
  int s = list.selected;
  if (s < 1) s = 1;
  if (s > static_cast<int>(rows_.size())) s = static_cast<int>(rows_.size());
  return s;
}

void BrowseClass::Select(int row) {
  List().selected = rows_.empty() ? 0 : std::clamp(row, 1, static_cast<int>(rows_.size()));
  UpdateBuffer();
}

// Leaves the error code of the GET posted when the read fails; TakeHighlighted tells a deleted
// record from other failures by it.
bool BrowseClass::UpdateBuffer() {
  int s = Selected();
  if (s == 0) return false;
  rt::GET(file_, rows_[static_cast<std::size_t>(s - 1)].position());
  return rt::ErrorCode() == 0;
}

bool BrowseClass::UpdateBufferAsShown() {
  if (!UpdateBuffer()) return false;
  // The buffer holds the record as it is now, to show; the store acts on it as the row showed it.
  const rt::RecordAsRead shown = rt::recordAsRead(rows_[static_cast<std::size_t>(Selected() - 1)].at);
  // Must follow the GET, which makes the record as it is now the current one. Without a valid
  // record as read, that one stays current.
  if (shown.valid()) rt::makeCurrent(file_, shown);
  rt::clearError();
  return true;
}

// The pointer holds only until SetQueueRecord next rebuilds QueueRow.
rt::Cell* BrowseClass::QueueCell(int column) {
  if (column < 1 || column > static_cast<int>(QueueRow.size())) return nullptr;
  return &QueueRow[static_cast<std::size_t>(column - 1)];
}

void BrowseClass::SetQueueRecord() {
  QueueRow.clear();
  for (const Column& c : columns_) QueueRow.push_back(rt::Cell{FormatValue(c.field, c.picture)});
}

int BrowseClass::ValidateRecord() {
  if (!filter_) return RecordOK;
  bool pass = false;
  if (filter_->test(pass) != rt::ExprError::None || !pass) return RecordFiltered;
  return RecordOK;
}

void BrowseClass::Opened() {
  rt::Control& list = List();
  // Only a list without a format of its own gets one made from the columns: header Name with
  // picture @s30 gives 80L(2)|M~Name~@s30@.
  if (list.format().empty() && !columns_.empty()) {
    std::string format;
    for (const Column& c : columns_) format += "80L(2)|M~" + c.header + "~" + c.picture + "@";
    list.setFormat(format);
  }
  if (!selectControl_.empty() && wm_.Win().find(selectControl_)) {
    if (SelectMode()) wm_.Win().unhide(selectControl_);
    else wm_.Win().hide(selectControl_);
  }
  // A window with a primary file keeps its own response, so that closing a form that has a browse
  // on it does not by itself count as completed.
  if (!SelectMode() && wm_.Primary == nullptr) wm_.Response = RequestCompleted;
  // The browsed file is open for the window's life (the window may have opened it already).
  if (!access(file_).Opened()) wm_.AddFile(relate(file_));
  // Taken again because the variables may have changed since AddResetField; with the old texts the
  // first Reset would refill the list a second time.
  for (auto& [field, value] : resetFields_) value = field.text();
  opened_ = true;
  // Comes before the first read, so that the first page is already in the restored order.
  restoreHeaderSort();
  Fetch(rt::ev::ScrollTop);
  show(1);
}

// Saves the header sort once: a second call, or one for a window that never opened, does nothing.
// From here on Reset and TakeEvent do nothing either.
void BrowseClass::Kill() {
  if (!opened_) return;
  saveHeaderSort();
  opened_ = false;
}

void BrowseClass::Reset(bool force) {
  if (!opened_) return;
  bool changed = false;
  // Goes through all the fields even after a change is found, so that every kept text is renewed;
  // one left behind would refill the list again at the next Reset.
  for (auto& [field, value] : resetFields_) {
    std::string now = field.text();
    if (now != value) {
      value = now;
      changed = true;
    }
  }
  // A changed variable may mean quite other rows, so the list starts again at the top; a forced
  // reset alone keeps its place.
  if (changed) {
    Fetch(rt::ev::ScrollTop);
    show(1);
  } else if (force) {
    ResetFromFile();
  }
}

void BrowseClass::SetAlerts() {
  rt::Control& list = List();
  for (int k : {rt::key::Up, rt::key::Down, rt::key::PgUp, rt::key::PgDn, rt::key::Ctrl + rt::key::PgUp,
                rt::key::Ctrl + rt::key::PgDn, rt::key::Enter})
    list.alert(k);
  if (headerSort_) list.alert(rt::key::MouseLeft);
  bool keys = false, backspace = false;
  // Looks at every order, not just the active one, since another may become active later;
  // TakeEvent then goes by the active order's locator. An incremental locator with an entry needs
  // no keys from the list.
  for (const Order& o : orders_) {
    if (o.locator == LocatorKind::Step) keys = true;
    if (o.locator == LocatorKind::Incremental && o.locatorEntry.empty()) keys = backspace = true;
  }
  if (keys) {
    for (int k = 'A'; k <= 'Z'; ++k) list.alert(k);
    for (int k = '0'; k <= '9'; ++k) list.alert(k);
    list.alert(rt::key::Space);
  }
  if (backspace) list.alert(rt::key::Backspace);
}

int BrowseClass::TakeEvent() {
  if (!opened_) return LevelBenign;
  const rt::Event& e = wm_.Event();
  rt::Control& list = List();
  if (e.control != 0 && e.control == list.number()) {
    switch (e.code) {
      case rt::ev::NewSelection:
        UpdateBuffer();
        return LevelBenign;
      case rt::ev::ScrollUp:
      case rt::ev::ScrollDown:
      case rt::ev::PageUp:
      case rt::ev::PageDown:
      case rt::ev::ScrollTop:
      case rt::ev::ScrollBottom:
        TakeScroll(e.code);
        return LevelNotify;
      case rt::ev::Accepted:
        if (e.keyCode == rt::key::MouseLeft2) {
          if (SelectMode()) takeSelect();
          else if (!changeControl_.empty()) takeUpdate(ChangeRecord);
        }
        return LevelBenign;
      case rt::ev::AlertKey: {
        int k = e.keyCode;
        // The left button is alerted for the whole list, so the zone decides: only a click on a
        // header sorts.
        if (k == rt::key::MouseLeft) {
          if (headerSort_ && list.mouseDownZone == rt::listzone::Header) takeHeaderClick(list.mouseDownField);
          return LevelNotify;
        }
        if (k == rt::key::Down) return TakeScroll(rt::ev::ScrollDown), LevelNotify;
        if (k == rt::key::Up) return TakeScroll(rt::ev::ScrollUp), LevelNotify;
        if (k == rt::key::PgDn) return TakeScroll(rt::ev::PageDown), LevelNotify;
        if (k == rt::key::PgUp) return TakeScroll(rt::ev::PageUp), LevelNotify;
        if (k == rt::key::Ctrl + rt::key::PgUp) return TakeScroll(rt::ev::ScrollTop), LevelNotify;
        if (k == rt::key::Ctrl + rt::key::PgDn) return TakeScroll(rt::ev::ScrollBottom), LevelNotify;
        if (k == rt::key::Enter) {
          if (SelectMode()) takeSelect();
          return LevelNotify;
        }
        const Order* o = active_ ? &order() : nullptr;
        if (o && (o->locator == LocatorKind::Step || o->locator == LocatorKind::Incremental) &&
            (isLocatorKey(k) || k == rt::key::Backspace)) {
          // A step locator searches for each key alone. An incremental one gathers them: S then M
          // locates SM, and Backspace goes back to S.
          if (o->locator == LocatorKind::Step) {
            if (k != rt::key::Backspace) Locate(std::string(1, static_cast<char>(k)));
          } else {
            if (k == rt::key::Backspace) {
              if (!typed_.empty()) typed_.pop_back();
            } else {
              typed_ += static_cast<char>(k);
            }
            Locate(typed_);
          }
          return LevelNotify;
        }
        return LevelBenign;
      }
      default:
        return LevelBenign;
    }
  }
  if (e.is(rt::ev::Accepted) && e.control != 0) {
    if (!selectControl_.empty() && e.on(selectControl_)) takeSelect();
    else if (!insertControl_.empty() && e.on(insertControl_)) takeUpdate(InsertRecord);
    else if (!changeControl_.empty() && e.on(changeControl_)) takeUpdate(ChangeRecord);
    else if (!deleteControl_.empty() && e.on(deleteControl_)) takeUpdate(DeleteRecord);
    else if (active_ && !order().locatorEntry.empty() && e.on(order().locatorEntry)) {
      const rt::Control& entry = wm_.Win().control(order().locatorEntry);
      // Trailing blanks, as a fixed-length field pads its text with, are dropped so that they take
      // no part in the search.
      std::string value = entry.use.valid() ? entry.use.text() : entry.text;
      while (!value.empty() && value.back() == ' ') value.pop_back();
      Locate(value);
    }
  }
  return LevelBenign;
}

bool BrowseClass::TakeHighlighted(bool asShown) {
  if (asShown ? UpdateBufferAsShown() : UpdateBuffer()) return true;
  // Read straight after the GET, before another statement posts its own code. Any other failure is
  // answered false without a message, and the list stays as it is.
  if (rt::ErrorCode() != rt::kRecordNotFound) return false;
  // Deleted by another station since the list read it: said, and the list shows the records as they are.
  Window().Errors().ThrowFile(MsgRecordGone, rt::fileDisplayName(file_));
  ResetFromFile();
  return false;
}

// Hands on the record as the row was read, without reading it into the buffer first. The list is
// read again after any outcome but Cancelled, a failed delete included.
RowDelete BrowseClass::DeleteHighlighted(const std::function<bool()>& ask) {
  const int s = Selected();
  if (s == 0) return RowDelete::Cancelled;
  const RowDelete done = DeleteRowAsShown(file_, rt::recordAsRead(rows_[static_cast<std::size_t>(s - 1)].at), ask);
  if (done != RowDelete::Cancelled) ResetFromFile();
  return done;
}

// The record is read before the response is set, so a row that is gone leaves the window open. The
// close is posted as an event and not carried out here.
void BrowseClass::takeSelect() {
  if (!SelectMode() || !TakeHighlighted()) return;
  wm_.Response = RequestCompleted;
  wm_.Win().post(rt::ev::CloseWindow);
}

void BrowseClass::takeUpdate(int request) {
  // A delete is measured against the row as the list showed it: another station's change since is refused,
  // not deleted with it.
  if (request != InsertRecord && !TakeHighlighted(request == DeleteRecord)) return;
  // Only a one-value range says what a new record must hold: limits 5 and 5 prime the range's
  // field with 5, limits 5 and 9 prime nothing. followRange comes first so that the value is the
  // variable's present one.
  if (request == InsertRecord && active_ > 0) {
    Order& o = order();
    followRange(o);
    if (o.range && o.range->low == o.range->high) SetInsertPriming(file_, {{std::string(file_.field(o.range->field).name), o.range->low}});
  }
  int response = wm_.Run(updateProcedure_, request);
  // Cleared whether or not the form completed, or a later insert into this file would take the
  // value too.
  SetInsertPriming(file_, {});
  if (response != RequestCompleted) {
    ResetFromFile();
    return;
  }
  // Relies on the called form leaving the new record's key values in the file's buffer.
  if (request == InsertRecord) ResetFromBuffer();
  else ResetFromFile();
}

// Clicks on column 2 run from no sort to +2, then -2, then 0; a click on another column starts
// that one ascending.
void BrowseClass::takeHeaderClick(int column) {
  if (column < 1 || column > static_cast<int>(columns_.size())) return;
  if (column != headerColumn_) SetHeaderColumn(column, 1);
  else if (headerDirection_ > 0) SetHeaderColumn(column, -1);
  else SetHeaderColumn(0, 1);
}

// A column out of range counts as 0, no header sort. The typed text is dropped because it was
// searched for in the former order. Before the window opens the choice is only stored.
void BrowseClass::SetHeaderColumn(int column, int direction) {
  headerColumn_ = column < 0 || column > static_cast<int>(columns_.size()) ? 0 : column;
  headerDirection_ = direction < 0 ? -1 : 1;
  typed_.clear();
  if (!opened_) return;
  Fetch(rt::ev::ScrollTop);
  show(1);
}

void BrowseClass::saveHeaderSort() {
  INIClass* ini = GlobalINIClass();
  if (!headerSort_ || settingsName_.empty() || !ini) return;
  std::string value;
  // With no header sort the value stays empty and is still written, so that an earlier choice does
  // not come back at the next opening.
  if (headerColumn_ > 0) value = (headerDirection_ < 0 ? "-" : "+") + std::to_string(headerColumn_);
  ini->Update(settingsName_, "SortHeader", value);
}

// Sets the members directly, not through SetHeaderColumn: opened_ is already true here, and that
// would read a page which Opened reads next anyway. A malformed value leaves the sort as it was.
void BrowseClass::restoreHeaderSort() {
  INIClass* ini = GlobalINIClass();
  if (!headerSort_ || settingsName_.empty() || !ini) return;
  std::string value = ini->TryFetch(settingsName_, "SortHeader");
  if (value.size() < 2 || (value[0] != '+' && value[0] != '-')) return;
  int column = 0;
  for (std::size_t i = 1; i < value.size(); ++i) {
    // The bound stops a long row of digits before the number can overflow: column is at most 1000
    // when multiplied, so it never passes 10009.
    if (value[i] < '0' || value[i] > '9' || column > 1000) return;
    column = column * 10 + (value[i] - '0');
  }
  // A number saved when the browse had more columns is passed over, and the key order stays.
  if (column >= 1 && column <= static_cast<int>(columns_.size())) {
    headerColumn_ = column;
    headerDirection_ = value[0] == '-' ? -1 : 1;
  }
}

}  // namespace abc
