// The facts of a source's reading.
#include "kesm2/colvane/builders/source_plan.h"

#include <cstdint>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

// Whether `a` lies above `b`: texts as the filter compares them, numbers by value.
bool boundAbove(const std::string& a, const std::string& b, bool text) {
  if (text) return rt::compareText(a, b) > 0;
  const auto x = rt::Decimal::parse(a), y = rt::Decimal::parse(b);
  return x && y && *x > *y;
}

// Where a reading in a key's order starts: every record it reads has the key's first field (`field`) at
// or above a text (its stored form, byte by byte) or a whole number.
struct ReadingStart {
  int field = -1;
  std::optional<std::string> text;
  std::optional<long long> number;
};

// Whether every record from the start passes the comparison, its stored value being of its column's kind
// (a record of another kind passes every comparison the store tests anyway): field <> '' past the blank
// texts, field > 5 or field <> 5 from 6 on.
bool impliedByStart(const rt::FieldComparison& c, const ReadingStart& start) {
  if (c.field != start.field) return false;
  if (start.text && !c.number) return c.op == rt::Comparison::NotEqual && rt::clipView(c.text) < std::string_view(*start.text);
  if (!start.number || !c.number) return false;
  const rt::Decimal from(*start.number);
  switch (c.op) {
    case rt::Comparison::NotEqual:
    case rt::Comparison::Greater: return *c.number < from;
    case rt::Comparison::GreaterOrEqual: return *c.number <= from;
    default: return false;
  }
}

// A text as the field holds it once set to it (cut to the field's width), without trailing blanks.
std::string heldText(const rt::FileDecl& file, int field, const std::string& text) {
  std::vector<unsigned char> record(file.layout.size());
  rt::FieldRef held(file.field(field), record.data());
  held.setText(text);
  return rt::clip(held.text());
}

// The lowest whole number not below the bound, when an integer field of this type can hold it.
std::optional<long long> wholeFrom(const std::string& bound, rt::TypeCode type) {
  const auto value = rt::Decimal::parse(bound);
  if (!value || value->integerDigits() > 10) return std::nullopt;
  const rt::Decimal whole = value->truncated(0);
  const long long n = whole.toInt() + (whole < *value ? 1 : 0);
  long long low = INT32_MIN, high = INT32_MAX;
  switch (type) {
    case rt::TypeCode::BYTE: low = 0, high = UINT8_MAX; break;
    case rt::TypeCode::SHORT: low = INT16_MIN, high = INT16_MAX; break;
    case rt::TypeCode::USHORT: low = 0, high = UINT16_MAX; break;
    case rt::TypeCode::ULONG: low = 0, high = UINT32_MAX; break;
    default: break;
  }
  if (n < low || n > high) return std::nullopt;
  return n;
}

}  // namespace

void KeyRange::raiseFrom(const std::string& value) {
  if (!from || boundAbove(value, *from, text)) from = value;
}

void KeyRange::lowerThrough(const std::string& value) {
  if (!through || boundAbove(*through, value, text)) through = value;
}

ReadingPlan planReading(const ReadingAsked& asked) {
  ReadingPlan plan;
  const rt::FileDecl& primary = *asked.primary;
  // The start. A key value wins over a key range (the key choice gives one or the other); neither
  // without a sort key.
  if (asked.key == nullptr) plan.start = ReadingPlan::Start::FileOrder;
  else if (asked.byKeyValue) plan.start = ReadingPlan::Start::KeyValue;
  else if (asked.range != nullptr) plan.start = ReadingPlan::Start::KeyRange;
  else plan.start = ReadingPlan::Start::KeyOrder;

  // The statement. The lines read with each row come through their own statement. A walked join off
  // the primary record is read with the primary records through one statement when every record of the
  // key or of a key range is read (not a key value's few, nor the file's order).
  const bool joinable = plan.start == ReadingPlan::Start::KeyOrder || plan.start == ReadingPlan::Start::KeyRange;
  if (asked.withLines) {
    plan.statement = ReadingPlan::Statement::WithLines;
  } else if (joinable && asked.joinableWalk) {
    plan.statement = ReadingPlan::Statement::WithJoin;
    plan.join = *asked.joinableWalk;
  }

  // A key range's start: from the lower bound on, a text as it is, a number's first whole value that
  // the field holds; with pastBlank and no text bound above the blank, past the blank texts (a blank
  // text is the first in any order of texts).
  ReadingStart start;
  if (plan.start == ReadingPlan::Start::KeyRange) {
    const KeyRange& range = *asked.range;
    const rt::KeyComponent& component = asked.key->components.front();
    const rt::TypeCode type = primary.field(component.field).type;
    if (range.from && range.text) plan.fromText = *range.from;
    if (range.from && !range.text) plan.fromNumber = wholeFrom(*range.from, type);
    plan.pastBlank = range.text && range.pastBlank && (!range.from || rt::clipView(*range.from).empty());
    plan.fromSet = range.text ? range.from.has_value() || plan.pastBlank : plan.fromNumber.has_value();
    // The reading stops at the first row beyond an end: the key's order holds no row of the range after it.
    plan.stopsBeyondRange = range.ends();
    if (!range.text && range.through) plan.throughNumber = rt::Decimal::parse(*range.through);
    // The records read lie at or above the start in the key's order: the text as the field holds it, or
    // past the blank the lowest text that is not blank.
    if (plan.fromSet && !component.descending && !component.noCase) {
      start.field = component.field;
      start.number = plan.fromNumber;
      if (range.text) start.text = plan.pastBlank ? std::string(1, '\0') : heldText(primary, component.field, plan.fromText.value_or(""));
    }
  }

  // The clause: tested before the joins when it reads only the primary record.
  plan.clauseFirst = asked.clause && asked.clauseFirst;
  // Its comparisons go to the store only for such a clause, and not with the rows' lines (their own
  // statement), nor for a key range with an end, which the source finds by reading the row beyond it:
  // the store would read on past the end for a row that passes. A comparison of the key's first field
  // that every row from the start passes (field <> '' past the blank texts, field > 5 from 6 on) is left
  // to the start.
  const rt::ReadCondition none;
  const rt::ReadCondition& condition = plan.clauseFirst && asked.condition != nullptr ? *asked.condition : none;
  const bool pushed = plan.statement != ReadingPlan::Statement::WithLines && !condition.empty() && !plan.stopsBeyondRange;
  if (pushed) {
    for (const rt::FieldComparison& c : condition)
      if (!impliedByStart(c, start)) plan.storeTests.push_back(c);
    plan.everyComparisonPushed = plan.storeTests.size() == condition.size();
  }
  // A clause that is its comparisons alone, each tested by the store or settled by the start, passes
  // every row read (but one holding a value of another kind than its column's, which the view's full
  // filter judges).
  plan.storeSettlesClause = pushed && condition.wholeClause;
  return plan;
}

}  // namespace kesm2
