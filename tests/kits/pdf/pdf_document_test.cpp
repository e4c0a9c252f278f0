#include "platform/kits/pdf/pdf_document.h"

#include <gtest/gtest.h>

#include "platform/kits/pdf/pdf_page_document.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kits::pdf::PdfDocument;
using kits::pdf::PdfPageDocument;
using testpages::runTool;

// A PDF of `count` letter pages reading "<label> <n>", written from page files.
std::string makePdf(const support::TempDir& dir, const std::string& label, int count) {
  PdfPageDocument doc;
  EXPECT_EQ(doc.init(true, 0), 0);
  for (int i = 1; i <= count; ++i) {
    const std::string page = dir / (label + std::to_string(i) + ".wmf");
    testpages::WmfPageBytes p(8500, 11000, 1000);
    p.font("Arial", 200).text(1000, 1000 + static_cast<std::int16_t>(i) * 300, label + " " + std::to_string(i));
    p.writeTo(page);
    EXPECT_EQ(doc.loadImages(page), 0);
    EXPECT_EQ(doc.newPage(0, kits::pdf::kUnitsPoints, 612, 792, 0, 0), 0);
    EXPECT_EQ(doc.placeImage(1, 0, 0, 612, 792), 0);
    EXPECT_EQ(doc.endPage(), 0);
  }
  const std::string out = dir / (label + ".pdf");
  EXPECT_EQ(doc.writeDocumentTo(false, 0, -1, out), 0);
  return out;
}

TEST(PdfDocumentWrapper, EncryptionAndPasswords) {
  support::TempDir dir("pdfdoc");
  const std::string plain = makePdf(dir, "Plain", 1);
  struct Case {
    long level;
    const char* revision;
  };
  for (const Case c : {Case{1, "R = 4"}, Case{3, "R = 6"}}) {
    SCOPED_TRACE(c.level);
    PdfDocument doc;
    ASSERT_EQ(doc.init(true, false), 0);
    ASSERT_EQ(doc.readDocument(false, true, "", plain), 0);
    ASSERT_EQ(doc.enableSecurity(c.level, 40, 4, "owner", "user"), 0);
    const std::string out = dir / ("Secret" + std::to_string(c.level) + ".pdf");
    ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0) << doc.getLastError();
    EXPECT_NE(runTool({"qpdf", "--show-encryption", "--password=user", out}).out.find(c.revision), std::string::npos);

    PdfDocument again;
    again.init(true, false);
    EXPECT_EQ(again.readDocument(false, true, "", out), -1);
    EXPECT_EQ(again.getLastError(), kits::pdf::kPasswordNeeded);
    again.kill();
    again.init(true, false);
    EXPECT_EQ(again.readDocument(false, false, "wrong", out), -1);
    EXPECT_EQ(again.getLastError(), kits::pdf::kWrongPassword);
    again.kill();
    again.init(true, false);
    EXPECT_EQ(again.readDocument(false, false, "user", out), 0);
    EXPECT_EQ(again.getPageCount(), 1);
  }
  PdfDocument doc;
  EXPECT_EQ(doc.getPageCount(), -1);
  EXPECT_EQ(doc.getLastError(), kits::pdf::kRefused);
  doc.init(true, false);
  EXPECT_EQ(doc.init(true, false), -1);
  EXPECT_TRUE(doc.isOpen());
  EXPECT_EQ(doc.enableSecurity(4, 0, 0, "", ""), -1);
}

}  // namespace
