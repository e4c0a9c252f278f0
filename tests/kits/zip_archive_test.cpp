// The ZIP kit: entries written, read back, replaced and removed; nothing changes without a commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kits/zip/zip_archive.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kits::ZipArchive;

class ZipTest : public ::testing::Test {
 protected:
  support::TempDir temp{"zip"};
  // Members are initialised in the order they are declared: dir needs temp and path needs dir, so
  // the three must stay in this order.
  const std::string dir = temp.path();
  const std::string path = dir + "/Doc000001.tps";
};

std::string binary() {
  std::string s;
  // 7919 leaves 239 when divided by 256, an odd step, so the bytes run 0, 239, 222 and so on
  // through all 256 values before they repeat, zero bytes and line ends included.
  for (int i = 0; i < 70000; ++i) s += static_cast<char>((i * 7919) & 0xFF);
  return s;
}

TEST_F(ZipTest, WrittenEntriesReadBackByteForByteAndReplaceTheirNamesakes) {
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.ok()) << a.error();
    // In Change mode a missing archive is no error: ok() holds while exists() does not, and the
    // file comes only with commit(). In Read mode a missing file makes ok() false.
    EXPECT_FALSE(a.exists());
    ASSERT_TRUE(a.add("00000100.BMP", binary()));
    ASSERT_TRUE(a.add("00000101.PDF", "%PDF-1.4 first"));
    ASSERT_TRUE(a.add("00000102.TXT", ""));  // an empty document: nothing of it is left behind
    ASSERT_TRUE(a.setComment("Attached Images 100 to 199"));
    ASSERT_TRUE(a.setComment("Do Document Images"));
    ASSERT_TRUE(a.commit()) << a.error();
  }
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    // This second object adds one name only; the other two entries and the comment have to be
    // carried over by its commit.
    ASSERT_TRUE(a.add("00000101.PDF", "%PDF-1.4 second"));
    ASSERT_TRUE(a.commit()) << a.error();
  }
  ZipArchive r(path, ZipArchive::Mode::Read);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.names(), (std::vector<std::string>{"00000100.BMP", "00000101.PDF", "00000102.TXT"}));
  EXPECT_EQ(r.comment(), "Do Document Images");
  std::string data;
  ASSERT_TRUE(r.read("00000100.BMP", data));
  EXPECT_EQ(data, binary());
  ASSERT_TRUE(r.read("00000101.PDF", data));
  EXPECT_EQ(data, "%PDF-1.4 second");
  // data still holds the text of the PDF entry here, so reading an empty entry has to clear it,
  // not just succeed.
  ASSERT_TRUE(r.read("00000102.TXT", data));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(r.read("00000102.PDF", data));
  EXPECT_FALSE(r.error().empty());
}

// An entry compared with a file piece by piece: equal only when every byte and the length agree.
TEST_F(ZipTest, AnEntryIsTheSameAsAFileOnlyByteForByte) {
  const std::string bytes = binary();  // longer than one piece of the comparison
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.add("00000100.BMP", bytes));
    ASSERT_TRUE(a.add("00000101.TXT", ""));
    ASSERT_TRUE(a.commit()) << a.error();
  }
  std::string lastByteChanged = bytes;
  // Flipping the lowest bit keeps the length the same, so only the last byte can give the
  // difference away.
  lastByteChanged.back() = static_cast<char>(lastByteChanged.back() ^ 1);
  const struct {
    const char* entry;
    std::string file;
    bool same;
  } cases[] = {
      {"00000100.BMP", bytes, true},
      {"00000100.BMP", lastByteChanged, false},
      {"00000100.BMP", bytes.substr(0, bytes.size() - 1), false},
      {"00000100.BMP", bytes + "x", false},
      {"00000101.TXT", "", true},
      {"00000101.TXT", "x", false},
      {"00000102.TXT", "", false},  // no such entry
  };
  ZipArchive r(path, ZipArchive::Mode::Read);
  ASSERT_TRUE(r.ok()) << r.error();
  for (const auto& c : cases) {
    const std::string file = dir + "/compare";
    // The temporary stream is closed at the end of this statement, so the file is written out
    // before it is compared; opening it again empties what the previous case wrote.
    std::ofstream(file, std::ios::binary) << c.file;
    EXPECT_EQ(r.sameAsFile(c.entry, file), c.same) << c.entry << " against " << c.file.size() << " bytes";
  }
  // A missing file is not taken for an empty one, even against an empty entry.
  EXPECT_FALSE(r.sameAsFile("00000101.TXT", dir + "/missing"));
}

TEST_F(ZipTest, WithoutCommitNothingChangesAndAMissingArchiveIsNotCreated) {
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.add("00000100.TXT", "text"));
  }
  EXPECT_FALSE(fs::exists(path));
  ZipArchive r(path, ZipArchive::Mode::Read);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.exists());
}

TEST_F(ZipTest, RemovingTheLastEntryDeletesTheArchive) {
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.add("00000100.TXT", "one"));
    ASSERT_TRUE(a.add("00000101.TXT", "two"));
    ASSERT_TRUE(a.commit());
  }
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.remove("00000100.TXT"));
    // The first removal counts at once, before the commit, so the second finds no entry; its
    // failure does not keep the commit from succeeding.
    EXPECT_FALSE(a.remove("00000100.TXT"));
    ASSERT_TRUE(a.commit());
  }
  {
    ZipArchive r(path, ZipArchive::Mode::Read);
    EXPECT_EQ(r.names(), std::vector<std::string>{"00000101.TXT"});
  }
  {
    ZipArchive a(path, ZipArchive::Mode::Change);
    ASSERT_TRUE(a.remove("00000101.TXT"));
    ASSERT_TRUE(a.commit());
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ZipTest, AFileThatIsNotAnArchiveIsRefusedAndLeftAsItWas) {
  {
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("not a zip archive at all", f);
    std::fclose(f);
  }
  ZipArchive a(path, ZipArchive::Mode::Change);
  EXPECT_FALSE(a.ok());
  EXPECT_FALSE(a.error().empty());
  // The text has 24 characters and fputs writes no ending zero, so an untouched file is 24 bytes
  // long.
  EXPECT_EQ(fs::file_size(path), 24u);
}

}  // namespace
