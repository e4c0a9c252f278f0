// The form-logo dialog: the form kinds, measuring and sizing a logo, the preview's layout by placement,
// the return-address lines; the logo row added at first use, rewritten at OK with its document, read
// back; sizes outside the spin's range; the universal row; invoice logos by format; failed writes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "kesm2/setup/options/select_logo_file.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/images.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/runtime/store/store.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

using namespace setup_test;
using kesdata::IMG;
using kesm2::LogoSize;

TEST(FormLogos, KindsByFormTypeAndTheUniversalRow) {
  struct Case {
    const char* formType;
    bool universal;
    const char* typeText;  // nullptr: no such kind
    const char* title;
  };
  const Case cases[] = {
      {"I", false, "ARInvoice", "Selecting an AR Invoice Logo"},
      {"P", false, "POLogo", "Selecting a Purchase Order Logo"},
      {"S", false, "ARStatement", "Selecting an AR Statement Logo"},
      {"O", false, "SalesOrder", "Selecting a Sales Order Logo"},
      {"Q", false, "PriceQuote", "Selecting a Price Quote Logo"},
      {"SUB", false, "Subcontract", "Selecting a Subcontract Logo"},
      {"OCO", false, "OwnerCO", "Selecting an Owner Change Order Logo"},
      {"SCO", false, "SubcontractCO", "Selecting a Subcontract Change Order Logo"},
      {"I", true, "UniversalLogo", "Selecting a Universal Logo"},
      {"", true, "UniversalLogo", "Selecting a Universal Logo"},
      {"X", false, nullptr, nullptr},
      {"", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const kesm2::LogoForm* f = kesm2::logoFormOf(c.formType, c.universal);
    if (!c.typeText) {
      EXPECT_EQ(f, nullptr) << c.formType;
      continue;
    }
    ASSERT_NE(f, nullptr) << c.formType;
    EXPECT_EQ(f->typeText, c.typeText) << c.formType;
    EXPECT_EQ(f->title, c.title) << c.formType;
    EXPECT_EQ(f->byInvoiceFormat, std::string_view(c.typeText) == "ARInvoice") << c.formType;
  }
}

TEST(FormLogos, MeasuredSizedAndPlaced) {
  struct Case {
    LogoSize natural;
    int percent;
    LogoSize measured, sized;
    int linesAtC;  // x of the return-address lines with the logo beside them
  };
  const Case cases[] = {
      {{112, 56}, 150, {56, 28}, {84, 42}, 256},
      {{112, 56}, 100, {56, 28}, {56, 28}, 228},
      {{100, 30}, 100, {93, 28}, {93, 28}, 265},  // ratio 3.33, not 3.333...
      {{20, 28}, 250, {20, 28}, {50, 70}, 222},    // up to 28 high: kept
      {{40, 10}, 50, {40, 10}, {20, 5}, 192},
      {{0, 0}, 150, {0, 0}, {0, 0}, 172},
  };
  for (const Case& c : cases) {
    const LogoSize measured = kesm2::measureLogo(c.natural);
    EXPECT_EQ(measured, c.measured) << c.natural.width << "x" << c.natural.height;
    const LogoSize sized = kesm2::sizedLogo(measured, c.percent);
    EXPECT_EQ(sized, c.sized) << c.natural.width << "x" << c.natural.height << " at " << c.percent;
    EXPECT_EQ(kesm2::returnAddressX('C', sized.width), c.linesAtC);
  }
  EXPECT_EQ(kesm2::logoX('C'), 168);
  EXPECT_EQ(kesm2::logoX('L'), 178);
  EXPECT_EQ(kesm2::logoX('N'), std::nullopt);
  EXPECT_EQ(kesm2::logoX('B'), std::nullopt);
  EXPECT_EQ(kesm2::returnAddressX('N', 90), 200);
  EXPECT_EQ(kesm2::returnAddressX('L', 90), std::nullopt);
  EXPECT_EQ(kesm2::returnAddressX('B', 90), std::nullopt);
}

TEST(FormLogos, PhoneLinesFollowTheInvoiceSwitches) {
  struct Case {
    const char* formType;
    int flags;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"I", 3, "Phone: 555-0100  Fax: 555-0199          ", ""},
      {"I", 1, "Phone: 555-0100", ""},
      {"I", 2, "Fax: 555-0199          ", ""},
      {"I", 0, "", ""},
      {"I", 16 + 4 + 8, "", "data.example.com    "},
      {"S", 3 + 16, "", ""},
      {"SUB", 3, "", ""},
  };
  for (const Case& c : cases) {
    const kesm2::PhoneLines lines =
        kesm2::returnAddressPhoneLines(c.formType, c.flags, "555-0100     ", "555-0199          ", "data.example.com    ");
    EXPECT_EQ(lines.first, c.first) << c.formType << " " << c.flags;
    EXPECT_EQ(lines.second, c.second) << c.formType << " " << c.flags;
  }
}

