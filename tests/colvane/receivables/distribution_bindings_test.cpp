// The distribution views' bind catalogues, dumped as (view code, slot, display name, bound name, type),
// equal the table kept beside this test; and names in expressions are rewritten as each view knows them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/engine/view_context.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {
namespace {

// Gives the last column of the dump line that CatalogueEqualsTheTable writes. Text carries its
// size and decimals carry size and places, so a changed length shows in the comparison as well as
// a changed type. The other named types give their kind alone.
std::string bindTypeText(const BindEntry& e) {
  switch (e.type) {
    case BindType::String: return "text " + std::to_string(e.size);
    // Size comes before places: an entry with size 9 and places 2 reads "decimal 9/2".
    case BindType::Decimal: return "decimal " + std::to_string(e.size) + "/" + std::to_string(e.places);
    case BindType::Byte: return "byte";
    case BindType::Date: return "date";
    case BindType::Time: return "time";
    case BindType::Real: return "real";
    case BindType::ULong: return "unsigned 32-bit";
    case BindType::Long: return "signed 32-bit";
    case BindType::UShort: return "unsigned 16-bit";
    // A type without a case of its own still gets a line, with its enum number, so the entry is
    // not dropped from the dump.
    default: return "type " + std::to_string(static_cast<int>(e.type));
  }
}

// Gives the display name column of the dump. A manager's title is a company setting, so a name of
// the Title form is written as a fixed placeholder; the table then holds whatever titles the
// globals have at the time. Every other form gives the text stored in the entry.
std::string displayText(const BindEntry& e) {
  if (e.display.form == LabelForm::Title)
    return e.display.which == kProjectManager ? "{<project manager title>}" : "{<superintendent title>}";
  return std::string(e.display.text);
}

TEST(DistributionBindings, CatalogueEqualsTheTable) {
  std::ostringstream dump;
  // The dump follows this order, which is not numeric, and the table is compared as one text. A
  // code added, removed or moved here needs the same change to its block of lines in the table.
  for (const int code : {57, 62, 59, 58, 65, 66, 63, 64, 67, 68, 69, 60, 70, 61, 56, 51, 50, 53, 54, 55, 52}) {
    const ReportTypeDescriptor* type = reportTypeByViewCode(code);
    // Stops the test on an unknown code, because the loop below dereferences the type.
    ASSERT_NE(type, nullptr) << code;
    // Slots start again at 1 for each view and run on through its bind routines: if the first
    // routine has 10 entries, the second begins at slot 11. An entry inserted early therefore
    // shifts the slot of every later line of that view.
    int slot = 0;
    for (const BindRoutine* routine : type->bindRoutines)
      for (const BindEntry& e : routine->entries) {
        EXPECT_TRUE(e.replacement.empty()) << code << " " << e.boundName;  // each inserts the name it binds
        dump << code << '\t' << ++slot << '\t' << displayText(e) << '\t' << e.boundName << '\t' << bindTypeText(e) << '\n';
      }
  }
  std::ifstream file(std::string(KESM2_RECEIVABLES_TEST_DIR) + "/distribution_bindings.txt");
  // An unopened file would read as an empty table, and the failure would then show as a difference
  // over the whole dump instead of naming the file.
  ASSERT_TRUE(file) << "distribution_bindings.txt";
  std::string expected, line;
  // Blank lines and lines starting with '#' are left out, so the table can carry notes. getline
  // takes off the line end, so it is put back to match the one the dump writes after each entry.
  while (std::getline(file, line))
    if (!line.empty() && line[0] != '#') expected += line + '\n';
  EXPECT_EQ(dump.str(), expected);
}

// One expression and what it becomes in one view. Where the view does not know a name, translated
// repeats the expression with its braces.
struct Translation {
  int viewCode;
  // Part of the case because the title is itself a name in expressions: with "Salesman",
  // "{Salesman}" can stand for MOD:ProjectManager, and an empty title makes that name "{}".
  const char* projectManagerTitle;
  const char* expression;
  const char* translated;
};

TEST(DistributionBindings, NamesAreRewrittenAsEachViewKnowsThem) {
  const Translation cases[] = {
      // The braces belong to every name: a shorter name is never found inside a longer one.
      {57, "Project Manager", "{Discount} > 0 OR {Discount Taken} > 0", "ARI:Discount > 0 OR ARI:DiscountReconciled > 0"},
      {57, "Project Manager", "{Posted} = 1 AND {Posted FP} = 3", "ARI:Posted = 1 AND ARI:FPPosted = 3"},
      {62, "Project Manager", "{Text} <> '' AND {Text Flag} = 1", "ARD:Text <> '' AND ARD:TextFlag = 1"},
      {58, "Project Manager", "{Discount Taken} > 0", "ARR:DiscountTaken > 0"},
      // A manager title equal to a fixed name takes it where the title's slot comes first.
      {57, "Salesman", "{Salesman} = 'A'", "MOD:ProjectManager = 'A'"},
      {59, "Salesman", "{Salesman} = 'A'", "MOD:ProjectManager = 'A'"},
      {57, "Job Name", "{Job Name} = 'A'", "JCH:JobName = 'A'"},
      {58, "", "{} = 'A'", "MOD:ProjectManager = 'A'"},
      // The same name is another field in another view.
      {57, "Project Manager", "{Rec #} = 1 AND {Cost of Goods Sold} > 0", "ARI:InvoiceID = 1 AND MOD:CostofGoodsSold > 0"},
      {62, "Project Manager", "{Rec #} = 1 AND {Cost of Goods Sold} > 0", "ARD:InvoiceID = 1 AND ARD:CostOfGoodsSold > 0"},
      {59, "Project Manager", "{Tax} > 0 AND {User Defined 1} = 'x'", "SalesTax > 0 AND JCH:UD1 = 'x'"},
      {59, "Project Manager", "{State Tax} > 0", "{State Tax} > 0"},
      {65, "Project Manager", "{Item ID} = 'PIPE'", "{Item ID} = 'PIPE'"},
      {66, "Project Manager", "{Item ID} = 'PIPE' AND {Order No.} = '1'", "ORD:ItemID = 'PIPE' AND ORH:OrderNumber = '1'"},
      {66, "Project Manager", "{Quantity} > 1", "{Quantity} > 1"},
      {64, "Project Manager", "{Quantity} > 1", "ORQD:QuoteQuantity > 1"},
      {68, "Project Manager", "{User ID} = 'ADM' AND {Company Name} = 'A'", "CMA:UserID = 'ADM' AND CMM:Name = 'A'"},
      {67, "Project Manager", "{User ID} = 'ADM'", "{User ID} = 'ADM'"},
      {69, "Project Manager", "{User ID} = 'ADM' AND {Log Entry} <> ''", "PLG:UserID = 'ADM' AND PLG:Error <> ''"},
      {60, "Project Manager", "{Name} = 'A' OR {Contact Name} = 'B' OR {ZIP} = {Ship To ZIP}",
       "ARC:CustomerName = 'A' OR ARC:Contact = 'B' OR ARC:Zip = ARC:ShipToZip"},
      {70, "Project Manager", "{Customer ID} = 7 AND {Ship To ZIP} = ''", "ARC:CustomerID = 7 AND ARS:Zip = ''"},
      {61, "Project Manager", "{Vendor ID} = 3 AND {File Name} = 'X'", "NOTE:VendorID = 3 AND NOTE:FileName = 'X'"},
      {56, "Project Manager", "{Name} = 'A' OR {DBA Name} = 'B' OR {User Defined 1} = {User Defined 10}",
       "APV:VendorName = 'A' OR APV:DBAName = 'B' OR APV:UD1 = APV:UD10"},
      {56, "Project Manager", "{Default Invoice Type} = 1 AND {Paid Last Year} > {Paid This Year}",
       "APV:DefaultInvoiceType = 1 AND MOD:APVPaidLastYear > MOD:APVPaidThisYear"},
      {51, "Project Manager", "{Quantity} > 1 AND {Amount} > {Pre-Tax Amount}", "POQuantity > 1 AND POM:POAmount > POM:PreTaxAmount"},
      {51, "Project Manager", "{Item ID} = 'A'", "{Item ID} = 'A'"},
      {50, "Project Manager", "{Quantity Ordered} < {Quantity} AND {Text Flag} = 0 AND {Detail Job ID} = {Job ID}",
       "POD:QtyOrdered < POQuantity AND POD:TextFlag = 0 AND POD:JobID = POM:DefaultJob"},
      // The invoice's names come first in every payables invoice view: "{Cost Code}" is the invoice's, the
      // line's is "{Detail Cost Code}"; a name of the other detail view stays braced.
      {54, "Project Manager", "{Cost Code} <> {Detail Cost Code} AND {Cost Category} = 'M' AND {Job ID} = {Detail Job ID}",
       "API:CostCode <> APD:CostCode AND APD:CostCategory = 'M' AND API:JobID = APD:JobID"},
      {54, "Project Manager", "{Payment Amount} > 0", "{Payment Amount} > 0"},
      {55, "Project Manager", "{Detail Type} = 'X'", "{Detail Type} = 'X'"},
      {55, "Project Manager", "{Vendor Email} <> '' OR {Cost Code Description} <> ''", "APV:Email <> '' OR JCC:Description <> ''"},
      {55, "Project Manager", "{Payment Date}>0 AND {Payment Co-Payee Name} = ''", "APIP:PaidDate>0 AND TempVendorName = ''"},
      {53, "Project Manager", "{Discount} > {Discount Taken} AND {Posted FP Label} = {Posted FP}",
       "API:Discount > API:DiscountTaken AND API:FPPostedLabel = API:FPPosted"},
      {52, "Project Manager", "{Item ID} = 'A' AND {In Stock} > {Quantity On Hand} AND {Vendor Name} <> {User Defined 2}",
       "INM:ItemID = 'A' AND InStockQuantity > INM:QuantityOnHand AND APV:VendorName <> INM:UD2"},
      // Case counts: a name in other letters stays as written.
      {57, "Project Manager", "{customer id} = 1", "{customer id} = 1"},
  };
  for (const Translation& c : cases) {
    // Set before the call, since the names it matches depend on the titles.
    kesdata::GLO_PROJECTMANAGERTITLE = c.projectManagerTitle;
    kesdata::GLO_SUPERINTENDENTTITLE = "Superintendent";
    // A new context for each case, so no names bound for one view carry over to the next.
    ViewContext ctx;
    ctx.ViewCode = c.viewCode;
    // BindExpression is both input and result: the call rewrites it in place.
    ctx.BindExpression = c.expression;
    ViewsBindVariables(ctx);
    EXPECT_EQ(ctx.BindExpression, c.translated) << c.viewCode << ": " << c.expression;
  }
  // The titles are globals that outlast this test. The loop uses EXPECT, not ASSERT, so they are
  // cleared even after a case fails.
  kesdata::GLO_PROJECTMANAGERTITLE.clear();
  kesdata::GLO_SUPERINTENDENTTITLE.clear();
}

// A name used twice in one expression and again in a second expression is bound once per build.
TEST(DistributionBindings, ANameIsBoundOncePerBuild) {
  // One context serves both calls, standing for one build: its BoundNames carries what the first
  // call bound into the second.
  ViewContext ctx;
  ctx.ViewCode = 65;
  ctx.BindExpression = "{Customer ID} >= 1 AND {Customer ID} <= 3";
  ViewsBindVariables(ctx);
  EXPECT_EQ(ctx.BindExpression, "ORH:CustomerID >= 1 AND ORH:CustomerID <= 3");
  // BoundNames is a string of flags, and its first character reads "1" once this name is bound.
  EXPECT_EQ(ctx.BoundNames.substr(0, 1), "1");
  // Copied before the second call, which works on the same context; without the copy there would
  // be nothing earlier to compare with.
  const std::string flags = ctx.BoundNames;
  // Only the expression is replaced; the view code and the flags stay as the first call left them.
  ctx.BindExpression = "{Customer ID} * 2";
  ViewsBindVariables(ctx);
  EXPECT_EQ(ctx.BindExpression, "ORH:CustomerID * 2");
  // The second expression was still rewritten, yet the flags are the same: a name already bound is
  // translated again without a new mark.
  EXPECT_EQ(ctx.BoundNames, flags);
}

}  // namespace
}  // namespace kesm2
