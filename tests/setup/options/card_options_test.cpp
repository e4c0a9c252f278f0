// The card-processing options: the settings group of the chosen system, the Mercury password kept only
// as cipher text under the company's key file and never shown or written in clear, the ChargeItPro
// folder and its setup program started through the launcher, and the change log with the account token
// masked.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

#include "kesm2/setup/options/card_password_key.h"
#include "kesm2/setup/options/card_password_key_seam.h"
#include "platform/modules/libs/kesmisc.h"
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
  static std::string storedCipher() { return std::string(systemsRecords().at(0).MerchantPassword.rawBytes()); }
  static void storeCipher(const std::string& cipher) {
    changeSystems([&](kesdata::SYSTEMS_Record& r) { r.MerchantPassword = cipher; });
  }
  // A password's cipher under the company's key in the data folder now (DATAPATH).
  static std::string encrypt(const std::string& password) {
    kesm2::CardPasswordKey key;
    std::string cipher;
    EXPECT_TRUE(kesm2::cardPasswordKey(key).ok());
    EXPECT_TRUE(kesm2::encryptCardPassword(key, password, cipher).ok()) << password;
    return cipher;
  }
  // A key file of fixed bytes in a folder: the same key in every run.
  static void writeKeyFile(const std::string& folder, const std::string& bytes) {
    std::ofstream(folder + "/" + std::string(kesm2::kCardKeyFile), std::ios::binary | std::ios::trunc) << bytes;
    fs::permissions(folder + "/" + std::string(kesm2::kCardKeyFile), fs::perms::owner_read | fs::perms::owner_write);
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

// Passwords of every kind (blanks inside and at the end, 16 characters of the code page whatever their
// UTF-8 length, the code page's characters from 128 to 159) come back as typed; their cipher, whatever bytes it holds, is stored and read back exactly, and an OK
// that leaves the password as shown keeps it byte for byte.
TEST_F(CardOptionsTest, PasswordsRoundTripThroughTheirCipher) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  const std::string e = "\xc3\xa9";  // é: two bytes of UTF-8, one of the code page
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += e;
  const std::string passwords[] = {"a b c", "0123456789abcdef", "p\xc3\xa4ss w\xc3\xb6rd", "~!@#$%^&*()_+{}|",
                                   e + e + e + e + e + e + e + e + e, std::string(15, 'a') + e, sixteen,
                                   "\xe2\x82\xac 5 \xc5\x92uvre \xe2\x84\xa2"};
  for (const std::string& typed : passwords) {
    openCard([&](rt::ScriptedOperator& s) { s.set(kPassword, typed).press("?OK"); });
    const std::string cipher = storedCipher();
    ASSERT_EQ(cipher.size(), 16u);
    openCard([&](rt::ScriptedOperator& s) { s.expect(kPassword, {{"value", typed}}).press("?OK"); });
    EXPECT_EQ(storedCipher(), cipher) << typed;
  }
}

// A cipher that does not decrypt under the company's key (stored under a workstation's key of old, or
// bytes put there otherwise) is reported when the window opens and never shown as if set: the entry
// stays blank, and an OK that leaves it blank keeps the cipher byte for byte.
TEST_F(CardOptionsTest, ACipherOfAnotherKeyIsReportedNeverShown) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  // Keys of fixed bytes, so that what each cipher gives under the company's key is the same in every run.
  const std::string company = kesdata::DATAPATH.clip();
  writeKeyFile(company, "0123456789ABCDEF!");
  // Under another key: what a workstation's own key file of old gave.
  const std::string oldKeyFolder = dir + "/old-workstation";
  fs::create_directories(oldKeyFolder);
  writeKeyFile(oldKeyFolder, "fedcba9876543210?");
  kesdata::DATAPATH = oldKeyFolder;
  const std::string foreign = encrypt("Tr1cky pass");
  kesdata::DATAPATH = company;
  kesm2::CardPasswordKey key;
  ASSERT_TRUE(kesm2::cardPasswordKey(key).ok());
  const std::string ciphers[] = {foreign, std::string("0123456789abcde "), std::string("ab\0cd\0ef\xfe\x80  x \0", 16),
                                 std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x00", 16)};
  for (const std::string& cipher : ciphers) {
    storeCipher(cipher);
    ASSERT_EQ(storedCipher(), cipher);
    std::string password = "untouched";
    EXPECT_EQ(kesm2::decryptCardPassword(key, cipher, password).message, kesm2::kForeignKeyText);
    EXPECT_EQ(password, "untouched");
    const auto ran = openCard([&](rt::ScriptedOperator& s) {
      s.answer("The stored password cannot be read on this workstation", 1).expect(kPassword, {{"value", ""}}).press("?OK");
    });
    ASSERT_EQ(ran->dialogs().size(), 1u);
    EXPECT_EQ(ran->dialogs()[0].request.text,
              "The stored password cannot be read on this workstation: " + std::string(kesm2::kForeignKeyText) + ".");
    EXPECT_EQ(storedCipher(), cipher);
  }
}

