// INI files: edits that keep every other line, case-insensitive names, missing files, refused input,
// and the settings object's window placements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/runtime/files/file_names.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/ini/ini_settings.h"
#include "platform/runtime/ini/ini_text.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using support::readFile;
using support::writeFile;

class IniTest : public ::testing::Test {
 protected:
  // The INI folder is set through a free function and outlives the fixture, so it is cleared here
  // even when a test stops at a failed ASSERT; otherwise bare names in later tests would resolve
  // in a folder already removed.
  void TearDown() override { rt::setIniFolder({}); }
  // Joins the name as typed and creates nothing, so a test can ask for a file in another case than
  // the one on disk, or for one that is missing.
  std::string file(const std::string& name) const { return (dir / name).string(); }

  support::TempDir temp{"ini-test"};
  // Initialised from temp, so it has to stay declared after it.
  const fs::path dir = temp.path();
};

// Each case is a whole file before and after a single write. Comparing the full text catches a
// lost blank line, byte-order mark or line ending that reading the keys back would not show.
TEST_F(IniTest, WritesChangeOnlyTheirOwnLine) {
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // In the bare CR cases the old last line is closed with CR LF: a lone LF after its CR would be
  // read together with it as one CR LF ending, and the CR would be lost from the line. The last
  // case also shows that of two equal keys the first is written: "Y=" becomes "Y=Z" while "Y=0"
  // stays, and so does the Y under the repeated section.
  const Case cases[] = {
      {"existing key, other lines untouched",
       "; workstation settings\n\n[Marrowell Kestrin]\n  IconSet = 1  \n; note\nCashDrawer=COM1\n\n[Email]\nPort=25\n",
       "marrowell kestrin", "ICONSET", "2",
       "; workstation settings\n\n[Marrowell Kestrin]\nIconSet=2\n; note\nCashDrawer=COM1\n\n[Email]\nPort=25\n"},
      {"new key after the section's last line, before its blank lines",
       "[Marrowell Kestrin]\nIconSet=1\n\n\n[Email]\nPort=25\n", "Marrowell Kestrin", "CashDrawer", "COM2",
       "[Marrowell Kestrin]\nIconSet=1\nCashDrawer=COM2\n\n\n[Email]\nPort=25\n"},
      {"new key in the last section without a final line break", "[Email]\nPort=25", "EMAIL", "SSL", "1",
       "[Email]\nPort=25\nSSL=1\n"},
      {"new section appended", "[Email]\nPort=25\n", "DISPLAY STRINGS 2.0", "ButtonOk", "&Ok",
       "[Email]\nPort=25\n[DISPLAY STRINGS 2.0]\nButtonOk=&Ok\n"},
      {"CR LF endings and byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "a", "y", "2",
       "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n"},
      {"empty file", "", "kesm2", "Width", "640", "[kesm2]\nWidth=640\n"},
      {"only the first section of a name is written", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "3", "[A]\nk=3\n[a]\nk=2\n"},
      {"values that would not read back are quoted", "[A]\n", "A", "k", " padded ", "[A]\nk=\" padded \"\n"},
      {"a last line ending in a bare CR keeps it", "[A]\nk=v\r", "A", "n", "1", "[A]\nk=v\r\r\nn=1\n"},
      {"a new section after a last line ending in a bare CR", "[A]\nk=v\r", "B", "n", "1",
       "[A]\nk=v\r\r\n[B]\nn=1\n"},
      {"names given with blanks around them, a bare CR inside a line and the section again",
       "[X]\r\nY=\nY=0\r\n[\nY\rX]=2\n[x]\nY=3\n", " X\t", "y ", "Z",
       "[X]\r\nY=Z\nY=0\r\n[\nY\rX]=2\n[x]\nY=3\n"},
  };
  // Blanks around a name are not part of it.
  const auto same = [](std::string_view name, std::string_view given) {
    while (!given.empty() && (given.front() == ' ' || given.front() == '\t')) given.remove_prefix(1);
    while (!given.empty() && (given.back() == ' ' || given.back() == '\t')) given.remove_suffix(1);
    return rt::sameNameIgnoringCase(name, given);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir / "t.ini", c.before);
    rt::Status s = rt::putIni(c.section, c.key, c.value, file("t.ini"));
    ASSERT_TRUE(s.ok()) << s.message;
    EXPECT_EQ(readFile(dir / "t.ini"), c.after);
    // Read with the names exactly as the case gives them, so " X" with its tab must find [X] when
    // reading just as it did when writing.
    EXPECT_EQ(rt::getIni(c.section, c.key, "none", file("t.ini")), c.value);
    // Every key that was there reads as before.
    const rt::IniText old(c.before);
    // The old text is parsed from memory, not from the file, so the write cannot have touched what
    // the result is compared with.
    for (const std::string& section : old.sections())
      for (const std::string& key : old.keys(section)) {
        // The pair just written is left out, since its value is meant to differ.
        if (!(same(section, c.section) && same(key, c.key))) {
          // The two fallbacks differ on purpose: a key that is listed but found on neither side
          // gives "none" against "?" and fails instead of passing as equal.
          EXPECT_EQ(rt::getIni(section, key, "none", file("t.ini")), old.find(section, key).value_or("?")) << key;
        }
      }
  }
}

