// The sales-order and purchase-order options: the form-file controls and logo buttons that follow each
// document's format, the titled file dialogs, the edition's lists, the logos' universal switch saved or
// dropped with the window, and the change logs.
#include <gtest/gtest.h>

#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;

class OrderOptionsTest : public SetupTest {
 protected:
  OrderOptionsTest() : SetupTest("order-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
    addSystems("Acme");
  }
  void TearDown() override {
    kesdata::GENERIC = 0;
    SetupTest::TearDown();
  }
  static std::vector<std::string> detailsSince(std::size_t before, std::string_view action) {
    const auto rows = logRows();
    std::vector<std::string> details;
    for (std::size_t i = before; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].action, action);
      details.push_back(rows[i].detail);
    }
    return details;
  }
};

// The quote's file controls and "Logo Setup" follow the stored format at opening (blank and anything but
// "Quillmere" are the standard layout) and a new choice at once.
TEST_F(OrderOptionsTest, QuoteFormatDrivesFileAndLogo) {
  for (const char* stored : {"Quillmere", "Standard", ""}) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.PRICEQUOTEFORMAT = stored; });
    const bool quillmere = std::string(stored) == "Quillmere";
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Sales Order Setup Options  (Acme)");
      auto shows = [&s](bool file) {
        for (const char* control : {"?SYS:PriceQuoteFilename", "?SYS:PriceQuoteFilename:Prompt", "?LookupPriceQuoteFilename"})
          s.expect(control, {{"disabled", !file}});
        s.expect("?QuoteLogo", {{"disabled", file}}).expect("?SalesOrderLogo", {{"disabled", false}});
      };
      shows(quillmere);
      s.set("?SYS:PRICEQUOTEFORMAT", quillmere ? "Standard" : "Quillmere");
      shows(!quillmere);
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsSO(); });
  }
}

// F2 in the pick ticket's file entry opens its titled dialog; a cancelled choice keeps the entry, a
// chosen file replaces it.
TEST_F(OrderOptionsTest, PickTicketFileDialog) {
  changeSystems([](kesdata::SYSTEMS_Record& r) {
    r.SOPICKTICKETFORMAT = "Quillmere";
    r.SOPickTicketFilename = "/forms/pick.rpt";
  });
  auto ran = run([](rt::ScriptedOperator& s) {
    s.expect("?SYS:SOPickTicketFilename", {{"disabled", false}})
        .expect("?SYS:SalesOrderFilename", {{"disabled", true}})
        .key("F2", "?SYS:SOPickTicketFilename").cancelFile()
        .expect("?SYS:SOPickTicketFilename", {{"value", "/forms/pick.rpt"}})
        .key("F2", "?SYS:SOPickTicketFilename").chooseFile("/forms/pick2.rpt")
        .press("?OK");
  }, [] { kesm2::SetupOptionsSO(); });
  ASSERT_EQ(ran->dialogs().size(), 2u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Select a Pick Ticket Format");
  EXPECT_EQ(systemsRecords().at(0).SOPickTicketFilename.clip(), "/forms/pick2.rpt");
}

TEST_F(OrderOptionsTest, SalesOrderChangeLog) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  changeSystems([](kesdata::SYSTEMS_Record& r) {
    r.ORNEXTORDER = 1000;
    r.ORPrintName = "Sales Order";
  });
  const std::string path = "/" + std::string(199, 'p');
  const std::size_t before = logRows().size();
  run([&](rt::ScriptedOperator& s) {
    s.check("?SYS:ORAUTOASSIGNQUOTE", true)
        .set("?SYS:ORNEXTORDER", "2000")
        .set("?SYS:ORPrintName", "Work Order")
        .set("?SYS:PACKSLIPFORMAT", "Quillmere")
        .set("?SYS:PackSlipFilename", path)
        .press("?OK");
  }, [] { kesm2::SetupOptionsSO(); });
  EXPECT_EQ(detailsSince(before, "Setup Accounting Options SO"),
            (std::vector<std::string>{
                "Turned on Auto Assign Quote Number during Quote Entry",
                "Changed Next Available Order Number from 1000 to 2000",
                "Title for Printed Sales Orders from Sales Order to Work Order",
                "Changed Packing Slip Format from  to Quillmere",
                "Set Quillmere Packing Slip Filename to " + path.substr(0, 61),
            }));
  EXPECT_EQ(systemsRecords().at(0).PackSlipFilename.clip(), path);
}

