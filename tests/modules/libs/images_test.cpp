// Stored documents of IMAGES rows: store, extract and remove through the data set's archives.
#include <gtest/gtest.h>

#include "tests/modules/libs/module_company.h"
#include "platform/kesdata/files/images.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/statements.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh company folder from CompanyTest plus a source file, logo.bmp, to store.
// The tests fill the shared IMAGES record through setRow, call the store, extract and remove
// procedures, which take no arguments and read that record, then check PDFFILENAME and the archive
// on disk.
class ImagesTest : public modtest::CompanyTest {
 protected:
  // The base SetUp must run first because it creates dir, which both paths below are built on.
  void SetUp() override {
    CompanyTest::SetUp();
    kesdata::APPDATAFOLDER = dir + "/appdata";
    // 131 is odd, so the low byte runs through all 256 values before repeating. The 5000 bytes
    // therefore include NULs and line ends, which a text-mode or C-string copy would damage.
    for (int i = 0; i < 5000; ++i) logo += static_cast<char>((i * 131) & 0xFF);
    writeFile(dir + "/logo.bmp", logo);
  }
  // Clearing the record first keeps fields set for an earlier row from leaking into this one.
  // Nothing is written to a table here; only the record buffer changes.
  void setRow(rt::Long id, const std::string& fileName) {
    rt::CLEAR(kesdata::IMAGES_DECL);
    kesdata::IMG.RecordID = id;
    kesdata::IMG.Type = "Colvane";
    kesdata::IMG.FileName = fileName;
  }
  // Names come back in the archive's own order, so a test expecting several entries sorts them
  // first.
  std::vector<std::string> entries(long id) {
    kits::ZipArchive a(mods::documentArchivePath(id).string(), kits::ZipArchive::Mode::Read);
    return a.names();
  }
  std::string logo;
};

// The archive number is the row number divided by 100, rounded down: 99 gives 0, 100 gives 1 and
// 12345 gives 123. The copy's name is the row number in eight digits plus an upper-case extension.
TEST(DocumentNames, ArchivesHoldBlocksOfAHundredAndCopiesAreNamedByRowAndExtension) {
  kesdata::DATAPATH = "/data/acme";
  EXPECT_EQ(mods::documentArchivePath(99).string(), "/data/acme/Doc000000.tps");
  EXPECT_EQ(mods::documentArchivePath(100).string(), "/data/acme/Doc000001.tps");
  EXPECT_EQ(mods::documentArchivePath(12345).string(), "/data/acme/Doc000123.tps");
  EXPECT_EQ(mods::archiveRangeComment(100), "Attached Images 100 to 199");
  EXPECT_EQ(mods::archiveNameComment(100), "Do Document Images");
  struct Case {
    const char* file;
    const char* copy;
  };
  // A name without a dot is expected to give its last five characters, so README becomes EADME.
  // Trailing blanks are dropped, both slash styles separate folders, and a file-name part of only
  // dots leaves the extension empty.
  for (Case c : {Case{"C:\\Plans\\plan.docx", "00000123.DOCX"}, Case{"report.xls   ", "00000123.XLS"},
                 Case{"/tmp/README", "00000123.EADME"}, Case{"a.pdf", "00000123.PDF"},
                 // Only the file-name part counts, and only its letters and digits reach the name.
                 Case{"/x/my.d/ab", "00000123.AB"}, Case{"/x/a.b/../..", "00000123."}, Case{"C:\\x.y\\q", "00000123.Q"},
                 Case{"evil.p/d\\f", "00000123.F"}, Case{"x.a-b+c", "00000123.ABC"}})
    EXPECT_EQ(mods::workingCopyName(123, c.file), c.copy) << c.file;
  // DATAPATH is global and this test has no fixture to reset it, so it is blanked here for the
  // tests that follow.
  kesdata::DATAPATH = "";
}

TEST_F(ImagesTest, StoreExtractRemoveRoundTrip) {
  setRow(123, dir + "/logo.bmp");
  mods::STOREIMAGEFILE();
  EXPECT_EQ(entries(123), std::vector<std::string>{"00000123.BMP"});
  EXPECT_FALSE(fs::exists(mods::documentArchivePath(123).string() + ".lock"));  // the data folder keeps no lock
  fs::remove(dir + "/logo.bmp");  // the archive now holds the only copy

  // The stale value shows that extracting really overwrites PDFFILENAME instead of leaving what
  // was there.
  kesdata::PDFFILENAME = "something from before";
  mods::EXTRACTIMAGEFILE();
  const fs::path copy = kesdata::PDFFILENAME.clip();
  EXPECT_EQ(copy.filename(), "00000123.BMP");
  EXPECT_EQ(copy.parent_path().parent_path(), dir + "/appdata/Marrowell");  // the company's own folder
  // The copy must be readable and writable by its owner and closed to everyone else, exactly mode
  // 0600.
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(kesdata::PDFFILENAME.clip()), logo);

  // Row 123 is still in the record. Removing its document empties the archive, so the archive file
  // itself goes, and a later extract answers with a blank PDFFILENAME.
  mods::REMOVEIMAGEFILE();
  EXPECT_FALSE(fs::exists(mods::documentArchivePath(123)));  // its last document left it
  mods::EXTRACTIMAGEFILE();
  EXPECT_EQ(kesdata::PDFFILENAME.clip(), "");
}