// No key is in the program: the key file is made on first use from random bytes, its owner's only, in
// the company's data folder, so that every workstation of the company (each with its own settings
// folder) reads what another stored; another company's key encrypts one password differently, and the
// serial number counts too. A damaged key file is never replaced: OK says why and stores nothing.
TEST_F(CardOptionsTest, KeyComesFromTheCompanysKeyFile) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  ASSERT_EQ(kesdata::DATAPATH.clip(), data);
  const std::string keyFile = data + "/" + std::string(kesm2::kCardKeyFile);
  const std::string first = dir + "/first-workstation", second = dir + "/second-workstation";
  fs::create_directories(first);
  fs::create_directories(second);
  kesdata::INIPATH = first;
  openCard([](rt::ScriptedOperator& s) { s.set(kPassword, "Same-pass 9").press("?OK"); });
  struct stat st{};
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  struct stat folder{};
  ASSERT_EQ(::stat(data.c_str(), &folder), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // its owner's, readable by the data folder's group
  EXPECT_EQ(st.st_gid, folder.st_gid);
  EXPECT_EQ(st.st_size, 17);
  EXPECT_FALSE(fs::exists(first + "/" + std::string(kesm2::kCardKeyFile)));
  kesdata::INIPATH = second;
  const auto read = openCard([](rt::ScriptedOperator& s) { s.expect(kPassword, {{"value", "Same-pass 9"}}).press("?Cancel"); });
  EXPECT_TRUE(read->dialogs().empty());
  EXPECT_FALSE(fs::exists(second + "/" + std::string(kesm2::kCardKeyFile)));

  const std::string cipher = encrypt("secret");
  EXPECT_EQ(encrypt("secret"), cipher);
  kesdata::GLO_SERIAL = "KS-9999-0000";
  EXPECT_NE(encrypt("secret"), cipher);
  kesdata::GLO_SERIAL = "KS-1234-5678";
  const std::string otherCompany = dir + "/other-company";
  fs::create_directories(otherCompany);
  kesdata::DATAPATH = otherCompany;
  EXPECT_NE(encrypt("secret"), cipher);
  kesdata::DATAPATH = data;

  const std::string stored = storedCipher();
  std::ofstream(keyFile, std::ios::trunc) << "short";
  const auto ran = openCard([](rt::ScriptedOperator& s) {
    s.answer("is damaged", 1).set(kPassword, "secret").press("?OK").answer("is damaged", 1).press("?Cancel");
  });
  EXPECT_EQ(ran->dialogs().at(0).request.caption, "Setup Options");
  EXPECT_EQ(storedCipher(), stored);
  std::ifstream kept(keyFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "short");
}

