// Columns past the page's printable width: the print names them before any page is made and prints only
// when the user says so; "No" goes back to the view with nothing printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kesdata/files/crheader.h"
#include "platform/kits/preview/previewer.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/colvane/print/print_fixture.h"

namespace kesm2::testing {
namespace {

using kesdata::CRH;

Column wideColumn(std::string name, int slot, unsigned width, std::string picture) {
  Column c{std::move(name), slot, std::move(picture)};
  c.width = width;
  return c;
}

struct WideView {
  const char* name;
  const char* orientation;
  std::vector<Column> columns;
  const char* cut;         // the columns the question names as cut at the page's edge, in view order
  const char* notPrinted;  // those it names as not printed
};

// Payroll checks on Letter landscape (10000 wide) and receivables on Letter portrait (7500 wide): of the
// columns that end past the page's edge, the first starts inside the page and prints cut at the edge, the
// others start past it and print nothing.
const WideView kWideViews[] = {
    {"payroll checks, Letter landscape",
     "L",
     {wideColumn("Employee ID", 21, 20, "@n_5"), wideColumn("Full Name", 1, 160, "@s40"), wideColumn("Check Date", 22, 40, "@d1"),
      wideColumn("Check Number", 2, 40, "@s10"), wideColumn("Gross Pay", 23, 84, "@n-21.2"), wideColumn("Federal Tax", 24, 84, "@n-21.2"),
      wideColumn("FICA", 25, 84, "@n-21.2"), wideColumn("State Tax", 26, 84, "@n-21.2"), wideColumn("Health Insurance", 27, 84, "@n-21.2"),
      wideColumn("401(k)", 28, 84, "@n-21.2"), wideColumn("Union Dues", 29, 84, "@n-21.2"), wideColumn("Net Pay", 30, 84, "@n-21.2")},
     "Health Insurance", "401(k), Union Dues, Net Pay"},
    {"receivables, Letter portrait",
     "P",
     {wideColumn("Invoice No.", 1, 80, "@s20"), wideColumn("Customer Name", 2, 200, "@s50"), wideColumn("Invoice Date", 21, 40, "@d1"),
      wideColumn("Due Date", 22, 40, "@d1"), wideColumn("Amount", 23, 84, "@n-21.2"), wideColumn("Retention", 24, 84, "@n-21.2"),
      wideColumn("Amount Received", 25, 84, "@n-21.2"), wideColumn("Balance", 26, 84, "@n-21.2")},
     "Retention", "Amount Received, Balance"},
};

class PageFit : public PrintFixture {};

TEST_F(PageFit, ColumnsPastThePageAreNamedAndPrintOnlyWhenTheUserSaysSo) {
  for (const WideView& view : kWideViews) {
    for (const bool printAnyway : {true, false}) {
      SCOPED_TRACE(std::string(view.name) + (printAnyway ? ", printed anyway" : ", gone back"));
      CRH.Paper = "Letter";
      CRH.Orientation = view.orientation;
      columns(view.columns);
      rows({Row({{1, "A"}, {2, "B"}}, {{21, 1}, {22, 80066}, {23, 5}})});
      kits::preview::clearPreviewRecords();
      auto ran = run(
          [&](rt::ScriptedOperator& s) {
            s.idle().answer("do not fit on the page", printAnyway ? "&Yes" : "&No");
            if (printAnyway) s.idle().press("?CLOSE");
          },
          [] { PrintCustomReport(); });
      ASSERT_EQ(ran->dialogs().size(), 1u);
      const rt::DialogRequest& asked = ran->dialogs()[0].request;
      EXPECT_EQ(asked.text, std::string("These columns do not fit on the page.|Cut at the page's edge: ") + view.cut +
                                "|Not printed: " + view.notPrinted + "||Print anyway?");
      EXPECT_EQ(asked.caption, "Print Report");
      EXPECT_EQ(asked.buttonCodes, (std::vector<int>{rt::button::Yes, rt::button::No}));
      EXPECT_EQ(kits::preview::previewRecords().size(), printAnyway ? 1u : 0u);
      EXPECT_EQ(lastPrintRun().pages, printAnyway ? 1u : 0u);
      EXPECT_TRUE(leftInTemp().empty());
    }
  }
}

// One unit past the edge is asked about; a view that ends inside the page prints without a question.
TEST_F(PageFit, OnlyAColumnEndingPastTheEdgeIsAskedAbout) {
  columns({wideColumn("Job", 1, 166, "@s20"), wideColumn("Amount", 21, 334, "@n-21.2")});  // 10 + 2490 + 5010 = 7510 > 7500
  rows({Row({{1, "A"}}, {{21, 1}})});
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().answer("do not fit", "&No"); }, [] { PrintCustomReport(); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "These columns do not fit on the page.|Cut at the page's edge: Amount||Print anyway?");
  // A column after it starts past the edge and prints nothing.
  columns({wideColumn("Job", 1, 166, "@s20"), wideColumn("Amount", 21, 334, "@n-21.2"), wideColumn("Tax", 22, 10, "@n-21.2")});
  ran = run([](rt::ScriptedOperator& s) { s.idle().answer("do not fit", "&No"); }, [] { PrintCustomReport(); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text,
            "These columns do not fit on the page.|Cut at the page's edge: Amount|Not printed: Tax||Print anyway?");
  columns({wideColumn("Job", 1, 166, "@s20"), wideColumn("Amount", 21, 333, "@n-21.2")});  // ends at 7495
  ran = print([](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_TRUE(ran->dialogs().empty());
  EXPECT_EQ(lastPrintRun().pages, 1u);
}

}  // namespace
}  // namespace kesm2::testing
