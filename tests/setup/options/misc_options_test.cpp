// The miscellaneous options: the mail keys and their flags, the server-type switch with its saved set and
// the maker's preset, the test message, the country's menu signal, the globals, the change log and the
// titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kesm2/setup/options/frame_signals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/ini/ini_file.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;
namespace fs = std::filesystem;

class MiscOptionsTest : public SetupTest {
 protected:
  MiscOptionsTest() : SetupTest("misc-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
    kesdata::REPORTFILTER = "";
    kesdata::TIMERBYTE = 0;
    addSystems("Acme");
  }
  std::string ini() const { return dir + "/KSSetup.ini"; }
  std::string mailKey(std::string_view key) const { return rt::getIni("Email", key, "(none)", ini()); }
  // The keys of a section in file order.
  std::vector<std::string> mailKeys() const { return rt::IniFile(ini()).keys("Email"); }
  void putMail(std::string_view key, std::string_view value) const { rt::putIni("Email", key, value, ini()); }
  std::size_t outboxCount() const {
    std::size_t n = 0;
    if (fs::exists(data + "/outbox"))
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(data + "/outbox")) ++n;
    return n;
  }
};

// The server and the address keep what their entries show, "@s80" and "@s60", however much is typed.
TEST_F(MiscOptionsTest, TheMailEntriesKeepTheirPicturesWidth) {
  run([&](rt::ScriptedOperator& s) {
    s.set("?LOC:EmailServer", std::string(300, 's')).set("?LOC:EmailAuthUser", std::string(300, 'a'));
    s.expect("?LOC:EmailServer", {{"text", std::string(80, 's')}}).press("?OK");
  }, [] { kesm2::SetupOptionsMisc(); });
  EXPECT_EQ(mailKey("Server"), std::string(80, 's'));
  EXPECT_EQ(mailKey("AuthUser"), std::string(60, 'a'));
}

// The encryption choice gives the two flags; both flags set read back as SSL; the seven keys are written
// in their order, in a file only its owner can read.
TEST_F(MiscOptionsTest, EncryptionAndFlags) {
  struct Case {
    const char* choice;
    const char* ssl;
    const char* tls;
  };
  for (const Case& c : {Case{"None", "0", "0"}, Case{"Use SSL", "1", "0"}, Case{"Use TLS", "0", "1"}}) {
    run([&](rt::ScriptedOperator& s) {
      s.set("?LOC:EmailServer", "smtp.example.com").set("?LOC:EMAILPORT", "587").set("?LOC:ENCRYPTIONMETHOD", c.choice)
          .set("?LOC:EmailAuthUser", "office@example.com").set("?LOC:EMAILAUTHPASSWORD", "pa55word").press("?OK");
    }, [] { kesm2::SetupOptionsMisc(); });
    EXPECT_EQ(mailKey("SSL"), c.ssl) << c.choice;
    EXPECT_EQ(mailKey("TLS"), c.tls) << c.choice;
    run([&](rt::ScriptedOperator& s) {
      s.expect("?LOC:ENCRYPTIONMETHOD", {{"value", c.choice}}).press("?Cancel");
    }, [] { kesm2::SetupOptionsMisc(); });
  }
  EXPECT_EQ(mailKeys(), (std::vector<std::string>{"ServerType", "Server", "Port", "AuthUser", "AuthPassword", "SSL", "TLS"}));
  EXPECT_EQ(mailKey("Port"), "587");
  EXPECT_EQ(mailKey("AuthPassword"), "pa55word");
  EXPECT_EQ(fs::status(ini()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  putMail("SSL", "1");
  putMail("TLS", "1");
  run([](rt::ScriptedOperator& s) { s.expect("?LOC:ENCRYPTIONMETHOD", {{"value", "Use SSL"}}).press("?Cancel"); },
      [] { kesm2::SetupOptionsMisc(); });
}

// To the maker's server and back: the values typed before the switch return, not those of the file; the
// maker's server fills the preset from the file beside the program (or only its port and "None") and
// disables the mail group; its OK leaves the user's stored password where it was.
TEST_F(MiscOptionsTest, ServerTypeSwitch) {
  struct Case {
    bool preset;
    const char* server;
    const char* user;
  };
  for (const Case& c : {Case{false, "", ""}, Case{true, "mail.maker.example", "send@maker.example"}}) {
    std::ofstream(ini()) << "[Email]\nServer=smtp.stored.example\nAuthPassword=stored-secret\n";
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    if (c.preset) std::ofstream("KSMailPreset.ini") << "[Email]\nServer=mail.maker.example\nAuthUser=send@maker.example\n";
    run([&](rt::ScriptedOperator& s) {
      s.expect("?LOC:EmailServer", {{"value", "smtp.stored.example"}})
          .set("?LOC:EmailServer", "smtp.typed.example").set("?LOC:EMAILPORT", "2525")
          .set("?LOC:ENCRYPTIONMETHOD", "Use TLS").set("?LOC:EmailAuthUser", "me@typed.example")
          .set("?LOC:EMAILAUTHPASSWORD", "typed-secret")
          .set("?LOC:EMAILSERVERTYPE", "Marrowell")
          .expect("?LOC:EmailServer", {{"value", c.server}, {"disabled", true}})
          .expect("?LOC:EMAILPORT", {{"value", "587"}}).expect("?LOC:ENCRYPTIONMETHOD", {{"value", "None"}})
          .expect("?LOC:EmailAuthUser", {{"value", c.user}}).expect("?LOC:EMAILAUTHPASSWORD", {{"value", ""}})
          .expect("?LOC:EMAILSERVERTYPE", {{"disabled", false}})
          .set("?LOC:EMAILSERVERTYPE", "User")
          .expect("?LOC:EmailServer", {{"value", "smtp.typed.example"}, {"disabled", false}})
          .expect("?LOC:EMAILPORT", {{"value", "2525"}}).expect("?LOC:ENCRYPTIONMETHOD", {{"value", "Use TLS"}})
          .expect("?LOC:EmailAuthUser", {{"value", "me@typed.example"}})
          .expect("?LOC:EMAILAUTHPASSWORD", {{"value", "typed-secret"}})
          .set("?LOC:EMAILSERVERTYPE", "Marrowell").press("?OK");
    }, [] { kesm2::SetupOptionsMisc(); });
    fs::remove("KSMailPreset.ini");
    fs::current_path(here);
    EXPECT_EQ(mailKey("ServerType"), "Marrowell");
    EXPECT_EQ(mailKey("Server"), c.server) << c.preset;
    EXPECT_EQ(mailKey("Port"), "587");
    EXPECT_EQ(mailKey("AuthPassword"), "stored-secret") << "not written while the maker's server is chosen";
    EXPECT_EQ(mailKeys(), (std::vector<std::string>{"Server", "AuthPassword", "ServerType", "Port", "AuthUser", "SSL", "TLS"}));
  }
}

// Opened with the maker's server stored: the group is disabled, and the values read from the file come
// back with a switch to the user's server.
TEST_F(MiscOptionsTest, OpenedOnTheMakersServer) {
  putMail("ServerType", "Marrowell");
  putMail("Server", "mail.read.example");
  putMail("Port", "465");
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Setup Options")
        .expect("?LOC:EMAILSERVERTYPE", {{"value", "Marrowell"}})
        .expect("?LOC:EmailServer", {{"disabled", true}})
        .set("?LOC:EMAILSERVERTYPE", "User")
        .expect("?LOC:EmailServer", {{"value", "mail.read.example"}, {"disabled", false}})
        .expect("?LOC:EMAILPORT", {{"value", "465"}})
        .press("?Cancel");
  }, [] { kesm2::SetupOptionsMisc(); });
}

