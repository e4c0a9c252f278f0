// Controls: the kind table, list formats, drop-list items, alert slots and properties by name.
#include "platform/runtime/window/control.h"

#include <array>
#include <cassert>
#include <cctype>
#include <stdexcept>

#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace rt {

namespace {

// Each row gives the kind, its name, its type number, whether it can have the focus and whether it
// is editable. List and TreeList share one type number, so the number alone can't tell them apart;
// the kind or the name can. The String row must stay first, because kindInfo falls back on it, and
// a new kind needs a row here or it is reported as a string.
constexpr std::array kKinds{
    ControlKindInfo{ControlKind::String, "string", create::String, false, false},
    ControlKindInfo{ControlKind::Image, "image", create::Image, false, false},
    ControlKindInfo{ControlKind::Region, "region", create::Region, false, false},
    ControlKindInfo{ControlKind::Line, "line", create::Line, false, false},
    ControlKindInfo{ControlKind::Box, "box", create::Box, false, false},
    ControlKindInfo{ControlKind::Entry, "entry", create::Entry, true, true},
    ControlKindInfo{ControlKind::Button, "button", create::Button, true, false},
    ControlKindInfo{ControlKind::Prompt, "prompt", create::Prompt, false, false},
    ControlKindInfo{ControlKind::Option, "option", create::Option, false, true},
    ControlKindInfo{ControlKind::Check, "check", create::Check, true, false},
    ControlKindInfo{ControlKind::Group, "group", create::Group, false, false},
    ControlKindInfo{ControlKind::List, "list", create::List, true, false},
    ControlKindInfo{ControlKind::TreeList, "tree", create::List, true, false},
    ControlKindInfo{ControlKind::Combo, "combo", create::Combo, true, true},
    ControlKindInfo{ControlKind::Spin, "spin", create::Spin, true, true},
    ControlKindInfo{ControlKind::Text, "text", create::Text, true, true},
    ControlKindInfo{ControlKind::Menu, "menu", create::Menu, false, false},
    ControlKindInfo{ControlKind::Item, "item", create::Item, false, false},
    ControlKindInfo{ControlKind::Radio, "radio", create::Radio, true, false},
    ControlKindInfo{ControlKind::DropList, "droplist", create::DropList, true, false},
    ControlKindInfo{ControlKind::DropCombo, "dropcombo", create::DropCombo, true, true},
    ControlKindInfo{ControlKind::Progress, "progress", create::Progress, false, false},
    ControlKindInfo{ControlKind::Sheet, "sheet", create::Sheet, true, false},
    ControlKindInfo{ControlKind::Tab, "tab", create::Tab, false, false},
    ControlKindInfo{ControlKind::Panel, "panel", create::Panel, false, false},
    ControlKindInfo{ControlKind::Rtf, "rtf", create::Rtf, true, true},
};

// The cast to unsigned char is needed because toupper is undefined for a negative char, which
// letters beyond ASCII can be.
char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The name must be longer than the prefix: a bare "PROP:" comes back unchanged and is then
// reported as an unknown property rather than looked up as an empty name.
std::string_view stripProp(std::string_view name) {
  if (name.size() > 5 && equalNoCase(name.substr(0, 5), "PROP:")) return name.substr(5);
  return name;
}

// Never throws: text without a leading number, or with one out of range, gives 0. stol reads as
// far as the digits go, so "12px" gives 12 and "3.7" gives 3.
long toLong(std::string_view v) {
  try {
    return std::stol(std::string(v));
  } catch (const std::exception&) {
    return 0;
  }
}

// The same rule as toLong for fractions: "2.5x" gives 2.5, and text that is no number gives 0.
double toDouble(std::string_view v) {
  try {
    return std::stod(std::string(v));
  } catch (const std::exception&) {
    return 0;
  }
}

// False is written as blank, not "0". truth reads both as false, so a value from getProp can be
// handed back to setProp unchanged.
std::string flag(bool b) { return b ? "1" : ""; }
// Everything but blank and "0" counts as true, even the word "false"; the wider yes and no words
// are known only to Control::ticks.
bool truth(std::string_view v) {
  auto c = clipView(v);
  return !c.empty() && c != "0";
}

// The property table: one row per property name, read and written as text.
struct PropRow {
  // Kept without the "PROP:" prefix, which stripProp takes off before the search.
  std::string_view name;
  std::string (*get)(const Control&);
  // Null marks a property that can be read but not set; setProp must test it before the call.
  void (*set)(Control&, std::string_view);
};

const std::array kProps{
    PropRow{"Text", [](const Control& c) { return c.text; }, [](Control& c, std::string_view v) { c.text = v; }},
    PropRow{"Tip", [](const Control& c) { return c.tip; }, [](Control& c, std::string_view v) { c.tip = v; }},
    PropRow{"Icon", [](const Control& c) { return c.icon; }, [](Control& c, std::string_view v) { c.icon = v; }},
    PropRow{"Hide", [](const Control& c) { return flag(c.hidden); },
            [](Control& c, std::string_view v) { c.hidden = truth(v); }},
    PropRow{"Disable", [](const Control& c) { return flag(c.disabled); },
            [](Control& c, std::string_view v) { c.disabled = truth(v); }},
    PropRow{"ReadOnly", [](const Control& c) { return flag(c.readOnly); },
            [](Control& c, std::string_view v) { c.readOnly = truth(v); }},
    PropRow{"Upr", [](const Control& c) { return flag(c.upper); },
            [](Control& c, std::string_view v) { c.upper = truth(v); }},
    PropRow{"Cap", [](const Control& c) { return flag(c.capitalise); },
            [](Control& c, std::string_view v) { c.capitalise = truth(v); }},
    PropRow{"Single", [](const Control& c) { return flag(c.singleLine); },
            [](Control& c, std::string_view v) { c.singleLine = truth(v); }},
    PropRow{"Type", [](const Control& c) { return std::to_string(c.typeCode()); }, nullptr},
    PropRow{"Parent", [](const Control& c) { return std::to_string(c.parent); },
            [](Control& c, std::string_view v) { c.parent = static_cast<int>(toLong(v)); }},
    PropRow{"Xpos", [](const Control& c) { return std::to_string(c.pos.x); },
            [](Control& c, std::string_view v) { c.pos.x = static_cast<int>(toLong(v)); }},
    PropRow{"Ypos", [](const Control& c) { return std::to_string(c.pos.y); },
            [](Control& c, std::string_view v) { c.pos.y = static_cast<int>(toLong(v)); }},
    PropRow{"Width", [](const Control& c) { return std::to_string(c.pos.width); },
            [](Control& c, std::string_view v) { c.pos.width = static_cast<int>(toLong(v)); }},
    PropRow{"Height", [](const Control& c) { return std::to_string(c.pos.height); },
            [](Control& c, std::string_view v) { c.pos.height = static_cast<int>(toLong(v)); }},
    PropRow{"FontName", [](const Control& c) { return c.font.name; },
            [](Control& c, std::string_view v) { c.font.name = v; }},
    PropRow{"FontSize", [](const Control& c) { return std::to_string(c.font.size); },
            [](Control& c, std::string_view v) { c.font.size = static_cast<int>(toLong(v)); }},
    PropRow{"FontColor", [](const Control& c) { return std::to_string(c.font.color); },
            [](Control& c, std::string_view v) { c.font.color = toLong(v); }},
    PropRow{"Color", [](const Control& c) { return std::to_string(c.color); },
            [](Control& c, std::string_view v) { c.color = toLong(v); }},
    PropRow{"FontStyle", [](const Control& c) { return std::to_string(c.font.style); },
            [](Control& c, std::string_view v) { c.font.style = static_cast<int>(toLong(v)); }},
    PropRow{"Format", [](const Control& c) { return c.format(); },
            [](Control& c, std::string_view v) { c.setFormat(std::string(v)); }},
    PropRow{"Selected", [](const Control& c) { return std::to_string(c.selected); },
            [](Control& c, std::string_view v) { c.selected = static_cast<int>(toLong(v)); }},
    PropRow{"Items", [](const Control& c) { return std::to_string(c.rows.size()); }, nullptr},
    PropRow{"SelStart", [](const Control& c) { return std::to_string(c.selStart); },
            [](Control& c, std::string_view v) { c.selStart = static_cast<int>(toLong(v)); }},
    PropRow{"SelEnd", [](const Control& c) { return std::to_string(c.selEnd); },
            [](Control& c, std::string_view v) { c.selEnd = static_cast<int>(toLong(v)); }},
    PropRow{"Value", [](const Control& c) { return c.value; }, [](Control& c, std::string_view v) { c.value = v; }},
    PropRow{"TrueValue", [](const Control& c) { return c.value; },
            [](Control& c, std::string_view v) { c.value = v; }},
    PropRow{"FalseValue", [](const Control& c) { return c.falseValue; },
            [](Control& c, std::string_view v) { c.falseValue = v; }},
    PropRow{"RangeLow", [](const Control& c) { return std::to_string(c.rangeLow); },
            [](Control& c, std::string_view v) { c.rangeLow = toDouble(v); }},
    PropRow{"RangeHigh", [](const Control& c) { return std::to_string(c.rangeHigh); },
            [](Control& c, std::string_view v) { c.rangeHigh = toDouble(v); }},
    PropRow{"Step", [](const Control& c) { return std::to_string(c.step); },
            [](Control& c, std::string_view v) { c.step = toDouble(v); }},
    PropRow{"Use", [](const Control& c) { return c.displayText(); },
            [](Control& c, std::string_view v) {
              // Without a variable the write is dropped silently, although reading Use then gives
              // the control's text. A write that changes the variable's value also ends the hold
              // of a refused text, since refusal compares the two.
              if (c.use.valid()) c.use.setByProgram(v);
            }},
    PropRow{"MouseDownRow", [](const Control& c) { return std::to_string(c.mouseDownRow); },
            [](Control& c, std::string_view v) { c.mouseDownRow = static_cast<int>(toLong(v)); }},
    PropRow{"MouseDownZone", [](const Control& c) { return std::to_string(c.mouseDownZone); },
            [](Control& c, std::string_view v) { c.mouseDownZone = static_cast<int>(toLong(v)); }},
    PropRow{"MouseDownField", [](const Control& c) { return std::to_string(c.mouseDownField); },
            [](Control& c, std::string_view v) { c.mouseDownField = static_cast<int>(toLong(v)); }},
};

// Skips a "(...)" group starting at i; returns the index after it.
std::size_t skipParens(std::string_view f, std::size_t i) {
  // Groups don't nest: the first ')' ends the group. An unclosed one swallows the rest of the
  // format, and at any other character the index comes back unchanged, so callers may call this
  // without looking first.
  if (i < f.size() && f[i] == '(') {
    auto close = f.find(')', i);
    return close == std::string_view::npos ? f.size() : close + 1;
  }
  return i;
}

}  // namespace

