// The record source: key order, key value, joins and the per-row clause.
#include "kesm2/colvane/builders/record_source.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

const rt::FileDecl& fileOfKey(std::string_view key) {
  const std::size_t colon = key.find(':');
  const rt::FileDecl* file = colon == std::string_view::npos ? nullptr : kesdata::findFile(key.substr(0, colon));
  if (file == nullptr) throw std::invalid_argument("no data file for the key " + std::string(key));
  return *file;
}

}  // namespace

RecordSource::RecordSource(std::string_view primaryFile, std::span<const JoinDecl> joins)
    : primary_(kesdata::findFile(primaryFile)) {
  if (primary_ == nullptr) throw std::invalid_argument("no data file " + std::string(primaryFile));
  for (const JoinDecl& join : joins) {
    Join j;
    j.file = &fileOfKey(join.key);
    j.key = rt::keyOf(*j.file, join.key);
    j.parent = join.parent;
    if (j.parent > joins_.size()) throw std::invalid_argument("a join hangs off a later join: " + std::string(join.key));
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    std::string_view links = join.links;
    for (const rt::KeyComponent& c : j.key.decl().components) {
      std::string_view name = j.file->field(c.field).name;
      if (!links.empty()) {
        const std::size_t comma = links.find(',');
        name = links.substr(0, comma);
        links = comma == std::string_view::npos ? std::string_view() : links.substr(comma + 1);
      }
      const int link = parent.layout.indexOf(name);
      if (link < 0) throw std::invalid_argument("no linking field " + std::string(name) + " for " + std::string(join.key));
      j.links.emplace_back(c.field, link);
    }
    joins_.push_back(std::move(j));
  }
}

RecordSource::~RecordSource() { close(); }

const rt::KeyDecl* RecordSource::joinedKey(std::string_view prefix) const {
  for (const Join& j : joins_)
    if (rt::equalNoCase(j.file->prefix, prefix)) return &j.key.decl();
  return nullptr;
}

void RecordSource::addSortOrder(std::string_view key) {
  key_ = rt::keyOf(*primary_, key);
  byKeyValue_ = false;
  keyValue_.clear();
  range_.reset();
}

void RecordSource::setKeyValue(std::string_view value) {
  keyValue_ = value;
  byKeyValue_ = key_.valid();
}

namespace {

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

}  // namespace

void RecordSource::setKeyRange(KeyRange range) {
  through_.reset();
  if (!range.text && range.through) through_ = rt::Decimal::parse(*range.through);
  range_ = std::move(range);
}

void RecordSource::setFilter(std::unique_ptr<rt::Expression> clause, bool beforeJoins, rt::ReadCondition condition) {
  clause_ = std::move(clause);
  clauseFirst_ = beforeJoins;
  condition_ = clause_ && beforeJoins ? std::move(condition) : rt::ReadCondition();
}

void RecordSource::dropFilter() {
  clause_.reset();
  clauseSettled_ = false;
  condition_.clear();
  readCondition_.clear();
  if (scan_ && conditionRead_) scan_->readOnlyWhere({});
  if (walked_ && conditionRead_) walked_->readOnlyWhere({});
  conditionRead_ = false;
}

void RecordSource::readJoinsOf(const std::vector<std::string>& prefixes) {
  for (Join& j : joins_)
    j.read = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return rt::equalNoCase(p, j.file->prefix); });
  for (Join& j : joins_) j.read = j.read || j.walked;
  readParentJoins();
}

void RecordSource::readParentJoins() {
  // From the last join back: the joins a read join hangs off are read too.
  for (std::size_t n = joins_.size(); n-- > 0;)
    if (joins_[n].read && joins_[n].parent > 0) joins_[joins_[n].parent - 1].read = true;
}