// "Send Test Email" saves the keys, the mail procedure writes one message from them, and Cancel keeps the
// keys as saved for it; the record is not written.
TEST_F(MiscOptionsTest, TestMessageThenCancel) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  const ReplacedExport mail("SENDEMAILMESSAGE@F", mods::SENDEMAILMESSAGE);  // the module library's own
  run([](rt::ScriptedOperator& s) {
    s.set("?LOC:EmailServer", "smtp.example.com").set("?LOC:EMAILPORT", "25")
        .set("?LOC:EmailAuthUser", "office@example.com").set("?SYS:COUNTRY", "1")
        .press("?SendTestEmail").expect("?LOC:EmailServer", {{"value", "smtp.example.com"}}).press("?Cancel");
  }, [] { kesm2::SetupOptionsMisc(); });
  EXPECT_EQ(mailKey("Server"), "smtp.example.com");
  EXPECT_EQ(mailKey("AuthUser"), "office@example.com");
  EXPECT_EQ(outboxCount(), 1u);
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Email");
  EXPECT_EQ(systemsRecords().at(0).COUNTRY, 0);
  EXPECT_TRUE(logRows().empty());
}

// A line break in the server or the address is refused before anything is written or sent (in the INI
// file it would end the key's line and begin another).
TEST_F(MiscOptionsTest, LineBreakInServerOrAddressIsRefused) {
  const ReplacedExport mail("SENDEMAILMESSAGE@F", mods::SENDEMAILMESSAGE);
  for (const char* control : {"?LOC:EmailServer", "?LOC:EmailAuthUser"}) {
    const auto op = run([&](rt::ScriptedOperator& s) {
      s.set(control, "smtp.example.com\nAuthPassword=x").press("?SendTestEmail").answer("must be a single line", 1)
          .press("?OK").answer("must be a single line", 1).press("?Cancel");
    }, [] { kesm2::SetupOptionsMisc(); });
    EXPECT_EQ(op->dialogs().back().request.caption, "Miscellaneous Setup Options") << control;
    EXPECT_FALSE(fs::exists(ini())) << control;
    EXPECT_EQ(outboxCount(), 0u) << control;
  }
}

