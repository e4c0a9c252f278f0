// A record edited in a window while another station saved it: the record on file taken into the window's
// copy with the user's own changes kept on it, part by part as the window shows the record. A part is what
// one control shows: a field (an array whole), or one bit of a field whose bits are shown each by a check
// box of its own (a byte of flags): two users who tick two boxes over one byte both keep their tick.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace rt {

struct RecordPart {
  const FieldInfo* field = nullptr;
  std::uint64_t bit = 0;  // 0: the whole field; else its one bit (1, 2, 4 ... as the field's value)
  friend bool operator==(const RecordPart&, const RecordPart&) = default;
};

// The fields (by their declared names) whose bits are parts each; a field of no whole-number type is a
// part whole.
using FlagFields = std::span<const std::string_view>;

// `onFile` taken into `edited` with the user's own changes kept on it: each part in which `edited` differs
// from `read` (the record the window read) and from `opened` (the record as the window filled it in when it
// opened: a default it gave a blank field is not the user's) keeps `edited`'s value; every other part takes
// `onFile`'s. Returns the parts changed both ways, in record order: those where `onFile` differs from
// `read` and from the user's value, which `edited` keeps. The four records share `layout`.
std::vector<RecordPart> keepOwnChanges(const RecordLayout& layout, FlagFields flags, void* edited, const void* read,
                                       const void* opened, const void* onFile);

// Whether a field is one of `flags`.
bool isFlagField(FlagFields flags, const FieldInfo& field);

}  // namespace rt
