// abc::BrowseClass: a list control over a data file in key order, filled a page at a time: sort orders by
// key, range limits, a filter expression, locators, header-click sorting kept per procedure, the odd-row
// colour rule, the Select button of a selection browse and the update buttons that call a form.
//
// Rules kept here:
// - Rows come in the order of the active sort order's key, limited by its range (low and high values of
//   one key component; the first component bounds the reading, another is tested per record) and by the
//   filter (an expression of the expression engine over the file's fields, bound as PRE:Field; a record
//   passes unless it gives "0" or blank; an expression that cannot be evaluated passes nothing) and by
//   ValidateRecord. The list holds one page (PageSize rows); PageDown/PageUp and the arrow keys beyond the
//   page read on from the last or first row; Ctrl+PgUp / Ctrl+PgDn go to the first or last page.
// - The highlighted row's record is made current in the file's buffer (read again by its position, which
//   no other record ever takes), so that PUT, DELETE and a called form act on it. A row whose record
//   another station deleted meanwhile is said to be gone when the user acts on it (Select, Change, Delete)
//   and the list is read again; nothing is done to another record. A delete is measured against the row
//   as the list showed it: through the form (DeleteRecord, the row's record as read made current), or in
//   the list itself (DeleteHighlighted).
// - Each row keeps where it stood in the key (rt::KeyPosition): scrolling and paging read on from the
//   key values of the row on screen, so that a row another station deleted or re-keyed meanwhile is passed
//   over, never a wall; the page a scroll shows is the records as they are now.
// - Locators work on the first key component of the active sort order (case as the key has it): a step
//   locator moves to the first record at or after a letter or digit typed on the list; an entry locator
//   to the first record at or after the text accepted in its entry; an incremental locator likewise, from
//   its entry or from the keys typed on the list (Backspace takes the last one away). The located record
//   heads the page.
// - Header click (left mouse button on a column's header): the first click sorts by that column
//   ascending, the second descending, the third clears the header sort and the key order returns. While a
//   header sort is on, every record that passes is loaded and the locators search the sorted column (text
//   compared without regard to case). A change of sort order (SetSort) clears it. With a settings name the
//   choice is kept in the settings object in force, section = the settings name, key "SortHeader", value
//   "+N" or "-N" (N the column), "" when cleared; it is restored when the browse opens.
// - Odd rows (1st, 3rd, ... of the list) get the odd-row colour as background of every column when one
//   is set (SetOddRowColor); even rows keep the default.
// - With the window's request SelectRecord the Select control is shown; Select, or a double-click or
//   Enter on a row, leaves that record current in the buffer, answers RequestCompleted and closes the
//   window. Otherwise the Select control is hidden, the window answers RequestCompleted when it closes,
//   and a double-click asks to change the row when there is a Change control.
// - Update controls call the window's procedure (WindowManager::Run(number, request)) with InsertRecord,
//   ChangeRecord or DeleteRecord (the row's record current); when it completes the list is read again
//   (an insert shows the page that starts at the new record). A new record gets the active order's range
//   value (a one-value range) through the insert priming of the form it calls.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/window/row_delete.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

enum class LocatorKind { None, Step, Entry, Incremental };

// The system's button-face colour (COLOR:BTNFACE), the usual odd-row colour.
inline constexpr long kColorBtnFace = 0x8000000FL;

// What ValidateRecord answers for a record.
enum RecordCheck : int { RecordOK = 0, RecordFiltered = 1, RecordOutOfRange = 2 };

class BrowseClass : public WindowComponent {
 public:
  BrowseClass(WindowManager& window, std::string listEquate, const rt::FileDecl& file);
  ~BrowseClass() override;

