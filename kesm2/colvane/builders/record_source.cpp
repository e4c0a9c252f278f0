// The record source: key order, key value, joins and the per-row clause.
#include "kesm2/colvane/builders/record_source.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <stdexcept>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

// The text before the colon selects the file. A key without a colon, or with an unknown prefix,
// throws while the source is being built rather than during a reading.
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
    // Parent 0 is the primary file and parent n is the nth join. With two joins already built, 0
    // to 2 are accepted. readJoins relies on this order, since a parent's record must be in its
    // buffer before its values are used.
    if (j.parent > joins_.size()) throw std::invalid_argument("a join hangs off a later join: " + std::string(join.key));
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    std::string_view links = join.links;
    // Names in the links list pair with the key's fields by position. When the list runs out, the
    // key field's own name is sought in the parent: a list of two names for a key of three fields
    // leaves the third to match by name.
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

// Forgets any key value and range, since they applied to the previous key. Call it before
// setKeyValue or setKeyRange, or their settings are lost.
void RecordSource::addSortOrder(std::string_view key) {
  key_ = rt::keyOf(*primary_, key);
  byKeyValue_ = false;
  keyValue_.clear();
  range_.reset();
}

void RecordSource::setKeyValue(std::string_view value) {
  keyValue_ = value;
  // Without a valid sort key the value is stored but does not narrow the reading.
  byKeyValue_ = key_.valid();
}

void RecordSource::setKeyRange(KeyRange range) { range_ = std::move(range); }

void RecordSource::setFilter(std::unique_ptr<rt::Expression> clause, bool beforeJoins, rt::ReadCondition condition) {
  clause_ = std::move(clause);
  clauseFirst_ = beforeJoins;
  condition_ = std::move(condition);
}

void RecordSource::dropFilter() {
  clause_.reset();
  clauseSettled_ = false;
  condition_.clear();
  // The reading under way reads every record from here on.
  if (!plan_.storeTests.empty()) {
    if (scan_) scan_->readOnlyWhere({});
    if (walked_) walked_->readOnlyWhere({});
  }
  plan_.storeTests.clear();
  plan_.storeSettlesClause = false;
  // The key value or range came from the filter too: the next row starts the widened reading.
  using Start = ReadingPlan::Start;
  // Only marked here, because the current row is still in the buffer. The next call of next() does
  // the widening.
  if ((plan_.start == Start::KeyValue || plan_.start == Start::KeyRange) && (scan_ || joined_ || walked_))
    widening_.phase = Widening::Phase::Pending;
}

// Starts the reading again without the key value or range, while remembering the stretch of rows
// already read. If the narrow reading gave positions 40, 41 and 42 and the wide one gives 10, 40,
// 41, 42, 50, then 10 and 50 are handed on and passedOver skips the three between.
void RecordSource::widen() {
  widening_.last = rt::POSITION(*primary_);
  widening_.first = widening_.first != 0 ? widening_.first : widening_.last;
  widening_.phase = Widening::Phase::BeforeFirst;
  // The wide reading's first row must not replace the first position noted by the narrow one.
  noteFirstRow_ = false;
  byKeyValue_ = false;
  range_.reset();
  endScan();
  startReading();
}

// Positions are compared only for equality, as their numeric order need not follow the key. Both
// tests can succeed in one call: when the narrow reading gave a single row, that row opens and
// closes the stretch.
bool RecordSource::passedOver() {
  using Phase = Widening::Phase;
  const long long at = rt::POSITION(*primary_);
  if (widening_.phase == Phase::BeforeFirst) {
    if (at != widening_.first) return false;
    widening_.phase = Phase::Within;
  }
  if (widening_.phase != Phase::Within) return false;
  if (at == widening_.last) widening_.phase = Phase::After;
  return true;
}

