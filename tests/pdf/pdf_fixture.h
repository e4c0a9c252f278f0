// What the PDF writer's tests share: a folder of their own (also the private temporary folder, so that
// what a run leaves behind there is seen), page files made from bytes, and a writer set up as the
// printing procedures set it up.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kesm2/pdf/pdf_report.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace pdftest {

class PdfFixture : public ::testing::Test {
 protected:
  PdfFixture() : dir_("pdf") {
    std::filesystem::create_directories(dir_ / "tmp");
    previousTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
  }
  ~PdfFixture() override {
    if (previousTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", previousTmp_.c_str(), 1);
  }

  std::string path(std::string_view name) const { return dir_ / name; }
  // `count` report pages of the size in 1/1000 inch, written as page files; their paths.
  std::vector<std::string> pages(int count, std::int16_t width = 8500, std::int16_t height = 11000) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
      const std::string f = path("page" + std::to_string(next_++) + ".wmf");
      testpages::reportPage(width, height, i).writeTo(f);
      files.push_back(f);
    }
    return files;
  }
  // The writer as the printing procedures set it up.
  void setUp(kesm2::pdf::PdfReport& r, const std::string& fileName) {
    r.init(false, 0, fileName, "");
    r.setPaper(0, 0, 0, 0, 0);
    r.setAuthor();
    r.setTitle();
    r.setSubject();
    r.setCreator();
    r.setKeywords();
    r.setRunViewer(false);
  }
  // Files left in the private temporary folder's PDF work folders.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "tmp"))
      if (e.path().filename().string().starts_with("pdf")) left.push_back(e.path().string());
    return left;
  }

  support::TempDir dir_;
  std::string previousTmp_;
  int next_ = 1;
};

}  // namespace pdftest
