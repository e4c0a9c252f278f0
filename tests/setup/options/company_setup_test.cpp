// The company setup: the title bar's preview (the logo fitted and laid out with the name panel), the logo
// switch, the system password that unlocks the log levels, the backup maximum, "Apply Settings", the
// company's row renamed by OK, the host's globals on every close, and the outside programs it hands
// folders to.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "kesm2/setup/options/title_bar_preview.h"
#include "platform/kesdata/files/company.h"
#include "platform/kesdata/files/control.h"
#include "platform/modules/libs/standin_calls.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;

// The logo is made no higher than the preview, then no wider, in proportion; the name panel stands 4
// units right of it and fills the rest; a logo alone is centred in the window.
TEST(TitleBarPreview, LogoFittedAndLaidOut) {
  struct Case {
    int width, height;
    bool named, useColor;
    kesm2::PreviewBox logo, panel;  // `shown` and the place of each
  };
  const Case cases[] = {
      {200, 84, true, true, {true, 23, 100, 42}, {true, 127, 301, 42}},
      {810, 20, true, true, {true, 23, 405, 10}, {true, 432, 0, 42}},
      {40, 30, true, true, {true, 23, 40, 30}, {true, 67, 361, 42}},
      {2000, 2100, true, true, {true, 23, 40, 42}, {true, 67, 361, 42}},
      {0, 0, true, true, {true, 23, 0, 0}, {true, 27, 401, 42}},  // named but missing
      {0, 0, false, true, {false, 0, 0, 0}, {true, 23, 405, 42}},
      {200, 84, true, false, {true, 175, 100, 42}, {false, 0, 0, 42}},
      {0, 0, false, false, {false, 0, 0, 0}, {false, 0, 0, 42}},
  };
  for (const Case& c : cases) {
    int width = c.width, height = c.height;
    kesm2::fitLogo(width, height);
    const kesm2::TitleBarPreview p = kesm2::layoutTitleBarPreview(c.named, width, height, c.useColor, 451);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.useColor ? " colour" : "");
    EXPECT_EQ(p.logo.shown, c.logo.shown) << label;
    EXPECT_EQ(p.panel.shown, c.panel.shown) << label;
    EXPECT_EQ(width, c.logo.width) << label;
    EXPECT_EQ(height, c.logo.height) << label;
    if (c.logo.shown) {
      EXPECT_EQ(p.logo.x, c.logo.x) << label;
    }
    if (c.panel.shown) {
      EXPECT_EQ(p.panel.x, c.panel.x) << label;
      EXPECT_EQ(p.panel.width, c.panel.width) << label;
    }
  }
}

constexpr const char* kLogLevel = "?SYS:LOGUSERACTIVITY";