  // --- set-up (before the window opens) ---
  // A field shown in the next column (its header, picture; defaults from the field's declaration).
  void AddField(std::string_view fieldName, std::string header = {}, std::string picture = {});
  // A sort order by a key of the file; answers its number (1, 2 ...). The first is active at first.
  int AddSortOrder(const rt::Key& key);
  int AddSortOrder(std::string_view keyName);  // a key named as data ("KeyReportID")
  // Range limits of the last sort order added: one value, or from low to high, of a field (a component
  // of the order's key, or another field tested per record).
  void AddRange(std::string_view fieldName, std::string value);
  void AddRange(std::string_view fieldName, std::string low, std::string high);
  // A one-value range that follows a variable: the rows whose field equals the variable's value when read.
  void AddRange(std::string_view fieldName, const rt::FieldRef& follows);
  // Locator of the last sort order added; an entry locator names its entry control.
  void AddLocator(LocatorKind kind, std::string entryEquate = {});
  // A variable whose change refills the list at the window's Reset.
  void AddResetField(const rt::FieldRef& field);
  void SetFilter(std::string expression);
  void SetOddRowColor(long color) { oddRowColor_ = color; }
  // Header-click sorting; the settings name keeps the choice (empty: not kept).
  void SetHeaderSort(bool on, std::string settingsName = {});
  void SetSelectControl(std::string equate) { selectControl_ = std::move(equate); }
  // Update controls and the number of the form procedure the window runs for them (empty: none).
  void SetUpdateControls(std::string insert, std::string change, std::string del, int procedure = 1);
  int PageSize = 10;

  // --- operations a window may override ---
  // Makes sort order `order` active (clearing a header sort) and refills from the top when it changed or
  // when forced; answers 1 when the order changed.
  virtual int SetSort(int order, bool force);
  virtual void ResetSort(bool force);
  // Reads the page again from its first row (the same rows when nothing changed).
  virtual void ResetFromFile();
  // Reads the page that starts at the record whose key values are in the buffer.
  virtual void ResetFromBuffer();
  // Handles a scroll event (ScrollUp, ScrollDown, PageUp, PageDown, ScrollTop, ScrollBottom).
  virtual void TakeScroll(int event);
  // Fills the page: rt::ev::ScrollTop from the first record, ScrollBottom up to the last one.
  virtual void Fetch(int direction);
  // Builds QueueRow (the cells of one row) from the file's buffer.
  virtual void SetQueueRecord();
  virtual int ValidateRecord();
  // Moves to the first record at or after the value (of the located column).
  virtual void Locate(std::string_view value);

  // --- state ---
  int ActiveSort() const { return active_; }
  // The header sort: column (1-based, 0 = none) and direction (+1 ascending, -1 descending).
  int HeaderColumn() const { return headerColumn_; }
  int HeaderDirection() const { return headerDirection_; }
  // What an incremental locator without an entry has gathered from the keys typed on the list.
  const std::string& LocatorText() const { return typed_; }
  void SetHeaderColumn(int column, int direction);
  std::size_t Rows() const { return rows_.size(); }
  int Selected();  // 1-based, 0 when the list is empty
  void Select(int row);  // highlights a row and makes its record current
  // Reads the highlighted row's record into the buffer; false when the list is empty or it is gone.
  bool UpdateBuffer();
  // The same, with the record as the list showed the row made the file's current one: a DELETE (or PUT)
  // made on it then acts on the row as the user saw it, refused when another station changed it since.
  bool UpdateBufferAsShown();
  // Reads the highlighted row's record for an action on it (as the list showed it, for a delete); when
  // another station deleted it, says so ("This record was deleted by another station.") and reads the list
  // again. False when there is no record to act on.
  bool TakeHighlighted(bool asShown = false);
  // Deletes the highlighted row's record as the list showed it, with the list's question `ask` when it has
  // one, as every list's delete without a form does (row_delete.h); the list is read again unless the
  // question was answered No. Cancelled when the list is empty.
  RowDelete DeleteHighlighted(const std::function<bool()>& ask = {});
  bool SelectMode() const;

