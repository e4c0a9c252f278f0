// What the definition window refuses, checked on the views of an exchange file as they are imported, so
// that no view is stored that the window could not have stored: more than 20 text or 20 numeric columns,
// a calculated column's formula nested deeper than expressions go or naming a calculated column (itself
// among them: the window offers only catalogue fields and plain columns), and a filter element whose
// operator the element editor does not have (the filter would leave it out and list every row). Each
// refusal says the window's words and the line of the file.
#pragma once
#include <string>
#include <vector>

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

class ClxViewCheck {
 public:
  // A new view begins (its CRH line).
  void startView();
  // Each answers success or the refusal of the line numbered `line`.
  rt::Status column(const kesdata::CRDETAIL_Record& column, long long line);
  rt::Status limit(const kesdata::CRLIMITS_Record& limit, long long line);
  // The view's last line was read: its formulas are checked against its columns.
  rt::Status finishView();

 private:
  struct Calculated {
    std::string name, formula;
    long long line = 0;
  };
  int text_ = 0, numeric_ = 0;
  std::vector<Calculated> calculated_;
};

}  // namespace kesm2