// Each logo button opens the logo dialog for its form; the universal-logo switch the dialog sets in the
// buffer is saved with OK and dropped with Cancel.
TEST_F(OrderOptionsTest, LogoButtonsAndTheUniversalSwitch) {
  struct Case {
    const char* window;
    const char* button;
    const char* title;
    bool saved;
  };
  const Case cases[] = {{"SO", "?QuoteLogo", "Selecting a Price Quote Logo", false},
                        {"SO", "?SalesOrderLogo", "Selecting a Sales Order Logo", true},
                        {"PO", "?PurchaseOrderLogo", "Selecting a Purchase Order Logo", true}};
  for (const Case& c : cases) {
    changeSystems([](kesdata::SYSTEMS_Record& r) { r.UNIVERSALFORMLOGO = 0; });
    run([&](rt::ScriptedOperator& s) {
      s.press(c.button).expectWindow(c.title).check("?SYS:UNIVERSALFORMLOGO", true)
          .expectWindow("Selecting a Universal Logo").press("?OK");
      s.press(c.saved ? "?OK" : "?Cancel");
    }, [&] { std::string(c.window) == "SO" ? kesm2::SetupOptionsSO() : kesm2::SetupOptionsPO(); });
    EXPECT_EQ(systemsRecords().at(0).UNIVERSALFORMLOGO, c.saved ? 1 : 0) << c.button;
  }
}

// The private label has no jobs: the over-budget box stays hidden and "Job" is offered in neither list.
TEST_F(OrderOptionsTest, PurchaseOrderEditionLists) {
  for (int generic : {0, 1}) {
    kesdata::GENERIC = static_cast<rt::Byte>(generic);
    run([&](rt::ScriptedOperator& s) {
      s.expectWindow("Purchase Order Setup Options  (Acme)").expect("?SYS:POWARNOVERBUDGET", {{"hidden", generic == 1}});
      if (generic == 1) {
        s.expect("?SYS:POSHIPTOTYPE", {{"rows", {{"Vendor"}, {"Customer"}, {"Company"}, {"Other"}}}});
        s.expect("?SYS:PODETAILTYPE", {{"rows", {{"GL Account"}, {"Equipment"}, {"Inventory"}}}});
      } else {
        s.expect("?SYS:POSHIPTOTYPE", {{"rows", {{"Job"}, {"Vendor"}, {"Customer"}, {"Company"}, {"Other"}}}});
        s.expect("?SYS:PODETAILTYPE", {{"rows", {{"Job"}, {"GL Account"}, {"Equipment"}, {"Inventory"}}}});
      }
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsPO(); });
  }
}

// The purchase order's file controls and logo follow its format, at opening and at a new choice.
TEST_F(OrderOptionsTest, PurchaseOrderFormat) {
  for (const char* stored : {"Quillmere", "Standard", ""}) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.POFORMAT = stored; });
    const bool quillmere = std::string(stored) == "Quillmere";
    run([&](rt::ScriptedOperator& s) {
      auto shows = [&s](bool file) {
        for (const char* control : {"?SYS:POFilename", "?SYS:POFilename:Prompt", "?LookupPOFilename"})
          s.expect(control, {{"disabled", !file}});
        s.expect("?PurchaseOrderLogo", {{"disabled", file}});
      };
      shows(quillmere);
      s.set("?SYS:POFORMAT", quillmere ? "Standard" : "Quillmere");
      shows(!quillmere);
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsPO(); });
  }
}

// The over-budget box alone logs nothing; the rate is written without trailing zeros, the invoice-entry
// behaviour and the reconciliation switch in their own words; a rate nobody touched logs nothing.
TEST_F(OrderOptionsTest, PurchaseOrderChangeLog) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.DEFAULTPOTAXRATE = 7.25; });
  std::size_t before = logRows().size();
  run([](rt::ScriptedOperator& s) { s.check("?SYS:POWARNOVERBUDGET", true).press("?OK"); },
      [] { kesm2::SetupOptionsPO(); });
  EXPECT_TRUE(detailsSince(before, "Setup Accounting Options PO").empty());
  EXPECT_EQ(systemsRecords().at(0).POWARNOVERBUDGET, 1);

  run([](rt::ScriptedOperator& s) {
    s.check("?SYS:DELIVERYDATE", true)
        .set("?SYS:DEFAULTPOTAXRATE", "8.5")
        .set("?SYS:POSHIPTOTYPE", "Vendor")
        .check("?SYS:NOPOAUTORECONCILE", true)
        .set("?SYS:POINVOICEDEFAULT", "A")
        .press("?OK");
  }, [] { kesm2::SetupOptionsPO(); });
  EXPECT_EQ(detailsSince(before, "Setup Accounting Options PO"),
            (std::vector<std::string>{
                "Turned on 'Include Delivery Date during Purchase Order Entry'",
                "Changed Default PO Tax Rate from 7.25 to 8.5",
                "Changed Default Ship-To Type from  to Vendor",
                "Turned on 'DO NOT automatically set POs to 'Fully Reconciled' during AP Invoice Posting",
                "Set Default Behavior for Invoice Entry to 'Always Enter Invoices by PO Number'",
            }));

  changeSystems([](kesdata::SYSTEMS_Record& r) { r.DEFAULTPOTAXRATE = 6.123456789; });
  before = logRows().size();
  run([](rt::ScriptedOperator& s) { s.press("?OK"); }, [] { kesm2::SetupOptionsPO(); });
  EXPECT_TRUE(detailsSince(before, "Setup Accounting Options PO").empty());
  EXPECT_DOUBLE_EQ(systemsRecords().at(0).DEFAULTPOTAXRATE, 6.123456789);
}

}  // namespace
