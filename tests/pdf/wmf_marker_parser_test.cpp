/*
 * Checks how WmfMarkerParser walks a metafile page's text records, turns the texts that begin with
 * a registered marker into objects and blanks them in place. WmfPageBytes builds the pages; they
 * go through a temporary file that parse reads and rewrites, or straight to parseBytes, which
 * changes the caller's vector. Markers, or the parse-all switch, have to be set before the scan.
 * Many tests compare the bytes before and after, because a page must keep its length and
 * everything outside the marker text.
 */
#include "kesm2/pdf/wmf_marker_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kesm2::pdf::MarkerObject;
using kesm2::pdf::WmfMarkerParser;
using testpages::WmfPageBytes;

// Reads in binary and through stream buffer iterators, so no byte is translated or skipped as
// white space; the byte comparisons depend on that.
std::vector<std::uint8_t> readAll(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The marker page of the scanner's contract: 792 points high at 1440 units per inch, box at 0, 0.
WmfPageBytes markerPage(const std::string& text) {
  // 12240 x 15840 units at 1440 per inch make 612 x 792 points. The marker text stands between two
  // plain ones, so a scan has to pass over a text before it and another after it.
  WmfPageBytes p(12240, 15840, 1440);
  p.font("Arial", 200).text(100, 100, "Heading").text(1440, 720, text).text(100, 2000, "Footer");
  return p;
}

TEST(WmfMarkerParser, TakesThePageSizeFromTheHeaderUnlessOneIsGiven) {
  support::TempDir dir("wmf");
  const std::string f = dir / "p.wmf";
  // 816 / 96 * 72 = 612 and 1056 / 96 * 72 = 792, the size expected when width and height come in
  // as 0.
  WmfPageBytes(816, 1056, 96).writeTo(f);
  WmfMarkerParser scanner;
  // The margins start at 5 so that the zeros expected below prove that parse wrote them.
  double w = 0, h = 0, mw = 5, mh = 5;
  EXPECT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  EXPECT_DOUBLE_EQ(w, 612);
  EXPECT_DOUBLE_EQ(h, 792);
  EXPECT_EQ(mw, 0);
  EXPECT_EQ(mh, 0);
  w = 595.276, h = 841.89;
  EXPECT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  EXPECT_DOUBLE_EQ(w, 595.276);
  EXPECT_DOUBLE_EQ(h, 841.89);

  // The unnamed stream closes at the end of this statement, so the text is on disk before parse
  // opens the file.
  std::ofstream(dir / "junk.wmf") << "not a metafile at all, but long enough for a header";
  w = h = 0;
  EXPECT_EQ(scanner.parse(dir / "junk.wmf", 1, w, h, mw, mh), -1);
  EXPECT_EQ(scanner.parse(dir / "missing.wmf", 1, w, h, mw, mh), -1);
  EXPECT_EQ(w, 0);
}

TEST(WmfMarkerParser, MarkersBecomeObjectsAndAreBlankedInTheFile) {
  struct Case {
    long type;
    const char* text;
    long objects;
    const char* field;
    const char* onDisk;  // what the text reads as afterwards
    const char* lastFileName;
  };
  // The object's text loses the marker and its trailing blanks but keeps the blank after the
  // marker. Types 1, 2 and 4 are blanked whole; type 3 moves the rest to the front and pads it, so
  // the 9 characters of "BM1 DRAFT" become " DRAFT" and 3 blanks. Type 4 makes no object and sets
  // the last file name instead. A marker inside a text does not count.
  const Case cases[] = {
      {1, "BM1 Totals", 1, " Totals", "          ", ""},
      {2, "BM1 Note here  ", 1, " Note here", "               ", ""},
      {3, "BM1 DRAFT", 1, " DRAFT", " DRAFT   ", ""},
      {4, "BM1Report_North", 0, "", "               ", "Report_North"},
      {1, "XBM1 Totals", 0, "", "XBM1 Totals", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    support::TempDir dir("wmf");
    const std::string f = dir / "p.wmf";
    markerPage(c.text).writeTo(f);
    // Taken before the scan, since parse rewrites the file itself.
    const auto before = readAll(f);
    WmfMarkerParser scanner;
    scanner.addMarker(c.type, 3, "BM1");
    double w = 0, h = 792, mw = 0, mh = 0;
    ASSERT_EQ(scanner.parse(f, 7, w, h, mw, mh), 0);
    ASSERT_EQ(scanner.objectCount(), c.objects);
    EXPECT_EQ(scanner.lastFileName(), c.lastFileName);
    if (c.objects == 1) {
      MarkerObject o;
      ASSERT_EQ(scanner.getObject(1, o), 0);
      EXPECT_EQ(o.type, c.type);
      EXPECT_EQ(o.user, 3);
      EXPECT_EQ(o.page, 7);
      EXPECT_EQ(o.text, c.field);
      EXPECT_DOUBLE_EQ(o.x, 72);
      // The height runs up from the bottom of the page: 720 units down are 36 points, and 792 - 36
      // = 756.
      EXPECT_DOUBLE_EQ(o.y, 756);
      EXPECT_EQ(scanner.getObject(2, o), -1);
      EXPECT_EQ(scanner.getObject(0, o), -1);
    }
    // Only the marker text's characters changed, in place.
    const auto after = readAll(f);
    ASSERT_EQ(after.size(), before.size());
    const std::string text(c.text);
    const std::string disk(after.begin(), after.end());
    // The place is looked up in the old bytes, as the text may be blanked in the new ones.
    const auto at = std::string(before.begin(), before.end()).find(text);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(disk.substr(at, text.size()), c.onDisk);
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (i < at || i >= at + text.size()) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
  }
}

TEST(WmfMarkerParser, WithoutMarkersNothingIsFoundAndNoByteChanges) {
  support::TempDir dir("wmf");
  const std::string f = dir / "p.wmf";
  markerPage("BM1 Totals").writeTo(f);
  const auto before = readAll(f);
  WmfMarkerParser scanner;
  double w = 0, h = 0, mw = 0, mh = 0;
  EXPECT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  EXPECT_EQ(scanner.objectCount(), 0);
  EXPECT_EQ(readAll(f), before);

  // Parse-all takes all three texts of the page whole, as type 0, and rewrites nothing, so "BM1"
  // stays in the text.
  scanner.setParseAll(true);
  EXPECT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  ASSERT_EQ(scanner.objectCount(), 3);
  EXPECT_EQ(scanner.objects()[1].text, "BM1 Totals");
  EXPECT_EQ(scanner.objects()[1].type, 0);
  EXPECT_EQ(readAll(f), before);
}

TEST(WmfMarkerParser, TheFirstMarkerInTheListWins) {
  support::TempDir dir("wmf");
  const std::string f = dir / "p.wmf";
  // Both markers fit this text. "BM1" was added first and wins over the longer "BM12", which
  // leaves the "2" in the object's text.
  markerPage("BM12 Totals").writeTo(f);
  WmfMarkerParser scanner;
  scanner.addMarker(2, 5, "BM1");
  scanner.addMarker(1, 6, "BM12");
  double w = 0, h = 0, mw = 0, mh = 0;
  ASSERT_EQ(scanner.parse(f, 1, w, h, mw, mh), 0);
  ASSERT_EQ(scanner.objectCount(), 1);
  EXPECT_EQ(scanner.objects()[0].user, 5);
  EXPECT_EQ(scanner.objects()[0].text, "2 Totals");
}

TEST(WmfMarkerParser, RecordsOverTheKeptLengthAreRewrittenOnlyInTheirCharacters) {
  // A text longer than 2070 bytes, followed by its character spacing values.
  std::string text = "BM1" + std::string(3000, 'x');
  // Two bytes for each character, none of them a blank, so blanking that ran on into the spacing
  // would show.
  std::string spacing(text.size() * 2, '\x07');
  WmfPageBytes p(12240, 15840, 1440);
  // The parameters are y, x, the character count and the options, in that order.
  p.record(kits::wmf::kExtTextOut, {720, 1440, static_cast<std::uint16_t>(text.size()), 0}, text + spacing);
  p.text(100, 100, "After");
  const auto bytes = p.bytes();
  WmfMarkerParser scanner;
  scanner.addMarker(1, 1, "BM1");
  // parseBytes writes into the vector it is given, so the scan gets a copy and the original stays
  // for comparison.
  auto changed = bytes;
  double w = 0, h = 0, mw = 0, mh = 0;
  std::vector<kesm2::pdf::ChangedBytes> stretches;
  ASSERT_EQ(scanner.parseBytes(changed, 1, w, h, mw, mh, &stretches), 0);
  ASSERT_EQ(stretches.size(), 1u);
  const std::string before(bytes.begin(), bytes.end()), after(changed.begin(), changed.end());
  const auto at = before.find(text);
  EXPECT_EQ(after.substr(at, text.size()), std::string(text.size(), ' '));
  EXPECT_EQ(after.substr(0, at), before.substr(0, at));
  EXPECT_EQ(after.substr(at + text.size()), before.substr(at + text.size()));
}

TEST(WmfMarkerParser, DamagedRecordsEndTheWalkWithoutReadingOutside) {
  // Each case damages the page after its headers; the scan answers 0 and stays inside the bytes.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> tail;
  };
  // The record's length in words (little-endian), its function, then the rest.
  auto record = [](std::uint32_t words, const std::vector<std::uint8_t>& rest) {
    // Six bytes make the record header: the length as four bytes, then the function 0x0A32,
    // ExtTextOut, low byte first.
    std::vector<std::uint8_t> r{static_cast<std::uint8_t>(words), static_cast<std::uint8_t>(words >> 8),
                                static_cast<std::uint8_t>(words >> 16), static_cast<std::uint8_t>(words >> 24), 0x32, 0x0A};
    for (std::uint8_t b : rest) r.push_back(b);
    return r;
  };
  // Lengths count 16-bit words, header included: 5000 words claim 10000 bytes, and 1 word is less
  // than the header's 3. The 7-word records are whole at 14 bytes, but one claims 65535 characters
  // and the other has options 6, which call for an 8-byte rectangle that the record has no room
  // for.
  const Case cases[] = {
      {"length past the file", record(5000, {0, 0, 0, 0})},
      {"length below the header", record(1, {})},
      {"count past the record", record(7, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0})},
      {"rectangle past the record", record(7, {0, 0, 0, 0, 3, 0, 6, 0})},
      {"half a header", {0x10, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = WmfPageBytes(100, 100, 100).bytes();
    // The end record is three words, 6 bytes; with it gone, the damaged tail is the next thing the
    // walk meets.
    bytes.resize(bytes.size() - 6);  // without the end record
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    const auto before = bytes;
    WmfMarkerParser scanner;
    scanner.addMarker(1, 1, "B");
    double w = 0, h = 0, mw = 0, mh = 0;
    EXPECT_EQ(scanner.parseBytes(bytes, 1, w, h, mw, mh, nullptr), 0);
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(scanner.objectCount(), 0);
  }
}

}  // namespace