  rt::Cell* QueueCell(int column);  // a cell of QueueRow (1-based), for SetQueueRecord overrides
  std::vector<rt::Cell> QueueRow;

  // --- WindowComponent ---
  void Opened() override;
  void Kill() override;
  void Reset(bool force) override;
  void SetAlerts() override;
  int TakeEvent() override;

 protected:
  WindowManager& Window() { return wm_; }
  const rt::FileDecl& File() const { return file_; }
  rt::Control& List();

 private:
  struct Column {
    rt::FieldRef field;
    std::string header;
    std::string picture;
  };
  struct Range {
    int field = -1;  // in the layout
    std::string low, high;
    rt::FieldRef follows;  // when valid, low and high take its value before each read
  };
  struct Order {
    rt::Key key;
    std::optional<Range> range;
    LocatorKind locator = LocatorKind::None;
    std::string locatorEntry;
  };
  struct Row {
    rt::KeyPosition at;  // where it stood in the active order's key when read, its position among it
    rt::Position position() const { return at.position(); }
    std::vector<rt::Cell> cells;
    std::vector<std::string> values;  // the shown fields' values (for the header sort)
  };

  Order& order() { return orders_.at(static_cast<std::size_t>(active_ - 1)); }
  void followRange(Order& o);
  bool headerSorted() const { return headerColumn_ > 0; }
  // Where a read starts: at the edge of the order (its range), just after (before) the row at a position,
  // at that row itself, or at the key values in the buffer.
  enum class Start { Edge, After, At, Buffer };
  std::vector<Row> readRows(bool forward, std::size_t count, Start start = Start::Edge, const rt::KeyPosition* anchor = nullptr);
  void topUp(std::vector<Row>& rows, std::size_t& shift);
  // The page of the records as they are now: the row given and up to a page of rows after it (before it
  // when reading back), filled with rows before it (after it) when short.
  std::vector<Row> pageFrom(Row row, bool forward);
  // The next page of the records as they are now, read on past the row at an edge of the page shown in
  // one reading, and filled as pageFrom fills it; empty when no record lies past the row.
  std::vector<Row> pageAfter(const rt::KeyPosition& edge, bool forward);
  // Fills a page read in one direction with the rows before its first one, and puts it in key order.
  std::vector<Row> filledPage(std::vector<Row> rows, bool forward);

  const std::vector<rt::KeyComponent>& components() { return order().key.decl().components; }
  // Whether the range's field is the key's first component, so that it bounds the reading.
  bool rangeBounds();
  // Puts the first (forward) or last key values of the active order's range in the buffer.
  void primeStart(bool forward);
  void setStart(bool forward);
  void loadAll();
  void show(int selected);
  void colorRows();
  bool inRange(const rt::FieldRef& f, const Range& r, int& side) const;
  int compareField(const rt::FieldRef& f, std::string_view value) const;
  void takeHeaderClick(int column);
  void takeSelect();
  void takeUpdate(int request);
  void saveHeaderSort();
  void restoreHeaderSort();

  WindowManager& wm_;
  std::string listEquate_;
  const rt::FileDecl& file_;
  std::vector<Column> columns_;
  std::vector<Order> orders_;
  int active_ = 0;
  std::vector<Row> rows_;
  std::optional<rt::Expression> filter_;
  std::string filterText_;
  long oddRowColor_ = -1;
  bool headerSort_ = false;
  std::string settingsName_;
  int headerColumn_ = 0;
  int headerDirection_ = 1;
  std::string selectControl_, insertControl_, changeControl_, deleteControl_;
  int updateProcedure_ = 0;
  std::string typed_;  // the incremental locator's text typed on the list
  std::vector<std::pair<rt::FieldRef, std::string>> resetFields_;
  bool opened_ = false;
  // Whether the file's rows may be held by a form (records_in_forms.h), asked once: a row another station's
  // form holds for a record it has not saved is no list's.
  std::optional<bool> rowsMayBeHeld_;
};

}  // namespace abc
