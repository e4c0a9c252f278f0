// The PDF writer's texts that keep a number of characters (the document information, bookmark titles,
// marker texts) keep that many whole characters, whatever their length in UTF-8: never half of one, never
// fewer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kesm2/pdf/pdf_bookmarks.h"
#include "kesm2/pdf/pdf_report.h"
#include "kesm2/pdf/wmf_marker_parser.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/text.h"
#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kesm2::pdf::PdfBookmarks;
using kesm2::pdf::PdfReport;
using kesm2::pdf::WmfMarkerParser;

std::string repeated(const std::string& character, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += character;
  return s;
}

// The text a page's marker carries, as the scanner keeps it: the page is written in the code page.
std::string markerText(const std::string& codePageText, bool parseAll) {
  support::TempDir dir("cuts");
  const std::string f = dir / "p.wmf";
  testpages::WmfPageBytes p(12240, 15840, 1440);
  p.font("Arial", 200).text(1440, 720, (parseAll ? "" : "BM1") + codePageText);
  p.writeTo(f);
  WmfMarkerParser scanner;
  if (parseAll) scanner.setParseAll(true);
  else scanner.addMarker(1, 1, "BM1");
  double w = 0, h = 792, mw = 0, mh = 0;
  EXPECT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  kesm2::pdf::MarkerObject o;
  EXPECT_EQ(scanner.getObject(1, o), 0);
  return o.text;
}

TEST(PdfTextCuts, KeepWholeCharactersUpToTheirWidth) {
  struct Case {
    const char* name;
    std::size_t width;  // in characters
    std::function<std::string(std::size_t characters)> kept;  // the text kept of that many "é"
  } cases[] = {
      {"Author", 260, [](std::size_t n) { PdfReport r; r.setAuthor(repeated("\xc3\xa9", n)); return r.author; }},
      {"Title", 260, [](std::size_t n) { PdfReport r; r.setTitle(repeated("\xc3\xa9", n)); return r.title; }},
      {"Keywords", 1023, [](std::size_t n) { PdfReport r; r.setKeywords(repeated("\xc3\xa9", n)); return r.keywords; }},
      {"Bookmark", 512, [](std::size_t n) { PdfBookmarks b; b.add(1, 1, repeated("\xc3\xa9", n)); return b.items().at(0).title; }},
      {"BookmarkFromMarker", 512, [](std::size_t n) {
         PdfBookmarks b;
         b.add(0, 1, "x");
         b.setFromMarker(1, 2, false, repeated("\xc3\xa9", n));
         return b.items().at(0).title;
       }},
      {"MarkerText", 511, [](std::size_t n) { return markerText(std::string(n, '\xe9'), false); }},
      {"ParsedText", 511, [](std::size_t n) { return markerText(std::string(n, '\xe9'), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t n : {c.width - 1, c.width, c.width + 1, c.width + 40}) {
      const std::string kept = c.kept(n);
      EXPECT_TRUE(rt::validUtf8(kept)) << n;
      EXPECT_EQ(kept, repeated("\xc3\xa9", std::min(n, c.width))) << n;
    }
  }
}

}  // namespace
