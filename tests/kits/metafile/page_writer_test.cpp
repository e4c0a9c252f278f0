// The page writer: the placeable and metafile headers agree with the records written; texts, fonts,
// lines, rectangles and bitmaps become the records their readers expect; libwmf renders the file.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kits/metafile/image_dib.h"
#include "platform/kits/metafile/wmf_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/prerequisite.h"

namespace {

using namespace kits::wmf;

// Reads a little-endian word. The casts to unsigned char keep a byte such as 0xFF from being
// sign-extended and spoiling the high half. There is no bounds check, so the caller must know that
// both bytes exist.
std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Low word first: the words 0x5678, 0x1234 give 0x12345678.
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16); }

// One metafile record without its size field. The words are signed, so coordinates and font
// heights read as written; flags and colours have to be cast back to unsigned before they are
// compared.
struct Record {
  std::uint16_t function;
  std::vector<std::int16_t> words;  // parameters as 16-bit words
  std::string raw;                  // the parameter bytes
};

// Walks the records after the two headers; fails the test when a length runs past the end.
std::vector<Record> records(const std::string& file) {
  std::vector<Record> out;
  std::size_t at = kPlaceableHeaderBytes + kMetafileHeaderBytes;
  // Six bytes are the smallest record: a 32-bit size and a 16-bit function number.
  while (at + 6 <= file.size()) {
    const std::uint32_t size = u32(file, at);
    EXPECT_GE(size, 3u);
    // The size counts 16-bit words and includes its own three header words. A size below 3 would
    // make the length below wrap around, and a size of 0 would keep the loop in place for ever.
    if (size < 3 || at + 2 * size > file.size()) {
      ADD_FAILURE() << "record at " << at << " runs past the end";
      break;
    }
    Record r;
    r.function = u16(file, at + 4);
    // A size of 5 words is 10 bytes, of which the last 4 are parameters.
    r.raw = file.substr(at + 6, 2 * size - 6);
    for (std::size_t i = 0; i + 1 < r.raw.size(); i += 2) r.words.push_back(static_cast<std::int16_t>(u16(r.raw, i)));
    out.push_back(r);
    at += 2 * size;
    // The position has already moved past the end record, so the check after the loop compares the
    // end of that record with the end of the file.
    if (r.function == kEof) break;
  }
  EXPECT_EQ(at, file.size()) << "bytes after the end record";
  return out;
}

// Keeps the records in file order, so index 0 is the first one drawn or created.
std::vector<Record> only(const std::vector<Record>& all, std::uint16_t function) {
  std::vector<Record> out;
  for (const Record& r : all)
    if (r.function == function) out.push_back(r);
  return out;
}

const PageFont kNarrow{"Arial Narrow", 8, 400, false, false};

TEST(PageWriter, HeadersDescribeTheFileTheRecordsMake) {
  PageWriter page(8500, 11000);
  page.text({500, 500, 3000, 200}, "Acme Builders", kNarrow, 0, Align::Left);
  page.line(510, 1500, 7979, 1500, 0xFF0000);
  page.rectangle({500, 1600, 7490, 144}, 0xC0C0C0, 0xC0C0C0);
  const std::string file = page.bytes();

  EXPECT_EQ(u32(file, 0), kPlaceableKey);
  // The box: 0,0 - 8500,11000 at 1000 units per inch.
  EXPECT_EQ(u16(file, 6), 0);
  EXPECT_EQ(u16(file, 8), 0);
  EXPECT_EQ(u16(file, 10), 8500);
  EXPECT_EQ(u16(file, 12), 11000);
  EXPECT_EQ(u16(file, 14), 1000);
  // The checksum is the exclusive or of the ten words before it, the key included, and sits right
  // behind them at byte 20.
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= u16(file, i);
  EXPECT_EQ(u16(file, 20), checksum);

  const std::size_t h = kPlaceableHeaderBytes;
  // The standard metafile header: type 1, a header length of 9 words and version 0x0300.
  EXPECT_EQ(u16(file, h), 1);
  EXPECT_EQ(u16(file, h + 2), 9);
  EXPECT_EQ(u16(file, h + 4), 0x0300);
  // The header gives the length in words and leaves out the placeable header, which comes in front
  // of the metafile proper.
  EXPECT_EQ(2 * u32(file, h + 6), file.size() - kPlaceableHeaderBytes);
  const std::vector<Record> all = records(file);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().function, kEof);
  std::uint32_t largest = 0;
  // The parameters in words plus the three header words, the same unit as the header's
  // largest-record field.
  for (const Record& r : all) largest = std::max<std::uint32_t>(largest, static_cast<std::uint32_t>(3 + r.raw.size() / 2));
  EXPECT_EQ(u32(file, h + 12), largest);
  EXPECT_EQ(u16(file, h + 10), 4);  // a font, the line's pen, the rectangle's border pen and brush
}