// A BMP header of the given size (enough for its size to be read).
void writeBitmap(const std::string& path, int width, int height) {
  unsigned char h[54] = {'B', 'M'};
  h[14] = 40;
  for (int i = 0; i < 4; ++i) {
    h[18 + i] = static_cast<unsigned char>(width >> (8 * i));
    h[22 + i] = static_cast<unsigned char>(height >> (8 * i));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(h), sizeof h);
}

struct LogoRow {
  std::string type, textId;
  rt::ULong numericId;
  std::string fileName, placement;
  rt::ULong size;
  long long id;
};

class FormLogoTest : public SetupTest {
 protected:
  FormLogoTest() : SetupTest("form-logos") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
    // The calling option window's buffer: read from the company's (empty) file, then filled in on screen.
    kesdata::readCompanyRecord();
    kesdata::SYS.CompanyName = "Harbor Builders";
    kesdata::SYS.Address1 = "100 Dock Street";
    kesdata::SYS.City = "Tacoma";
    kesdata::SYS.State = "WA";
    kesdata::SYS.Zip = "98402";
    kesdata::SYS.Phone = "253-555-0100";
    kesdata::SYS.Fax = "253-555-0199";
    kesdata::SYS.InvoiceFormat = "13405";
    kesm2::setup().LogoFormType = "SUB";
  }
  static std::vector<LogoRow> rows() {
    std::vector<LogoRow> found;
    const bool opened = !rt::isOpen(kesdata::IMAGES_DECL);
    if (opened) rt::OPEN(kesdata::IMAGES_DECL);
    rt::SET(kesdata::IMAGES_DECL);
    for (rt::NEXT(kesdata::IMAGES_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::IMAGES_DECL))
      found.push_back({IMG.Type.clip(), IMG.StringID.clip(), IMG.NumericID, IMG.FileName.clip(), IMG.Placement.clip(),
                       IMG.ImageSize, IMG.RecordID});
    if (opened) rt::CLOSE(kesdata::IMAGES_DECL);
    return found;
  }
  static void addRow(std::string_view type, rt::ULong size, std::string_view placement) {
    support::addRecord(kesdata::IMAGES_DECL, [&] {
      rt::AUTOINC(kesdata::IMAGES_DECL);
      IMG.Type = type;
      IMG.NumericID = 1;
      IMG.ImageSize = size;
      IMG.Placement = placement;
    });
  }
};