void RecordSource::readJoinsOf(const std::vector<std::string>& prefixes) {
  for (Join& j : joins_)
    j.read = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return rt::equalNoCase(p, j.file->prefix); });
  // A walked join decides whether a row is kept, so it is read even when none of its fields is
  // wanted.
  for (Join& j : joins_) j.read = j.read || j.walked;
  readParentJoins();
}

void RecordSource::readParentJoins() {
  // From the last join back: the joins a read join hangs off are read too.
  for (std::size_t n = joins_.size(); n-- > 0;)
    if (joins_[n].read && joins_[n].parent > 0) joins_[joins_[n].parent - 1].read = true;
}

// walkTo compares keys as whole numbers and moves forward through them, which is why other kinds
// of key are refused. Call this before open, which prepares the walked join's record bytes.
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

// Steps through the joined file alongside the rows instead of reading by key for each one. With
// keys 5, 8 and 9, asking for 5 reads 5; asking for 7 reads on to 8 and finds no match; asking for
// 8 reuses that record without reading. Values that mostly rise keep the walk cheap, since a lower
// one starts it again.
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
      // Both the end of the file and a failure end the loop; only a failure sets error_, which
      // readJoins checks.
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
  if (read && j.atRecord) j.walkedBytes.keep(j.atRecordBytes.data(), record);
  if (j.atRecord && j.atValue == value) {
    // Put back, whatever the builder did to the buffer since it was read.
    if (!read) j.walkedBytes.putBack(record, j.atRecordBytes.data());
    return true;
  }
  // Without this the buffer would show a record that does not belong to the row.
  rt::CLEAR(*j.file);
  return false;
}

// The parents' linking fields must be read even when no column names them, or the joins would look
// up stale or blank values. The read flags have to be settled before this is called.
void RecordSource::addLinkFields(std::vector<rt::FieldRef>& fields) {
  for (const Join& j : joins_) {
    if (!j.read) continue;
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    for (const auto& link : j.links) fields.push_back(parent.fieldRef(link.second));
  }
}

// Counts the records of the whole primary file; neither the filter nor the key range lowers it.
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
    // Records kept by an earlier reading are forgotten, since the file may have changed and other
    // fields may be read now.
    j.recent.start(*j.file);
    j.walk.reset();
    j.atRecord = false;
    if (j.walked) {
      j.walkedBytes = rt::bytesRead(*j.file);
      j.atRecordBytes.resize(j.walkedBytes.size());
    }
    // A join that is not read is cleared once here, as readJoins skips it for every row.
    if (!j.read) rt::CLEAR(*j.file);
  }
  rt::CLEAR(*primary_);
  endScan();
  widening_ = {};
  startReading();
  using Start = ReadingPlan::Start;
  // Needs the plan that startReading has just made. Only a reading narrowed by key value or range
  // can be widened later, so only then is the first row's position noted.
  noteFirstRow_ = plan_.start == Start::KeyValue || plan_.start == Start::KeyRange;
}