TEST_F(ImagesTest, AnArchivesLockHoldsWhileHeldAndGoesWithItsHolder) {
  const fs::path archive = mods::documentArchivePath(5);
  {
    mods::ArchiveLock first(archive);
    ASSERT_TRUE(first.ok()) << first.why();
    // The first lock is still held in this scope, so a second one on the same archive must fail
    // even within one process. Both are destroyed at the closing brace, after which the lock file
    // is gone and a new lock succeeds.
    mods::ArchiveLock second(archive, 0);
    EXPECT_FALSE(second.ok());
  }
  EXPECT_FALSE(fs::exists(archive.string() + ".lock"));
  mods::ArchiveLock again(archive, 0);
  EXPECT_TRUE(again.ok()) << again.why();
}

// Rows 123 and 150 both fall in Doc000001.tps, so replacing one document has to rewrite an archive
// that also holds the other.
TEST_F(ImagesTest, StoringANewFileReplacesTheRowsDocumentAndLeavesItsNeighbours) {
  writeFile(dir + "/other.gif", "GIF89a neighbour");
  setRow(150, dir + "/other.gif");
  mods::STOREIMAGEFILE();
  setRow(123, dir + "/logo.bmp");
  mods::STOREIMAGEFILE();
  writeFile(dir + "/new logo.png", "PNG the new logo");
  // The new file has another extension. The old entry must be found by row number, not by full
  // name, or 00000123.BMP would remain beside 00000123.PNG.
  setRow(123, dir + "/new logo.png");
  mods::STOREIMAGEFILE();
  auto names = entries(123);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"00000123.PNG", "00000150.GIF"}));
  kits::ZipArchive a(mods::documentArchivePath(123).string(), kits::ZipArchive::Mode::Read);
  EXPECT_EQ(a.comment(), "Do Document Images");

  mods::EXTRACTIMAGEFILE();
  EXPECT_EQ(readFile(kesdata::PDFFILENAME.clip()), "PNG the new logo");
  // No file has this name. Extraction still finds the entry, since the row number alone identifies
  // the stored document.
  setRow(150, "renamed since.gif");
  mods::EXTRACTIMAGEFILE();
  EXPECT_EQ(readFile(kesdata::PDFFILENAME.clip()), "GIF89a neighbour");
  // Rows 99 and 100 live in different archives.
  writeFile(dir + "/a.txt", "ninety-nine");
  setRow(99, dir + "/a.txt");
  mods::STOREIMAGEFILE();
  EXPECT_EQ(entries(99), std::vector<std::string>{"00000099.TXT"});
  EXPECT_TRUE(fs::exists(data + "/Doc000000.tps"));
}

TEST_F(ImagesTest, WithoutAnAppDataFolderTheCopyGoesToThePrivateTemporaryFolder) {
  // Blanking the folder that SetUp chose forces the fallback location.
  kesdata::APPDATAFOLDER = "";
  setRow(7, dir + "/logo.bmp");
  mods::STOREIMAGEFILE();
  mods::EXTRACTIMAGEFILE();
  std::string copy = kesdata::PDFFILENAME.clip();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(fs::path(copy).filename(), "00000007.BMP");
  EXPECT_EQ(readFile(copy), logo);
  // The folder holding the copy must give no rights at all to group or others.
  auto perms = fs::status(fs::path(copy).parent_path()).permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // TearDown deletes only dir, so the test removes this copy itself.
  fs::remove(copy);
}

TEST_F(ImagesTest, AMissingFileIsReportedAndLeavesTheStoredDocument) {
  setRow(123, dir + "/logo.bmp");
  mods::STOREIMAGEFILE();
  setRow(123, dir + "/gone.bmp");
  // The scripted answer is matched by a piece of the dialog's text. run() ends with finish(), so
  // the test also fails if the dialog never appears.
  auto ran = run([&](rt::ScriptedOperator& s) { s.answer("could not be stored", 1); }, [] { mods::STOREIMAGEFILE(); });
  EXPECT_EQ(ran->dialogs()[0].request.text, "The file " + dir + "/gone.bmp could not be stored: there is no such file.");
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Store Document");
  // The failed store must leave the earlier entry in place; the check for the source file has to
  // come before the old document is dropped.
  EXPECT_EQ(entries(123), std::vector<std::string>{"00000123.BMP"});
  mods::EXTRACTIMAGEFILE();
  EXPECT_EQ(readFile(kesdata::PDFFILENAME.clip()), logo);
}

}  // namespace
