// JoinedScan: a walk over a file in the order of one of its keys that brings with each record the record of
// a second file that one of its fields names (the second file's unique key of one integer component),
// read through one statement (the records LEFT JOINed with the named ones), so that the named records are
// not a walk or a keyed read of their own per record. The records arrive in the two files' record buffers
// on this thread, as NEXT leaves them.
//
//   rt::JoinedScan lines(PRTRD_Key::KeyTransID, {PRTR_Key::KeyTransID, PRTDED_DECL.layout.indexOf("TransID")}, condition);
//   while (lines.next())
//     if (lines.found()) use(PRTRD, PRTR);
//   if (lines.failed()) return lines.message("Reading");
//
// Contract:
// - The records are those rt::Scan reads given the same key and start (the whole key, or From{n, past}),
//   in the same order, narrowed as readOnlyWhere narrows a scan to the comparisons of the condition that
//   the store takes (read_condition.h): taken() answers whether it took them all.
// - The named record is the one whose stored key value equals the stored value of the linking field; the
//   joined key's filter (an optional key) leaves its blank records out. found() answers whether the
//   current record had one: its buffer is then filled, and else left as it was (a link stored as another
//   kind of value than an integer finds none here: the caller reads such a record its own way).
// - next() fills the buffers and answers true; false when the records ended or a read failed.
// - Each buffer gets the fields the file's reads fill (readOnlyFields); the records read become the files'
//   current records (POSITION).
// - readOnlyWhere(condition) while the walk is under way: the walk goes on from the record after the last
//   one read, under the new condition; an empty one reads every record. Its answer as taken().
// - In a walk of every record of a key of one ascending integer component, the records and the ones they
//   name are read ahead as the first is asked for: in one pass in the file's stored order, kept in memory
//   with the bytes each read fills and put in the key's order (its value, then the position) unless they
//   came in it, so that the key's index is not stepped with a seek of each record. That holds while they
//   come to no more than readAheadLimit() bytes and every key value read is stored as an integer; else
//   the walk reads through the key as above. Either way the same records come in the same order, in one
//   state of the data set: the walk reads in a ReadSnapshot of its own until it ends (read_snapshot.h).
// - A read error is an error, never the end of the rows: failed() is true, error() keeps the runtime's
//   error code and message() names the walked file (either file's read is the one statement's). A walk
//   over a file not open has failed, naming that file.
// - The walk holds one state of the data set until it ends: the body must not write to the data set (a
//   write is refused while it reads, read_snapshot.h). Only one such walk of a file at a time on a thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/read_condition.h"
#include "platform/runtime/store/read_snapshot.h"
#include "platform/runtime/store/scan.h"

struct sqlite3_stmt;

namespace rt {

namespace store {
struct Column;
}

class JoinedScan : public ScanOutcome {
 public:
  // The named file's key (unique, one integer component), and the walked file's field (layout index) that
  // names its records.
  struct Joined {
    Key key;
    int link = -1;
  };
  // Each constructor throws std::invalid_argument for a joined key that is not unique with one integer
  // component, or a link that is not an integer field.
  // Whether the file's field (layout index) can name the records of that key in a joined walk.
  static bool joins(const FileDecl& file, int link, const Key& named);
  JoinedScan(const Key& key, Joined joined, const ReadCondition& condition = {});               // every record
  JoinedScan(const Key& key, Scan::From from, Joined joined, const ReadCondition& condition = {});  // as Scan(key, from)
  ~JoinedScan();
  JoinedScan(const JoinedScan&) = delete;
  JoinedScan& operator=(const JoinedScan&) = delete;

  bool next();
  bool found() const { return found_; }
  bool taken() const { return taken_; }
  // Whether the current record passes, as its fields hold it, each comparison the store took of a
  // condition that it took some of: every value it compared is stored as the store writes it
  // (storedAsWritten in schema.h), where another (only another writer leaves one) passes them unjudged.
  bool settled() const { return settled_; }
  bool readOnlyWhere(const ReadCondition& condition);

  // The most bytes of records a walk on this thread reads ahead (see the contract); 0 reads through the key.
  static std::size_t readAheadLimit();
  static void setReadAheadLimit(std::size_t bytes);

 private:
  struct Statement;  // the statement's text but for its conditions, and what the walk binds
  JoinedScan(const Key& key, int components, bool past, Joined joined, const ReadCondition& condition);
  // Prepares the walk's parts (the key's conditions, continuationParts) under the condition, bound to the
  // statement's key values; false (the walk failed) when one cannot be prepared.
  bool prepare(const std::vector<std::string>& parts, const ReadCondition& condition);
  struct Ahead;
  // At the first record: the records read ahead, or the walk turned to the statement through the key when
  // they cannot be. False when the walk failed.
  bool readAhead();
  bool nextAhead();
  // The walk has ended: its statement and its state of the data set are let go.
  void releaseSnapshot();
  // Keeps the error posted for the walk, and ends it.
  void fail(const FileDecl& file);
  // Whether the statement's current record is settled (settled()).
  bool settledRow(sqlite3_stmt* stmt) const;

  const FileDecl& file_;
  const FileDecl& joined_;
  std::unique_ptr<Statement> statement_;
  std::vector<sqlite3_stmt*> parts_;  // read one after the other
  std::unique_ptr<Ahead> ahead_;      // the records read ahead (or to be); null when read through the key
  std::unique_ptr<ReadSnapshot> oneState_;  // the state of the data set the walk reads, until it ends
  std::size_t part_ = 0;
  bool onRow_ = false;  // the statement stands on the record last read
  bool found_ = false;
  bool taken_ = true;
  bool settled_ = false;
  // The comparisons the store took: each one's column and its place in the statement's row. Empty when
  // it took none, or when one's column is not read (no record is then settled).
  std::vector<std::pair<const store::Column*, int>> compared_;
  bool settles_ = false;
  bool done_ = false;
};

}  // namespace rt