class CompanySetupTest : public SetupTest {
 protected:
  CompanySetupTest() : SetupTest("company-setup") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
    kesdata::COMPANYNAME = "Acme";
    rt::setLauncher(launcher);
  }
  void TearDown() override {
    rt::setLauncher(nullptr);
    kesdata::CLOUDVERSION = 0;
    SetupTest::TearDown();
  }
  template <class Script>
  std::shared_ptr<rt::ScriptedOperator> openCompany(Script script) {
    return run(script, [] { kesm2::SetupCompany(); });
  }
  static void setSystemPassword(std::string_view password) {
    support::addRecord(kesdata::CONTROL_DECL, [&] { kesdata::CTL.SystemPassword = password; });
  }
  static void addCompanyRow(std::string_view name, std::string_view path) {
    support::addRecord(kesdata::COMPANY_DECL, [&] {
      kesdata::COM.Name = name;
      kesdata::COM.DataPath = path;
    });
  }
  static std::vector<std::string> companyRows() {
    return support::fileRows(kesdata::COMPANY_DECL, [] { return kesdata::COM.Name.clip() + "|" + kesdata::COM.DataPath.clip(); });
  }
  // A GIF file of that size (its header is all that is read).
  std::string picture(std::string_view name, int width, int height) {
    const std::string path = dir + "/" + std::string(name);
    std::string bytes = "GIF89a";
    for (int v : {width, height}) {
      bytes += static_cast<char>(v & 0xFF);
      bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    bytes.resize(32, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::shared_ptr<rt::RecordingLauncher> launcher = std::make_shared<rt::RecordingLauncher>();
};

// The preview's controls as the window has them at the moment the map button is pressed.
struct PreviewSeen {
  rt::Rect logo, panel;
  bool logoHidden = true, panelHidden = true;
  std::string panelText;
};

// A logo of 200 by 84 with the colour switch: 100 by 42 at the left, the panel 4 units right of it; the
// name panel shows "A & B" once (its caption doubles the "&"); unticking "Include Company Logo" blanks the
// logo at once, and a logo chosen afterwards is still blank after OK.
TEST_F(CompanySetupTest, PreviewAndTheLogoSwitch) {
  addSystems("A & B");
  kesdata::COMPANYNAME = "A & B";
  const std::string logo = picture("logo.gif", 200, 84);
  changeSystems([&](kesdata::SYSTEMS_Record& r) {
    r.USECOLOR = 1;
    r.LogoFile = logo;
    r.Address1 = "1 Main St";
  });
  std::vector<PreviewSeen> seen;
  ReplacedExport map("DISPLAYMAP@F", [&] {
    const rt::Window* w = rt::frontWindow();
    const rt::Control* l = w->find("?LogoImage");
    const rt::Control* p = w->find("?NamePanel");
    seen.push_back({l->pos, p->pos, l->hidden, p->hidden, p->text});
  });
  openCompany([&](rt::ScriptedOperator& s) {
    s.expect("?COMPANYLOGO", {{"checked", true}})
        .press("?ViewMap")
        .select("?Sheet", 2)
        .check("?COMPANYLOGO", false)
        .expect("?SYS:LogoFile", {{"value", ""}})
        .select("?Sheet", 1)
        .press("?ViewMap")
        .select("?Sheet", 2)
        .press("?LookupLogo")
        .chooseFile(logo)
        .expect("?SYS:LogoFile", {{"value", logo}})
        .press("?OK");
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].panelText, "A && B");
  EXPECT_FALSE(seen[0].logoHidden);
  EXPECT_EQ(seen[0].logo.x, 23);
  EXPECT_EQ(seen[0].logo.width, 100);
  EXPECT_EQ(seen[0].logo.height, 42);
  EXPECT_FALSE(seen[0].panelHidden);
  EXPECT_EQ(seen[0].panel.x, 127);
  EXPECT_EQ(seen[0].panel.width, 301);
  EXPECT_TRUE(seen[1].logoHidden);  // no logo: the panel alone, full width
  EXPECT_EQ(seen[1].panel.x, 23);
  EXPECT_EQ(seen[1].panel.width, 405);
  EXPECT_TRUE(systemsRecords().at(0).LogoFile.blank());
  EXPECT_EQ(kesdata::PDFFILENAME.clip(), "");
}

// The log-level radios stay disabled until the exact system password is entered; every try clears the
// entry and none is limited; the level chosen applies at once.
TEST_F(CompanySetupTest, SystemPasswordUnlocksTheLogLevels) {
  addSystems("Acme");
  setSystemPassword("Open Sesame");
  kesdata::GLO_LOGUSERACTIVITY = 0;
  openCompany([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2).expect(kLogLevel, {{"disabled", true}}).expect(std::string(kLogLevel) + ":3", {{"disabled", true}});
    for (const char* wrong : {"open sesame", "Open Sesame!", "", "Open"})
      s.set("?ENTEREDPASSWORD", wrong).expect("?ENTEREDPASSWORD", {{"value", ""}}).expect(kLogLevel, {{"disabled", true}});
    s.set("?ENTEREDPASSWORD", "Open Sesame")
        .expect("?ENTEREDPASSWORD", {{"value", ""}})
        .expect(std::string(kLogLevel) + ":3", {{"disabled", false}})
        .press(std::string(kLogLevel) + ":3")
        .press("?OK");
  });
  EXPECT_EQ(systemsRecords().at(0).LOGUSERACTIVITY, 2);
  EXPECT_EQ(kesdata::GLO_LOGUSERACTIVITY, 2);
  EXPECT_TRUE(kesdata::CTL.SystemPassword.blank());  // not kept after the window
}

TEST_F(CompanySetupTest, EnhancedBackupDisablesTheMaximum) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.BACKUPTYPE = 1; });
  openCompany([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2)
        .expect("?SYS:MAXBACKUPS", {{"disabled", true}})
        .expect("?SYS:MAXBACKUPS:Prompt", {{"disabled", true}})
        .press("?SYS:BACKUPTYPE:1")
        .expect("?SYS:MAXBACKUPS", {{"disabled", false}})
        .set("?SYS:MAXBACKUPS", "7")
        .press("?SYS:BACKUPTYPE:2")
        .expect("?SYS:MAXBACKUPS", {{"disabled", true}})
        .press("?OK");
  });
  EXPECT_EQ(systemsRecords().at(0).MAXBACKUPS, 7);
  EXPECT_EQ(kesdata::BACKUPTYPE, 1);
}

