/*
 * Checks how a path is cut into drive, directory, name and extension and put together again. The
 * first table goes through setPath and reads the parts back. The second starts from one full path,
 * changes a single part, and looks at the joined path and flags as well as the result, so a
 * refusal that still changed something would show. The last test follows a temporary file's name
 * to its final extension and then empties the object.
 */
#include "kesm2/pdf/file_name_parts.h"

#include <gtest/gtest.h>

namespace {

using kesm2::pdf::FileNameParts;

TEST(FileNameParts, SplitsPathsAtEitherSeparator) {
  struct Case {
    const char* path;
    bool addSeparator;
    // A sum of bits for what was found: 16 drive, 8 directory, 4 name, 2 extension, 1 wildcard.
    // "C:\Reports\Report.pdf" gives 16 + 8 + 4 + 2 = 30, and "*.pdf" gives 4 + 2 + 1 = 7.
    std::int16_t flags;
    const char *drive, *directory, *name, *ext;
  };
  const Case cases[] = {
      {"C:\\Reports\\Report.pdf", false, 30, "C:", "\\Reports\\", "Report", ".pdf"},
      {"C:\\Reports", true, 24, "C:", "\\Reports\\", "", ""},
      {"C:\\Reports", false, 28, "C:", "\\", "Reports", ""},
      {"Report", false, 4, "", "", "Report", ""},
      {"*.pdf", false, 7, "", "", "*", ".pdf"},
      {"/tmp/x/Report.pdf", false, 14, "", "/tmp/x/", "Report", ".pdf"},
      {"/tmp/x", true, 8, "", "/tmp/x/", "", ""},
      {"  ./out/r.v1.pdf  ", false, 14, "", "./out/", "r.v1", ".pdf"},
      {"", true, 0, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FileNameParts p;
    EXPECT_EQ(p.setPath(c.path, c.addSeparator), c.flags);
    EXPECT_EQ(p.flags(), c.flags);
    EXPECT_EQ(p.getDrive(), c.drive);
    EXPECT_EQ(p.getDirectory(), c.directory);
    EXPECT_EQ(p.getName(), c.name);
    EXPECT_EQ(p.getExtension(), c.ext);
  }
}

TEST(FileNameParts, SettersRefuseMisshapenPartsAndChangeNothing) {
  struct Case {
    const char* part;
    const char* value;
    // 0 when the value is taken, 255 when it is refused. The name row calls a setter whose result
    // is not read, so it keeps the 0 that r starts with.
    std::uint8_t result;
    const char* path;  // after setting it on "C:\Reports\Report.pdf"
    std::int16_t flags;
  };
  const Case cases[] = {
      {"ext", "pdf", 255, "C:\\Reports\\Report.pdf", 30},
      {"ext", ".txt", 0, "C:\\Reports\\Report.txt", 30},
      {"ext", "", 0, "C:\\Reports\\Report", 28},
      {"dir", "Reports\\", 255, "C:\\Reports\\Report.pdf", 30},
      {"dir", "\\Reports", 255, "C:\\Reports\\Report.pdf", 30},
      {"dir", "..\\", 0, "C:..\\Report.pdf", 30},
      {"dir", "/tmp/x/", 0, "C:/tmp/x/Report.pdf", 30},
      {"dir", "./", 0, "C:./Report.pdf", 30},
      {"drive", "C", 255, "C:\\Reports\\Report.pdf", 30},
      {"drive", "D:", 0, "D:\\Reports\\Report.pdf", 30},
      {"drive", "", 0, "\\Reports\\Report.pdf", 14},
      {"name", "", 0, "C:\\Reports\\.pdf", 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.value);
    FileNameParts p;
    p.setPath("C:\\Reports\\Report.pdf", false);
    std::uint8_t r = 0;
    if (std::string_view(c.part) == "ext") r = p.setExtension(c.value);
    if (std::string_view(c.part) == "dir") r = p.setDirectory(c.value);
    if (std::string_view(c.part) == "drive") r = p.setDrive(c.value);
    if (std::string_view(c.part) == "name") p.setName(c.value);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(p.getPath(), c.path);
    EXPECT_EQ(p.flags(), c.flags);
  }
}

TEST(FileNameParts, TemporaryNameTakesThePdfExtension) {
  FileNameParts p;
  // Only the last dot's part is exchanged; the directory, with its own hyphen and digit, must come
  // through untouched.
  p.setPath("/tmp/kesm2-0/pdfA1B2.tmp", false);
  EXPECT_EQ(p.setExtension(".pdf"), 0);
  EXPECT_EQ(p.getPath(), "/tmp/kesm2-0/pdfA1B2.pdf");
  p.clear();
  EXPECT_EQ(p.getPath(), "");
  EXPECT_EQ(p.flags(), 0);
}

}  // namespace
