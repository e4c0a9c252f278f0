// The RFI form P48$REPORT as a report structure, in 1/1000 inch on Letter paper: an empty header, the
// detail band ?PAGEBREAK (35 blanks, as high as the report's body, so that printing it fills the page) and
// the form band ?FORM, which prints on every page where it stands when the page is completed, with the
// values of its variables at that moment: the title and labels, the logo, the company name and block, the
// two party blocks, the RFI number twice, two boxes, the rules and the signature lines.
#pragma once
#include <array>
#include <memory>

#include "platform/kits/report/report.h"
#include "platform/runtime/core/str.h"

namespace kesm2::projectdocs {

// The variables the form shows; element 0 unused, 1 to 4 the lines of a block.
struct RFIFormValues {
  std::array<rt::Str<40>, 5> Company;
  std::array<rt::Str<40>, 5> SubmittedTo;
  std::array<rt::Str<50>, 5> SubmittedBy;
  rt::Str<15> Number;  // the RFI's number; blank on a form that shows no RFI
};

// The controls the logo placement moves, with the company name first.
inline constexpr const char* kCompanyControls[] = {"?COMPANYNAME", "?COMPANYONE", "?COMPANYTWO", "?COMPANYTHREE",
                                                   "?COMPANYFOUR"};

// A new form, its controls bound to `values` and to COMPANYNAME.
std::unique_ptr<kits::report::Report> BuildRFIForm(RFIFormValues& values);

// Puts the logo's and the company block's controls back where the form has them.
void RestoreLogoPlaces(kits::report::Report& form);

}  // namespace kesm2::projectdocs