// A font or colour the company record cannot keep is refused with a word and kept nowhere: a typeface with a
// character the code page lacks, one longer than its 30 characters, colours past 0xFFFFFF or below 0.
TEST_F(CompanySetupTest, AFontOrColourTheRecordCannotKeepIsRefused) {
  addSystems("Acme");
  openCompany([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2)
        .check("?SYS:USECOLOR", true)
        .press("?BackgroundColor")
        .color(19088743)
        .answer("a colour is a number from 0 to 16777215", 1)
        .press("?BackgroundColor")
        .color(-1)
        .answer("a colour is a number from 0 to 16777215", 1)
        .press("?TextAttributes")
        .font({{"name", "Boss \xF0\x9F\x91\xB7 \xE4\xB8\xAD\xE6\x96\x87"}, {"size", 18}})
        .answer("holds the character", 1)
        .press("?TextAttributes")
        .font({{"name", std::string(31, 'W')}, {"size", 18}})
        .answer("longer than the 30 characters", 1)
        .press("?OK");
  });
  const auto sys = systemsRecords().at(0);
  EXPECT_NE(sys.BoxColor, 19088743);
  EXPECT_NE(sys.BoxColor, -1);
  EXPECT_EQ(sys.Typeface.clip().find("Boss"), std::string::npos);
  EXPECT_EQ(sys.Typeface.clip().find("WWW"), std::string::npos);
  EXPECT_NE(sys.FontSize, 18);
}

// "Apply Settings" rewrites the whole record at once and hands the title bar to the host; Cancel then
// keeps both. The title-bar defaults are in the record from the opening on; every close signals the host.
// The host's globals follow the record as saved: an Apply with no record on file saves nothing and hands
// over nothing, and the OK that adds the record hands over its title bar.
TEST_F(CompanySetupTest, ApplyThenCancelKeepsTheAppliedRecord) {
  addSystems("Acme");
  openCompany([](rt::ScriptedOperator& s) {
    s.set("?SYS:CompanyName", "Acme Builders")
        .select("?Sheet", 2)
        .expect("?BackgroundColor", {{"disabled", true}})
        .check("?SYS:USECOLOR", true)
        .expect("?BackgroundColor", {{"disabled", false}})
        .press("?BackgroundColor")
        .color(255)
        .press("?TextAttributes")
        .font({{"name", "DejaVu Sans"}, {"size", 18}, {"color", 65280}, {"style", 700}})
        .press("?ApplySettings")
        .select("?Sheet", 1)
        .set("?SYS:CompanyName", "Not Applied")
        .press("?Cancel");
  });
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CompanyName.clip(), "Acme Builders");
  EXPECT_EQ(sys.USECOLOR, 1);
  EXPECT_EQ(sys.BoxColor, 255);
  EXPECT_EQ(sys.Typeface.clip(), "DejaVu Sans");
  EXPECT_EQ(sys.FontSize, 18);
  EXPECT_EQ(sys.TextColor, 65280);
  EXPECT_EQ(sys.FontStyle, 700);
  EXPECT_EQ(kesdata::CSPECIFICCOLOR, 1);
  EXPECT_EQ(kesdata::CBOXCOLOR, 255);
  EXPECT_EQ(kesdata::CTYPEFACE.clip(), "DejaVu Sans");
  EXPECT_EQ(kesdata::TIMERBYTE, 2);
  // The applied record holds the new name, and the global that mirrors it follows the write (the
  // company list's row is renamed only by OK).
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), "Acme Builders");

  // A new company record: the title-bar defaults, no other defaults; Apply saves nothing, OK adds it.
  kesdata::TIMERBYTE = 0;
  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  support::DELETE(kesdata::SYSTEMS_DECL);
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  ASSERT_TRUE(systemsRecords().empty());
  openCompany([](rt::ScriptedOperator& s) { s.select("?Sheet", 2).press("?ApplySettings").press("?Cancel"); });
  EXPECT_TRUE(systemsRecords().empty());
  EXPECT_EQ(kesdata::TIMERBYTE, 2);
  EXPECT_EQ(kesdata::CBOXCOLOR, 255);
  openCompany([](rt::ScriptedOperator& s) { s.press("?OK"); });
  EXPECT_EQ(kesdata::CBOXCOLOR, static_cast<std::int32_t>(0x80000002L));
  ASSERT_EQ(systemsRecords().size(), 1u);
  const auto added = systemsRecords().at(0);
  EXPECT_EQ(added.BoxColor, static_cast<std::int32_t>(0x80000002L));
  EXPECT_EQ(added.Typeface.clip(), "Segoe UI");
  EXPECT_EQ(added.FontSize, 14);
  EXPECT_EQ(added.FontStyle, 400);
  EXPECT_EQ(added.TextColor, 0);
  EXPECT_EQ(added.Segment1Digits, 0);  // no SystemsDefaults
}

