// The card-processing options: the settings group of the chosen system, the Mercury password kept only
// as cipher text under the workstation's key file and never shown or written in clear, the ChargeItPro
// folder and its setup program started through the launcher, and the change log with the account token
// masked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "kesm2/setup/options/card_password_key.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;
namespace fs = std::filesystem;

constexpr const char* kSystem = "?SYS:CREDITCARDSYSTEM";
constexpr const char* kPassword = "?LOC:USERPASSWORD";

class CardOptionsTest : public SetupTest {
 protected:
  CardOptionsTest() : SetupTest("cc-options") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::INIPATH = dir;
    kesdata::GLO_SERIAL = "KS-1234-5678";
    rt::setLauncher(launcher);
  }
  void TearDown() override {
    rt::setLauncher(nullptr);
    kesdata::GLO_SERIAL = "";
    SetupTest::TearDown();
  }
  template <class Script>
  std::shared_ptr<rt::ScriptedOperator> openCard(Script script) {
    return run(script, [] { kesm2::SetupOptionsCC(); });
  }
  static std::string storedCipher() { return systemsRecords().at(0).MerchantPassword.str(); }
  static void storeCipher(const std::string& cipher) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.MerchantPassword = cipher; });
  }
  std::string iniFolderValue() {
    return rt::IniFile(dir + "/Kestrin.ini").find("Marrowell Kestrin", "ChargeItPro Folder").value_or("(none)");
  }

  std::shared_ptr<rt::RecordingLauncher> launcher = std::make_shared<rt::RecordingLauncher>();
};

// At most one settings group shows, the chosen system's, at opening and as soon as a radio is pressed; a
// record holding ChargeItPro (2) shows its group, with the radio of 2 hidden and no visible radio marked.
TEST_F(CardOptionsTest, SettingsGroupOfTheChosenSystem) {
  struct Case {
    int stored;
    const char* pressed;  // a radio pressed after opening, or nullptr
    bool worldpay, mercury, chargeItPro;
  };
  const Case cases[] = {
      {0, nullptr, false, false, false}, {1, nullptr, false, true, false}, {2, nullptr, false, false, true},
      {5, nullptr, true, false, false},  {0, ":2", true, false, false},    {5, ":3", false, true, false},
      {2, ":1", false, false, false},    {7, nullptr, false, false, false},
  };
  addSystems("Acme");
  for (const Case& c : cases) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(c.stored); });
    openCard([&](rt::ScriptedOperator& s) {
      for (int i = 1; i <= 3; ++i) s.expect(kSystem + std::string(":") + std::to_string(i), {{"hidden", false}});
      s.expect(kSystem + std::string(":4"), {{"hidden", true}});
      if (c.pressed) s.press(kSystem + std::string(c.pressed));
      s.expect("?WorldpayGroup", {{"hidden", !c.worldpay}})
          .expect("?SYS:MerchantNo:2", {{"hidden", !c.worldpay}})
          .expect("?MercuryGroup", {{"hidden", !c.mercury}})
          .expect(kPassword, {{"hidden", !c.mercury}})
          .expect("?ChargeItProGroup", {{"hidden", !c.chargeItPro}})
          .expect("?ChargeItProSetup", {{"hidden", !c.chargeItPro}})
          .press("?Cancel");
    });
  }
}

// The two entries of the merchant number are one field; the Worldpay radio, the account data and OK.
TEST_F(CardOptionsTest, NewRecordTakesWorldpay) {
  openCard([](rt::ScriptedOperator& s) {
    s.expectWindow("Record Will Be Added  (New)")
        .expect("?WorldpayGroup", {{"hidden", true}})
        .press(std::string(kSystem) + ":2")
        .expect("?WorldpayGroup", {{"hidden", false}})
        .set("?SYS:MerchantServicesAccount", "ACCT-77")
        .set("?SYS:MerchantNo:2", "ACC9")
        .expect("?SYS:MerchantNo", {{"value", "ACC9"}})
        .press("?OK");
  });
  const auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CREDITCARDSYSTEM, 5);
  EXPECT_EQ(sys.MerchantNo.clip(), "ACC9");
  EXPECT_EQ(sys.MerchantServicesAccount.clip(), "ACCT-77");
  EXPECT_TRUE(sys.MerchantPassword.blank());
}

