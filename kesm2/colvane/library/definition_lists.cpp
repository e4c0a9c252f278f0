// The expression builders' tables, the insertion at the cursor and the rows of queue lists.
#include "kesm2/colvane/library/definition_lists.h"

#include "kesm2/colvane/library/filter_elements.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// A row's name is both what the list shows and the key FunctionInsertText looks up. The blanks
// around an inserted connective matter, because InsertIntoExpression recognises " AND ", " OR "
// and " contains " by their leading blank.
struct BuilderFunction {
  std::string_view name, description, inserted;
  bool filterOnly = false;
};

// The builder's operators and functions, in list order.
constexpr BuilderFunction kFunctions[] = {
    {"is greater than", ">", ">"},
    {"is less than", "<", "<"},
    {"is equal to", "=", "="},
    {"is not equal to", "NOT=", "NOT=", true},
    {"contains", "contains", " contains "},
    {"and", "and", " AND "},
    {"or", "or", " OR "},
    {"not", "not", "NOT"},
    {"Left", "LEFT(field,characters)", "Left("},
    {"Right", "RIGHT(field,characters)", "Right("},
    {"Mid", "MID(field,start[,characters])", "Mid("},
    {"Len", "Length - LEN(field)", "Len("},
    {"Upper", "Upper Case - UPPER(field)", "Upper("},
    {"Lower", "Lower Case - LOWER(field)", "Lower("},
    {"List", "LIST(field,\"value\",\"value\",\"value\")", "List("},
    {"Date", "DATE(mm,dd,yy)", "Date("},
    {"Year", "YEAR(field)", "Year("},
    {"Month", "MONTH(field)", "Month("},
    {"Day", "DAY(field)", "Day("},
    {"Abs", "Absolute Value - ABS(field)", "Abs("},
    {"Round", "ROUND(field,places)", "Round("},
    {"Int", "Integer of - INT(field)", "Int("},
    {"Choose", "CHOOSE(expression,value,condition)", "Choose("},
};

// Only the name reaches an expression, through ConstantInsertText; the description is list text.
struct NamedConstant {
  std::string_view name, description;
};

constexpr NamedConstant kConstants[] = {
    {"Today", "Today's Date"},
    {"CurFP", "Current Fiscal Period"},
    {"Seg1", "GL Account Segment 1 Digits"},
    {"Seg2", "GL Account Segment 2 Digits"},
    {"Seg3", "GL Account Segment 3 Digits"},
    {"DepSeg", "GL Account Department Segment"},
    {"RetEarn", "Retained Earnings Account"},
    {"CurEarn", "Current Earnings Account"},
    {"MAcct", "Missing Accounts"},
    {"JNL", "Job Number Length"},
    {"CCL", "Cost Code Length"},
    {"CCMethod", "Completed Cost Method"},
};

// Clipping drops the trailing blank but keeps the leading one, so " AND " is compared as " AND".
// The comparison is case-sensitive, and "NOT" or ">" does not match.
bool isConnective(std::string_view piece) {
  const std::string p = rt::clip(piece);
  return p == " AND" || p == " OR" || p == " contains";
}

}  // namespace

void FillFunctionQueue(BuilderKind kind) {
  auto& q = rw().FunctionQueue;
  q.free();
  for (const BuilderFunction& f : kFunctions) {
    // Skipping the row here keeps one table for both builders, with the remaining rows in the same
    // order.
    if (f.filterOnly && kind != BuilderKind::Filter) continue;
    clearQueueBuffer(q);
    q.buf.FNQName = f.name;
    q.buf.FNQDescription = f.description;
    q.add();
  }
}

// The lookup needs the exact case of the table, trailing blanks aside: "Left" gives "Left(".
std::string FunctionInsertText(std::string_view name) {
  const std::string n = rt::clip(name);
  for (const BuilderFunction& f : kFunctions)
    if (f.name == n) return std::string(f.inserted);
  return n + "(";
}