void RecordSource::walkJoinOf(std::string_view prefix) {
  for (Join& j : joins_) {
    if (!rt::equalNoCase(j.file->prefix, prefix)) continue;
    const rt::KeyDecl& key = j.key.decl();
    if (!key.unique() || key.components.size() != 1 || key.components.front().descending ||
        !rt::isIntegerType(j.file->field(key.components.front().field).type))
      throw std::invalid_argument("a walked join needs a unique key of one ascending integer: " + std::string(key.name));
    j.walked = j.read = true;
  }
  readParentJoins();
}

bool RecordSource::walkTo(Join& j, long long value) {
  rt::FieldRef keyField = j.file->fieldRef(j.key.decl().components.front().field);
  auto* record = static_cast<unsigned char*>(j.file->buffer());
  if (!j.walk || value < j.asked) {
    // The first row, or a value below the last: the walk starts at the value.
    rt::CLEAR(*j.file);
    keyField.setNumber(rt::Decimal(value));
    j.walk = std::make_unique<rt::Scan>(j.key, rt::Scan::From{1});
    j.atRecord = false;
  }
  j.asked = value;
  // Forward to the first record whose key is not below the value: the one the walk stopped at when its
  // key is not below it (or none is left).
  bool read = false;
  while (!j.atRecord || j.atValue < value) {
    if (!j.walk->next()) {
      if (j.walk->failed()) error_ = j.walk->message("Reading");
      j.atRecord = false;
      j.atValue = value;  // no record is left from here on
      break;
    }
    read = true;
    j.atRecord = true;
    j.atValue = keyField.number().toInt();
  }
  // The record the walk stopped at, kept for the rows that ask for it later: the bytes a read fills.
  if (read && j.atRecord) {
    j.atRecordBytes.clear();
    for (const auto& [offset, length] : j.walkedBytes) j.atRecordBytes.insert(j.atRecordBytes.end(), record + offset, record + offset + length);
  }
  if (j.atRecord && j.atValue == value) {
    if (read) return true;
    // Put back, whatever the builder did to the buffer since it was read.
    const unsigned char* from = j.atRecordBytes.data();
    for (const auto& [offset, length] : j.walkedBytes) {
      std::memcpy(record + offset, from, length);
      from += length;
    }
    return true;
  }
  rt::CLEAR(*j.file);
  return false;
}

void RecordSource::addLinkFields(std::vector<rt::FieldRef>& fields) {
  for (const Join& j : joins_) {
    if (!j.read) continue;
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    for (const auto& link : j.links) fields.push_back(parent.fieldRef(link.second));
  }
}

long long RecordSource::count() {
  opened_.open(*primary_);
  return rt::RECORDS(*primary_);
}