// A password typed is stored as 16 bytes of cipher text, shows (masked) when the window opens again, and
// a blank entry keeps it; neither the transcript, the window's picture nor the record holds it in clear.
TEST_F(CardOptionsTest, PasswordIsStoredOnlyEncrypted) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  const std::string typed = "Tr1cky pass";
  std::vector<std::string> lines;
  struct Transcribed {
    explicit Transcribed(std::vector<std::string>& into) {
      rt::setTranscript([&into](const nlohmann::json& line) {
        into.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      });
    }
    ~Transcribed() { rt::setTranscript({}); }
  } transcribed(lines);
  openCard([&](rt::ScriptedOperator& s) {
    s.set(kPassword, typed).expect(kPassword, {{"text", "********"}}).dump("window").press("?OK");
  });
  const std::string cipher = storedCipher();
  ASSERT_EQ(cipher.size(), 16u);
  EXPECT_EQ(cipher.find(typed), std::string::npos);
  EXPECT_NE(cipher.substr(0, typed.size()), typed);
  openCard([&](rt::ScriptedOperator& s) {
    s.expect(kPassword, {{"value", typed}}).set(kPassword, "").press("?OK");
  });
  EXPECT_EQ(storedCipher(), cipher);
  openCard([&](rt::ScriptedOperator& s) { s.expect(kPassword, {{"value", typed}}).press("?Cancel"); });
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.find("Tr1cky"), std::string::npos) << line;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find(R"("value":"********")") != std::string::npos; }));
}

// Whatever bytes the cipher holds (a trailing blank, NULs, bytes that are not text), it is stored and read
// back exactly: an OK that leaves the password as shown keeps it byte for byte.
TEST_F(CardOptionsTest, CipherBytesRoundTrip) {
  addSystems("Acme");
  const std::string ciphers[] = {std::string("0123456789abcde "), std::string("ab\0cd\0ef\xfe\x80  x \0", 16),
                                 std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x00", 16)};
  for (const std::string& cipher : ciphers) {
    storeCipher(cipher);
    ASSERT_EQ(storedCipher(), cipher);
    std::string error;
    const std::string password = kesm2::decryptCardPassword(cipher, error);
    ASSERT_EQ(error, "");
    openCard([&](rt::ScriptedOperator& s) {
      s.expect(kPassword, {{"value", std::string(rt::clipView(password))}}).press("?OK");
    });
    EXPECT_EQ(storedCipher(), cipher);
  }
}

// No key is in the program: the key file is made on first use from random bytes, its owner's only, in
// the workstation's folder; two workstations' key files encrypt one password differently, and the serial
// number counts too. A damaged key file is never replaced: OK says why and stores nothing.
TEST_F(CardOptionsTest, KeyComesFromTheWorkstationsKeyFile) {
  addSystems("Acme");
  const std::string keyFile = dir + "/" + std::string(kesm2::kCardKeyFile);
  std::string error;
  const std::string first = kesm2::encryptCardPassword("secret", error);
  ASSERT_EQ(error, "");
  struct stat st{};
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 17);
  EXPECT_FALSE(fs::exists(data + "/" + std::string(kesm2::kCardKeyFile)));
  EXPECT_EQ(kesm2::encryptCardPassword("secret", error), first);
  kesdata::GLO_SERIAL = "KS-9999-0000";
  EXPECT_NE(kesm2::encryptCardPassword("secret", error), first);
  kesdata::GLO_SERIAL = "KS-1234-5678";

  const std::string elsewhere = dir + "/other";
  fs::create_directories(elsewhere);
  kesdata::INIPATH = elsewhere;
  EXPECT_NE(kesm2::encryptCardPassword("secret", error), first);
  kesdata::INIPATH = dir;

  std::ofstream(keyFile, std::ios::trunc) << "short";
  const auto ran = openCard([](rt::ScriptedOperator& s) {
    s.press(std::string(kSystem) + ":3").set(kPassword, "secret").press("?OK").answer("is damaged", 1).press("?Cancel");
  });
  EXPECT_EQ(ran->dialogs().at(0).request.caption, "Setup Options");
  EXPECT_TRUE(systemsRecords().at(0).MerchantPassword.blank());
  std::ifstream kept(keyFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "short");
}