void FillConstantQueue() {
  auto& q = rw().ConstantQueue;
  q.free();
  for (const NamedConstant& c : kConstants) {
    clearQueueBuffer(q);
    q.buf.CQName = c.name;
    q.buf.CQDescription = c.description;
    q.add();
  }
}

// The name is not looked up in kConstants; whatever is passed gets the braces, so "Seg1" becomes
// "{Seg1}".
std::string ConstantInsertText(std::string_view name) {
  const std::string n = rt::clip(name);
  return n == "Today" ? std::string("Today()") : "{" + n + "}";
}

void FillOperatorQueue() {
  auto& q = rw().OperatorQueue;
  q.free();
  // These are the same operator texts ClxViewCheck::limit accepts, so an operator added to or
  // removed from kFilterOperators changes the pick list and the import check together.
  for (std::string_view op : kFilterOperators) {
    q.clearBuffer();
    q.buf.XFQName = op;
    q.add();
  }
}

std::string InsertIntoExpression(std::string_view text, std::string_view piece, unsigned& cursor, unsigned& selectionEnd,
                                 std::size_t width) {
  const std::string clipped = rt::clip(piece);
  // Clipping has just removed the piece's trailing blank, so a connective gets one back here;
  // without it " AND " would run into the text that follows.
  const unsigned blank = isConnective(piece) ? 1 : 0;
  const std::string body(text);
  // Cursor 0 and cursor 1 both insert at the front, and a cursor beyond the end appends.
  const std::size_t at = std::min<std::size_t>(cursor > 0 ? cursor - 1 : 0, body.size());
  std::size_t restFrom = at;
  // The selection end is 1-based and inclusive, so it equals the 0-based index of the first byte
  // kept. With "abcdef", cursor 3 and selectionEnd 4, at is 2 and restFrom is 4: "ab", the piece,
  // "ef". A selection end before the cursor is ignored and nothing is replaced.
  if (selectionEnd != 0 && selectionEnd >= cursor) restFrom = std::min<std::size_t>(selectionEnd, body.size());
  std::string out = body.substr(0, at) + clipped + std::string(blank, ' ') + body.substr(restFrom);
  // The width counts characters while resize counts bytes, hence the conversion. The cut takes the
  // tail of the whole result, which may be old text behind the piece.
  if (rt::charCount(out) > width) out.resize(rt::byteOffset(out, width));
  // For example " AND " put into "A=1B=2" at cursor 4 gives 3 + 1 + 4 + 1 = 9, the place of the B
  // in "A=1 AND B=2".
  cursor = static_cast<unsigned>(at + 1 + clipped.size() + blank);
  selectionEnd = 0;
  return out;
}

void BandQueue(rt::QueueBase& queue, std::string_view colouredField) {
  const std::string background = std::string(colouredField) + "_NBG";
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    // The background is found by name, the coloured field's plus "_NBG"; a queue without that
    // field is left unchanged.
    rt::FieldRef f = queue.field(i, background);
    if (f.valid()) f.setNumber(rt::Decimal(static_cast<long long>(i % 2 == 1 ? kBandColour : -1)));
  }
}

std::vector<rt::ListRow> QueueListRows(rt::QueueBase& queue, const std::vector<std::string_view>& fields) {
  std::vector<rt::ListRow> rows;
  rows.reserve(queue.records());
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    rt::ListRow row;
    for (std::string_view name : fields) {
      rt::Cell cell;
      rt::FieldRef f = queue.field(i, name);
      // An unknown field name still yields an empty cell, so cells stay in step with the order of
      // the names given.
      cell.text = f.valid() ? rt::clip(f.text()) : std::string();
      auto colour = [&](const char* ending, long& out) {
        rt::FieldRef c = queue.field(i, std::string(name) + ending);
        // A colour the queue does not carry leaves the cell's own default in place.
        if (c.valid()) out = static_cast<long>(c.number().toInt());
      };
      colour("_NFG", cell.fg);
      colour("_NBG", cell.bg);
      colour("_SFG", cell.selectedFg);
      colour("_SBG", cell.selectedBg);
      row.cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kesm2
