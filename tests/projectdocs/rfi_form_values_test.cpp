// The RFI form's blocks and logo size as tables: the company block's close-up and its phone and fax line,
// the party blocks' close-up, the logo's scaling, and the "Nothing to Print..." texts.
#include <gtest/gtest.h>

#include "kesm2/projectdocs/rfi_form_values.h"

namespace {

using namespace kesm2::projectdocs;

// The four lines are the two address lines, the city line and the phone line. A blank one is
// dropped, those below move up, and the block is filled with blank lines at its end. Separators go
// with the parts they join: no ZIP gives "Portland, ME", no city gives "ME  04101", and a fax
// without a phone starts at "FAX".
TEST(RFIFormValues, TheCompanyBlockClosesUpFromTheBottom) {
  struct Case {
    const char* name;
    PostalAddress address;
    const char* phone;
    const char* fax;
    BlockLines lines;
  } cases[] = {
      {"whole", {"1 Main St", "Suite 2", "Portland", "ME", "04101"}, "555-0100", "555-0199",
       {"1 Main St", "Suite 2", "Portland, ME  04101", "555-0100  FAX555-0199"}},
      {"no second line", {"1 Main St", "", "Portland", "ME", "04101"}, "555-0100", "",
       {"1 Main St", "Portland, ME  04101", "555-0100", ""}},
      {"fax without phone", {"1 Main St", "Suite 2", "Portland", "ME", "04101"}, "", "555-0199",
       {"1 Main St", "Suite 2", "Portland, ME  04101", "FAX555-0199"}},
      {"no city", {"1 Main St", "Suite 2", "", "ME", "04101"}, "", "", {"1 Main St", "Suite 2", "ME  04101", ""}},
      {"no city line", {"1 Main St", "Suite 2", "", "", ""}, "555-0100", "", {"1 Main St", "Suite 2", "555-0100", ""}},
      {"address only on line two", {"", "Suite 2", "Portland", "ME", ""}, "", "",
       {"Suite 2", "Portland, ME", "", ""}},
      {"nothing", {"", "", "", "", ""}, "", "", {"", "", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(CompanyBlock(c.address, c.phone, c.fax), c.lines) << c.name;
}

// Unlike the company block, this one keeps a gap: a missing second address line leaves line three
// blank with the city still on line four. A missing first address line does move the rest up, and
// without a name the address starts on line one.
TEST(RFIFormValues, APartyBlockClosesUpBelowItsNameOnly) {
  struct Case {
    const char* name;
    const char* partyName;
    PostalAddress address;
    BlockLines lines;
  } cases[] = {
      {"whole", "Acme", {"1 Dock Rd", "Unit 4", "Bangor", "ME", "04401"}, {"Acme", "1 Dock Rd", "Unit 4", "Bangor, ME  04401"}},
      {"no first address line", "Acme", {"", "Unit 4", "Bangor", "ME", "04401"}, {"Acme", "Unit 4", "Bangor, ME  04401", ""}},
      // A blank third line alone is not closed up.
      {"no second address line", "Acme", {"1 Dock Rd", "", "Bangor", "ME", ""}, {"Acme", "1 Dock Rd", "", "Bangor, ME"}},
      {"no name", "", {"1 Dock Rd", "Unit 4", "", "", ""}, {"1 Dock Rd", "Unit 4", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(PartyBlock(c.partyName, AddressLines(c.address)), c.lines) << c.name;
}

// The order matters. 500 x 1000 is first cut to 425 x 850 and then taken by 120 percent to 510 x
// 1020, so the printed logo may be higher than 850. Smaller pictures are not enlarged to 850, and
// 50 and 250 themselves still count as valid percents.
TEST(RFIFormValues, TheLogoComesDownTo850HighThenScalesByItsPercent) {
  struct Case {
    LogoSize picture;
    long percent;
    LogoSize printed;
  } cases[] = {
      {{500, 1000}, 120, {510, 1020}},  // 425 x 850 first
      {{500, 1000}, 100, {425, 850}},
      {{500, 1000}, 300, {425, 850}},  // outside 50 to 250: 100
      {{500, 1000}, 10, {425, 850}},
      {{500, 1000}, 0, {425, 850}},
      {{400, 200}, 50, {200, 100}},
      {{400, 200}, 250, {1000, 500}},
      {{400, 850}, 100, {400, 850}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleLogo(c.picture, c.percent), c.printed) << c.picture.width << "x" << c.picture.height << " at " << c.percent;
}

// None, one and two have sentences of their own; the count appears only above that, written
// without a thousands separator.
TEST(RFIFormValues, NothingToPrintTextsByTheNumberOfRFIs) {
  EXPECT_EQ(NothingToPrintText(0), "The primary file has no records!");
  EXPECT_EQ(NothingToPrintText(1), "Your Limits have excluded the one record!");
  EXPECT_EQ(NothingToPrintText(2), "Your Limits have excluded both records!");
  EXPECT_EQ(NothingToPrintText(12345), "Your Limits have excluded all 12345 records!");
}

}  // namespace