// A password that cannot be kept whole is refused with a word, and nothing is stored: more than 16
// characters, or a character the code page does not have.
TEST_F(CardOptionsTest, APasswordThatCannotBeKeptWholeIsRefused) {
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  openCard([](rt::ScriptedOperator& s) { s.set(kPassword, "Kept-pass").press("?OK"); });
  const std::string kept = storedCipher();
  // A character outside the code page is refused as it is typed, by the rule of every entry; the others
  // by the window at OK.
  struct Case {
    std::string typed;
    const char* said;
    bool asTyped = false;
  };
  const Case cases[] = {
      {std::string(17, 'a'), "it has 17 characters, and the card processor's password holds at most 16"},
      {std::string(16, 'a') + "\xc3\xa9", "it has 17 characters"},
      {"snow \xe2\x98\x83", "only the characters of the Windows code page can be typed into it", true},
      {"emoji \xf0\x9f\x94\x91", "only the characters of the Windows code page can be typed into it", true},
      {"tab\there", "a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto ran = openCard([&](rt::ScriptedOperator& s) {
      s.set(kPassword, c.typed);
      if (c.asTyped) s.answer("cannot keep a character it was given", 1).press("?Cancel");
      else s.press("?OK").answer("The password cannot be stored", 1).press("?Cancel");
    });
    ASSERT_EQ(ran->dialogs().size(), 1u);
    EXPECT_NE(ran->dialogs()[0].request.text.find(c.said), std::string::npos) << ran->dialogs()[0].request.text;
    EXPECT_EQ(storedCipher(), kept);
  }
}

// The block holds the password in the code page, as the suite has always stored it: a block stored by the
// suite ("café" in Windows-1252) reads back, and an ASCII password's cipher is the one stored before.
TEST_F(CardOptionsTest, BlocksStoredBeforeStillRead) {
  kesm2::CardPasswordKey key;
  ASSERT_TRUE(kesm2::cardPasswordKey(key).ok());
  const auto stored = [&](std::string_view block) { return mods::DES_ENCRYPTION(block, key.part1, key.part2, key.part3, 1); };
  std::string password, cipher;
  ASSERT_TRUE(kesm2::decryptCardPassword(key, stored("caf\xe9"), password).ok());
  EXPECT_EQ(password, "caf\xc3\xa9");
  ASSERT_TRUE(kesm2::decryptCardPassword(key, stored("Tr1cky pass"), password).ok());
  EXPECT_EQ(password, "Tr1cky pass");
  ASSERT_TRUE(kesm2::encryptCardPassword(key, "Tr1cky pass", cipher).ok());
  EXPECT_EQ(cipher, stored("Tr1cky pass"));
}