TEST_F(IniTest, ReadingRules) {
  // IconSet stands twice and its first value counts; CashDrawer has a live line only in the
  // repeated section, which is not read. The literals are split after \xdf and \x9f because a
  // following "e" is itself a hexadecimal digit and would be taken into the escape.
  writeFile(dir / "KSSetup.INI",
        "[Marrowell Kestrin]\n"
        "IconSet = 3 \n"
        "Check Language=\"French\"\n"
        "ReceiptPrinter='EPSON TM'\n"
        "AttachmentCaption=a=b;c\n"
        ";CashDrawer=commented\n"
        "#ServerType=commented\n"
        "no equals sign\n"
        "IconSet=second\n"
        "[Email]\n"
        "Server=\n"
        "Signature=Gr\xfc\xdf" "e \x80 Stra\xdf" "e\n"
        "Greeting=Gr\xc3\xbc\xc3\x9f" "e\n"
        "[marrowell kestrin]\n"
        "CashDrawer=later section\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Marrowell Kestrin", "IconSet", "3"},          {"MARROWELL KESTRIN", "iconset", "3"},
      {"Marrowell Kestrin", "Check Language", "French"}, {"Marrowell Kestrin", "ReceiptPrinter", "EPSON TM"},
      {"Marrowell Kestrin", "AttachmentCaption", "a=b;c"}, {"Marrowell Kestrin", "CashDrawer", "default"},
      {"Marrowell Kestrin", "ServerType", "default"},    {"Email", "Server", ""},
      {"Email", "Port", "default"},                      {"Nowhere", "IconSet", "default"},
      // A value written in the Windows code page reads as its characters; UTF-8 stays as it is.
      {"Email", "Signature", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac Stra\xc3\x9f" "e"},
      {"Email", "Greeting", "Gr\xc3\xbc\xc3\x9f" "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // The fallback "default" is no value in the file, so "Server=" giving an empty text is told
    // apart from a missing key.
    EXPECT_EQ(rt::getIni(c.section, c.key, "default", file("kssetup.ini")), c.expected);
  }
  rt::IniFile ini(file("KSSETUP.ini"));
  // The path carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(ini.path(), dir / "KSSetup.INI");
  // A section that occurs twice is listed once, in its first spelling.
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Marrowell Kestrin", "Email"}));
  // Commented lines, the line without an equals sign and the second IconSet add no key, nor does
  // the CashDrawer of the later section.
  EXPECT_EQ(ini.keys("marrowell kestrin"),
            (std::vector<std::string>{"IconSet", "Check Language", "ReceiptPrinter", "AttachmentCaption"}));
  EXPECT_FALSE(ini.find("Email", "Port").has_value());
}

TEST_F(IniTest, ValuesRoundTripExactly) {
  rt::IniFile ini(file("Kestrin.ini"));
  // Blanks at the ends and surrounding quotes are what plain reading strips: "French" in quotes
  // reads as French, so a value with quotes of its own must be written in a way that brings them
  // back.
  for (std::string v : {"", " lead", "trail ", "\"quoted\"", "'single'", "\"", "a = b ; c", "ünïcode €", "111110"}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(ini.put("Marrowell Kestrin", "FileCabinetRestraints", v).ok());
    EXPECT_EQ(ini.get("Marrowell Kestrin", "FileCabinetRestraints", "x"), v);
  }
  // Each value replaced the one before it under the same key, so nine writes leave one key.
  EXPECT_EQ(ini.keys("Marrowell Kestrin").size(), 1u);
}

TEST_F(IniTest, MissingFilesGiveDefaultsAndAreCreatedOnWrite) {
  EXPECT_EQ(rt::getIni("Email", "Port", "25", file("Missing.ini")), "25");
  EXPECT_FALSE(fs::exists(dir / "Missing.ini")) << "reading creates nothing";
  ASSERT_TRUE(rt::putIni("Email", "Port", "587", file("Missing.ini")).ok());
  EXPECT_EQ(readFile(dir / "Missing.ini"), "[Email]\nPort=587\n");

  // A missing file is created on write, but a missing folder is not: the write fails and leaves no
  // folder behind.
  rt::Status s = rt::putIni("Email", "Port", "587", file("NoFolder/Missing.ini"));
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(fs::exists(dir / "NoFolder"));
}

TEST_F(IniTest, RefusedInputAndUnreadableFilesChangeNothing) {
  const std::string before = "[Email]\nPort=25\n";
  writeFile(dir / "e.ini", before);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each entry would read back as something else if it were written: "Port=1" would split at its
  // equals sign, ";Port" would be a comment, "[Port" could pass for a section line, and a line
  // break in a value would start a second setting. The section of two blanks counts as empty, as
  // blanks around a name are not part of it.
  const Case cases[] = {
      {"Email", "Port=1", "x"}, {"Email", "Port", "25\nServer=evil"}, {"Em]ail", "Port", "1"},
      {"Email", "", "1"},       {"  ", "Port", "1"},                  {"Email", ";Port", "1"},
      {"Email", "[Port", "1"},  {"Em\nail", "Port", "1"},              {"Email", "Port", "a\rb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "|" + c.key + "|" + c.value);
    rt::Status s = rt::putIni(c.section, c.key, c.value, file("e.ini"));
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message.empty());
    EXPECT_EQ(readFile(dir / "e.ini"), before);
    // The same input against a file that does not exist: the refusal must not leave a new, empty
    // file.
    EXPECT_FALSE(rt::putIni(c.section, c.key, c.value, file("new.ini")).ok());
    EXPECT_FALSE(fs::exists(dir / "new.ini"));
  }

  // Several keys: one bad entry stops them all.
  rt::IniFile ini(file("e.ini"));
  EXPECT_FALSE(ini.putAll("Email", {{"Server", "mail"}, {"Bad=Key", "x"}}).ok());
  EXPECT_EQ(readFile(dir / "e.ini"), before);

  // A name that is a folder cannot be read: it is not written over.
  fs::create_directory(dir / "folder.ini");
  EXPECT_FALSE(rt::putIni("A", "b", "c", file("folder.ini")).ok());
  EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
  // Reading has no way to report an error here, so a name that cannot be read gives the fallback
  // as a missing file does.
  EXPECT_EQ(rt::getIni("A", "b", "dflt", file("folder.ini")), "dflt");
}

// Keys that hold a secret leave the file readable by its owner alone: a new file, an existing one that
// others could read, and one whose text does not change; plain writes keep the mode the file has.
TEST_F(IniTest, OwnerOnlyWrites) {
  // Masked to the permission bits, so that set-id and sticky bits play no part in the comparison.
  const auto mode = [&](const char* name) { return fs::status(dir / name).permissions() & fs::perms::all; };
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms shared = ownerOnly | fs::perms::group_read | fs::perms::others_read;
  ASSERT_TRUE(rt::IniFile(file("new.ini")).putAll("Email", {{"AuthPassword", "s"}}, true).ok());
  EXPECT_EQ(mode("new.ini"), ownerOnly);
  // "other" changes the text; "s" is the value already stored, so the mode has to be tightened
  // even when there is nothing new to write.
  for (const char* value : {"other", "s"}) {
    writeFile(dir / "old.ini", "[Email]\nAuthPassword=s\n");
    // Opened up again in each round, because the round before left the file readable by its owner
    // alone.
    fs::permissions(dir / "old.ini", shared);
    ASSERT_TRUE(rt::IniFile(file("old.ini")).putAll("Email", {{"AuthPassword", value}}, true).ok());
    EXPECT_EQ(mode("old.ini"), ownerOnly) << value;
  }
  fs::permissions(dir / "old.ini", shared);
  ASSERT_TRUE(rt::putIni("Email", "Server", "mail", file("old.ini")).ok());
  EXPECT_EQ(mode("old.ini"), shared);
}

TEST_F(IniTest, BareNamesLieInTheIniFolder) {
  writeFile(dir / "Kestrin.ini", "[Marrowell Kestrin]\nChargeItPro Folder=C:\\CIP\n");
  rt::setIniFolder(dir);
  // A name without a folder is looked up in the INI folder, again whatever its case: KESTRIN.INI
  // finds Kestrin.ini.
  EXPECT_EQ(rt::getIni("Marrowell Kestrin", "ChargeItPro Folder", "", "KESTRIN.INI"), "C:\\CIP");
  // The folder is still set here: a name with a folder part, even just the current one, is not
  // moved into it. Only the backslash changes.
  EXPECT_EQ(rt::IniFile(".\\kesm2.INI").path(), fs::path("./kesm2.INI"));
  rt::setIniFolder({});
  // With an empty folder a bare name stays as it is, relative to the current folder.
  EXPECT_EQ(rt::IniFile("kesm2.INI").path(), fs::path("kesm2.INI"));
}

TEST_F(IniTest, ConcurrentWritersKeepEachOthersKeys) {
  rt::IniFile ini(file("shared.ini"));
  // Both threads write through the same IniFile. Each put adds one key to a text the other thread
  // is changing too, so a put working from a stale copy would drop the other's key.
  auto writer = [&](const std::string& prefix) {
    for (int i = 0; i < 40; ++i) ini.put("kesm2", prefix + std::to_string(i), std::to_string(i));
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  // Two writers with 40 distinct keys each; any lost update makes the count smaller than 80.
  EXPECT_EQ(ini.keys("kesm2").size(), 80u);
  EXPECT_EQ(ini.get("kesm2", "B39"), "39");
}

TEST_F(IniTest, SettingsObjectKeepsWindowPlacementsByProcedure) {
  rt::IniSettings settings(file("kesm2.INI"));
  rt::WindowPlacement p;
  EXPECT_FALSE(settings.fetchWindow("ViewReport", p)) << "nothing saved yet";

  // The values are x, y, width, height and maximized, as the checks below read them back; the
  // negative y must survive the trip through text.
  ASSERT_TRUE(settings.updateWindow("ViewReport", {10, -20, 800, 600, false}).ok());
  ASSERT_TRUE(settings.updateWindow("BrowseColvane", {1, 2, 3, 4, false}).ok());
  rt::WindowPlacement got;
  ASSERT_TRUE(settings.fetchWindow("viewreport", got));
  EXPECT_EQ(got.x, 10);
  EXPECT_EQ(got.y, -20);
  EXPECT_EQ(got.width, 800);
  EXPECT_EQ(got.height, 600);
  EXPECT_FALSE(got.maximized);
  // Each procedure has a section of its own, with Maximize written first as Yes or No style text
  // and the numbers after it.
  EXPECT_EQ(readFile(dir / "kesm2.INI"),
            "[ViewReport]\nMaximize=No\nXPos=10\nYPos=-20\nWidth=800\nHeight=600\n"
            "[BrowseColvane]\nMaximize=No\nXPos=1\nYPos=2\nWidth=3\nHeight=4\n");

  // Zeros are passed along with the maximized flag to show that they are not used as a placement.
  ASSERT_TRUE(settings.updateWindow("ViewReport", {0, 0, 0, 0, true}).ok());
  rt::WindowPlacement max{5, 5, 5, 5, false};
  ASSERT_TRUE(settings.fetchWindow("ViewReport", max));
  EXPECT_TRUE(max.maximized);
  // The caller's 5 stays: neither the 0 just passed nor the 10 saved earlier comes back for a
  // maximized window.
  EXPECT_EQ(max.x, 5);

  // Hand-edited values that are not whole numbers are ignored.
  ASSERT_TRUE(settings.update("GetLogoFile", "XPos", "abc").ok());
  ASSERT_TRUE(settings.update("GetLogoFile", "Width", "640").ok());
  // Distinct starting values show which members were filled: "abc" leaves x at 7, while Width=640
  // replaces the 9. One bad value does not make the whole fetch fail.
  rt::WindowPlacement partial{7, 8, 9, 10, false};
  ASSERT_TRUE(settings.fetchWindow("GetLogoFile", partial));
  EXPECT_EQ(partial.x, 7);
  EXPECT_EQ(partial.width, 640);

  EXPECT_EQ(settings.fetch("kesm2", "Missing", "dflt"), "dflt");
  ASSERT_TRUE(settings.update("kesm2", "Empty", "").ok());
  // Unlike getIni, fetch gives the fallback for a stored empty value as well; tryFetch is the call
  // that returns the empty text itself.
  EXPECT_EQ(settings.fetch("kesm2", "Empty", "dflt"), "dflt");
  EXPECT_EQ(settings.tryFetch("kesm2", "Empty"), "");

  // After kill the object reads only fallbacks and refuses updates until init names a file again.
  // The file itself stays, so the width saved earlier is found once more, here through a name in
  // another case.
  settings.kill();
  EXPECT_EQ(settings.fetch("GetLogoFile", "Width", "none"), "none");
  EXPECT_FALSE(settings.update("kesm2", "k", "v").ok());
  settings.init(file("KESM2.ini"));
  EXPECT_EQ(settings.fetch("GetLogoFile", "Width"), "640");
}

}  // namespace
