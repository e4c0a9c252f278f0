#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/window/scripted.h"
#include "tests/pdf/pdf_fixture.h"

namespace {

using kesm2::pdf::PdfReport;
using testpages::pdfInfo;

class Generate : public pdftest::PdfFixture {};

TEST_F(Generate, OnePageFileForEachPaperWithItsSizeAndText) {
  struct Case {
    std::int16_t width, height;
    const char* size;
    int pages;
  };
  const Case cases[] = {{8500, 11000, "612 x 792", 2},
                        {11000, 8500, "792 x 612", 3},
                        {8500, 14000, "612 x 1008", 1},
                        {14000, 8500, "1008 x 612", 2},
                        {17000, 11000, "1224 x 792", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    PdfReport r;
    const std::string out = path("Report" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".pdf");
    setUp(r, out);
    ASSERT_TRUE(r.generate(pages(c.pages, c.width, c.height), false, 0, 0));
    EXPECT_EQ(testpages::qpdfCheck(out), 0);
    EXPECT_TRUE(pdfInfo(out, "Page size").starts_with(std::string(c.size) + " pts")) << pdfInfo(out, "Page size");
    EXPECT_EQ(pdfInfo(out, "Pages"), std::to_string(c.pages));
    EXPECT_EQ(pdfInfo(out, "Title"), "");
    EXPECT_EQ(pdfInfo(out, "Encrypted"), "no");
    EXPECT_EQ(pdfInfo(out, "PDF version"), "1.4");
    const std::string text = testpages::pdfText(out);
    for (const char* expected : {"Marrowell Sample Company", "Report Total:", "Page: 1"})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    ASSERT_EQ(r.genFileNameList->size(), 1u);
    EXPECT_EQ(r.genFileNameList->front(), out);
  }
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace
