// A record source: a primary data file read in the order of one of its keys, with the records joined to
// each row (a join hangs off the primary record or off the join before it), and a clause evaluated per
// row. The rows arrive in the thread's record buffers, a joined record blank when none matches. What it
// is asked (a sort key, a key value or key range, a clause and its comparisons, the lines, the joins) is
// made into a reading plan when it opens (source_plan.h: where the reading starts, the statement that
// reads it, the comparisons pushed down to the store); the source executes that plan.
//
// What the source does:
// - It reads by the store's prepared statements: the key order stepped forward, each join one keyed read;
//   values go in as bound parameters, never as SQL text. A read error ends the rows and is kept in error().
// - A key value (a point read) gives the rows whose key's first component equals it, compared as the key
//   orders them (trailing blanks ignored; case ignored for a key that ignores it); a key range (a key
//   range scan) the rows from its start to its end. Never fewer rows than the clause passes.
// - The clause skips a row it rejects; a row it cannot evaluate is kept, for the view's full filter to
//   judge. The store tests the comparisons pushed down to it as it reads: a row they reject is never
//   fetched, every row they pass comes in the same order. A clause the store settles is not tested again;
//   read through the joined walk, a row whose compared values are all as the store writes them passes the
//   clause as its fields hold it (settledClause). Dropping the filter lifts both, and a key value or key
//   range taken from it too: from the next row on, every record comes in the key's order but those the
//   narrowed reading went through (from its first row to the row it was on, which the filter judged).
// - A join's linking fields are the parent's fields named as the joined key's components, or those its
//   declaration names (the line's APINVOICEID for the invoice's InvoiceID). A join yields the first record
//   of its key that matches (every join of the report types is on a unique key). A row whose linking
//   values a recent row had gets the record that read gave, the fields the build reads of it put back
//   (whatever the builder did to the buffer since), without reading it again (RecentRecords: bounded).
// - A builder may name the joined files its rows read (readJoinsOf); the others are not read and their
//   records stay blank. A join that a read one hangs off is read too.
// - A walked join (walkJoinOf: the rows come in the ascending order of its linking value) is read forward
//   by one walk of its key, as a merge, rather than one keyed read per row, and a row whose walked join
//   finds no record is skipped (a line of no header). A value lower than the last one starts the walk
//   again, so the records joined are the same in any order; a record asked for again is put back as a
//   recent record is. The builder reads that file by no other way during the build. Where the plan reads
//   it with the primary records (rt::JoinedScan), a row it finds no record for asks the walk, so the rows
//   and records are those of the walk.
// - Each primary record's lines may be read with it (readLinesWith, rt::HeaderLinesScan): the rows as
//   before, each followed by its lines (nextLine).
#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/row_source.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/recent_records.h"
#include "kesm2/colvane/builders/source_plan.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/store/header_lines_scan.h"
#include "platform/runtime/store/joined_scan.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {

class RecordSource : public RowSource {
 public:
  // Throws std::invalid_argument naming a file, key or linking field that is not declared.
  RecordSource(std::string_view primaryFile, std::span<const JoinDecl> joins);
  ~RecordSource() override;

  const rt::FileDecl& primary() const { return *primary_; }
  // The joined key of a file prefix ("EQH"); nullptr when no join reads that file.
  const rt::KeyDecl* joinedKey(std::string_view prefix) const;

  // A sort order on a key of the primary file; the last one added is read. Forgets the key value.
  void addSortOrder(std::string_view key);
  const rt::Key& sortOrder() const { return key_; }
  void setKeyValue(std::string_view value);
  // The bounds of the key's first field (source_plan.h).
  using KeyRange = kesm2::KeyRange;
  void setKeyRange(KeyRange range);
  // The key range the rows are read in; nullopt when the read is not bounded so.
  const std::optional<KeyRange>& keyRange() const { return range_; }
  // The clause, whether it reads only the primary record (it is then tested before the joins), and its
  // comparisons of primary fields with constants (the read condition) that the store may test as it reads.
  void setFilter(std::unique_ptr<rt::Expression> clause, bool beforeJoins, rt::ReadCondition condition = {});
  // Only the joins of these file prefixes ("GLM") are read.
  void readJoinsOf(const std::vector<std::string>& prefixes);
  // The join to this file prefix ("PRTR") is read by a forward walk of its key, and a row it finds no
  // record for is skipped. Throws std::invalid_argument when its key is not unique with one integer
  // component.
  void walkJoinOf(std::string_view prefix);
  // Whether the rows are narrowed (a key value, a key range or a clause): false when every record is
  // read in the order of the sort key.
  bool narrowed() const { return byKeyValue_ || range_.has_value() || clause_ != nullptr; }
  // Each row's lines are read with it: the line file's key and the primary's fields its first components
  // equal. Set before open(); nullopt reads the primary alone.
  void readLinesWith(std::optional<rt::HeaderLinesScan::Lines> lines) { lines_ = std::move(lines); }
  // The current row's next line into the line file's buffer; false when it has no more, or when a read
  // failed (which ends the rows, kept in error()).
  bool nextLine();
  // Files the builder reads by key per row: opened with the source, closed with it.
  void alsoOpen(std::initializer_list<const rt::FileDecl*> files) { lookups_.insert(lookups_.end(), files); }
  // Runs `read`, which may read the primary file by other keys (the lines of one journal), then puts the
  // reading back on the current row, with the row's record as it was: the store has one reading position
  // per file, so the row is found again by its position. False when it could not be found again (the
  // read error then ends the rows). Not for a source whose rows come with their lines.
  template <class Read>
  bool readAside(Read&& read) {
    const Aside aside = leaveRow();
    read();
    return returnToRow(aside);
  }

  long long count() override;
  void open() override;
  bool next() override;
  void close() override;
  void dropFilter() override;
  std::string error() const override { return error_; }
  RecordSource* keyedSource() override { return this; }
  // The clause when the current row passes it as read: a clause the store settles, every comparison of it
  // pushed down to the joined walk, which took them all, and the row's values in them stored as the store
  // writes them. Not for a row of another kind, nor a comparison left to the key range's start.
  const rt::Expression* settledClause() const override;
  void addLinkFields(std::vector<rt::FieldRef>& fields) override;

 private:
  struct Join {
    const rt::FileDecl* file = nullptr;
    rt::Key key;
    std::size_t parent = 0;  // 0: the primary record; n: join n (1-based)
    bool read = true;
    std::vector<std::pair<int, int>> links;  // (joined field, parent field) layout indexes
    // The records recent reads gave (cleared when none matched), by their linking values' bytes.
    RecentRecords recent;
    // A walked join: the walk, the value last asked for, and the record it stopped at (the first whose
    // key is not below that value) with its key value: the bytes a read of the file fills (walkedBytes),
    // kept in atRecordBytes.
    bool walked = false;
    std::unique_ptr<rt::Scan> walk;
    long long asked = 0;
    bool atRecord = false;
    long long atValue = 0;
    rt::RecordBytes walkedBytes;
    std::vector<unsigned char> atRecordBytes;
  };
  // Marks read the joins that a read join hangs off.
  void readParentJoins();
  // The walked join's record for the linking value into its buffer; false when none has it (or the walk
  // failed: error_ is then set).
  bool walkTo(Join& j, long long value);
  // Reads the joins of the current row; false when a walked one found no record.
  bool readJoins();
  bool passes();
  bool beyondRange() const;
  struct Aside {
    long long position = 0;
    std::vector<unsigned char> record;
  };
  Aside leaveRow();
  bool returnToRow(const Aside& aside);
  // The next primary record of the walk; false at its end or on a read error.
  bool stepPrimary() { return walked_ ? walked_->next() : joined_ ? joined_->nextHeader() : scan_->next(); }
  // The first walked join off the primary record that the store can read with the primary records.
  std::optional<std::size_t> joinableWalk() const;
  void endScan();
  // Plans the reading of what the source is asked and makes its statement (open() and widen()).
  void startReading();
  // After the filter was dropped from a reading narrowed to a key value or range: the whole key order.
  void widen();
  // Whether the current row is one the narrowed reading went through before the widening.
  bool passedOver();

  const rt::FileDecl* primary_ = nullptr;
  std::vector<Join> joins_;
  // What the source is asked to read.
  rt::Key key_{};
  std::string keyValue_;
  bool byKeyValue_ = false;
  std::optional<KeyRange> range_;
  std::unique_ptr<rt::Expression> clause_;
  bool clauseFirst_ = false;
  rt::ReadCondition condition_;
  // How it reads, planned when it opens.
  ReadingPlan plan_;
  bool clauseSettled_ = false;  // the store took the comparisons of a clause it settles: not tested
  std::unique_ptr<rt::Scan> scan_;
  std::optional<rt::HeaderLinesScan::Lines> lines_;
  std::unique_ptr<rt::HeaderLinesScan> joined_;  // the walk when the rows come with their lines
  std::unique_ptr<rt::JoinedScan> walked_;       // the walk when it brings a walked join's records
  Join* walkedJoin_ = nullptr;                   // that join
  std::vector<const rt::FileDecl*> lookups_;
  rt::OpenFiles opened_;  // the files this source opened, closed by close()
  std::string error_;
  // The widening of a narrowed reading whose filter was dropped: the positions of the narrowed reading's
  // first row and of the row it was on, and where the widened reading stands against them.
  struct Widening {
    enum class Phase { None, Pending, BeforeFirst, Within, After };
    Phase phase = Phase::None;
    long long first = 0, last = 0;
  };
  Widening widening_;
  bool noteFirstRow_ = false;  // a narrowed reading notes the position of its first row
};

}  // namespace kesm2
