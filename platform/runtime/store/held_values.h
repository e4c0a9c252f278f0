// Questions about the records of a data file asked past its buffer: how many records hold given values,
// and a record read by its position. For the checks a write makes of the records that name one
// another (whether a named record is on file, whether any record still names one), which must leave every
// file's buffer, current record and reading position as they were.
//
// Contract:
// - countHolding(file, tests, limit) counts, up to `limit`, the records of the file whose fields pass every
//   test, each comparing a field with the same field of its `values` (a record of the file's own layout; its
//   other bytes are not read): equal, or differing, as the store compares values (text without its trailing
//   blanks, case-insensitively for a test that ignores case). One prepared statement reads
//   them, so that a key whose leading components are the tests' fields is used (none: the file is read
//   through). -1 with the runtime's error posted when the file cannot be read; else 0 is posted.
// - firstHolding(file, tests): the position of the first record (in file order) whose fields pass every test
//   as countHolding tests them; 0 when none does, -1 with the runtime's error posted when the file cannot be
//   read.
// - readRecordAt(file, position, record): the record at the position read whole into `record` (a record of
//   the file's layout), the file's buffer and reading left alone; false with 35 posted when no record is
//   there, or the read's error.
// - The reads see what this thread's connection sees: inside a write transaction the data set as that
//   transaction left it; outside one, a state no older than the thread's reading views (read_snapshot.h).
//   A check that must hold when its write lands runs inside the write's transaction.
#pragma once
#include <span>

#include "platform/runtime/store/statements.h"

namespace rt {

struct HeldTest {
  int field = -1;                // index into the file's layout
  const void* values = nullptr;  // a record of the layout holding the value in that field
  bool noCase = false;           // text compared without regard to case
  bool differs = false;          // the record's value differs from the one given
};

long long countHolding(const FileDecl& file, std::span<const HeldTest> tests, long long limit);

Position firstHolding(const FileDecl& file, std::span<const HeldTest> tests);

bool readRecordAt(const FileDecl& file, Position position, void* record);

}  // namespace rt
