// Reading some records only. readOnlyWhere(file, condition) narrows the reading that the file's last SET
// or RESET started on this thread (a Scan's, see scan.h): NEXT and PREVIOUS then deliver only the records
// that pass each comparison of a field with a constant that the store takes, in the order they would
// come without it. SQLite tests the comparisons inside the reading statement, with the constants bound as
// parameters (never SQL text), so a record that fails them is never fetched into the record buffer.
//
// Contract:
// - A comparison is taken only where SQLite's comparison of the stored value gives exactly the answer of
//   the field's value as a read puts it in the buffer:
//   - a number (`number` given) with an integer field, a DATE, a TIME or a DECIMAL of up to 18 digits
//     (stored as integers, a DECIMAL in units of its last place): =, <>, <, <=, >, >=. A constant with
//     more places than the field is taken for <, <=, >, >= as the unit beside it, left out for = and <>.
//   - a text (`number` not given; byte by byte, letter case heeded, trailing blanks ignored) with a
//     STRING or CSTRING field, stored without its trailing blanks: = and <> only, as the stored order of
//     texts differs from the blank-padded one for characters below the blank.
//   Any other (a REAL field, a wider DECIMAL, an array field, a text against a number field, a number
//   beyond 18 digits) is left out, as is every comparison past the sixteenth different set of fields and
//   comparisons read of the file on this thread: the reading then delivers more records, never fewer.
// - A stored value of another kind than its column's (a text or a real in a number column, a blob in a
//   text column: only a writer other than the store leaves one) passes every comparison that its value as
//   read might pass, so that the caller judges it: every comparison but a scaled DECIMAL's > (and >=,
//   tested as > the unit below), which such a value fails only where its value as read (a real cut
//   toward zero, held whole by the field) fails it too.
// - readOnlyWhere answers whether the store took every comparison of the condition (an empty one: true).
// - A new SET or RESET of the file reads every record again. An empty condition lifts it; a condition
//   given while a reading is under way holds from the record after the last one read.
#pragma once
#include "platform/runtime/store/field_comparison.h"
#include "platform/runtime/store/filedecl.h"

namespace rt {

// True when the store took every comparison of the condition.
bool readOnlyWhere(const FileDecl& file, const ReadCondition& condition);

}  // namespace rt
