// What a build reads of each record: the store reads, for each data file a build names a field of, only
// the fields the build needs (the view's columns, its filter and formulas, the record key, the source's
// joins and the fields the builder declares its own logic reads), so that a record's other fields are
// never decoded. A result row is the same either way.
//
// Rules kept here:
// - A file none of whose fields the build names is read whole; a key's fields are always read (the store).
// - Each way out of a build reads whole records again (release(), and the destructor).
// - In a checked build (assertions on) the fields not read hold a marker (rt::UnreadFields::Marked): a
//   hook that reads a field its builder does not declare gives rows that differ from a whole read,
//   never a blank that looks right.
// - setReadProjection(false) reads whole records in every build of the process: for the tests and the
//   benchmarks that compare both ways.
#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

void setReadProjection(bool on);
bool readProjection();

class ReadProjection {
 public:
  ReadProjection() = default;
  ReadProjection(const ReadProjection&) = delete;
  ReadProjection& operator=(const ReadProjection&) = delete;
  ~ReadProjection() { release(); }

  // A field the build reads, by a reference into a record buffer of this thread; a reference to anything
  // else (a per-row variable) adds nothing.
  void add(const rt::FieldRef& field);
  // A field by its name ("PRE:Executive"); a name of no record field adds nothing.
  void add(std::string_view name);
  // Reads the named files in part from now on (nothing when projection is off).
  void apply();
  // Reads the files whole again.
  void release();

  // The fields added so far, per file, as layout indexes (for a test).
  const std::map<const rt::FileDecl*, std::vector<int>>& fields() const { return fields_; }

 private:
  std::map<const rt::FileDecl*, std::vector<int>> fields_;
  std::vector<const rt::FileDecl*> applied_;
};

}  // namespace kesm2