void RecordSource::open() {
  error_.clear();
  opened_.open(*primary_);
  for (const Join& j : joins_) opened_.open(*j.file);
  for (const rt::FileDecl* f : lookups_) opened_.open(*f);
  for (Join& j : joins_) {
    j.recent.start(*j.file);
    j.walk.reset();
    j.atRecord = false;
    if (j.walked) j.walkedBytes = rt::bytesRead(*j.file);
    if (!j.read) rt::CLEAR(*j.file);
  }
  rt::CLEAR(*primary_);
  // The walk, with the rows' lines when they are read with them, or with a walked join's records (made
  // once the condition is known).
  endScan();
  Join* const walkedJoin = joinedWalkOf();
  bool joinedStart = false;
  std::optional<rt::Scan::From> joinedFrom;
  auto start = [this](const auto&... at) {
    if (lines_) joined_ = std::make_unique<rt::HeaderLinesScan>(at..., *lines_);
    else scan_ = std::make_unique<rt::Scan>(at...);
  };
  ReadingStart readingStart;
  if (byKeyValue_) {
    primary_->fieldRef(key_.decl().components.front().field).setText(keyValue_);
    start(key_, 1);
  } else if (key_.valid() && range_) {
    // From the lower bound on: a text as it is, a number's first whole value that the field holds.
    const rt::KeyComponent& component = key_.decl().components.front();
    rt::FieldRef first = primary_->fieldRef(component.field);
    std::optional<long long> whole;
    if (range_->from && !range_->text) whole = wholeFrom(*range_->from, first.type());
    if (range_->from && range_->text) first.setText(*range_->from);
    if (whole) first.setNumber(rt::Decimal(*whole));
    // Past the blank texts: the field blank, the key's later fields at their last value.
    const bool pastBlank = range_->text && range_->pastBlank && (!range_->from || rt::clipView(*range_->from).empty());
    if (pastBlank) first.setText("");
    const bool from = range_->text ? range_->from.has_value() || pastBlank : whole.has_value();
    const rt::Scan::From at{from ? 1 : 0, pastBlank};
    if (walkedJoin) joinedStart = true, joinedFrom = at;
    else start(key_, at);
    // The records read lie at or above the start in the key's order: the text as the field holds it, or
    // past the blank the lowest text that is not blank.
    if (from && !component.descending && !component.noCase) {
      readingStart.field = component.field;
      if (whole) readingStart.number = whole;
      if (range_->text) readingStart.text = pastBlank ? std::string(1, '\0') : rt::clip(first.text());
    }
  } else if (key_.valid()) {
    if (walkedJoin) joinedStart = true;
    else start(key_);
  } else {
    start(*primary_);
  }
  // The store tests the condition's comparisons that the start does not already settle.
  readCondition_.clear();
  for (const rt::FieldComparison& c : condition_)
    if (!impliedByStart(c, readingStart)) readCondition_.push_back(c);
  const bool rangeEnds = range_ && !byKeyValue_ && (range_->through || !range_->beginsWith.empty());
  const bool byStore = (scan_ || joinedStart) && !condition_.empty() && !rangeEnds;  // (not with the rows' lines)
  conditionRead_ = byStore && !readCondition_.empty();
  bool taken = true;
  if (joinedStart) {
    const rt::JoinedScan::Joined named{walkedJoin->key, walkedJoin->links.front().second};
    const rt::ReadCondition none;
    const rt::ReadCondition& condition = conditionRead_ ? readCondition_ : none;
    walked_ = joinedFrom ? std::make_unique<rt::JoinedScan>(key_, *joinedFrom, named, condition)
                         : std::make_unique<rt::JoinedScan>(key_, named, condition);
    walkedJoin_ = walkedJoin;
    taken = walked_->taken();
  } else if (conditionRead_) {
    taken = scan_->readOnlyWhere(readCondition_);
  }
  // A clause that is its comparisons alone, each tested by the store or settled by the start, passes
  // every row read (but one holding a value of another kind than its column's, which the view's full
  // filter judges): it is not tested again.
  clauseSettled_ = byStore && taken && condition_.wholeClause;
}

RecordSource::Join* RecordSource::joinedWalkOf() {
  if (lines_ || byKeyValue_ || !key_.valid()) return nullptr;
  for (Join& j : joins_)
    if (j.walked && j.parent == 0 && rt::JoinedScan::joins(*primary_, j.links.front().second, j.key)) return &j;
  return nullptr;
}

bool RecordSource::passes() {
  if (!clause_ || clauseSettled_) return true;
  bool pass = true;
  // An error keeps the row: the full filter decides, and asks the user.
  if (clause_->test(pass) != rt::ExprError::None) return true;
  return pass;
}

const rt::Expression* RecordSource::settledClause() const {
  const bool byWalk = walked_ && conditionRead_ && readCondition_.size() == condition_.size() && walked_->settled();
  return clauseSettled_ && byWalk ? clause_.get() : nullptr;
}

