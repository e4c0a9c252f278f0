// Reading page files (placeable Windows metafiles, wmf_records.h): the walk over their records that
// the PDF writer's marker scanner uses, and a display list that the PDF page drawing replays.
//
// Every read is bounded: a record whose length is below its own header, or which runs past the end of
// the bytes, ends the walk; a parameter past the end of its record is never read. So a damaged or
// hostile file gives a shorter display list, never a read outside the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kits::wmf {

struct PlaceableHeader {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;  // bounding box in metafile units
  std::uint16_t unitsPerInch = 0;
  double widthPoints() const;   // (right - left) * 72 / unitsPerInch
  double heightPoints() const;  // (bottom - top) * 72 / unitsPerInch
};

// The placeable header at the start of the bytes; none without the key or with 0 units per inch.
std::optional<PlaceableHeader> readPlaceableHeader(std::span<const std::uint8_t> bytes);

// One record inside the file: its byte offset, its length in bytes (2 x the word count) and function.
struct RecordRef {
  std::size_t offset = 0;
  std::size_t bytes = 0;
  std::uint16_t function = 0;
};

// The records after the two headers, in file order, up to the end record, a zero length, or the first
// record that does not lie whole inside `fileSize` bytes.
class RecordWalker {
 public:
  explicit RecordWalker(std::size_t fileSize) : size_(fileSize) {}
  // The next record, given the first 6 bytes at `offset()` (length and function); none ends the walk.
  std::optional<RecordRef> next(std::span<const std::uint8_t> recordHeader);
  std::size_t offset() const { return pos_; }
  bool atEnd() const { return done_ || pos_ + 6 > size_; }

 private:
  std::size_t size_;
  std::size_t pos_ = kRecordsStart;
  bool done_ = false;

 public:
  static constexpr std::size_t kRecordsStart = 40;  // placeable header (22) + metafile header (18)
};

// The layout of an ExtTextOut record: where its characters lie within the record bytes.
struct TextRecord {
  std::int16_t x = 0, y = 0;
  std::uint16_t options = 0;
  std::size_t textOffset = 0;  // from the start of the record
  std::size_t textBytes = 0;   // the character count, cut to what the record holds
};
// Reads the fields of an ExtTextOut record (`record` = the record's bytes, as many as are at hand); none
// when the fixed fields do not fit.
std::optional<TextRecord> readTextRecord(std::span<const std::uint8_t> record);

// --- display list ---

struct Font {
  std::string face;      // as written in the file ("Arial Narrow")
  double height = 0;     // em height in metafile logical units
  int weight = 400;
  bool italic = false, underline = false;
  int escapement = 0;
};
struct Pen {
  int style = 0;  // 5 = none
  double width = 0;
  std::uint32_t color = 0;  // 0x00BBGGRR
};
struct Brush {
  int style = 0;  // 1 = hollow
  std::uint32_t color = 0xFFFFFF;
};

struct TextOp {
  double x = 0, y = 0;  // logical units
  std::string text;     // UTF-8
  Font font;
  std::uint32_t color = 0;
  std::uint16_t align = 0;  // SetTextAlign flags
};
struct LineOp {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Pen pen;
};
struct RectOp {
  double left = 0, top = 0, right = 0, bottom = 0;
  Pen pen;
  Brush brush;
};
struct PolyOp {
  std::vector<std::pair<double, double>> points;
  bool closed = false;
  Pen pen;
  Brush brush;
};
struct ImageOp {
  double x = 0, y = 0, width = 0, height = 0;  // destination, logical units
  int pixelsWide = 0, pixelsHigh = 0;
  std::vector<std::uint8_t> rgb;  // top row first, 3 bytes a pixel
};
using DrawOp = std::variant<TextOp, LineOp, RectOp, PolyOp, ImageOp>;

struct DisplayList {
  PlaceableHeader box;
  // Logical-to-metafile mapping: the window origin and extent (the box when the file sets none).
  double windowOrgX = 0, windowOrgY = 0, windowExtX = 0, windowExtY = 0;
  std::vector<DrawOp> ops;
};

// Reads a page file into a display list; none when it is not a placeable metafile or cannot be read.
std::optional<DisplayList> readDisplayList(std::span<const std::uint8_t> bytes);

// The text of a record's characters, written in Windows-1252 (the page writer's code page), as UTF-8.
std::string decodeText(std::span<const std::uint8_t> chars);

}  // namespace kits::wmf
