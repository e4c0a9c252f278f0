// Reading some fields of a record only. readOnlyFields(file, fields) chooses the fields (layout field
// indexes) that NEXT, PREVIOUS and GET of the file fill on this thread; the others, except the fields of
// the file's keys, which are always read, keep what the buffer held. PUT writes only the fields that differ
// from the record as read, so a field not read is never written unless the caller changes it. One
// prepared statement serves each set of fields; an empty list reads every field again. The choice stays
// until it is changed.
//
// UnreadFields::Marked is for checking a caller's list of the fields it reads: each read then fills the
// fields it does not read with a marker ('?' in every character of a text, 77 in a number) instead of
// leaving them, so that a reader of a field it did not list sees a value that shows, never a blank or the
// value of an earlier record that happens to be right.
#pragma once
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/store/filedecl.h"

namespace rt {

enum class UnreadFields { Kept, Marked };

void readOnlyFields(const FileDecl& file, const std::vector<int>& fields, UnreadFields unread = UnreadFields::Kept);

// The bytes of the record that a read of the file fills on this thread under the fields chosen now: each
// field read, as byte ranges in record order, ranges that touch joined into one; every field's bytes when
// the file is read whole. What a walk keeps of a record it read, to put back later.
RecordBytes bytesRead(const FileDecl& file);

}  // namespace rt
