// The check a run that forces default values into existing records makes before it writes any: a value
// in a field that names a record of another file (an account of the chart, by the references the file
// managers keep: platform/kesdata/references.h) must name one on file. The file managers refuse such a
// write at the first record that would hold it; a run over many records says it once, before it has
// written any, naming the option the value comes from as the window calls it.
//
// Contract:
// - holds(file, field, option) looks at the record in the file's buffer as the run would write it: every
//   reference that names by that field alone, and that the record passes, must find its record on file
//   (a blank names nothing), looked up as the file managers look it up (references.h): inside the run's
//   transaction a value found is not read again (a default goes into every record alike), and the
//   lookups read past the files' buffers, so a walk over the file being checked, or any other, goes on
//   undisturbed.
// - False keeps the refusal, which showRefusal() says: the standard warning of a value not found,
//   "The value for <option> (<value>) must be found in the <file> file." captioned "Field Contents Error",
//   <file> named as the file managers' refusals name it; or, when a lookup could not read the file, the
//   runtime's error text with " Reading <file>".
// - Made inside the run's transaction, the check holds when the writes land: no other station can take
//   the named record away in between.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classlib/files/references.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

class ForcedNamesCheck {
 public:
  // Whether a value of the field may name a record (a reference names by it): a run forcing none of these
  // has nothing to check.
  bool mayName(const rt::FileDecl& file, std::string_view field);
  bool holds(const rt::FileDecl& file, std::string_view field, std::string_view option);
  void showRefusal(std::string_view caption) const;

 private:
  // The references that name by the field alone, worked out once a field.
  const std::vector<const abc::Reference*>& namingBy(const rt::FileDecl& file, int field);

  std::map<std::pair<const rt::FileDecl*, int>, std::vector<const abc::Reference*>> namingBy_;
  std::string option_, value_, namedFile_, readError_;
};

}  // namespace kesm2
