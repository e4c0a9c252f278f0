/*
 * Takes PdfPageDocument from its page formats to a written PDF and reads that PDF back with qpdf
 * and the poppler tools, which must be on PATH. A document goes through init, loadImages, newPage,
 * placeImage and writeDocumentTo in that order, and the placing test pins what is refused out of
 * order. The metafiles to load come from testpages::reportPage, which builds the bytes by hand, or
 * from kits::wmf::PageWriter through writeOnePage. Tests that write files do so in a TempDir of
 * their own.
 */
#include "platform/kits/pdf/pdf_page_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <tuple>

#include "platform/kits/metafile/wmf_writer.h"
#include "platform/kits/fonts/font_substitution.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kits::pdf::PdfPageDocument;

TEST(PdfPageDocument, PageFormatsInEachUnitAndTheirRefusals) {
  struct Case {
    long orientation, units;
    double width, height, lr, tb;
    long result;
    double w, h, lrOut, tbOut;  // stored afterwards (starting from 100 x 200, margins 1 and 2)
  };
  // The results show the units: 210 x 72 / 25.4 = 595.2755905511812, so 31772 takes millimetres;
  // 1000 becomes 72 and a margin of 250 becomes 18, so 31773 takes thousandths of an inch; 31774
  // takes points as they are. 31775 succeeds but leaves the stored format alone, ignoring the 612
  // x 792 passed with it.
  const Case cases[] = {
      {0, 31772, 210, 297, 0, 0, 0, 595.2755905511812, 841.8897637795276, 0, 0},
      {1, 31773, 1000, 2000, 250, 250, 0, 72, 144, 18, 18},
      {0, 31774, 612, 792, 0, 0, 0, 612, 792, 0, 0},
      {0, 31775, 612, 792, 0, 0, 0, 100, 200, 1, 2},
      {2, 31774, 612, 792, 0, 0, -1, 100, 200, 1, 2},
      {0, 31774, 0, 792, 0, 0, -1, 100, 200, 1, 2},
      {0, 31774, 612, 792, -1, 0, -1, 100, 200, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    PdfPageDocument d;
    // A known format comes first, so that a refused call which stored some of its arguments would
    // show: after -1 all four values must still be 100, 200, 1 and 2.
    ASSERT_EQ(d.setPageFormat(0, 31774, 100, 200, 1, 2), 0);
    EXPECT_EQ(d.setPageFormat(c.orientation, c.units, c.width, c.height, c.lr, c.tb), c.result);
    EXPECT_NEAR(d.pageWidth(), c.w, 1e-9);
    EXPECT_NEAR(d.pageHeight(), c.h, 1e-9);
    EXPECT_NEAR(d.lrMargin(), c.lrOut, 1e-9);
    EXPECT_NEAR(d.tbMargin(), c.tbOut, 1e-9);
  }
  PdfPageDocument d;
  ASSERT_EQ(d.init(true, 0), 0);
  // setPageFormat keeps width and height as passed even for orientation 1 (72 x 144 in the table);
  // the exchange shows in the size of the page made.
  ASSERT_EQ(d.newPage(1, 31773, 1000, 2000, 250, 250), 0);
  EXPECT_EQ(d.lastPageWidth(), 144);  // landscape: the width and height change places
  EXPECT_EQ(d.lastPageHeight(), 72);
}

TEST(PdfPageDocument, PlacingRefusesWhatIsNotThere) {
  support::TempDir dir("pdfpage");
  const std::string page = dir / "p.wmf";
  testpages::reportPage(8500, 11000, 1).writeTo(page);
  PdfPageDocument d;
  EXPECT_EQ(d.placeImage(1, 0, 0, 612, 792), -1);  // no document
  ASSERT_EQ(d.init(true, 0), 0);
  EXPECT_EQ(d.init(true, 0), -1);
  ASSERT_EQ(d.loadImages(page), 0);
  EXPECT_EQ(d.getImageCount(), 1);
  // The same arguments are accepted further down, once newPage has run, so the missing page is the
  // only reason for this refusal.
  EXPECT_EQ(d.placeImage(1, 0, 0, 612, 792), -1);  // before any page
  ASSERT_EQ(d.newPage(0, 31774, 612, 792, 0, 0), 0);
  // Image numbers start at 1 and one image is loaded, so 0 and 2 lie just outside the range; the
  // other two cases pair a valid number with one negative coordinate.
  for (auto [n, x, y] : {std::tuple{0L, 0.0, 0.0}, {2L, 0.0, 0.0}, {1L, -1.0, 0.0}, {1L, 0.0, -1.0}}) {
    EXPECT_EQ(d.placeImage(n, x, y, 612, 792), -1) << n << " " << x << " " << y;
    EXPECT_EQ(d.getLastError(), kits::pdf::kRefused);
  }
  EXPECT_EQ(d.placeImage(1, 0, 0, 612, 792), 0);
  EXPECT_EQ(d.endPage(), 0);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadImages reads it.
  std::ofstream(dir / "junk.wmf") << "junk";
  EXPECT_EQ(d.loadImages(dir / "junk.wmf"), -1);
  // A failed load also drops the image loaded before it: the count goes from 1 to 0.
  EXPECT_EQ(d.getImageCount(), 0);
}

TEST(PdfPageDocument, PagesCarryTheirTextInEmbeddedTwinFonts) {
  support::TempDir dir("pdfpage");
  const std::string page = dir / "p.wmf";
  testpages::reportPage(8500, 11000, 1).writeTo(page);
  PdfPageDocument d;
  ASSERT_EQ(d.init(true, 0), 0);
  ASSERT_EQ(d.loadImages(page), 0);
  ASSERT_EQ(d.newPage(0, 31774, 612, 792, 0, 0), 0);
  ASSERT_EQ(d.placeImage(1, 0, 0, 612, 792), 0);
  ASSERT_EQ(d.writeDocumentTo(false, 0, -1, dir / "out.pdf"), 0);
  EXPECT_EQ(testpages::qpdfCheck(dir / "out.pdf"), 0);
  const std::string text = testpages::pdfText(dir / "out.pdf");
  EXPECT_NE(text.find("Marrowell Sample Company"), std::string::npos) << text;
  EXPECT_NE(text.find("Report Total:"), std::string::npos);
  const std::string fonts = testpages::runTool({"pdffonts", dir / "out.pdf"}).out;
  EXPECT_NE(fonts.find("LiberationSansNarrow"), std::string::npos) << fonts;
  // The newline and the blank pin both ends of the name; without the blank the
  // LiberationSansNarrow line would match as well.
  EXPECT_NE(fonts.find("\nLiberationSans "), std::string::npos) << fonts;
  // Every font embedded: the "emb" column of each font line (after the header's two lines) says yes.
  std::istringstream lines(fonts);
  std::string line;
  int fontLines = 0;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n < 2 || line.empty()) continue;
    ++fontLines;
    std::istringstream words(line);
    std::string name, type, encoding, embedded;
    // Splitting at blanks makes "emb" the fourth word only while type and encoding are one word
    // each; a type such as "CID TrueType" would shift the columns.
    words >> name >> type >> encoding >> embedded;
    EXPECT_EQ(embedded, "yes") << line;
  }
  // reportPage uses two faces, Arial Narrow and Arial. The count also keeps the loop above from
  // passing on a list with no fonts.
  EXPECT_EQ(fontLines, 2) << fonts;
  const auto made = kits::fonts::fontSubstitutions();
  EXPECT_NE(std::find(made.begin(), made.end(), std::pair<std::string, std::string>{"Arial Narrow",
                                                                                    "Liberation Sans Narrow"}),
            made.end());
  EXPECT_EQ(kits::fonts::substituteFont("Segoe UI"), "DejaVu Sans");
  EXPECT_EQ(kits::fonts::substituteFont("DejaVu Serif"), "DejaVu Serif");
}