// Used by both open and widen. planReading chooses the start and the statement, then the key field
// is set in the buffer, and last the scan is made, which takes its start from that buffer.
void RecordSource::startReading() {
  ReadingAsked asked;
  asked.primary = primary_;
  asked.key = key_.valid() ? &key_.decl() : nullptr;
  asked.byKeyValue = byKeyValue_;
  asked.range = range_ ? &*range_ : nullptr;
  asked.clause = clause_ != nullptr;
  asked.clauseFirst = clauseFirst_;
  asked.condition = &condition_;
  asked.withLines = lines_.has_value();
  asked.joinableWalk = joinableWalk();
  plan_ = planReading(asked);
  // Where the reading starts: the key's first field as the plan sets it.
  using Start = ReadingPlan::Start;
  if (plan_.start == Start::KeyValue) primary_->fieldRef(key_.decl().components.front().field).setText(keyValue_);
  if (plan_.start == Start::KeyRange) {
    rt::FieldRef first = primary_->fieldRef(key_.decl().components.front().field);
    if (plan_.fromText) first.setText(*plan_.fromText);
    if (plan_.fromNumber) first.setNumber(rt::Decimal(*plan_.fromNumber));
    if (plan_.pastBlank) first.setText("");
  }
  const rt::Scan::From from{plan_.fromSet ? 1 : 0, plan_.pastBlank};
  // The statement that reads it, the comparisons pushed down to it.
  bool taken = true;
  switch (plan_.statement) {
    case ReadingPlan::Statement::WithLines:
      if (plan_.start == Start::FileOrder) joined_ = std::make_unique<rt::HeaderLinesScan>(*primary_, *lines_);
      else if (plan_.start == Start::KeyValue) joined_ = std::make_unique<rt::HeaderLinesScan>(key_, 1, *lines_);
      else if (plan_.start == Start::KeyRange) joined_ = std::make_unique<rt::HeaderLinesScan>(key_, from, *lines_);
      else joined_ = std::make_unique<rt::HeaderLinesScan>(key_, *lines_);
      break;
    case ReadingPlan::Statement::WithJoin: {
      Join& join = joins_[plan_.join];
      const rt::JoinedScan::Joined named{join.key, join.links.front().second};
      walked_ = plan_.start == Start::KeyRange ? std::make_unique<rt::JoinedScan>(key_, from, named, plan_.storeTests)
                                               : std::make_unique<rt::JoinedScan>(key_, named, plan_.storeTests);
      walkedJoin_ = &join;
      taken = walked_->taken();
      break;
    }
    case ReadingPlan::Statement::Scan:
      if (plan_.start == Start::FileOrder) scan_ = std::make_unique<rt::Scan>(*primary_);
      else if (plan_.start == Start::KeyValue) scan_ = std::make_unique<rt::Scan>(key_, 1);
      else if (plan_.start == Start::KeyRange) scan_ = std::make_unique<rt::Scan>(key_, from);
      else scan_ = std::make_unique<rt::Scan>(key_);
      if (!plan_.storeTests.empty()) taken = scan_->readOnlyWhere(plan_.storeTests);
      break;
  }
  // The clause may be skipped only if the pushed tests cover it fully and the store accepted them.
  // Otherwise passes() judges each row.
  clauseSettled_ = plan_.storeSettlesClause && taken;
}

// Picks the first walked join that hangs directly off the primary file and that the store can read
// in one statement with it. Without a sort key there is none.
std::optional<std::size_t> RecordSource::joinableWalk() const {
  if (!key_.valid()) return std::nullopt;
  for (std::size_t n = 0; n < joins_.size(); ++n) {
    const Join& j = joins_[n];
    if (j.walked && j.parent == 0 && rt::JoinedScan::joins(*primary_, j.links.front().second, j.key)) return n;
  }
  return std::nullopt;
}

bool RecordSource::passes() {
  if (!clause_ || clauseSettled_) return true;
  bool pass = true;
  // An error keeps the row: the full filter decides, and asks the user.
  if (clause_->test(pass) != rt::ExprError::None) return true;
  return pass;
}

// Returns the clause only when the joined walk settled it with every comparison pushed down; in
// other cases the result is null.
const rt::Expression* RecordSource::settledClause() const {
  const bool byWalk = walked_ && !plan_.storeTests.empty() && plan_.everyComparisonPushed && walked_->settled();
  return clauseSettled_ && byWalk ? clause_.get() : nullptr;
}

// False means either that a walked join has no record, so the row is dropped, or that a read
// failed; next() tells them apart by error_. A join read by key never drops the row: a missing
// record just leaves its fields cleared.
bool RecordSource::readJoins() {
  bool all = true;
  for (std::size_t n = 0; n < joins_.size(); ++n) {
    Join& j = joins_[n];
    if (!j.read) continue;
    const rt::FileDecl& parent = j.parent == 0 ? *primary_ : *joins_[j.parent - 1].file;
    if (&j == walkedJoin_ && walked_->found()) continue;  // read with the row
    if (j.walked) {
      // walkTo stands before the && so that it runs even when an earlier walked join found
      // nothing, which keeps this join's buffer in step with the row.
      all = walkTo(j, parent.fieldRef(j.links.front().second).number().toInt()) && all;
      if (!error_.empty()) return false;
      continue;
    }
    // The linking values as the parent's buffer holds them.
    const auto* parentRecord = static_cast<const unsigned char*>(parent.buffer());
    // The raw bytes serve as the lookup key. Each linking field has a fixed size, so values joined
    // end to end cannot be confused: fields of 4 and 10 bytes always give 14.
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
    // A failed lookup is kept too, as a cleared record, so rows repeating the same missing key do
    // not read again.
    j.recent.keep(std::move(links));
  }
  return all;
}