TEST(PageWriter, TextIsClippedToItsBoxAlignedAndWrittenInTheCodePage) {
  struct Case {
    const char* name;
    Align align;
    int rightOffset;
    // Right alignment refers to the box's right edge less the offset, 1000 + 2000 - 90 = 2910;
    // centred text refers to the middle, 1000 + 2000 / 2 = 2000.
    std::int16_t x;     // the reference point written
    std::uint16_t ta;  // SetTextAlign
  } cases[] = {
      {"left", Align::Left, 0, 1000, kTaLeft},
      {"right, offset by the font size", Align::Right, 90, 1000 + 2000 - 90, kTaRight},
      {"centred", Align::Center, 0, 2000, kTaCenter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageWriter page(8500, 11000);
    // Nine characters and two trailing blanks. The accented letter and the euro sign exist in the
    // code page, the Chinese character does not and becomes a question mark.
    page.text({1000, 2000, 2000, 150}, "Caf\u00e9 \u20ac5 \u4e2d  ", kNarrow, 0x0000FF, c.align, c.rightOffset);
    const std::vector<Record> all = records(page.bytes());
    const auto texts = only(all, kExtTextOut);
    ASSERT_EQ(texts.size(), 1u);
    const Record& t = texts[0];
    EXPECT_EQ(t.words[0], 2000);  // y
    EXPECT_EQ(t.words[1], c.x);
    EXPECT_EQ(t.words[2], 9);  // the trailing blanks draw nothing
    EXPECT_EQ(t.words[3], kEtoClipped);
    EXPECT_EQ(t.words[4], 1000);  // clip: left, top, right, bottom
    EXPECT_EQ(t.words[5], 2000);
    EXPECT_EQ(t.words[6], 3000);
    EXPECT_EQ(t.words[7], 2150);
    // The eight words checked above take 16 bytes, and the text follows them. The literal is split
    // after \x80 because the 5 would otherwise be read as part of the escape.
    EXPECT_EQ(t.raw.substr(16, 9), std::string("Caf\xE9 \x80" "5 ?", 9));
    const auto align = only(all, kSetTextAlign);
    ASSERT_EQ(align.size(), 1u);
    EXPECT_EQ(static_cast<std::uint16_t>(align[0].words[0]), c.ta | kTaTop);
    const auto colour = only(all, kSetTextColor);
    ASSERT_EQ(colour.size(), 1u);
    // The low word of the 32-bit colour comes first; it holds the red and green bytes.
    EXPECT_EQ(static_cast<std::uint16_t>(colour[0].words[0]), 0x00FF);
  }
}

// Every text a page shows is written in the page files' code page: a stored text that is no UTF-8 is in
// that code page already (an older data set) and keeps its letters; valid text beside it converts as ever.
TEST(PageWriter, AStoredTextInTheCodePageKeepsItsLetters) {
  const std::pair<std::string, std::string> cases[] = {
      {"M\xFCller & S\xF8n", "M\xFCller & S\xF8n"},
      {"\x80" "5 \x93quoted\x94", "\x80" "5 \x93quoted\x94"},
      {"Caf\u00e9 M\xFCller", "Caf\xE9 M\xFCller"},
      {"undefined \x81 code", "undefined ? code"},  // a code the code page leaves undefined shows no letter
      {"\u4e2d", "?"},
  };
  // The third case mixes both forms: the valid UTF-8 sequence is converted while the stray byte
  // beside it is kept, so the choice is not made once for the whole string.
  for (const auto& [stored, page] : cases) EXPECT_EQ(kits::wmf::toPageText(stored), page) << stored;
}

TEST(PageWriter, AFontIsCreatedOncePerPageAndSelectedOnlyWhenItChanges) {
  PageWriter page(8500, 11000);
  const PageFont bold{"Segoe UI", 12, 700, true, false};
  page.text({0, 0, 1000, 200}, "a", kNarrow, 0, Align::Left);
  page.text({0, 200, 1000, 200}, "b", kNarrow, 0, Align::Left);
  page.text({0, 400, 1000, 200}, "c", bold, 0, Align::Left);
  page.text({0, 600, 1000, 200}, "d", kNarrow, 0, Align::Left);
  const std::vector<Record> all = records(page.bytes());
  const auto fonts = only(all, kCreateFontIndirect);
  ASSERT_EQ(fonts.size(), 2u);
  // 8 * 1000 / 72 = 111.1. The minus sign is the metafile convention for a character height rather
  // than a cell height.
  EXPECT_EQ(fonts[0].words[0], -111);  // 8 points: 111 thousandths of an inch
  EXPECT_EQ(fonts[0].words[4], 400);
  // Five words and eight single bytes come before the face name, which puts it at byte 18.
  EXPECT_EQ(fonts[0].raw.substr(18, 12), "Arial Narrow");
  // 12 * 1000 / 72 = 166.7, so the height is rounded, not cut.
  EXPECT_EQ(fonts[1].words[0], -167);
  EXPECT_EQ(fonts[1].words[4], 700);
  EXPECT_EQ(fonts[1].raw[10], 1);  // italic
  // The first text selects the narrow font, the second reuses it, the third selects the bold one
  // and the fourth selects the narrow one again without creating it anew.
  EXPECT_EQ(only(all, kSelectObject).size(), 3u);
}

TEST(PageWriter, CoordinatesBeyondSixteenBitsAreHeldAtTheEdgeAndEmptyDrawingsAreLeftOut) {
  PageWriter page(17000, 11000);
  // Only this call may leave a text record: the two texts after it have no width or nothing but
  // blanks, and the rectangle has no height.
  page.text({40000, 100, 500, 100}, "far", kNarrow, 0, Align::Left);
  page.text({100, 100, 0, 100}, "no width", kNarrow, 0, Align::Left);
  page.text({100, 100, 500, 100}, "   ", kNarrow, 0, Align::Left);
  page.rectangle({0, 0, 100, 0}, 0, 0);
  const std::vector<Record> all = records(page.bytes());
  const auto texts = only(all, kExtTextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].words[1], 32767);
  EXPECT_TRUE(only(all, kRectangle).empty());
  EXPECT_EQ(clampCoordinate(-70000), -32768);
}