// Documents share one fontconfig handle across threads: documents made on several threads at once each
// find and embed their fonts, and each thread's file is the one a document made alone gives.
TEST(PdfPageDocument, DocumentsOnSeveralThreadsAtOnceEachEmbedTheirFonts) {
  support::TempDir dir("pdfpage");
  const std::string page = dir / "p.wmf";
  testpages::reportPage(8500, 11000, 1).writeTo(page);
  auto make = [&](const std::string& out) {
    PdfPageDocument d;
    return d.init(true, 0) == 0 && d.loadImages(page) == 0 && d.newPage(0, 31774, 612, 792, 0, 0) == 0 &&
           d.placeImage(1, 0, 0, 612, 792) == 0 && d.writeDocumentTo(false, 0, -1, out) == 0;
  };
  ASSERT_TRUE(make(dir / "alone.pdf"));
  const std::string fontsAlone = testpages::runTool({"pdffonts", dir / "alone.pdf"}).out;
  constexpr int kThreads = 4, kEach = 3;
  // One int per thread lets the threads count without a lock, and the slots are read only after
  // join(). A vector<bool> would not do, since its neighbouring elements can share a byte.
  std::vector<int> made(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int n = 0; n < kEach; ++n) made[t] += make(dir / ("t" + std::to_string(t) + "-" + std::to_string(n) + ".pdf")) ? 1 : 0;
    });
  // All threads are joined before the next assertion: a failing ASSERT returns from the test, and
  // destroying a thread that is still joinable ends the program.
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(made[t], kEach);
    // Only the last file of each thread is compared, t0-2.pdf to t3-2.pdf; the earlier ones count
    // through made.
    const std::string file = dir / ("t" + std::to_string(t) + "-" + std::to_string(kEach - 1) + ".pdf");
    EXPECT_EQ(testpages::qpdfCheck(file), 0);
    EXPECT_EQ(testpages::runTool({"pdffonts", file}).out, fontsAlone);
    EXPECT_EQ(testpages::pdfText(file), testpages::pdfText(dir / "alone.pdf"));
  }
}

}  // namespace

