/*
 * Feeds metafile bytes built by WmfPageBytes to the reader and checks the page size, the display
 * list and the place where the record walk ends. Nothing goes through a file: bytes() is handed
 * over directly, and one test alters the bytes first. Refusal shows as an empty result, so each
 * result is tested before it is used.
 */
#include "platform/kits/metafile/wmf_reader.h"

#include <gtest/gtest.h>

#include "tests/kits/pdf/wmf_page_bytes.h"

namespace {

using namespace kits::wmf;
using testpages::WmfPageBytes;

TEST(WmfReader, PageSizeComesFromThePlaceableBox) {
  struct Case {
    std::int16_t left, top, right, bottom;
    std::uint16_t upi;
    double width, height;
  };
  // Points are the box's extent x 72 / units per inch: 816 x 72 / 96 = 612. The third case has its
  // origin at 100, so (1540 - 100) x 72 / 1440 = 72 shows that left and top are subtracted.
  const Case cases[] = {{0, 0, 816, 1056, 96, 612, 792},
                        {0, 0, 8500, 11000, 1000, 612, 792},
                        {100, 100, 1540, 1540, 1440, 72, 72},
                        {0, 0, 17000, 11000, 1000, 1224, 792}};
  for (const auto& c : cases) {
    const auto h = readPlaceableHeader(WmfPageBytes(c.right, c.bottom, c.upi, c.left, c.top).bytes());
    ASSERT_TRUE(h);
    EXPECT_DOUBLE_EQ(h->widthPoints(), c.width);
    EXPECT_DOUBLE_EQ(h->heightPoints(), c.height);
  }
  EXPECT_FALSE(readPlaceableHeader(WmfPageBytes(10, 10, 0).bytes()));  // no units per inch
  // 40 bytes is the length of the two headers that bytes() writes, 22 + 18.
  std::vector<std::uint8_t> junk(40, 0x11);
  EXPECT_FALSE(readPlaceableHeader(junk));
  EXPECT_FALSE(readDisplayList(junk));
}

TEST(WmfReader, DisplayListKeepsTheDrawingInOrderWithItsState) {
  WmfPageBytes p(8500, 11000, 1000);
  p.font("Arial Narrow", 160, 700).textAlign(kTaTop | kTaRight);
  // The colour is one 32-bit value in two words, low word first, giving 0x000000FF.
  p.record(kSetTextColor, {0x00FF, 0x0000});
  p.text(500, 400, "Company");
  p.text(500, 600, "Clipped", kEtoClipped);
  p.line(10, 20, 30, 40);
  p.rectangle(1, 2, 3, 4);
  p.text(7, 8, "\xBD and \x95");  // Windows-1252: one half and a bullet
  const auto list = readDisplayList(p.bytes());
  ASSERT_TRUE(list);
  // Font, alignment, colour and move records add no entry of their own; their effect shows in the
  // text and line entries that follow.
  ASSERT_EQ(list->ops.size(), 5u);
  const auto& t = std::get<TextOp>(list->ops[0]);
  EXPECT_EQ(t.text, "Company");
  EXPECT_EQ(t.x, 500);
  EXPECT_EQ(t.y, 400);
  EXPECT_EQ(t.font.face, "Arial Narrow");
  EXPECT_EQ(t.font.height, 160);
  EXPECT_EQ(t.font.weight, 700);
  EXPECT_EQ(t.color, 0xFFu);
  EXPECT_EQ(t.align, kTaTop | kTaRight);
  EXPECT_EQ(std::get<TextOp>(list->ops[1]).text, "Clipped");
  const auto& l = std::get<LineOp>(list->ops[2]);
  EXPECT_EQ(std::tie(l.x1, l.y1, l.x2, l.y2), std::make_tuple(10.0, 20.0, 30.0, 40.0));
  const auto& r = std::get<RectOp>(list->ops[3]);
  EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(1.0, 2.0, 3.0, 4.0));
  EXPECT_EQ(std::get<TextOp>(list->ops[4]).text, "\xC2\xBD and \xE2\x80\xA2");
  // No window record was written, so the extent comes from the placeable box.
  EXPECT_EQ(list->windowExtX, 8500);
}

TEST(WmfReader, TheWalkStopsAtTheFirstRecordThatDoesNotFit) {
  WmfPageBytes p(100, 100, 100);
  p.text(1, 1, "kept");
  auto bytes = p.bytes();
  // Cuts off the end record, 3 words long, so that the oversized record follows the text directly.
  bytes.resize(bytes.size() - 6);
  // A record claiming more words than the file holds, then a record that would be drawn.
  for (int b : {0xFF, 0xFF, 0x00, 0x00, 0x32, 0x0A}) bytes.push_back(static_cast<std::uint8_t>(b));
  const auto list = readDisplayList(bytes);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ops.size(), 1u);
  // The walker knows the full size and is handed the bytes from its current offset each time. The
  // added record claims 0xFFFF words, 131070 bytes, so next() yields only the text record.
  RecordWalker walk(bytes.size());
  int records = 0;
  while (auto r = walk.next(std::span<const std::uint8_t>(bytes).subspan(walk.offset()))) {
    EXPECT_LE(r->offset + r->bytes, bytes.size());
    ++records;
  }
  EXPECT_EQ(records, 1);
}

}  // namespace
