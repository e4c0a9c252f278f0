// The check a run that forces default values into existing records makes of each record before it writes
// it: a value in a field that names a record of another file (an account of the chart, by the references
// the file managers keep: platform/kesdata/references.h) must name one on file. The file managers refuse
// such a write in their own words; a run says which option the value comes from, as the window calls it,
// and rolls back what it wrote before.
//
// Contract:
// - field(file, name) finds the field and the references that name by it alone once, before the run's
//   walk; a field none names by (mayName() false) has nothing to check.
// - holds(field, option, job) looks at the record in the file's buffer as the run would write it: every
//   reference of the field that the record passes must find its record on file (a blank names nothing),
//   asked through the references' own lookup (references.h), as the file managers ask it: inside the run's
//   transaction a record found is not read again while the run takes none of its file's records away (a
//   default goes into every record alike), and the lookups read past the files' buffers, so a walk over
//   the file being checked, or any other, goes on undisturbed.
// - False keeps the refusal, which showRefusal() says: the standard warning of a value not found,
//   "The value for <option> (<value>) must be found in the <file> file." captioned "Field Contents Error",
//   <file> named as the file managers' refusals name it, and "<option> for job <job>" when a job is given
//   (a job's department digits made the value); or, when a lookup could not read the file, the runtime's
//   error text with " Reading <file>".
// - Made inside the run's transaction, the check holds when the writes land: no other station can take
//   the named record away in between.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/files/references.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

class ForcedNamesCheck {
 public:
  // A field forced values go into, with the references that name by it alone.
  struct Field {
    const rt::FileDecl* file = nullptr;
    int index = -1;
    std::vector<const abc::Reference*> references;
    bool mayName() const { return !references.empty(); }
  };
  static Field field(const rt::FileDecl& file, std::string_view name);

  bool holds(const Field& field, std::string_view option, std::string_view job = {});
  void showRefusal(std::string_view caption) const;

 private:
  std::string option_, value_, namedFile_, readError_;
};

}  // namespace kesm2
