// P48$REPORT as data: one table of controls, each bound to the form's variable it shows.
#include "kesm2/projectdocs/rfi_form_layout.h"

#include <string_view>

#include "platform/kesdata/files/pdrfi.h"
#include "platform/kesdata/globals.h"

namespace kesm2::projectdocs {
namespace {

using kits::report::BandKind;
using kits::report::ControlKind;
using kits::report::Font;
using kits::report::Justify;
using kits::report::ReportControl;

// Thousandths of an inch: 500 + 7500 = 8000 leaves a right margin of 500 on the 8500 wide page,
// and 500 + 10000 = 10500 leaves 500 at the foot of 11000. The height also sizes ?PAGEBREAK, so a
// change here changes what fills a page.
constexpr int kBodyX = 500, kBodyY = 500, kBodyWidth = 7500, kBodyHeight = 10000;

// What a control shows.
enum class Shows { Constant, CompanyName, Company, SubmittedTo, SubmittedBy, Number, None };

// One row serves both building the form and putting moved controls back, so a place is changed
// only in the table. The text counts for constants alone; line is read only for the three kinds of
// block and stays 0 elsewhere.
struct ControlRow {
  const char* equate;
  ControlKind kind;
  int x, y, width, height;
  Shows shows;
  int line;  // a block's line, 1 to 4
  const char* text;
  Font font;
};

// Also the report's default font. The table copies these fonts by value, so they have to stand
// above it.
const Font kNarrow{"Arial Narrow", 10, 0, 400};
const Font kLabel{"Arial", 10, 0, 700};
const Font kCompany{"Arial", 12, 0, 700};
const Font kTitle{"Arial", 20, 0, 700};
constexpr const char* kSignature = "By_________________________________  Date_____________";
// The signature lines fill the box right of the vertical rule, up to the right margin.
const Font kSignatureFont{"Arial Narrow", 9, 0, 400};

// Page positions (the form band stands at the page's top left), in control order.
const ControlRow kRfiFormLayoutControls[] = {
    {"?LINE24:21", ControlKind::Line, 500, 9700, 7500, 0, Shows::None, 0, "", {}},
    {"?LINE47", ControlKind::Line, 4900, 9700, 0, 900, Shows::None, 0, "", {}},
    {"?LINE20", ControlKind::Line, 4900, 10600, 3100, 0, Shows::None, 0, "", {}},
    {"?STRING70", ControlKind::String, 4950, 9850, 3050, 0, Shows::Constant, 0, kSignature, kSignatureFont},
    {"?STRING70:2", ControlKind::String, 4950, 10300, 3050, 0, Shows::Constant, 0, kSignature, kSignatureFont},
    {"?STRING1", ControlKind::String, 4700, 500, 3300, 0, Shows::Constant, 0, "Request for Information", kTitle},
    {"?STRING52", ControlKind::String, 5600, 1000, 700, 0, Shows::Constant, 0, "RFI #:", kLabel},
    {"?PDR:NUMBER", ControlKind::String, 6300, 1000, 1700, 0, Shows::Number, 0, "", kLabel},
    {"?STRING12", ControlKind::String, 500, 2000, 3000, 0, Shows::Constant, 0, "Submitted To:", kLabel},
    {"?STRING12:5", ControlKind::String, 4500, 2000, 3000, 0, Shows::Constant, 0, "Submitted By:", kLabel},
    {"?IMAGE1", ControlKind::Image, 500, 500, 900, 850, Shows::None, 0, "", {}},
    {"?COMPANYNAME", ControlKind::String, 1500, 500, 3100, 0, Shows::CompanyName, 0, "", kCompany},
    {"?COMPANYONE", ControlKind::String, 1500, 750, 3100, 0, Shows::Company, 1, "", kNarrow},
    {"?COMPANYTWO", ControlKind::String, 1500, 920, 3100, 0, Shows::Company, 2, "", kNarrow},
    {"?COMPANYTHREE", ControlKind::String, 1500, 1090, 3100, 0, Shows::Company, 3, "", kNarrow},
    {"?COMPANYFOUR", ControlKind::String, 1500, 1260, 3100, 0, Shows::Company, 4, "", kNarrow},
    {"?SUBMITTEDTOONE", ControlKind::String, 600, 2250, 3700, 0, Shows::SubmittedTo, 1, "", kNarrow},
    {"?SUBMITTEDTOTWO", ControlKind::String, 600, 2420, 3700, 0, Shows::SubmittedTo, 2, "", kNarrow},
    {"?SUBMITTEDTOTHREE", ControlKind::String, 600, 2590, 3700, 0, Shows::SubmittedTo, 3, "", kNarrow},
    {"?SUBMITTEDTOFOUR", ControlKind::String, 600, 2760, 3700, 0, Shows::SubmittedTo, 4, "", kNarrow},
    {"?SUBMITTEDBYONE", ControlKind::String, 4600, 2250, 3400, 0, Shows::SubmittedBy, 1, "", kNarrow},
    {"?SUBMITTEDBYTWO", ControlKind::String, 4600, 2420, 3400, 0, Shows::SubmittedBy, 2, "", kNarrow},
    {"?SUBMITTEDBYTHREE", ControlKind::String, 4600, 2590, 3400, 0, Shows::SubmittedBy, 3, "", kNarrow},
    {"?SUBMITTEDBYFOUR", ControlKind::String, 4600, 2760, 3400, 0, Shows::SubmittedBy, 4, "", kNarrow},
    {"?BOX1", ControlKind::Box, 500, 3200, 7500, 3100, Shows::None, 0, "", {}},
    {"?BOX1:2", ControlKind::Box, 500, 6400, 7500, 3100, Shows::None, 0, "", {}},
    {"?STRING12:2", ControlKind::String, 600, 3300, 2900, 0, Shows::Constant, 0, "Request for Information Number:",
     kLabel},
    {"?PDR:NUMBER:2", ControlKind::String, 3500, 3300, 2000, 0, Shows::Number, 0, "", kLabel},
};

rt::FieldRef useOf(RFIFormValues& v, const ControlRow& row) {
  const auto line = static_cast<std::size_t>(row.line);
  switch (row.shows) {
    case Shows::CompanyName:
      // The one value taken from a global instead of the caller's struct.
      return rt::ref(kesdata::COMPANYNAME);
    case Shows::Company:
      return rt::ref(v.Company[line]);
    case Shows::SubmittedTo:
      return rt::ref(v.SubmittedTo[line]);
    case Shows::SubmittedBy:
      return rt::ref(v.SubmittedBy[line]);
    case Shows::Number:
      return rt::ref(v.Number);
    // Constants carry their words in the row's text and shapes have none, so both fall out to the
    // empty reference.
    case Shows::Constant:
    case Shows::None:
      break;
  }
  return {};
}

}  // namespace

// The controls hold references into values, so values must outlive the returned report, and later
// changes to it need no rebuilding of the form.
std::unique_ptr<kits::report::Report> BuildRFIForm(RFIFormValues& values) {
  auto form = std::make_unique<kits::report::Report>();
  form->x = kBodyX;
  form->y = kBodyY;
  form->width = kBodyWidth;
  form->height = kBodyHeight;
  form->font = kNarrow;
  form->addBand("?HEADER", BandKind::Header, kBodyX, kBodyY, kBodyWidth, 0);
  // This reference is last used before the next band is added, so nothing here depends on its
  // staying valid after that.
  auto& pageBreak = form->addBand("?PAGEBREAK", BandKind::Detail, 0, 0, kBodyWidth, kBodyHeight);
  ReportControl blanks;
  blanks.equate = "?STRING71";
  blanks.width = kBodyWidth;
  blanks.text = std::string(35, ' ');
  form->add(pageBreak, std::move(blanks));
  // The form band is the page: it prints where it stands when the page is completed.
  auto& band = form->addBand("?FORM", BandKind::Footer, 0, 0, 8500, 11000);
  for (const ControlRow& row : kRfiFormLayoutControls) {
    ReportControl c;
    // Table positions are copied unchanged: the form band starts at 0, 0, so they already include
    // the 500 margin that the body has.
    c.equate = row.equate;
    c.kind = row.kind;
    c.x = row.x;
    c.y = row.y;
    c.width = row.width;
    c.height = row.height;
    c.font = row.font;
    c.text = row.text;
    c.use = useOf(values, row);
    c.hidden = row.kind == ControlKind::Image;  // shown when there is a logo
    form->add(band, std::move(c));
  }
  return form;
}

// Undoes a logo placement from the same table that built the form, for the image and the five
// company lines; ?COMPANYNAME, for example, returns to x 1500 and width 3100. The vertical
// position, font, text and binding are not reset, so code that moves these controls must leave
// those alone.
void RestoreLogoPlaces(kits::report::Report& form) {
  for (const ControlRow& row : kRfiFormLayoutControls) {
    // As a string_view, the comparisons below match characters; two plain char pointers would
    // compare addresses.
    const std::string_view equate = row.equate;
    bool moved = equate == "?IMAGE1";
    // A control is matched by its exact name, so renaming one in the table without changing
    // kCompanyControls would leave it unrestored.
    for (const char* company : kCompanyControls) moved = moved || equate == company;
    if (!moved) continue;
    ReportControl& c = form.control(equate);
    c.x = row.x;
    c.width = row.width;
    c.height = row.height;
    // The image goes back to hidden until a logo is shown again, while the company lines, being
    // strings, become visible.
    c.hidden = row.kind == ControlKind::Image;
  }
}

}  // namespace kesm2::projectdocs