// Gives an empty string when the file cannot be opened, so it can also be used inside a failure
// message.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a 4 x 2 picture: red, green, blue, white over four greys.
std::string writePng(const std::string& path) {
  png_image image;
  // libpng's simplified interface wants the structure cleared and its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 2;
  image.format = PNG_FORMAT_RGB;
  const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255,
                                  10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40};
  // A row stride of 0 tells libpng that the rows are packed, here 12 bytes each. EXPECT is used
  // because ASSERT cannot leave a function that returns a value.
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) << image.message;
  return path;
}

TEST(PageWriter, APictureBecomesABottomUpDibDrawnStretchedIntoItsBox) {
  support::TempDir dir("wmf");
  std::string error;
  const Dib dib = readPictureFile(writePng(dir / "logo.png"), error);
  ASSERT_FALSE(dib.empty()) << error;
  EXPECT_EQ(dib.width, 4);
  EXPECT_EQ(dib.height, 2);
  // A 40-byte info header. At 24 bits per pixel no colour table follows, so the pixels start at
  // byte 40.
  EXPECT_EQ(u32(dib.bytes, 0), 40u);
  EXPECT_EQ(u16(dib.bytes, 14), 24);
  // Bottom row first: the greys, B G R, rows padded to 4 bytes (12 already is).
  EXPECT_EQ(dib.bytes.substr(40, 3), std::string("\x0A\x0A\x0A", 3));
  // The second stored row starts at 40 + 12 = 52 and is the picture's top row. The explicit length
  // is needed because the bytes begin with a zero.
  EXPECT_EQ(dib.bytes.substr(52, 3), std::string("\x00\x00\xFF", 3));  // red, top left

  PageWriter page(8500, 11000);
  page.bitmap({3250, 500, 1000, 500}, dib);
  const auto bitmaps = only(records(page.bytes()), kStretchDib);
  ASSERT_EQ(bitmaps.size(), 1u);
  const auto& w = bitmaps[0].words;
  EXPECT_EQ(w[3], 2);     // source height
  EXPECT_EQ(w[4], 4);     // source width
  EXPECT_EQ(w[7], 500);   // destination height
  EXPECT_EQ(w[8], 1000);  // width
  EXPECT_EQ(w[9], 500);   // y
  EXPECT_EQ(w[10], 3250);  // x
  // Eleven parameter words, 22 bytes, precede the bitmap, which is embedded unchanged.
  EXPECT_EQ(bitmaps[0].raw.substr(22), dib.bytes);

  // Limits of 2 by 2 halve the 4 x 2 picture to 2 x 1: the proportions are kept instead of filling
  // the limits.
  const Dib small = readPictureFile(dir / "logo.png", error, 2, 2);
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 1);
}