// A rewrite of "Apply Settings" that fails is said; the window stays open.
TEST_F(CompanySetupTest, FailedApplyIsSaid) {
  addSystems("Acme");
  std::shared_ptr<rt::ScriptedOperator> ran;
  {
    InjectedUpdateFailure failure(kesdata::SYSTEMS_DECL, "1");
    ASSERT_TRUE(failure.created);
    ran = openCompany([](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).check("?SYS:USECOLOR", true).press("?ApplySettings").answer("injected", 1).press("?Cancel");
    });
  }
  EXPECT_EQ(systemsRecords().at(0).USECOLOR, 0);
  ASSERT_EQ(ran->dialogs().size(), 1u);
}

// A save that fails leaves the host's globals as they were: they follow the record only once it holds the
// change (the name, the title bar), not while the OK's first steps run.
TEST_F(CompanySetupTest, AFailedSaveLeavesTheGlobalsAsTheyWere) {
  addSystems("Acme");
  kesdata::COMPANYNAME = "Acme";
  kesdata::CSPECIFICCOLOR = 0;
  {
    InjectedUpdateFailure failure(kesdata::SYSTEMS_DECL, "1");
    ASSERT_TRUE(failure.created);
    openCompany([](rt::ScriptedOperator& s) {
      s.set("?SYS:CompanyName", "Renamed Builders").select("?Sheet", 2).check("?SYS:USECOLOR", true);
      s.press("?OK").answer("injected", 1).press("?Cancel");
    });
  }
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Acme");
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), "Acme");
  EXPECT_EQ(kesdata::CSPECIFICCOLOR, 0);
}

// OK renames the one row of the current data folder whose name differs; Cancel renames nothing. A failed
// rewrite of the row is said and the record is not saved either: the two change together, and the window
// stays open.
TEST_F(CompanySetupTest, OkRenamesTheCompanysRow) {
  addSystems("Acme");
  const std::string here = kesdata::DATAPATH.clip();
  addCompanyRow("Other Co", "/elsewhere");
  addCompanyRow("Acme", here);
  openCompany([](rt::ScriptedOperator& s) { s.set("?SYS:CompanyName", "Cancelled Name").press("?Cancel"); });
  EXPECT_EQ(companyRows(), (std::vector<std::string>{"Other Co|/elsewhere", "Acme|" + here}));
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), "Acme");
  openCompany([](rt::ScriptedOperator& s) { s.set("?SYS:CompanyName", "Acme & Sons").press("?OK"); });
  EXPECT_EQ(companyRows(), (std::vector<std::string>{"Other Co|/elsewhere", "Acme & Sons|" + here}));
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), "Acme & Sons");
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Acme & Sons");
  {
    InjectedUpdateFailure failure(kesdata::COMPANY_DECL, "1");
    ASSERT_TRUE(failure.created);
    openCompany([](rt::ScriptedOperator& s) {
      s.set("?SYS:CompanyName", "Third Name").press("?OK").answer(" Saving Company File", 1);
      s.press("?Cancel");  // the window stays open
    });
  }
  EXPECT_EQ(companyRows().at(1), "Acme & Sons|" + here);
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Acme & Sons");
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), "Acme & Sons");
}