bool RecordSource::readJoins() {
  bool all = true;
  for (std::size_t n = 0; n < joins_.size(); ++n) {
    Join& j = joins_[n];
    if (!j.read) continue;
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    if (&j == walkedJoin_ && walked_->found()) continue;  // read with the row
    if (j.walked) {
      all = walkTo(j, parent.fieldRef(j.links.front().second).number().toInt()) && all;
      if (!error_.empty()) return false;
      continue;
    }
    // The linking values as the parent's buffer holds them.
    const auto* parentRecord = static_cast<const unsigned char*>(parent.buffer());
    std::string links;
    for (const auto& link : j.links) {
      const rt::FieldInfo& f = parent.field(link.second);
      links.append(reinterpret_cast<const char*>(parentRecord + f.offset), f.elemSize);
    }
    if (j.recent.restore(links)) continue;
    rt::CLEAR(*j.file);
    for (const auto& [joined, link] : j.links) j.file->fieldRef(joined).copyFrom(parent.fieldRef(link));
    rt::GET(j.key);
    if (rt::ErrorCode() != 0) rt::CLEAR(*j.file);
    j.recent.keep(std::move(links));
  }
  return all;
}

bool RecordSource::beyondRange() const {
  const rt::FieldRef first = primary_->fieldRef(key_.decl().components.front().field);
  if (!range_->text) return through_ && first.number() > *through_;
  const std::string_view value = rt::clipView(std::string_view(static_cast<const char*>(first.address()), static_cast<std::size_t>(first.width())));
  if (!range_->beginsWith.empty() && !value.starts_with(range_->beginsWith)) return true;
  return range_->through && rt::compareText(value, *range_->through) > 0;
}

bool RecordSource::next() {
  if (!scan_ && !joined_ && !walked_) return false;
  while (stepPrimary()) {
    if (range_ && !byKeyValue_ && beyondRange()) {
      // The key's order holds no row of the range after this one.
      endScan();
      return false;
    }
    if (clauseFirst_ && !passes()) continue;
    if (!readJoins()) {
      if (!error_.empty()) {
        endScan();
        return false;
      }
      continue;
    }
    if (!clauseFirst_ && !passes()) continue;
    return true;
  }
  if (scan_ && scan_->failed()) error_ = scan_->message("Reading");
  if (joined_ && joined_->failed()) error_ = joined_->message("Reading");
  if (walked_ && walked_->failed()) error_ = walked_->message("Reading");
  return false;
}

bool RecordSource::nextLine() {
  if (!joined_) return false;
  if (joined_->nextLine()) return true;
  if (joined_->failed()) {
    error_ = joined_->message("Reading");
    endScan();
  }
  return false;
}

void RecordSource::endScan() {
  scan_.reset();
  joined_.reset();
  walked_.reset();
  walkedJoin_ = nullptr;
}

RecordSource::Aside RecordSource::leaveRow() {
  assert(!joined_);  // the walk with the lines does not go back to a row
  Aside aside;
  aside.position = rt::POSITION(*primary_);
  const auto* record = static_cast<const unsigned char*>(primary_->buffer());
  aside.record.assign(record, record + primary_->layout.size());
  return aside;
}

bool RecordSource::returnToRow(const Aside& aside) {
  if (key_.valid()) rt::RESET(key_, aside.position);
  else rt::RESET(*primary_, aside.position);
  // NEXT reads the row itself again; the scan goes on after it, under its read condition again.
  if (rt::ErrorCode() == 0) rt::NEXT(*primary_);
  const bool back = rt::ErrorCode() == 0;
  // (A condition the store no longer takes leaves the clause to judge the rows again.)
  if (back && conditionRead_ && !rt::readOnlyWhere(*primary_, readCondition_)) clauseSettled_ = false;
  if (!back) {
    error_ = rt::fileErrorMessage("Reading", *primary_);
    endScan();
  }
  std::copy(aside.record.begin(), aside.record.end(), static_cast<unsigned char*>(primary_->buffer()));
  return back;
}

void RecordSource::close() {
  endScan();
  for (Join& j : joins_) j.walk.reset();
  opened_.closeAll();
}

}  // namespace kesm2
