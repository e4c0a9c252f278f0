// One control of a window model: its kind (with the runtime's control type number), text, use
// variable, state, list format and rows, tree levels, selection, alert keys and drag/drop IDs.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace rt {

enum class ControlKind {
  String,     // display text (STRING)
  Image,
  Region,
  Line,
  Box,
  Entry,
  Button,
  Prompt,
  Option,     // option box holding radio buttons
  Check,
  Group,
  List,
  TreeList,   // a list whose format has a tree column
  Combo,
  Spin,
  Text,       // multi-line text box (TEXT)
  Menu,
  Item,       // menu item
  Radio,
  DropList,
  DropCombo,
  Progress,
  Sheet,
  Tab,
  Panel,
  Rtf,        // rich-text box
};

// The runtime's control type numbers (CREATE:entry ...), as PROP:Type reports them.
namespace create {
constexpr int String = 2, Image = 3, Region = 4, Line = 5, Box = 6, Entry = 8, Button = 9, Prompt = 10,
              Option = 11, Check = 12, Group = 13, List = 14, Combo = 15, Spin = 16, Text = 17, Menu = 19,
              Item = 20, Radio = 21, DropList = 33, DropCombo = 34, Progress = 35, Sheet = 37, Tab = 38,
              Panel = 39, Rtf = 40;
}  // namespace create

struct ControlKindInfo {
  ControlKind kind;
  std::string_view name;  // "entry", "button", ... (scripts and dumps)
  int typeCode;           // CREATE:... number
  bool focusable;         // takes part in the tab order
  bool editable;          // the operator may type a value into it
};

const ControlKindInfo& kindInfo(ControlKind kind);
std::optional<ControlKind> kindByName(std::string_view name);