// Mail settings that cannot be written (the file kept whole) are said, by OK and by the test message,
// which then sends nothing; OK goes on and writes the record, as for the window's other INI keys.
TEST_F(MiscOptionsTest, UnwrittenMailSettingsAreSaid) {
  const ReplacedExport mail("SENDEMAILMESSAGE@F", mods::SENDEMAILMESSAGE);
  fs::create_directory(ini());  // a file that cannot be read is never written over
  const auto op = run([](rt::ScriptedOperator& s) {
    s.set("?LOC:EmailServer", "smtp.example.com").press("?SendTestEmail").answer("KSSetup.ini", 1)
        .set("?SYS:COUNTRY", "1").press("?OK").answer("KSSetup.ini", 1).answer("KSSetup.ini", 1);
  }, [] { kesm2::SetupOptionsMisc(); });
  EXPECT_EQ(op->dialogs().size(), 3u);
  EXPECT_EQ(op->dialogs().front().request.caption, "Miscellaneous Setup Options");
  EXPECT_EQ(outboxCount(), 0u);
  EXPECT_EQ(systemsRecords().at(0).COUNTRY, 1);
}

// OK: the globals take the record's values; a changed country (and only a changed one) asks for a menu
// rebuild; the change log's texts.
TEST_F(MiscOptionsTest, CountryCurrencyAndNotifications) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.Unnamed5989 = 1; r.ADVISERESTORE = 2; });
  struct Case {
    const char* name;
    std::function<void(rt::ScriptedOperator&)> steps;
    bool signal;
    std::vector<std::string> details;
  };
  const Case cases[] = {
      {"nothing changed", [](rt::ScriptedOperator&) {}, false, {}},
      {"to Canada and back", [](rt::ScriptedOperator& s) { s.set("?SYS:COUNTRY", "1").set("?SYS:COUNTRY", "0"); }, false, {}},
      {"Canada, pounds, wait",
       [](rt::ScriptedOperator& s) {
         s.set("?SYS:COUNTRY", "Canada").set("?SYS:CURRENCY", "3").set("?SYS:ADVISEPOSTING", "2");
       },
       true,
       {"Changed Country to Canada", "Changed Currency Symbol to British Pounds (£100.00)",
        "Changed Posting Notifications to 'Notify Other Stations & Wait for Response'"}},
      {"franc", [](rt::ScriptedOperator& s) { s.set("?SYS:CURRENCY", "Central African Franc (CFA 100.00)"); }, false,
       {"Changed Currency Symbol to Central African Franc (CFA 100.00)"}},
  };
  for (const Case& c : cases) {
    kesdata::REPORTFILTER = "";
    kesdata::TIMERBYTE = 0;
    const std::size_t before = logRows().size();
    run([&](rt::ScriptedOperator& s) {
      s.expect("?RestoreNotifications", {{"hidden", true}});
      c.steps(s);
      s.press("?OK");
    }, [] { kesm2::SetupOptionsMisc(); });
    EXPECT_EQ(kesdata::TIMERBYTE, c.signal ? 1 : 0) << c.name;
    EXPECT_EQ(kesdata::REPORTFILTER.clip(), c.signal ? kesm2::kMenuRebuildText : "") << c.name;
    std::vector<std::string> details;
    const auto rows = logRows();
    for (std::size_t i = before; i < rows.size(); ++i) {
      details.push_back(rows[i].detail);
      EXPECT_EQ(rows[i].action, "Setup Accounting Options Miscellaneous");
    }
    EXPECT_EQ(details, c.details) << c.name;
  }
  const kesdata::SYSTEMS_Record r = systemsRecords().at(0);
  EXPECT_EQ(r.COUNTRY, 1);
  EXPECT_EQ(r.CURRENCY, 8);
  EXPECT_EQ(kesdata::COUNTRY.clip(), "Canada");
  EXPECT_EQ(kesdata::GLO_CURRENCY, 8);
  EXPECT_EQ(kesdata::ADVISEPOSTING, 2);
  EXPECT_EQ(kesdata::ADVISEBACKUP, 1);
  EXPECT_EQ(kesdata::ADVISERESTORE, 2);
  EXPECT_EQ(rt::getIni("Marrowell Kestrin", "Check Language", "(none)", ini()), "English");
}

// The title has no suffix; the check language is the workstation's.
TEST_F(MiscOptionsTest, TitlesAndCheckLanguage) {
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Setup Options").expect("?LOC:CHECKLANGUAGE", {{"value", "English"}})
        .set("?LOC:CHECKLANGUAGE", "French").press("?OK");
  }, [] { kesm2::SetupOptionsMisc(); });
  EXPECT_EQ(rt::getIni("Marrowell Kestrin", "Check Language", "(none)", ini()), "French");
  rt::OPEN(kesdata::SYSTEMS_DECL);
  rt::SET(kesdata::SYSTEMS_DECL);
  rt::NEXT(kesdata::SYSTEMS_DECL);
  support::DELETE(kesdata::SYSTEMS_DECL);
  rt::CLOSE(kesdata::SYSTEMS_DECL);
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Record Will Be Added").expect("?LOC:CHECKLANGUAGE", {{"value", "French"}}).press("?Cancel");
  }, [] { kesm2::SetupOptionsMisc(); });
}

}  // namespace