// The key file is read only when it is a regular file, and never waited on (a pipe of that name); a key
// file others, a foreign group or the group's write can reach is mended on its descriptor to its owner and
// the data folder's group (0640), or to its owner alone (0600) when it cannot have that group, and the
// word says which.
TEST_F(CardOptionsTest, TheKeyFileIsARegularFileNoOtherUserReads) {
  const std::string keyFile = data + "/" + std::string(kesm2::kCardKeyFile);
  const std::string bytes = "0123456789ABCDEF!";
  struct stat folder{};
  ASSERT_EQ(::stat(data.c_str(), &folder), 0);
  // A group of this computer that is not the data folder's.
  gid_t foreign = folder.st_gid;
  ::setgrent();
  while (const group* g = ::getgrent())
    if (g->gr_gid != folder.st_gid) {
      foreign = g->gr_gid;
      break;
    }
  ::endgrent();
  ASSERT_NE(foreign, folder.st_gid) << "no group of this computer but the data folder's";
  const auto keyOf = [&](unsigned mode, gid_t owner) {
    return [&, mode, owner] {
      writeKeyFile(data, bytes);
      ASSERT_EQ(::chown(keyFile.c_str(), static_cast<uid_t>(-1), owner), 0) << "the key file cannot be given group " << owner;
      ASSERT_EQ(::chmod(keyFile.c_str(), mode), 0);
    };
  };
  constexpr const char* kToGroup = "it is now readable by its owner and the data folder's group only.";
  constexpr const char* kToOwner = "it is now readable by its owner only.";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* refusal;  // blank: the key is read
    unsigned modeAfter;
    gid_t groupAfter;
    const char* notice;   // blank: nothing was mended
    bool groupCannotChange = false;
  };
  const Case cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(keyFile.c_str(), 0600), 0); }, "is not a regular file", 0, 0, ""},
      {"folder", [&] { fs::create_directory(keyFile); }, "is not a regular file", 0, 0, ""},
      {"link", [&] {
         writeKeyFile(dir, bytes);
         fs::create_symlink(dir + "/" + std::string(kesm2::kCardKeyFile), keyFile);
       }, "cannot read the key file", 0, 0, ""},
      {"readable by all", keyOf(0644, folder.st_gid), "", 0640, folder.st_gid, kToGroup},
      {"writable by all", keyOf(0602, folder.st_gid), "", 0640, folder.st_gid, kToGroup},
      {"owner and group", keyOf(0640, folder.st_gid), "", 0640, folder.st_gid, ""},
      {"owner alone, a foreign group", keyOf(0600, foreign), "", 0600, foreign, ""},
      {"a foreign group with its write", keyOf(0664, foreign), "", 0640, folder.st_gid, kToGroup},
      {"a foreign group that reads it", keyOf(0640, foreign), "", 0640, folder.st_gid, kToGroup},
      {"the group's write", keyOf(0660, folder.st_gid), "", 0640, folder.st_gid, kToGroup},
      {"set-id bits", keyOf(06640, folder.st_gid), "", 0640, folder.st_gid, kToGroup},
      {"a foreign group with its write, which cannot be changed", keyOf(0664, foreign), "", 0600, foreign, kToOwner, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(keyFile);
    c.make();
    // The group change fails as it does for a user outside the data folder's group; the rest is real.
    const kesm2::KeyGroupChange real = kesm2::replaceKeyGroupChange(
        c.groupCannotChange ? +[](int, gid_t) { errno = EPERM; return -1; } : nullptr);
    // Read on a thread of its own: a read that waits is released by a writer, and fails the case.
    auto read = std::async(std::launch::async, [] {
      kesm2::CardPasswordKey key;
      const rt::Status status = kesm2::cardPasswordKey(key);
      return std::pair{status, key};
    });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the key file's reading waits";
      ::close(::open(keyFile.c_str(), O_WRONLY | O_NONBLOCK));
    }
    const auto [status, key] = read.get();
    kesm2::replaceKeyGroupChange(real);
    if (*c.refusal) {
      EXPECT_FALSE(status.ok());
      EXPECT_NE(status.message.find(c.refusal), std::string::npos) << status.message;
      continue;
    }
    ASSERT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(key.part2, "01234567");
    if (*c.notice) EXPECT_TRUE(key.notice.ends_with(c.notice)) << key.notice;
    else EXPECT_EQ(key.notice, "");
    struct stat st{};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.modeAfter);
    EXPECT_EQ(st.st_gid, c.groupAfter);
  }
  // In the window: a stored password under a key file others could read shows, after the word.
  addSystems("Acme");
  changeSystems([](kesdata::SYSTEMS_Record& r) { r.CREDITCARDSYSTEM = static_cast<rt::Byte>(1); });
  storeCipher(encrypt("Same-pass 9"));
  fs::permissions(keyFile, fs::perms(0644));
  const auto ran = openCard([](rt::ScriptedOperator& s) {
    s.answer("could be read by every user of this computer", 1).expect(kPassword, {{"value", "Same-pass 9"}}).press("?Cancel");
  });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.text, "The card password's key file " + keyFile +
                                                " could be read by every user of this computer; it is now readable by its "
                                                "owner and the data folder's group only.");
}

// Workstations that open the company's card options for the first time at once agree on one key: the
// file is made whole under a name of its own and linked, and the loser of the race reads the winner's.
TEST_F(CardOptionsTest, WorkstationsStartingTogetherMakeOneKey) {
  constexpr int kWorkstations = 8;
  for (int round = 0; round < 5; ++round) {
    const std::string company = dir + "/race-" + std::to_string(round);
    fs::create_directories(company);
    kesdata::DATAPATH = company;
    std::vector<kesm2::CardPasswordKey> keys(kWorkstations);
    std::latch start(kWorkstations);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkstations; ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        EXPECT_TRUE(kesm2::cardPasswordKey(keys[static_cast<std::size_t>(i)]).ok());
      });
    for (std::thread& t : threads) t.join();
    for (const kesm2::CardPasswordKey& key : keys) {
      EXPECT_EQ(key.part2 + key.part3, keys[0].part2 + keys[0].part3);
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(company)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{std::string(kesm2::kCardKeyFile)});  // no temporary left
  }
  kesdata::DATAPATH = data;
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
