// The label sources: caption blocks, accrual titles, deduction rows, role titles and cost-type captions;
// the withheld field and the failure-message text.
#include <gtest/gtest.h>

#include <string>

#include "tests/colvane/catalogue/build_rows.h"

namespace kesm2 {
namespace {

// Covers the three states of a caption: no block for the kind gives the default names, a block
// gives its own text, and a blank inside a block stays blank. The Job Listing block fills rows 53
// to 67.
TEST(CatalogueCaptions, DefaultsCutAndBlankCaptions) {
  BuiltRows defaults = build("Job Listing");
  for (int n = 1; n <= 15; ++n) {
    const std::string text = "User Defined " + std::to_string(n);
    EXPECT_EQ(defaults.row(52 + n).AVFieldName.clip(), text);
    EXPECT_EQ(defaults.row(52 + n).AVUserDef.clip(), text);
    EXPECT_EQ(defaults.row(52 + n).AVPicture.clip(), "@s40");
  }

  CatalogueInputs in;
  // Creating the block replaces the defaults for the whole kind, so each caption not set below
  // becomes a blank label.
  auto& jc = in.captionBlocks["JCHeader"];
  jc[0] = "Lot Number";
  jc[2] = "A caption of thirty-five characters";  // 35 characters
  // jc[1] left blank: a row with a blank label
  BuiltRows q = build("Job Listing", in);
  // 52 fixed rows and 15 captions: a blank caption still takes up its row, which keeps the later
  // rows in place.
  ASSERT_EQ(q.records(), 67u);
  EXPECT_EQ(q.row(53).AVFieldName.clip(), "Lot Number");
  // The bind label stays "User Defined n" whatever the caption says, so a renamed or blank caption
  // can still be told apart by its number.
  EXPECT_EQ(q.row(53).AVUserDef.clip(), "User Defined 1");
  EXPECT_TRUE(q.row(54).AVFieldName.blank());
  EXPECT_EQ(q.row(54).AVUserDef.clip(), "User Defined 2");
  EXPECT_EQ(q.row(55).AVFieldName.clip(), "A caption of thirty-five chara");
  EXPECT_EQ(q.row(55).AVUserDef.clip(), "User Defined 3");

  // Another kind's captions do not leak in: Equipment Listing still has the defaults.
  EXPECT_EQ(build("Equipment Listing", in).row(35).AVFieldName.clip(), "User Defined 1");
  // Each report type reads its own kind.
  struct KindCase {
    const char* reportType;
    const char* kind;
    // Row of the kind's first caption, counted from 1; the fifteenth is 14 rows further on.
    std::size_t firstRow;
  };
  const KindCase kinds[] = {
      {"Job Status Reports", "JCHeader", 39},       {"Equipment Detail Reports", "EQHeader", 19},
      {"Item Listing", "INMaster", 26},             {"Timesheet Proof Listing", "PREmp", 44},
      {"Customer Ship-to Addresses", "ARCust", 11}, {"Contact Listing", "CMMaster", 22},
      {"Vendor Lists", "APVendor", 55},
  };
  for (const KindCase& k : kinds) {
    // Fresh inputs for each case, holding this one kind. A type that read another kind would show
    // "User Defined 15" in place of "Fifteenth".
    CatalogueInputs own;
    own.captionBlocks[k.kind][14] = "Fifteenth";
    BuiltRows r = build(k.reportType, own);
    EXPECT_EQ(r.row(k.firstRow + 14).AVFieldName.clip(), "Fifteenth") << k.reportType;
    EXPECT_EQ(r.row(k.firstRow).AVFieldName.clip(), "") << k.reportType;  // the row's other captions are blank
    // The count ends with the fifteenth caption, so nothing follows the block in these lists.
    EXPECT_EQ(r.records(), k.firstRow + 14) << k.reportType;
  }
}

TEST(CatalogueAccruals, TitlePlusSuffixBindLabelFromTheWord) {
  CatalogueInputs in;
  // The sick title is left unset, so its rows keep only the suffix with its leading blank, as "
  // Hours".
  in.vacationTitle = "PTO";
  in.pensionTitle = "Twenty Characters 20";  // the whole width
  BuiltRows q = build("Earnings Detail", in);
  struct Row {
    std::size_t row;
    const char* label;
    const char* bind;
  };
  // The label follows the company's title, the bind label the fixed word: "PTO Hours" is still
  // bound as "Vacation Hours".
  const Row rows[] = {
      {27, "PTO Hours", "Vacation Hours"},
      {28, " Hours", "Sick Hours"},
      {29, "Twenty Characters 20 Hours", "Pension Hours"},
      {36, "PTO Pay", "Vacation Pay"},
      {37, " Pay", "Sick Pay"},
      {38, "Twenty Characters 20 Pay", "Pension Pay"},
  };
  for (const Row& r : rows) {
    // Looks at the stored characters themselves, so the leading blank of " Hours" has to be there;
    // the next line compares the field as a whole.
    EXPECT_EQ(q.row(r.row).AVFieldName.view().substr(0, std::string_view(r.label).size()), r.label) << r.row;
    EXPECT_EQ(q.row(r.row).AVFieldName, r.label) << r.row;
    EXPECT_EQ(q.row(r.row).AVUserDef.clip(), r.bind) << r.row;
  }
  // The literal row after an accrual row carries no bind label.
  EXPECT_TRUE(q.row(30).AVUserDef.blank());
  EXPECT_TRUE(q.row(39).AVUserDef.blank());

  // Employee Listing: a 20-character title and " Accrual Desc." is cut to 30 characters.
  in.vacationTitle = "Paid Time Off Accrua";  // 20 characters
  BuiltRows e = build("Employee Listing", in);
  // 20 characters of title leave 10 of the suffix, " Accrual D". The Desc. and Date rows thus show
  // the same label, and only their bind labels tell them apart.
  EXPECT_EQ(e.row(62).AVFieldName.clip(), "Paid Time Off Accrua Accrual D");
  EXPECT_EQ(e.row(62).AVUserDef.clip(), "Vacation Accrual Desc.");
  EXPECT_EQ(e.row(66).AVFieldName.clip(), "Paid Time Off Accrua Accrual D");  // " Accrual Date", cut alike
  EXPECT_EQ(e.row(66).AVUserDef.clip(), "Vacation Accrual Date");
  EXPECT_EQ(e.row(68).AVFieldName.view().substr(0, 14), " Accrual Desc.");
  EXPECT_EQ(e.row(77).AVUserDef.clip(), "Pension Limit");
  EXPECT_TRUE(e.row(78).AVUserDef.blank());
}

CatalogueDeduction ded(rt::UShort number, const char* description) {
  CatalogueDeduction d;
  d.number = number;
  d.description = description;
  return d;
}

TEST(CatalogueDeductions, OneRowPerRecordBeforeTheCaptionBlock) {
  struct Case {
    std::vector<CatalogueDeduction> deductions;
  };
  // No deductions, one, and five that include a repeated record, a blank description with number 0
  // and the largest 16-bit number, 65535. Nothing is merged, skipped or sorted.
  const std::vector<std::vector<CatalogueDeduction>> cases = {
      {},
      {ded(7, "Union Dues")},
      {ded(12, "Health Insurance"), ded(3, "401k"), ded(12, "Health Insurance"), ded(0, ""),
       ded(65535, "A description of 25 chars")},
  };
  for (const auto& deductions : cases) {
    CatalogueInputs in;
    in.deductions = deductions;
    BuiltRows q = build("Earnings Detail", in);
    // 56 fixed rows, one for each deduction, then 15 captions: 71 without deductions and 76 with
    // five.
    ASSERT_EQ(q.records(), 71 + deductions.size());
    EXPECT_EQ(q.row(56).AVFieldName.clip(), "Checking Account");
    for (std::size_t i = 0; i < deductions.size(); ++i) {
      const AvailableQueueRecord& r = q.row(57 + i);
      EXPECT_EQ(r.AVFieldName, deductions[i].description.view()) << i;
      EXPECT_EQ(r.AVPicture.clip(), "@n-21.2");
      // The deduction's number serves as the bind label, so two deductions with the same
      // description remain distinct as long as their numbers differ.
      EXPECT_EQ(r.AVUserDef.clip(), std::to_string(deductions[i].number)) << i;
    }
    EXPECT_EQ(q.row(57 + deductions.size()).AVUserDef.clip(), "User Defined 1");
    EXPECT_EQ(q.row(q.records()).AVSort, q.records());
  }
}

TEST(CatalogueDeductions, ManyDeductionsKeepOrderAndNumbering) {
  CatalogueInputs in;
  // Numbers run from 1000 to 1399, so a row's bind label tells which input it came from.
  for (int i = 0; i < 400; ++i) in.deductions.push_back(ded(static_cast<rt::UShort>(1000 + i), "D"));
  BuiltRows q = build("Earnings Detail", in);
  ASSERT_EQ(q.records(), 471u);
  for (std::size_t i = 1; i <= q.records(); ++i) ASSERT_EQ(q.row(i).AVSort, i);
  EXPECT_EQ(q.row(57 + 399).AVUserDef.clip(), "1399");
  // Row 57 holds the first deduction, so row 300 holds index 243 and the number 1243. Row 456 is
  // the last, with 1399, and the captions take 457 to 471.
  EXPECT_EQ(q.row(300).AVUserDef.clip(), std::to_string(1000 + 300 - 57));
  EXPECT_EQ(q.row(471).AVUserDef.clip(), "User Defined 15");
}

TEST(CatalogueTitles, RoleTitlesAsTheyStand) {
  CatalogueInputs in;
  in.projectManagerTitle = "Project Lead";
  in.superintendentTitle = "Foreman";
  struct Case {
    const char* reportType;
    bool generic;
    std::size_t pmRow;  // 0 = no title rows
    const char* picture;
  };
  // Only Job Listing and Job Status Reports appear with generic on as well, because they keep
  // their title rows there; the types that drop them are checked further down. Employee Listing
  // has the same labels with a numeric picture.
  const Case cases[] = {
      {"Job Listing", false, 12, "@s30"},        {"Job Listing", true, 12, "@s30"},
      {"Job Cost Analysis Report", false, 48, "@s30"},
      {"Job Summary Report", false, 42, "@s30"}, {"Job Billing Phases", false, 31, "@s30"},
      {"Job Status Reports", false, 3, "@s30"},  {"Job Status Reports", true, 3, "@s30"},
      {"Receipt Listing", false, 15, "@s30"},    {"AR Invoice Detail Listing", false, 33, "@s30"},
      {"AR Invoice Listing", false, 35, "@s30"}, {"Employee Listing", false, 37, "@n-2"},
  };
  for (const Case& c : cases) {
    in.generic = c.generic;
    BuiltRows q = build(c.reportType, in);
    SCOPED_TRACE(c.reportType);
    EXPECT_EQ(q.row(c.pmRow).AVFieldName.clip(), "Project Lead");
    // The superintendent's row comes directly after the project manager's in each of these lists.
    EXPECT_EQ(q.row(c.pmRow + 1).AVFieldName.clip(), "Foreman");
    EXPECT_EQ(q.row(c.pmRow).AVPicture.clip(), c.picture);
    EXPECT_TRUE(q.row(c.pmRow).AVUserDef.blank());
  }
  // Left out of a private-label edition where marked; a blank title still gives its row.
  in.generic = true;
  for (const char* type : {"Receipt Listing", "AR Invoice Detail Listing", "AR Invoice Listing", "Employee Listing"}) {
    BuiltRows q = build(type, in);
    // The whole list is searched, because rows that are left out shift the ones behind them and a
    // fixed row number would prove nothing.
    for (std::size_t i = 1; i <= q.records(); ++i) {
      EXPECT_NE(q.row(i).AVFieldName.clip(), "Project Lead") << type;
      EXPECT_NE(q.row(i).AVFieldName.clip(), "Foreman") << type;
    }
  }
  BuiltRows blank = build("Job Listing");
  EXPECT_TRUE(blank.row(12).AVFieldName.blank());
  // Salesman at row 14 shows that both blank titles kept their rows, 12 and 13.
  EXPECT_EQ(blank.row(14).AVFieldName.clip(), "Salesman");
}

TEST(CatalogueCostTypes, CaptionsWithPrefixAndSuffix) {
  CatalogueInputs in;
  // Six captions in cost-type order, the first one blank. In Cost Code Listing caption i stands at
  // row 7 + i, so "Subcontract", index 2, is at row 9.
  in.costTypeCaptions = {rt::Str<12>(""), "Material", "Subcontract", "Equipment", "General", "Burden Cost"};
  BuiltRows cc = build("Cost Code Listing", in);
  EXPECT_EQ(cc.row(7).AVFieldName, " Control Account");
  EXPECT_EQ(cc.row(9).AVFieldName.clip(), "Subcontract Control Account");
  EXPECT_EQ(cc.row(12).AVFieldName.clip(), "Burden Cost Control Account");
  EXPECT_EQ(cc.row(12).AVPicture.clip(), "@s12");
  BuiltRows js = build("Job Summary Report", in);
  // Budget rows run from 26 to 31 and cost rows from 32 to 37, in the same caption order. The
  // prefix and suffix each bring their own blank, so an empty caption leaves two in a row.
  EXPECT_EQ(js.row(26).AVFieldName.clip(), "Total  Budget");
  EXPECT_EQ(js.row(27).AVFieldName.clip(), "Total Material Budget");
  EXPECT_EQ(js.row(31).AVFieldName.clip(), "Total Burden Cost Budget");
  EXPECT_EQ(js.row(32).AVFieldName.clip(), "Total  Costs");
  EXPECT_EQ(js.row(37).AVFieldName.clip(), "Total Burden Cost Costs");
  EXPECT_TRUE(js.row(37).AVUserDef.blank());
  // A full-width caption: the label is cut to 30 characters.
  in.costTypeCaptions[kGeneral] = "Twelve chars";
  EXPECT_EQ(build("Cost Code Listing", in).row(11).AVFieldName.clip(), "Twelve chars Control Account");
}

TEST(CatalogueWithheld, VoucherPasswordStaysButIsWithheld) {
  struct Case {
    const char* reportType;
    const char* label;
    bool withheld;
  };
  // Blanks at the end of either name are ignored, but letter case counts, and the label is
  // withheld for Employee Listing alone: the same label under Earnings Detail is not.
  const Case cases[] = {
      {"Employee Listing", "Voucher Password", true},
      {"Employee Listing   ", "Voucher Password   ", true},
      {"Employee Listing", "Full Name", false},
      {"Employee Listing", "voucher password", false},
      {"employee listing", "Voucher Password", false},
      {"Earnings Detail", "Voucher Password", false},
      {"No Such Type", "Voucher Password", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWithheldField(c.reportType, c.label), c.withheld) << c.reportType << "/" << c.label;
  // Still offered in the catalogue.
  BuiltRows q = build("Employee Listing");
  EXPECT_EQ(q.row(89).AVFieldName.clip(), "Voucher Password");
}

TEST(CatalogueMessages, ClippedErrorTextAndSuffix) {
  // Only the error text is clipped. The suffix brings the blank between the two, so an empty error
  // text gives a message that starts with a blank.
  EXPECT_EQ(catalogueMessage("File Not Found   ", " Opening UserDef"), "File Not Found Opening UserDef");
  EXPECT_EQ(catalogueMessage("", " Using PRDed"), " Using PRDed");
}

TEST(CatalogueQueue, RowsCarryTheListColoursWhateverTheBufferHeld) {
  AvailableQueueType q;
  // Puts odd colours into the row buffer before the build. Each row must still come out with -1 in
  // its four colour fields, so the build has to set them itself and not rely on what the buffer
  // held.
  q.buf.AVFieldName_NBG = 0x8000000F;  // banding left in the buffer by a list
  q.buf.AVFieldName_SFG = 0;
  BuildAvailableQueue("Post Log", CatalogueInputs{}, q);
  for (const AvailableQueueRecord& r : q.rows()) {
    EXPECT_EQ(r.AVFieldName_NFG, -1);
    EXPECT_EQ(r.AVFieldName_NBG, -1);
    EXPECT_EQ(r.AVFieldName_SFG, -1);
    EXPECT_EQ(r.AVFieldName_SBG, -1);
  }
  // The fields are reachable by name, as dumps and sorts use them.
  EXPECT_EQ(AvailableQueueRecord::layout().find("avfieldname")->width, 30);
  EXPECT_EQ(q.field(3, "AVSort").number(), rt::Decimal(3));
  // The minus sign sorts downwards, so the last row, "Log Entry", comes to the front; 0 is the
  // result of a sort that worked.
  EXPECT_EQ(q.sort("-AVSort"), 0);
  EXPECT_EQ(q.row(1).AVFieldName.clip(), "Log Entry");
}

TEST(CatalogueQueue, ThreadQueueIsRebuiltInPlace) {
  BuildAvailableQueue("Trial Balance", CatalogueInputs{});
  EXPECT_EQ(AvailableQueue.records(), 9u);
  EXPECT_EQ(ReportTypeName.clip(), "Trial Balance");
  // An unknown type must empty the shared queue, not leave the nine rows of Trial Balance
  // standing, and its name is still stored as given.
  BuildAvailableQueue("nothing", CatalogueInputs{});
  EXPECT_EQ(AvailableQueue.records(), 0u);
  EXPECT_EQ(ReportTypeName.clip(), "nothing");
}

}  // namespace
}  // namespace kesm2