TEST(PageWriter, PicturesThatCannotBeReadGiveNoBitmapAndSayWhy) {
  support::TempDir dir("wmf");
  {
    // Each temporary stream is closed at the end of its statement, so the files are complete on
    // disk before they are read. They begin with genuine signatures, so a look at the first bytes
    // alone would not reject them.
    std::ofstream(dir / "note.gif") << "GIF89a....";
    std::ofstream(dir / "broken.jpg") << "\xFF\xD8\xFF\xE0 not really";
    std::ofstream(dir / "broken.png") << "\x89PNG\r\n\x1A\n cut";
  }
  for (const char* name : {"missing.png", "note.gif", "broken.jpg", "broken.png"}) {
    SCOPED_TRACE(name);
    // A new string for each file, so one file's message cannot satisfy the check for the next.
    std::string error;
    EXPECT_TRUE(readPictureFile(dir / name, error).empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST(PageWriter, LibwmfRendersThePageWithItsTexts) {
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) SUPPORT_MISSING("wmf2svg (libwmf-bin) is not installed");
  support::TempDir dir("wmf");
  PageWriter page(8500, 11000);
  page.text({500, 500, 3000, 200}, "Acme Builders", kNarrow, 0, Align::Left);
  page.text({500, 844, 302, 150}, "Job", kNarrow, 0, Align::Left);
  page.line(510, 1000, 7979, 1000, 0);
  page.rectangle({500, 1604, 7490, 144}, 0xE0E0E0, 0xE0E0E0);
  std::string error;
  page.bitmap({3250, 100, 400, 200}, readPictureFile(writePng(dir / "logo.png"), error));
  ASSERT_TRUE(page.writeTo(dir / "page.wmf").ok());
  // The quotes keep a path with blanks in one piece. The tool's error output goes to a file, which
  // is shown if the command fails.
  const std::string command = "wmf2svg -o '" + (dir / "page.svg") + "' '" + (dir / "page.wmf") + "' 2>'" + (dir / "err") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile(dir / "err");
  const std::string svg = readFile(dir / "page.svg");
  EXPECT_NE(svg.find("Acme Builders"), std::string::npos);
  // With the angle brackets, Job must be the whole text of an element and not part of a longer
  // one.
  EXPECT_NE(svg.find(">Job<"), std::string::npos);
}

}  // namespace