// The company name is 40 characters wide, accented letters included: 39 letters and two accented ones
// typed keep the 39 and the first accented one, in the record stored, in the global, and in the company
// list's row renamed by OK.
TEST_F(CompanySetupTest, CompanyNameKeepsFortyCharacters) {
  addSystems("Acme");
  const std::string here = kesdata::DATAPATH.clip();
  addCompanyRow("Acme", here);
  const std::string letters(39, 'A');
  openCompany([&](rt::ScriptedOperator& s) { s.set("?SYS:CompanyName", letters + "\xC3\xA9\xC3\xA9").press("?OK"); });
  const std::string kept = letters + "\xC3\xA9";
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), kept);
  EXPECT_EQ(kesdata::COMPANYNAME.clip(), kept);
  EXPECT_EQ(companyRows(), (std::vector<std::string>{kept + "|" + here}));
}

// Characters the code page has no place for (four bytes of UTF-8 each) are refused with a word rather
// than kept fewer: 40 of them would fit only 30 in the name's bytes. The record keeps its name.
TEST_F(CompanySetupTest, ACompanyNameItsFieldCannotKeepWholeIsRefused) {
  addSystems("Acme");
  std::string faces;
  for (int i = 0; i < 40; ++i) faces += "\xF0\x9F\x98\x80";
  const auto ran = openCompany([&](rt::ScriptedOperator& s) {
    s.set("?SYS:CompanyName", faces).answer("Company Name cannot keep the character", 1);
    s.press("?OK").answer("Company Name cannot keep the character", 1).press("?Cancel");
  });
  EXPECT_EQ(ran->dialogs().at(0).request.caption, "Invalid Character");
  EXPECT_EQ(systemsRecords().at(0).CompanyName.clip(), "Acme");
}

// The data folder goes to the desktop's opener as one argument; the map is called with the company's
// address; the attachment folder comes from the folder dialog; the cloud edition hides map and folder.
TEST_F(CompanySetupTest, FoldersAndTheMap) {
  addSystems("Acme");
  mods::clearRecordedCalls();
  const std::string attachments = dir + "/Attach; it";
  openCompany([&](rt::ScriptedOperator& s) {
    s.press("?ViewMap")
        .set("?SYS:Address1", "9 Elm St")
        .press("?ViewMap")
        .press("?OpenFolder")
        .press("?LookupAttachmentFolder")
        .chooseFile(attachments)
        .expect("?SYS:AttachmentFolder", {{"value", attachments}})
        .expect("?DataPath", {{"value", kesdata::DATAPATH.clip()}})
        .press("?OK");
  });
  EXPECT_EQ(mods::recordedCalls(), (std::vector<std::string>{"DISPLAYMAP@F"}));
  EXPECT_EQ(kesdata::JOBFIELD.clip(), "Company");
  ASSERT_EQ(launcher->launches.size(), 1u);
  EXPECT_EQ(launcher->launches[0].program, "xdg-open");
  EXPECT_EQ(launcher->launches[0].args, (std::vector<std::string>{kesdata::DATAPATH.clip()}));
  EXPECT_EQ(systemsRecords().at(0).AttachmentFolder.clip(), attachments);

  kesdata::CLOUDVERSION = 1;
  openCompany([](rt::ScriptedOperator& s) {
    s.expect("?ViewMap", {{"hidden", true}}).expect("?OpenFolder", {{"hidden", true}}).press("?Cancel");
  });
}

}  // namespace
