// The page writer: one printed page as a placeable Windows metafile in 1/1000 inch (the report's own
// unit), holding only what the report engine draws: texts clipped to their controls, lines, filled
// rectangles and device-independent bitmaps. Fonts, pens and brushes are created once per page and
// selected as needed; texts are written in the Windows-1252 code page, the one the fonts' ANSI
// character set names (a character outside it is written as '?').
//
//   kits::wmf::PageWriter page(8500, 11000);         // Letter portrait: box 0,0 - 8500,11000
//   page.text({500, 500, 3000, 200}, "Acme", font, 0, kits::wmf::Align::Left);
//   rt::Status s = page.writeTo(path);           // an existing empty file of our own, or a new one
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/metafile/wmf_records.h"
#include "platform/runtime/core/status.h"

namespace kits::wmf {

// A rectangle in page units (1/1000 inch from the page's top-left corner).
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PageFont {
  std::string name;  // the face name as the report gives it ("Arial Narrow"), cut to 31 bytes
  int points = 8;
  int weight = 400;  // 400 regular, 700 bold
  bool italic = false;
  bool underline = false;
  bool operator==(const PageFont&) const = default;
};

enum class Align { Left, Right, Center };

// A bitmap ready to draw: a BITMAPINFOHEADER (24 bits, bottom-up rows) followed by the pixel rows.
struct Dib {
  int width = 0, height = 0;
  std::string bytes;
  bool empty() const { return bytes.empty(); }
};

// The record numbers and sizes the header reports, for tests and readers.
struct PageTotals {
  std::uint32_t words = 0;      // the whole file after the placeable header, in 16-bit words
  std::uint32_t maxRecord = 0;  // the largest record, in words
  std::uint16_t objects = 0;    // the object table's size
};

class PageWriter {
 public:
  // A page of this size in 1/1000 inch; the placeable header's box is 0,0 - width,height.
  PageWriter(int width, int height);

  // A text in the box: left-aligned at the box's left edge, right-aligned at its right edge less
  // `rightOffset`, or centred; clipped to the box. Colour is a Windows COLORREF (0x00BBGGRR).
  void text(const Box& box, std::string_view utf8, const PageFont& font, long colour, Align align,
            int rightOffset = 0);
  // The same with a text already in the page files' code page (toPageText).
  void pageText(const Box& box, std::string bytes, const PageFont& font, long colour, Align align, int rightOffset = 0);
  // A line of `width` units (0 = the thinnest) from (x1, y1) to (x2, y2).
  void line(int x1, int y1, int x2, int y2, long colour, int width = 0);
  // A rectangle filled with `fill` and bordered with `border`.
  void rectangle(const Box& box, long fill, long border);
  // The bitmap stretched into the box.
  void bitmap(const Box& box, const Dib& dib);

  // The whole file: placeable header, metafile header, the records and the end record.
  std::string bytes() const;
  PageTotals totals() const;
  // Writes the file to `path` (created, or an existing file emptied first).
  rt::Status writeTo(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void record(Function function, std::initializer_list<std::int32_t> words, std::string_view tail = {});
  std::uint16_t fontObject(const PageFont& font);
  std::uint16_t penObject(long colour, int width);
  std::uint16_t brushObject(long colour);
  std::uint16_t addObject();
  void select(std::uint16_t object, std::uint16_t& current);
  void setTextColour(long colour);
  void setTextAlign(std::uint16_t flags);

  struct FontEntry {
    PageFont font;
    std::uint16_t object;
  };
  struct ColourEntry {
    long colour;
    int width;
    std::uint16_t object;
  };

  int width_, height_;
  std::string records_;
  std::uint32_t maxRecord_ = 0;
  std::uint16_t objects_ = 0;
  std::vector<FontEntry> fonts_;
  std::vector<ColourEntry> pens_, brushes_;
  static constexpr std::uint16_t kNone = 0xFFFF;
  std::uint16_t font_ = kNone, pen_ = kNone, brush_ = kNone;
  long textColour_ = -1;
  int textAlign_ = -1;
};

// The bytes of a text in the page files' code page; every text a page shows passes here. A stored text
// that is not UTF-8 is in that code page already and shows as it meant (rt::outgoingText).
std::string toPageText(std::string_view stored);
// A coordinate as the 16-bit value a record holds: values beyond the range are held at its ends.
std::int16_t clampCoordinate(long long value);

}  // namespace kits::wmf