// Tells whether the key order has passed the range's end, which is inclusive. Through 20, a key of
// 20 stays and 21 ends the reading; with the beginning "AB", "ABX" stays and "AC" ends it.
bool RecordSource::beyondRange() const {
  const rt::FieldRef first = primary_->fieldRef(key_.decl().components.front().field);
  if (!range_->text) return plan_.throughNumber && first.number() > *plan_.throughNumber;
  const std::string_view value = first.clipped();
  if (!range_->beginsWith.empty() && !value.starts_with(range_->beginsWith)) return true;
  return range_->through && rt::compareText(value, *range_->through) > 0;
}

// Tests run from cheap to costly: rows already given, the range's end, the clause if it can be
// judged from the primary record, then the joins. A clause that needs joined fields waits until
// those are read.
bool RecordSource::next() {
  if (widening_.phase == Widening::Phase::Pending) widen();
  if (!scan_ && !joined_ && !walked_) return false;
  while (stepPrimary()) {
    // Noted before any test, so the stretch to skip later starts at the first row read, even if
    // the filter rejected it.
    if (noteFirstRow_) {
      widening_.first = rt::POSITION(*primary_);
      noteFirstRow_ = false;
    }
    if (widening_.phase >= Widening::Phase::BeforeFirst && passedOver()) continue;
    if (plan_.stopsBeyondRange && beyondRange()) {
      // The key's order holds no row of the range after this one.
      endScan();
      return false;
    }
    if (plan_.clauseFirst && !passes()) continue;
    if (!readJoins()) {
      if (!error_.empty()) {
        endScan();
        return false;
      }
      continue;
    }
    if (!plan_.clauseFirst && !passes()) continue;
    return true;
  }
  // The end of the rows and a failed read both return false; the message in error_ marks the
  // failure.
  if (scan_ && scan_->failed()) error_ = scan_->message("Reading");
  if (joined_ && joined_->failed()) error_ = joined_->message("Reading");
  if (walked_ && walked_->failed()) error_ = walked_->message("Reading");
  return false;
}

// False after the header's last line, and also when the reading has no lines. A failure ends the
// whole reading, so next() gives no further header.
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
  // Cleared together with walked_, because readJoins uses walked_ whenever a join matches this
  // pointer.
  walkedJoin_ = nullptr;
}

// Copies the whole record besides its position, so returnToRow can restore the buffer exactly,
// including changes made since the row was read.
RecordSource::Aside RecordSource::leaveRow() {
  assert(plan_.statement != ReadingPlan::Statement::WithLines);  // the walk with the lines does not go back to a row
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
  if (back && !plan_.storeTests.empty() && !rt::readOnlyWhere(*primary_, plan_.storeTests)) clauseSettled_ = false;
  if (!back) {
    error_ = rt::fileErrorMessage("Reading", *primary_);
    endScan();
  }
  // Done after NEXT, which overwrites the buffer, and also when the return failed, so the caller
  // still has its row.
  std::copy(aside.record.begin(), aside.record.end(), static_cast<unsigned char*>(primary_->buffer()));
  return back;
}

void RecordSource::close() {
  endScan();
  // The walks are scans on the joined files, so they end before the files are closed.
  for (Join& j : joins_) j.walk.reset();
  opened_.closeAll();
}

}  // namespace kesm2