// A kind without a row gets the String row instead of an error, so the reference is always good.
// It points into the static table and never expires.
const ControlKindInfo& kindInfo(ControlKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k;
  return kKinds[0];
}

// Finds the name in any case; "tree" gives TreeList although its type number is that of List.
std::optional<ControlKind> kindByName(std::string_view name) {
  for (const auto& k : kKinds)
    if (equalNoCase(k.name, name)) return k.kind;
  return std::nullopt;
}

bool sameEquate(std::string_view a, std::string_view b) { return equalNoCase(a, b); }

// Reads the format in one pass from left to right. A run of digits opens a column, and its
// modifiers follow up to the picture. For "80L(2)|M*~Job Number~C(0)@s10@" the width is 80, the
// justification L, "(2)" and '|' are passed over, M and * set resizable and colors, the header is
// "Job Number" and the picture "@s10". Every branch moves i forward, which is what ends the loop.
std::vector<ListColumn> parseListFormat(std::string_view f) {
  std::vector<ListColumn> cols;
  std::size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    // Groups are flattened: the bracket is dropped and the columns inside it are read like any
    // others.
    if (c == '[') {
      ++i;
      continue;
    }
    if (c == ']') {
      // The group's own attributes: width, modifiers and header up to the next field or group.
      ++i;
      // The header and the parentheses are skipped as wholes because they may hold digits: in
      // "]~Year 2024~" the 2024 would otherwise open a column of that width.
      while (i < f.size() && !std::isdigit(static_cast<unsigned char>(f[i])) && f[i] != '[' && f[i] != ']') {
        if (f[i] == '~') {
          auto end = f.find('~', i + 1);
          i = end == std::string_view::npos ? f.size() : end + 1;
        } else if (f[i] == '(') {
          i = skipParens(f, i);
        } else {
          ++i;
        }
      }
      continue;
    }
    // Whatever stands between columns and is no digit or bracket is passed over, such as a '|'
    // after a picture.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    ListColumn col;
    int width = 0;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) width = width * 10 + (f[i++] - '0');
    col.width = width;
    // The letter is optional; without it the column keeps the default 'L' and the character is
    // left for the modifiers below.
    if (i < f.size() && std::string_view("LRCD").find(up(f[i])) != std::string_view::npos) col.justification = up(f[i++]);
    i = skipParens(f, i);
    bool done = false;
    while (i < f.size() && !done) {
      char m = f[i];
      switch (m) {
        case '~': {
          auto end = f.find('~', i + 1);
          // A header without its closing '~' runs to the end of the format, and the column is
          // still kept.
          col.header = std::string(f.substr(i + 1, (end == std::string_view::npos ? f.size() : end) - i - 1));
          i = end == std::string_view::npos ? f.size() : end + 1;
          // This letter and its indent belong to the header, not to the cells. They are read past
          // and not stored, so col.justification keeps the letter that followed the width.
          if (i < f.size() && std::string_view("LRCD").find(up(f[i])) != std::string_view::npos) {
            ++i;
            i = skipParens(f, i);
          }
          break;
        }
        case '@': {
          auto end = f.find('@', i + 1);
          // The text is taken from i, not i + 1, so the leading '@' stays and the closing one
          // goes: "@s10@" gives "@s10".
          col.picture = std::string(f.substr(i, (end == std::string_view::npos ? f.size() : end) - i));
          i = end == std::string_view::npos ? f.size() : end + 1;
          // The picture closes the column, so modifiers count only when they stand before it.
          done = true;
          break;
        }
        case '#': {
          auto end = f.find('#', i + 1);
          // "#3#" gives field 3. Text that is no number gives 0, which means the next field in
          // order.
          col.fieldNo = static_cast<int>(toLong(f.substr(i + 1, (end == std::string_view::npos ? f.size() : end) - i - 1)));
          i = end == std::string_view::npos ? f.size() : end + 1;
          break;
        }
        case '*': col.colors = true; ++i; break;
        case 'M': case 'm': col.resizable = true; ++i; break;
        // The tree modifier may carry options in parentheses; they are skipped, so that their
        // letters are not taken for modifiers.
        case 'T': case 't': col.tree = true; i = skipParens(f, i + 1); break;
        case 'I': case 'i': case 'J': case 'j': col.icon = true; ++i; break;
        case '(': i = skipParens(f, i); break;
        // Unknown modifiers, '|' among them, are ignored rather than refused.
        default: ++i; break;
      }
    }
    cols.push_back(std::move(col));
  }
  return cols;
}