namespace {

// A page as the report printing writes it, drawn into a PDF page.
// The page writer's page as NAME.wmf, drawn on a page of `width` x `height` points of NAME.pdf.
bool writeOnePage(kits::wmf::PageWriter& writer, const std::string& name, double width, double height) {
  if (!writer.writeTo(name + ".wmf").ok()) return false;
  PdfPageDocument d;
  return d.init(true, 0) == 0 && d.loadImages(name + ".wmf") == 0 &&
         d.newPage(0, 31774, width, height, 0, 0) == 0 && d.placeImage(1, 0, 0, width, height) == 0 &&
         d.writeDocumentTo(false, 0, -1, name + ".pdf") == 0;
}

TEST(PdfPageDocument, APageOfThePageWriterKeepsItsTextsAndSize) {
  support::TempDir dir("pdfpage");
  kits::wmf::PageWriter writer(11000, 8500);  // Letter landscape
  const kits::wmf::PageFont narrow{"Arial Narrow", 10, 700};
  writer.text({500, 500, 6000, 250}, "Marrowell Sample Company", narrow, 0, kits::wmf::Align::Left);
  // Colours hold red in the low byte, so 0x0000FF is red. The blank after \xBD is needed: a hex
  // escape takes in every hex digit that follows, and the d of "due" is one.
  writer.text({500, 900, 4000, 200}, "Retainage \xC2\xBD due", {"Arial", 8}, 0x0000FF, kits::wmf::Align::Right);
  writer.text({500, 1300, 4000, 200}, "Report Total:", {"Segoe UI", 9}, 0, kits::wmf::Align::Center);
  writer.line(500, 800, 10500, 800, 0, 10);
  writer.rectangle({500, 1600, 10000, 300}, 0xE0E0E0, 0x808080);
  ASSERT_TRUE(writeOnePage(writer, dir / "page", 792, 612));
  EXPECT_EQ(testpages::qpdfCheck(dir / "page.pdf"), 0);
  EXPECT_TRUE(testpages::pdfInfo(dir / "page.pdf", "Page size").starts_with("792 x 612 pts"));
  const std::string text = testpages::pdfText(dir / "page.pdf");
  for (const char* expected : {"Marrowell Sample Company", "Retainage \xC2\xBD due", "Report Total:"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  // Left-aligned text starts at its box: x 500/1000 inch = 36 points.
  const std::string boxes = testpages::runTool({"pdftotext", "-bbox", dir / "page.pdf", "-"}).out;
  EXPECT_NE(boxes.find("xMin=\"36.0"), std::string::npos) << boxes;
}

// The fill colour in force at each text drawn on page 1, read from its content stream ("r g b rg" ...
// "(..) Tj"), and how many colour operators the stream holds.
struct TextColours {
  std::vector<std::string> atText;
  int fillOperators = 0;
};
TextColours textColours(const std::string& file) {
  const std::string pages = testpages::runTool({"qpdf", "--show-pages", file}).out;
  const auto content = pages.find("content:");
  // Skips the 8 characters of "content:"; the first word after it is the object number of the
  // first content stream listed, the only one read here.
  std::istringstream ids(pages.substr(content + 8));
  std::string object;
  ids >> object;
  std::istringstream ops(testpages::runTool({"qpdf", "--show-object=" + object, "--filtered-stream-data", file}).out);
  TextColours out;
  std::vector<std::string> operands;
  // A PDF page starts with black as its fill colour, so a text drawn before any "rg" counts as
  // black. The three decimals match the form in which the numbers stand in the stream.
  std::string colour = "0.000 0.000 0.000", token;
  while (ops >> token) {
    // Tokens are never cleared from operands, so the last three before "rg" are its red, green and
    // blue. The stroke operator "RG" differs in case and is not counted.
    if (token == "rg") {
      colour = operands.at(operands.size() - 3) + " " + operands.at(operands.size() - 2) + " " + operands.back();
      ++out.fillOperators;
    } else if (token == "Tj" || token.ends_with(")Tj")) {
      out.atText.push_back(colour);
    }
    operands.push_back(token);
  }
  return out;
}

TEST(PdfPageDocument, EachTextHasItsColourAndAColourIsSetOnlyWhenItChanges) {
  support::TempDir dir("pdfpage");
  kits::wmf::PageWriter writer(8500, 11000);
  const kits::wmf::PageFont font{"Arial", 9};
  const long red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00;
  int y = 500;
  auto text = [&](long colour) {
    // The label has no blanks ("Line500", "Line800"), so no part of it can be read as an operator
    // token of its own.
    writer.text({500, y, 4000, 200}, "Line" + std::to_string(y), font, colour, kits::wmf::Align::Left);
    y += 300;
  };
  text(0);
  text(0);
  text(red);
  text(red);
  writer.rectangle({500, y, 4000, 200}, blue, 0x808080);  // a filled box changes the fill colour
  y += 300;
  text(0);
  // Lines use the stroke colour, so the black text after these two needs no new fill operator,
  // unlike the one after the blue box.
  writer.line(500, y, 8000, y, green, 10);
  writer.line(500, y + 50, 8000, y + 50, green, 10);
  y += 300;
  text(0);
  text(red);
  ASSERT_TRUE(writeOnePage(writer, dir / "colours", 612, 792));
  const TextColours c = textColours(dir / "colours.pdf");
  const std::string black = "0.000 0.000 0.000", redFill = "1.000 0.000 0.000";
  EXPECT_EQ(c.atText, (std::vector<std::string>{black, black, redFill, redFill, black, black, redFill}));
  EXPECT_EQ(c.fillOperators, 5);  // black, red, the box's blue, black, red
}

}  // namespace