// "ChargeItPro Setup": the program of the folder runs at once; a folder without it asks for one; a folder
// chosen without it is refused; a chosen folder with it runs it and is written to Kestrin.ini by OK at its
// full width. Program and arguments reach the launcher as they are, a blank and a ";" included.
TEST_F(CardOptionsTest, ChargeItProSetupRunsTheProgramOfTheFolder) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(2); });
  // The default folder "C:\ChargeItPro\CIPCMD", as the current folder sees it.
  std::shared_ptr<rt::ScriptedOperator> ran;
  {
    struct InFolder {
      fs::path previous = fs::current_path();
      ~InFolder() { fs::current_path(previous); }
    } inFolder;
    fs::current_path(dir);
    fs::create_directories("C:/ChargeItPro/CIPCMD");
    std::ofstream("C:/ChargeItPro/CIPCMD/CIPCMD.exe") << "x";
    ran = openCard([](rt::ScriptedOperator& s) { s.press("?ChargeItProSetup").press("?Cancel"); });
  }
  EXPECT_TRUE(ran->dialogs().empty());
  ASSERT_EQ(launcher->launches.size(), 1u);
  EXPECT_EQ(launcher->launches[0].program, "C:/ChargeItPro/CIPCMD/CIPCMD.exe");
  EXPECT_EQ(launcher->launches[0].args,
            (std::vector<std::string>{"-aa:C:/ChargeItPro/CIPCMD/CIPSetup.xml", "-ab:setup"}));
  EXPECT_TRUE(launcher->launches[0].wait);
  EXPECT_EQ(iniFolderValue(), "(none)");  // Cancel writes nothing

  const std::string empty = dir + "/empty", odd = dir + "/Charge It; Pro";
  fs::create_directories(empty);
  fs::create_directories(odd);
  std::ofstream(odd + "/CIPCMD.exe") << "x";
  ran = openCard([&](rt::ScriptedOperator& s) {
    s.press("?ChargeItProSetup").cancelFile();
    s.press("?ChargeItProSetup").chooseFile(empty).answer("ChargeItPro is not installed in the selected location.", 1);
    s.press("?ChargeItProSetup").chooseFile(odd).press("?OK");
  });
  ASSERT_EQ(ran->dialogs().size(), 4u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Select ChargeItPro Program Folder");
  EXPECT_EQ(ran->dialogs()[0].request.text, "C:\\ChargeItPro\\CIPCMD");
  EXPECT_EQ(ran->dialogs()[0].request.flags, rt::filedlg::Directory | rt::filedlg::KeepDir | rt::filedlg::LongName);
  EXPECT_EQ(ran->dialogs()[2].request.caption, "Invalid Folder");
  EXPECT_EQ(ran->dialogs()[2].request.icon, "Information");
  ASSERT_EQ(launcher->launches.size(), 2u);
  EXPECT_EQ(launcher->launches[1].program, odd + "/CIPCMD.exe");
  EXPECT_EQ(launcher->launches[1].args, (std::vector<std::string>{"-aa:" + odd + "/CIPSetup.xml", "-ab:setup"}));
  const std::string written = iniFolderValue();
  EXPECT_EQ(written.size(), 250u);
  EXPECT_EQ(rt::clipView(written), odd);
}

// The log rows of OK in their order; the account token shows only its last four characters, and the
// password is never logged.
TEST_F(CardOptionsTest, ChangeLogMasksTheToken) {
  kesdata::GLO_LOGUSERACTIVITY = 2;
  addSystems("Acme");
  openCard([](rt::ScriptedOperator& s) {
    s.press(std::string(kSystem) + ":2")
        .set("?SYS:MerchantUserName", "tok-ABCDEF-7890")
        .set("?SYS:MerchantNo:2", "ACC9")
        .press("?OK");
  });
  openCard([](rt::ScriptedOperator& s) {
    s.press(std::string(kSystem) + ":3").set("?SYS:MerchantNo", "M-100").set(kPassword, "pw-1").press("?OK");
  });
  openCard([](rt::ScriptedOperator& s) {
    s.press(std::string(kSystem) + ":2").set("?SYS:MerchantUserName", "ab").press(std::string(kSystem) + ":1").press("?OK");
  });
  std::vector<std::string> details;
  for (const LogRow& r : logRows()) {
    EXPECT_EQ(r.action, "Setup Accounting Options Credit Cards");
    details.push_back(r.detail);
  }
  EXPECT_EQ(details, (std::vector<std::string>{
                         "Credit Card System set to 'Vantiv / Worldpay'",
                         "Merchant Number changed from  to ACC9",
                         "Merchant User Name changed from  to ***********7890",
                         "Credit Card System set to 'Mercury Payment Systems (Using DSI Client)'",
                         "Merchant Number changed from ACC9 to M-100",
                         "Credit Card System set to 'None'",
                         "Merchant User Name changed from ***********7890 to **",
                     }));
}

}  // namespace
