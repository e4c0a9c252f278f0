// The detailed description of the ledger rows of Equipment Detail Reports: made as the ledger views make
// it (the worked lines of each source journal), with the payroll rights there taking the employee out of
// a row's description, never the row or its amount, and noting it for the printed report.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kesm2/colvane/print/print_run.h"
#include "platform/kesdata/files/all_files.h"
#include "tests/colvane/ledger/ledger_fixture.h"
#include "tests/support/replaced_export.h"

namespace kesm2::ledger_test {
namespace {

using namespace kesdata;

class EquipmentDescription : public LedgerCompany {
 protected:
  void SetUp() override {
    LedgerCompany::SetUp();
    // PAY may see payroll amounts but not the executive's rows.
    add(USERFILE_DECL, [] {
      USR.UserID = "PAY";
      support::grantEveryRight();
      USR.Right287 = 1;
      USR.Right288 = 0;
    });
    add(APVENDOR_DECL, [] {
      APV.VendorID = 123;
      APV.VendorName = "ACME SUPPLY COMPANY";
    });
    add(APINV_DECL, [] {
      API.InvoiceID = 9;
      API.VendorID = 123;
      API.InvoiceNo = "INV-7";
    });
    add(PREMP_DECL, [] {
      PRE.EmployeeID = 7;
      PRE.LastName = "SMITH";
      PRE.FirstName = "John";
    });
    add(EQHEADER_DECL, [] {
      EQH.EquipmentID = "D-10";
      EQH.Description = "Dozer";
    });
    add(EQCODE_DECL, [] {
      EQD.CategoryID = "FUEL";
      EQD.Description = "Fuel and Oil";
    });
    add(EQCOST_DECL, [] {
      EQC.RecordID = "D-10      FUEL";
      EQC.EquipmentID = "D-10";
      EQC.CostCategory = "FUEL";
    });
    struct Line {
      unsigned id;
      const char* journal;
      const char* side;
      long long cents;
      const char* description;
      const char* check;
      unsigned vendor, invoice, customer, employee;
    };
    const Line lines[] = {
        {101, "A/P", "D", 10000, "Materials", "", 123, 9, 0, 0},
        {102, "C/R", "C", 2500, "Receipt", "5678", 0, 0, 45, 0},
        {103, "P/R", "D", 150000, "Payroll", "1234", 0, 0, 0, 7},
        {104, "P/R", "D", 300000, "Payroll", "1236", 0, 0, 0, 1},  // the executive, Jordan Avery
        {105, "GJ", "D", 700, "   Accrual", "", 4, 0, 0, 0},
    };
    for (const Line& l : lines)
      add(GLTRANS_DECL, [&] {
        GLT.RecordID = l.id;
        GLT.AccountNumber = "5000";
        GLT.JournalID = l.journal;
        GLT.CreditDebit = l.side;
        GLT.Amount = rt::Decimal::fromUnscaled(l.cents, 2);
        GLT.Description = l.description;
        GLT.CheckNo = l.check;
        GLT.VendorID = l.vendor;
        GLT.APINVOICEID = l.invoice;
        GLT.CustomerID = l.customer;
        GLT.EmployeeID = l.employee;
        GLT.EquipmentID = "D-10";
        GLT.CostCategory = "FUEL";
      });
  }

  // The view's rows by record number: each row's amount and detailed description (when shown).
  std::map<std::string, std::vector<std::string>> rowsById(const std::vector<std::vector<std::string>>& rows) const {
    std::map<std::string, std::vector<std::string>> out;
    for (std::size_t i = 0; i < rows.size() && i < ids.size(); ++i)
      if (!ids[i].empty()) out[ids[i]] = rows[i];
    return out;
  }
};

TEST_F(EquipmentDescription, EachLedgerRowDescribedWithThePayrollRightsOfItsUser) {
  const std::string payroll = "CK#1234-(7) SMITH J - Payroll", executive = "CK#1236-(1) Avery J - Payroll";
  struct Case {
    const char* user;
    bool described;  // the view has a column headed "Detailed Description"
    std::map<std::string, std::string> descriptions;  // by record number
    bool rowsWithheld, amountsWithheld;
  };
  const std::map<std::string, std::string> common = {
      {"101", "(123) ACME SUPPLY C (Inv#INV-7) - Materials"}, {"102", "CK#5678 - Receipt"}, {"105", "Accrual"}};
  auto with = [&](std::string p103, std::string p104) {
    std::map<std::string, std::string> d = common;
    d["103"] = std::move(p103);
    d["104"] = std::move(p104);
    return d;
  };
  const Case cases[] = {
      {"ADM", true, with(payroll, executive), false, false},
      // The executive's row stays, with its amount; its description names no employee.
      {"PAY", true, with(payroll, "CK#1236- - Payroll"), true, false},
      {"VEW", true, with("CK#1234- - Payroll", "CK#1236- - Payroll"), true, true},
      // Without the description the rule does not apply: every row as it is, no flag.
      {"VEW", false, {}, false, false},
  };
  // The payroll flags the result window hands the print; the print itself is replaced.
  std::vector<PrintHandOver> handedOver;
  const support::ReplacedExport print(rt::exportTaking<PrintHandOver>(
      "PRINTCUSTOMREPORT@F", [&](const PrintHandOver& handOver) { handedOver.push_back(handOver); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + (c.described ? " with" : " without") + " the description");
    View v{"Equipment Detail Reports", {{"Line Number", "@n5"}, {"Amount", "@n-12.2"}}, ""};
    if (c.described) v.columns.push_back({"Detailed Description", "@s50"});
    v.user = c.user;
    v.sorted = false;
    v.print = true;
    handedOver.clear();
    const auto rows = rowsById(show(v));
    EXPECT_TRUE(dialogs.empty()) << (dialogs.empty() ? "" : dialogs.front());
    ASSERT_EQ(rows.size(), 5u) << "every ledger row of the unit, whatever the user";
    EXPECT_EQ(rows.at("104").at(1), "3000") << "the executive's row keeps its amount";
    if (c.described) {
      for (const auto& [id, description] : c.descriptions) EXPECT_EQ(rows.at(id).at(2), description) << id;
    }
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0].PayrollRowsWithheld, c.rowsWithheld);
    EXPECT_EQ(handedOver[0].PayrollAmountsWithheld, c.amountsWithheld);
  }
}

}  // namespace
}  // namespace kesm2::ledger_test