struct TextFont {
  std::string name;
  int size = 0;
  long color = 0;
  int style = 0;  // weight: 400 normal, 700 bold; +0x1000 italic, as FONT:italic
  bool operator==(const TextFont&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One displayed field of a list row with its four colour values (-1 = the default colour).
struct Cell {
  std::string text;
  long fg = -1, bg = -1, selectedFg = -1, selectedBg = -1;
};

struct ListRow {
  std::vector<Cell> cells;
  int level = 1;  // tree level; negative = a closed node with children
  int icon = 0;   // icon number in the list's icon list, 0 = none
};

// The rows a list shows. A list over a large source (a result queue of a million entries) is drawn
// lazily, as a real list box draws only what it shows: DISPLAY marks the rows stale and they are taken
// from the source when next read, so repainting while a long build runs costs nothing per row.
class ListRows {
 public:
  using Rows = std::vector<ListRow>;
  using iterator = Rows::iterator;
  using const_iterator = Rows::const_iterator;

  ListRows() = default;
  ListRows(Rows rows) : rows_(std::move(rows)) {}  // NOLINT: a list's rows are set from a plain vector
  ListRows& operator=(Rows rows) {
    rows_ = std::move(rows);
    source_ = nullptr;
    count_ = nullptr;
    return *this;
  }

  // Marks the rows as to be taken from `source` when next read; `count` answers size() meanwhile.
  void defer(std::function<Rows()> source, std::function<std::size_t()> count) {
    source_ = std::move(source);
    count_ = std::move(count);
  }
  bool deferred() const { return static_cast<bool>(source_); }

  const Rows& all() const {
    settle();
    return rows_;
  }
  Rows& all() {
    settle();
    return rows_;
  }
  operator const Rows&() const { return all(); }  // NOLINT: reads as the vector it stands for

  std::size_t size() const { return source_ && count_ ? count_() : all().size(); }
  bool empty() const { return size() == 0; }
  const ListRow& operator[](std::size_t i) const { return all()[i]; }
  ListRow& operator[](std::size_t i) { return all()[i]; }
  const ListRow& at(std::size_t i) const { return all().at(i); }
  ListRow& at(std::size_t i) { return all().at(i); }
  const ListRow& front() const { return all().front(); }
  const ListRow& back() const { return all().back(); }
  ListRow& front() { return all().front(); }
  ListRow& back() { return all().back(); }
  const_iterator begin() const { return all().begin(); }
  const_iterator end() const { return all().end(); }
  iterator begin() { return all().begin(); }
  iterator end() { return all().end(); }
  void push_back(ListRow row) { all().push_back(std::move(row)); }
  template <class... A>
  ListRow& emplace_back(A&&... a) {
    return all().emplace_back(std::forward<A>(a)...);
  }
  void clear() { *this = Rows{}; }
  void reserve(std::size_t n) { all().reserve(n); }

 private:
  void settle() const {
    if (!source_) return;
    auto source = std::move(source_);
    source_ = nullptr;
    count_ = nullptr;
    rows_ = source();
  }

  mutable Rows rows_;
  mutable std::function<Rows()> source_;
  mutable std::function<std::size_t()> count_;
};

// One column of a list FORMAT: "80L(2)|M*~Job Number~C(0)@s10@".
struct ListColumn {
  int width = 0;
  char justification = 'L';
  std::string header;
  std::string picture;
  bool colors = false;     // '*': the row carries four colour values for this field
  bool tree = false;       // 'T'
  bool icon = false;       // 'I' or 'J'
  bool resizable = false;  // 'M'
  int fieldNo = 0;         // PROPLIST:FieldNo, 0 = next field in order
};

// Parses a list FORMAT text into its columns (groups in brackets are flattened).
std::vector<ListColumn> parseListFormat(std::string_view format);

// Zones of a list that a mouse click can hit (PROPLIST:MouseDownZone).
namespace listzone {
constexpr int Field = 0, Right = 1, Header = 2, ExpandBox = 3, Tree = 4, Icon = 5;
}

class Window;

// The variable a control shows and takes (USE). The program binds it (`c.use = rt::ref(v)`) and reads it
// here; it writes its own values to the variable itself. What a user puts into a control (typing, a
// script's set, Paste or Cut, a history key, ...) reaches the variable only through its window
// (Window::enter), past the entry rule: there is no such write here.
class UseVariable {
 public:
  UseVariable() = default;
  UseVariable(const FieldRef& variable) : variable_(variable) {}  // NOLINT: USE binds as an assignment reads

  bool valid() const { return variable_.valid(); }
  TypeCode type() const { return variable_.type(); }
  int width() const { return variable_.width(); }
  int places() const { return variable_.places(); }
  const void* address() const { return variable_.address(); }
  bool isText() const { return variable_.isText(); }
  std::string text() const { return variable_.text(); }
  std::string_view clipped() const { return variable_.clipped(); }
  Decimal number() const { return variable_.number(); }
  double real() const { return variable_.real(); }

  // The program's own value put into the variable through the control's binding (PROP:Use, a file the
  // program chose and checked): never a user's text, which passes Window::enter.
  void setByProgram(std::string_view value) const { FieldRef(variable_).setText(value); }

 private:
  friend class Window;  // the user's values, past the entry rule
  void take(std::string_view value) const { FieldRef(variable_).setText(value); }
  FieldRef variable_;
};

class Control {
 public:
  Control(int number, std::string equate, ControlKind kind, std::string text);

  int number() const { return number_; }
  const std::string& equate() const { return equate_; }
  ControlKind kind() const { return kind_; }
  int typeCode() const { return kindInfo(kind_).typeCode; }
  bool isList() const;        // list, tree list, drop list, combo, drop combo
  bool isEntryLike() const;   // entry, spin, combo, drop combo, text, rtf

  std::string text;      // caption, prompt text, button text; header text of a tab
  std::string tip;
  std::string icon;
  std::string picture;   // entry picture ("@n_13b"); kept for display code
  UseVariable use;       // use variable (invalid when the control has none)
  bool hidden = false;
  bool disabled = false;
  bool readOnly = false;
  bool upper = false;       // UPR attribute
  bool capitalise = false;  // CAP attribute: the first letter of each word typed in upper case
  bool singleLine = false;  // TEXT with the SINGLE attribute
  bool password = false;    // PASSWORD: the entry shows its value masked (maskedText) to the user,
                            // in window dumps, transcripts and script messages
  TextFont font;
  long color = -1;  // background colour (PROP:Color); -1 = the window's default
  Rect pos;
  int parent = 0;  // number of the enclosing option, group, sheet or tab (0 = the window)

  std::string value = "1";        // RADIO: the value it gives its option; CHECK: the checked value
  std::string falseValue = "0";   // CHECK: the unchecked value
  double rangeLow = 0, rangeHigh = 0, step = 1;  // SPIN and PROGRESS

  // Lists: the format, its columns, the rows shown and the highlighted row (1-based, 0 = none).
  void setFormat(std::string format);
  const std::string& format() const { return format_; }
  const std::vector<ListColumn>& columns() const { return columns_; }
  std::vector<ListColumn>& columns() { return columns_; }
  ListRows rows;
  // Where DISPLAY takes the rows from (a queue, a browse); unset = rows are set directly.
  std::function<std::vector<ListRow>()> from;
  // Set for a list over a large source: how many rows `from` would give. DISPLAY then leaves the rows
  // to be taken when read (see ListRows) instead of building them all on every repaint.
  std::function<std::size_t()> fromCount;
  int selected = 0;
  std::vector<std::string> iconList;  // PROP:IconList: icon file per icon number (1-based)
  // Where the last mouse button went down on the list (row 0 = header).
  int mouseDownRow = 0, mouseDownZone = 0, mouseDownField = 0;
  // Drop list items given as text ("AL|AK|..."): the rows and, after '#', the values.
  void setItems(std::string_view fromText);

  // Entries: the selected part of the text (1-based; selEnd 0 = nothing selected).
  int selStart = 0, selEnd = 0;
  // What messages call the entry when the prompt before it does not say it (a cell of a grid).
  std::string name;
  // A text typed into the entry and refused (entry_rule.h): the entry shows it, to be mended, until a
  // text is typed again or its variable changes; `over` is the variable's value it was refused over.
  struct RefusedText {
    std::string text, message, caption, over;
  };
  std::optional<RefusedText> refused;

  // Alert keys in numbered slots (1-255).
  void alert(int key, int slot = 0);  // slot 0 = the first free slot
  void unalert(int key);
  bool alerted(int key) const;
  const std::map<int, int>& alerts() const { return alerts_; }

  std::vector<std::string> dragIds;  // DRAGID: what may be dragged from here
  std::vector<std::string> dropIds;  // DROPID: what may be dropped here ("~FILE" for files)

  // The text shown: the use variable (clipped) when there is one, else `text`; a password entry's
  // value masked; a refused text while it stands.
  std::string displayText() const;
  // The refused text when it still stands over the variable's value; null otherwise.
  const RefusedText* refusal() const;
  // CHECK: whether the use variable holds the checked value.
  bool checked() const;
  // CHECK: whether a value given for the box ticks it: its own checked or unchecked value, 1 or 0, true or
  // false, yes or no, in any case; blank clears it. nullopt for any other text: it says neither.
  std::optional<bool> ticks(std::string_view value) const;

 private:
  int number_;
  std::string equate_;
  ControlKind kind_;
  std::string format_;
  std::vector<ListColumn> columns_;
  std::map<int, int> alerts_;  // slot -> key
};

// Properties by name (PROP:Text, PROP:Hide, ...), read and written as text. Names are matched
// case-insensitively, with or without the "PROP:" prefix. Unknown names throw std::invalid_argument.
std::string getProp(const Control& c, std::string_view name);
void setProp(Control& c, std::string_view name, std::string_view value);

bool sameEquate(std::string_view a, std::string_view b);

// A caption as the window shows it: '&' marks the next character as the control's key and is not shown,
// "&&" shows one '&' ("&Accounts && Miscellaneous" reads "Accounts & Miscellaneous").
std::string shownCaption(std::string_view text);
// Whether a control of this kind shows its text as such a caption (a button, prompt, check box, tab ...).
bool showsCaption(ControlKind kind);

// What a password entry shows for its value: nothing when blank, else a mask of fixed length, so that
// not even the length of the secret is told.
std::string maskedText(std::string_view value);

}  // namespace rt