// First use adds the row 'N' at 100 per cent; a chosen logo beside the company lines at 150 per cent is
// laid out and kept with its document; opened again, the row comes back with its stored document.
TEST_F(FormLogoTest, FirstUseAddsTheRowThenTheChoiceIsKept) {
  const std::string logo = dir + "/logo.bmp";
  writeBitmap(logo, 112, 56);
  run([&](rt::ScriptedOperator& s) {
    s.expectWindow("Selecting a Subcontract Logo")
        .expect("?Placement", {{"value", "N"}})
        .expect("?ImageSize", {{"value", 100}})
        .expect("?FormName", {{"value", "SUBCONTRACT"}})
        .expect("?ReturnAddress3", {{"value", "Tacoma, WA  98402"}, {"x", 200}, {"hidden", false}})
        .expect("?ReturnAddress4", {{"value", ""}})
        .expect("?Logo", {{"hidden", true}})
        .expect("?SelectLogo", {{"disabled", true}});
    s.press("?Placement:C").expect("?SelectLogo", {{"disabled", false}}).expect("?Logo", {{"hidden", false}, {"x", 168}});
    s.press("?SelectLogo").chooseFile(logo).expect("?Logo", {{"text", logo}, {"width", 56}, {"height", 28}});
    s.set("?ImageSize", 150).expect("?Logo", {{"width", 84}, {"height", 42}}).expect("?ReturnAddress1", {{"x", 256}});
    s.press("?OK");
  }, [] { kesm2::SelectLogoFile(); });
  std::vector<LogoRow> stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].type, "Subcontract");
  EXPECT_EQ(stored[0].numericId, 1u);
  EXPECT_EQ(stored[0].fileName, logo);
  EXPECT_EQ(stored[0].placement, "C");
  EXPECT_EQ(stored[0].size, 150u);
  EXPECT_TRUE(std::filesystem::exists(mods::documentArchivePath(stored[0].id)));

  // The logo file is gone: the document stored with the row is shown all the same.
  std::filesystem::remove(logo);
  run([&](rt::ScriptedOperator& s) {
    s.expect("?Placement", {{"value", "C"}}).expect("?ImageSize", {{"value", 150}});
    s.expect("?Logo", {{"hidden", false}, {"width", 84}, {"height", 42}}).expect("?ReturnAddress5", {{"x", 256}});
    s.press("?Placement:L").expect("?ReturnAddress1", {{"hidden", true}}).expect("?Logo", {{"x", 178}}).press("?OK");
  }, [] { kesm2::SelectLogoFile(); });
  stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].placement, "L");
  EXPECT_EQ(stored[0].fileName, logo);
}

// A stored size outside 50 to 250 is shown and saved as 100; a typed one is refused with the range
// warning and the row keeps its size.
TEST_F(FormLogoTest, SizesOutsideTheRange) {
  struct Case {
    const char* formType;
    const char* typeText;
    rt::ULong stored;
  };
  for (const Case& c : {Case{"OCO", "OwnerCO", 0}, Case{"SCO", "SubcontractCO", 255}}) {
    addRow(c.typeText, c.stored, "N");
    kesm2::setup().LogoFormType = c.formType;
    run([](rt::ScriptedOperator& s) { s.expect("?ImageSize", {{"value", 100}}).press("?OK"); },
        [] { kesm2::SelectLogoFile(); });
    EXPECT_EQ(rows().back().size, 100u) << c.stored;
  }
  kesm2::setup().LogoFormType = "SUB";
  auto ran = run([](rt::ScriptedOperator& s) {
    s.set("?ImageSize", 300).answer("Image Size", 1).set("?ImageSize", 75).press("?OK");
  }, [] { kesm2::SelectLogoFile(); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_NE(ran->dialogs()[0].request.text.find("50 and 250"), std::string::npos) << ran->dialogs()[0].request.text;
  EXPECT_EQ(rows().back().type, "Subcontract");
  EXPECT_EQ(rows().back().size, 75u);
}

// Invoice logos are kept per invoice format and show the company's phone and fax as the invoice prints
// them; the universal box, whatever the form, edits the one universal row (added with the logo shown),
// and is left in the company buffer for the caller's OK.
TEST_F(FormLogoTest, InvoiceFormatsAndTheUniversalRow) {
  kesm2::setup().LogoFormType = "I";
  kesdata::SYS.InvoicePrintFlags = 3;
  for (const char* format : {"13405", "Custom", "13405"}) {
    kesdata::SYS.InvoiceFormat = format;
    run([](rt::ScriptedOperator& s) {
      s.expectWindow("Selecting an AR Invoice Logo")
          .expect("?FormName", {{"value", "INVOICE"}})
          .expect("?ReturnAddress4", {{"value", "Phone: 253-555-0100  Fax: 253-555-0199"}})
          .press("?OK");
    }, [] { kesm2::SelectLogoFile(); });
  }
  std::vector<LogoRow> stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].type, "ARInvoice");
  EXPECT_EQ(stored[0].textId, "13405");
  EXPECT_EQ(stored[1].textId, "Custom");

  run([](rt::ScriptedOperator& s) {
    s.check("?SYS:UNIVERSALFORMLOGO", true)
        .expectWindow("Selecting a Universal Logo")
        .expect("?FormName", {{"value", "FORM NAME"}})
        .expect("?Placement", {{"value", "N"}})
        .press("?Placement:B")
        .expect("?ReturnAddress1", {{"hidden", true}})
        .expect("?Logo", {{"hidden", true}})
        .press("?OK");
  }, [] { kesm2::SelectLogoFile(); });
  stored = rows();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].type, "UniversalLogo");
  EXPECT_EQ(stored[2].placement, "B");
  EXPECT_EQ(kesdata::SYS.UNIVERSALFORMLOGO, 1);
  EXPECT_TRUE(systemsRecords().empty()) << "the dialog never writes the company record";

  // With the box on, the purchase order edits the same universal row.
  kesm2::setup().LogoFormType = "P";
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Selecting a Universal Logo").expect("?Placement", {{"value", "B"}}).press("?Placement:N").press("?OK");
  }, [] { kesm2::SelectLogoFile(); });
  stored = rows();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].placement, "N");
}