Control::Control(int number, std::string equate, ControlKind kind, std::string caption)
    : text(std::move(caption)), number_(number), equate_(std::move(equate)), kind_(kind) {}

// Combo and DropCombo answer true both here and in isEntryLike, so the two tests do not exclude
// each other.
bool Control::isList() const {
  switch (kind_) {
    case ControlKind::List:
    case ControlKind::TreeList:
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::DropCombo: return true;
    default: return false;
  }
}

// Not the same as the table's editable flag, which is also set for Option.
bool Control::isEntryLike() const {
  switch (kind_) {
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::Combo:
    case ControlKind::DropCombo:
    case ControlKind::Text:
    case ControlKind::Rtf: return true;
    default: return false;
  }
}

// The columns are rebuilt from the text each time, so changes made through columns() are lost. A
// tree column turns a List into a TreeList; other kinds keep theirs, and a later format without a
// tree column does not turn it back. The type number stays the same throughout.
void Control::setFormat(std::string format) {
  format_ = std::move(format);
  columns_ = parseListFormat(format_);
  if (kind_ == ControlKind::List)
    for (const auto& c : columns_)
      if (c.tree) kind_ = ControlKind::TreeList;
}

// Each item becomes a row whose first cell is the shown text and whose second, if there is one, is
// the value. "Open|#O|Closed|#C" gives two rows: Open with O, and Closed with C. Clearing the rows
// also drops a deferred source, which would otherwise replace these items at the next read.
void Control::setItems(std::string_view fromText) {
  rows.clear();
  std::size_t start = 0;
  // The bound includes the size itself, so empty text gives one blank row and "A|" gives A and a
  // blank row.
  while (start <= fromText.size()) {
    auto bar = fromText.find('|', start);
    std::string_view item = fromText.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    ListRow row;
    row.cells.push_back(Cell{std::string(item)});
    // "Text|#Value": the value follows the shown text as its own item.
    if (bar != std::string_view::npos && bar + 1 < fromText.size() && fromText[bar + 1] == '#') {
      auto next = fromText.find('|', bar + 1);
      // Starts two past the bar, behind "|#". The test above makes sure that the '#' exists, so
      // the start is within the text even when the value is empty.
      std::string_view v = fromText.substr(bar + 2, next == std::string_view::npos ? std::string_view::npos : next - bar - 2);
      row.cells.push_back(Cell{std::string(v)});
      // Moving on to the bar behind the value keeps "#O" from being read again as an item of its
      // own. When the value is the last thing in the text, this is npos and the loop ends.
      bar = next;
    }
    rows.push_back(std::move(row));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

// A given slot replaces the key it held. The same key may sit in several slots, as nothing here
// looks for duplicates.
void Control::alert(int key, int slot) {
  assert(slot <= 255);  // alert slots are 1-255 (0: the first free one)
  if (slot <= 0) {
    // Takes the lowest free slot, so one emptied by unalert is used again before higher ones.
    for (slot = 1; slot <= 255 && alerts_.count(slot); ++slot) {
    }
    // The search stops at 256 only when all 255 slots are taken.
    if (slot > 255) throw std::length_error("no free alert slot on " + equate_);
  }
  alerts_[slot] = key;
}

// Removes the key from every slot that holds it; the other keys keep their slot numbers. erase
// returns the next entry, so the loop must not step again after it.
void Control::unalert(int key) {
  for (auto it = alerts_.begin(); it != alerts_.end();)
    it = it->second == key ? alerts_.erase(it) : std::next(it);
}

// The map is ordered by slot, so finding a key means going through the entries.
bool Control::alerted(int key) const {
  for (const auto& [slot, k] : alerts_)
    if (k == key) return true;
  return false;
}

// The refused text is not cleared here, only passed over while the variable differs from `over`.
// If it was refused over "AB" and the program stores "CD", this gives null; should the variable
// hold "AB" again, the text stands again. The pointer leads into `refused`, so it must not be kept
// past a change of that field.
const Control::RefusedText* Control::refusal() const {
  if (!refused || !use.valid() || use.text() != refused->over) return nullptr;
  return &*refused;
}

std::string Control::displayText() const {
  if (!use.valid()) return text;
  // A string control shows its variable through its picture ("1.50%" under @n6.2~%~, blank when zero under
  // a "b" picture), as the window shows it.
  if (kind() == ControlKind::String && !clipView(picture).empty() && validPicture(picture))
    return trim(formatText(clipView(use.text()), picture));
  // The mask goes on last, so a refused password is hidden just as a stored one is.
  const std::string shown = refusal() ? refused->text : std::string(clipView(use.text()));
  return password ? maskedText(shown) : shown;
}

std::string shownCaption(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character after '&' is added without being looked at, which is how "&&" leaves one '&'.
    // A lone '&' at the very end marks nothing and is shown.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

bool showsCaption(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::Prompt:
    case ControlKind::Option:
    case ControlKind::Check:
    case ControlKind::Group:
    case ControlKind::Menu:
    case ControlKind::Item:
    case ControlKind::Radio:
    case ControlKind::Tab:
      return true;
    default:
      return false;
  }
}

std::string maskedText(std::string_view value) { return clipView(value).empty() ? std::string() : "********"; }

// A box without a variable is never checked, whatever its value is.
bool Control::checked() const {
  if (!use.valid()) return false;
  return compareText(use.text(), value) == 0;
}

// The box's own values are tried before the general words, so they win where the two disagree:
// with "0" as the checked value and "1" as the unchecked one, "0" ticks the box and "1" clears it.
// Blank clears it unless the checked value is itself blank.
std::optional<bool> Control::ticks(std::string_view given) const {
  const std::string_view v = clipView(given);
  if (equalNoCase(v, clipView(value))) return true;
  if (v.empty() || equalNoCase(v, clipView(falseValue))) return false;
  for (const std::string_view yes : {"1", "true", "yes"})
    if (equalNoCase(v, yes)) return true;
  for (const std::string_view no : {"0", "false", "no"})
    if (equalNoCase(v, no)) return false;
  return std::nullopt;
}

// The error carries the name as the caller gave it, prefix included.
std::string getProp(const Control& c, std::string_view name) {
  auto n = stripProp(name);
  for (const auto& p : kProps)
    if (equalNoCase(p.name, n)) return p.get(c);
  throw std::invalid_argument("unknown property " + std::string(name));
}

void setProp(Control& c, std::string_view name, std::string_view value) {
  auto n = stripProp(name);
  for (const auto& p : kProps)
    if (equalNoCase(p.name, n)) {
      // A known property that is read-only, such as Type or Items, gets its own message, so the
      // caller can tell it from a misspelt name. Nothing has been changed when either error is
      // thrown.
      if (!p.set) throw std::invalid_argument("property " + std::string(name) + " cannot be set");
      p.set(c, value);
      return;
    }
  throw std::invalid_argument("unknown property " + std::string(name));
}

}  // namespace rt