// Another station saves the logo row while the dialog is open (another size): the OK writes nothing and
// says so in the standard words, the dialog shows the row on file with the user's placement kept, and its
// next OK saves both.
TEST_F(FormLogoTest, AChoiceOverAnotherStationsSaveIsRefusedShownAndThenSavedBeside) {
  addRow("Subcontract", 100, "N");
  const auto op = support::runBesideStation(
      {{support::titled("Selecting a Subcontract Logo"),
        [] { support::sqlValue("UPDATE IMAGES SET ImageSize = 150, _rev = _rev + 1 WHERE Type = 'Subcontract'"); }}},
      [](rt::ScriptedOperator& s) {
        s.press("?Placement:C").press("?OK").answer("This record was changed by another station.", 1)
            .expect("?Placement", {{"value", "C"}}).expect("?ImageSize", {{"value", 150}}).press("?OK");
      },
      [] { kesm2::SelectLogoFile(); });
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "Record Was Not Updated");
  const std::vector<LogoRow> stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].placement, "C");
  EXPECT_EQ(stored[0].size, 150u);
}

// A row that cannot be rewritten is said (" Saving Images") and the dialog stays with its choice; a row
// that cannot be added shows "NoFormLogo.BMP"; an unknown form kind opens nothing.
TEST_F(FormLogoTest, FailedWritesAndUnknownKinds) {
  addRow("Subcontract", 100, "N");
  {
    InjectedUpdateFailure failure(kesdata::IMAGES_DECL, "1");
    ASSERT_TRUE(failure.created);
    auto ran = run([](rt::ScriptedOperator& s) {
      s.press("?Placement:B").press("?OK").answer("Saving Images", 1).expect("?Placement", {{"value", "B"}}).close();
    }, [] { kesm2::SelectLogoFile(); });
    ASSERT_EQ(ran->dialogs().size(), 1u);
    EXPECT_EQ(ran->dialogs()[0].request.caption, "Selecting a Subcontract Logo");
  }
  EXPECT_EQ(rows().at(0).placement, "N");

  kesm2::setup().LogoFormType = "OCO";
  rt::OPEN(kesdata::IMAGES_DECL);
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "CREATE TEMP TRIGGER refused_insert BEFORE INSERT ON main.IMAGES "
                         "BEGIN SELECT RAISE(ABORT, 'injected write failure'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  run([](rt::ScriptedOperator& s) {
    s.answer("Adding Images", 1).expectWindow("Selecting an Owner Change Order Logo").expect("?Logo", {{"text", "NoFormLogo.BMP"}}).close();
  }, [] { kesm2::SelectLogoFile(); });
  sqlite3_exec(rt::threadConnection(), "DROP TRIGGER temp.refused_insert", nullptr, nullptr, nullptr);
  rt::CLOSE(kesdata::IMAGES_DECL);
  EXPECT_EQ(rows().size(), 1u);

  kesm2::setup().LogoFormType = "X";
  auto ran = run([](rt::ScriptedOperator& s) { s.answer("no form logo", 1); }, [] { kesm2::SelectLogoFile(); });
  EXPECT_EQ(ran->dialogs().size(), 1u);
}

}  // namespace
