// The page writer (wmf_writer.h).
#include "platform/kits/metafile/wmf_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/kits/metafile/wmf_records.h"
#include "platform/runtime/core/code_page.h"

namespace kits::wmf {
namespace {

// Low byte first, whatever the host's byte order: 0x0300 is written as 00 03.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Keeps the low 16 bits, so a negative value stays in two's complement: -139 becomes 0xFF75, which
// a signed 16-bit read turns back into -139. Larger values are cut, not clamped, so coordinates go
// through clampCoordinate first.
std::uint16_t word(std::int32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
std::uint32_t colourRef(long colour) { return static_cast<std::uint32_t>(colour) & 0x00FFFFFFu; }


// The reverse of decodeText for one character. Code points that equal their Windows-1252 byte pass
// straight through; the rest are searched for in 0x80 to 0x9F, as the euro sign is found at 0x80.
char pageByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int b = 0x80; b < 0xA0; ++b)
    if (rt::windows1252Character(static_cast<unsigned char>(b)) == c) return static_cast<char>(b);
  return '?';
}

}  // namespace

// Without the clamp 40000 would wrap to -25536 and land on the far side of the page; here it
// becomes 32767. The wide parameter lets callers add a position and a size before clamping.
std::int16_t clampCoordinate(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                          std::numeric_limits<std::int16_t>::max()));
}

std::string toPageText(std::string_view stored) {
  // A stored text in the Windows code page (an older data set) prints as the characters it meant.
  const std::string text = rt::outgoingText(stored);
  const std::string_view utf8 = text;
  std::string out;
  // Each pass consumes at least one byte and writes exactly one, so the result is never longer
  // than the input.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The number of continuation bytes, read from the lead byte's high bits; -1 marks a byte that
    // cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out.push_back('?');  // a stray continuation byte or a character cut at the end
      ++i;
      continue;
    }
    // Masks off the lead byte's length bits: 0x1F, 0x0F or 0x07 for one, two or three continuation
    // bytes.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(valid ? pageByte(c) : '?');
    // After a broken sequence only the lead byte is skipped, so the following bytes are looked at
    // afresh: E2 41 42 gives "?AB".
    i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// These settings come first because the texts and shapes recorded afterwards rely on them. The
// extent is clamped exactly as the box in bytes() is, so one logical unit stays one metafile unit.
PageWriter::PageWriter(int width, int height) : width_(width), height_(height) {
  records_.reserve(16384);
  record(kSetMapMode, {8});  // MM_ANISOTROPIC: the window below maps onto the placeable box
  record(kSetWindowOrg, {0, 0});
  record(kSetWindowExt, {clampCoordinate(height), clampCoordinate(width)});
  record(kSetBkMode, {1});  // TRANSPARENT: texts do not paint their cell
}

// Appends one record and is the only place that adds to `records_`. `words` must already be in
// file order, which for most records means the last parameter first; `tail` is copied as raw
// bytes.
void PageWriter::record(Function function, std::initializer_list<std::int32_t> words, std::string_view tail) {
  // The length field counts 16-bit words, so an odd tail gets a padding byte: one word and a
  // 5-byte tail make 6 + 2 + 5 + 1 = 14 bytes, or 7 words.
  const std::size_t bytes = 6 + 2 * words.size() + tail.size() + (tail.size() & 1);
  const auto size = static_cast<std::uint32_t>(bytes / 2);
  put32(records_, size);
  put16(records_, function);
  for (std::int32_t w : words) put16(records_, word(w));
  records_.append(tail);
  if (tail.size() & 1) records_.push_back('\0');
  maxRecord_ = std::max(maxRecord_, size);
}

// Fonts, pens and brushes share one numbering. A player gives a new object the lowest free slot,
// and since this writer deletes none, that slot is always the next count. Call it once for each
// create record, in the same order.
std::uint16_t PageWriter::addObject() { return objects_++; }

// `current` is the caller's font_, pen_ or brush_, updated here so that repeated use of an object
// writes no further select record.
void PageWriter::select(std::uint16_t object, std::uint16_t& current) {
  if (current == object) return;
  record(kSelectObject, {object});
  current = object;
}

// Returns the object for an equal font already created on this page, or records a new one. The
// height is rounded to the nearest unit: 10 points give (10 * 1000 + 36) / 72 = 139, stored as
// -139.
std::uint16_t PageWriter::fontObject(const PageFont& font) {
  for (const FontEntry& e : fonts_)
    if (e.font == font) return e.object;
  // At most 31 bytes, then filled to 32, so the name always ends in a NUL. The cut comes after
  // conversion, when one character is one byte.
  std::string face = toPageText(font.name).substr(0, 31);
  face.resize(32, '\0');
  // LOGFONT: height (negative: the character height, as a point size asks), width, escapement,
  // orientation, weight, then italic/underline/strike-out and charset/precisions/quality/pitch bytes.
  const std::int32_t height = -static_cast<std::int32_t>((font.points * kUnitsPerInch + 36) / 72);
  std::string tail;
  tail.push_back(font.italic ? 1 : 0);
  tail.push_back(font.underline ? 1 : 0);
  tail.push_back(0);  // strike-out
  tail.push_back(0);  // ANSI_CHARSET
  tail.push_back(0);  // OUT_DEFAULT_PRECIS
  tail.push_back(0);  // CLIP_DEFAULT_PRECIS
  tail.push_back(0);  // DEFAULT_QUALITY
  tail.push_back(0);  // DEFAULT_PITCH | FF_DONTCARE
  tail += face;
  record(kCreateFontIndirect, {height, 0, 0, 0, font.weight}, tail);
  const std::uint16_t object = addObject();
  fonts_.push_back({font, object});
  return object;
}

std::uint16_t PageWriter::penObject(long colour, int width) {
  for (const ColourEntry& e : pens_)
    if (e.colour == colour && e.width == width) return e.object;
  const std::uint32_t c = colourRef(colour);
  // Style 0 (solid), the width as a point with y unused, then the colour as two words, low word
  // first.
  record(kCreatePenIndirect, {0, std::max(width, 0), 0, word(static_cast<std::int32_t>(c & 0xFFFF)),
                              static_cast<std::int32_t>(c >> 16)});
  const std::uint16_t object = addObject();
  pens_.push_back({colour, width, object});
  return object;
}

std::uint16_t PageWriter::brushObject(long colour) {
  for (const ColourEntry& e : brushes_)
    if (e.colour == colour) return e.object;
  const std::uint32_t c = colourRef(colour);
  record(kCreateBrushIndirect, {0, word(static_cast<std::int32_t>(c & 0xFFFF)), static_cast<std::int32_t>(c >> 16), 0});
  const std::uint16_t object = addObject();
  brushes_.push_back({colour, 0, object});
  return object;
}

void PageWriter::setTextColour(long colour) {
  if (textColour_ == colour) return;
  const std::uint32_t c = colourRef(colour);
  record(kSetTextColor, {word(static_cast<std::int32_t>(c & 0xFFFF)), static_cast<std::int32_t>(c >> 16)});
  textColour_ = colour;
}

// textAlign_ starts at -1, which no 16-bit flag value equals, so the first text always records its
// alignment.
void PageWriter::setTextAlign(std::uint16_t flags) {
  if (textAlign_ == flags) return;
  record(kSetTextAlign, {flags});
  textAlign_ = flags;
}

void PageWriter::text(const Box& box, std::string_view utf8, const PageFont& font, long colour, Align align,
                      int rightOffset) {
  pageText(box, toPageText(utf8), font, colour, align, rightOffset);
}

void PageWriter::pageText(const Box& box, std::string bytes, const PageFont& font, long colour, Align align,
                          int rightOffset) {
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();  // trailing blanks draw nothing
  // Returns before any font or colour is recorded, so a text that shows nothing adds nothing to
  // the file.
  if (bytes.empty() || box.width <= 0 || box.height <= 0) return;
  // Keeps the character count within a signed 16-bit value.
  if (bytes.size() > 0x7FFF) bytes.resize(0x7FFF);
  // fontObject runs before select, so a new font's create record precedes the record that selects
  // it.
  select(fontObject(font), font_);
  setTextColour(colour);
  long long x = box.x;
  std::uint16_t flags = kTaTop;
  switch (align) {
    case Align::Left:
      flags |= kTaLeft;
      break;
    case Align::Right:
      flags |= kTaRight;
      // With right alignment x is the text's right edge: a box at 500, 3000 wide, with an offset
      // of 20 gives 3480.
      x = static_cast<long long>(box.x) + box.width - rightOffset;
      break;
    case Align::Center:
      flags |= kTaCenter;
      x = static_cast<long long>(box.x) + box.width / 2;
      break;
  }
  setTextAlign(flags);
  // Y, X, length, options, the clipping rectangle (left, top, right, bottom), then the characters.
  record(kExtTextOut,
         {clampCoordinate(box.y), clampCoordinate(x), static_cast<std::int32_t>(bytes.size()), kEtoClipped,
          clampCoordinate(box.x), clampCoordinate(box.y), clampCoordinate(static_cast<long long>(box.x) + box.width),
          clampCoordinate(static_cast<long long>(box.y) + box.height)},
         bytes);
}

// The start point travels in its own record, so the two must stay together and in this order.
void PageWriter::line(int x1, int y1, int x2, int y2, long colour, int width) {
  select(penObject(colour, width), pen_);
  record(kMoveTo, {clampCoordinate(y1), clampCoordinate(x1)});
  record(kLineTo, {clampCoordinate(y2), clampCoordinate(x2)});
}

void PageWriter::rectangle(const Box& box, long fill, long border) {
  if (box.width <= 0 || box.height <= 0) return;
  select(penObject(border, 0), pen_);
  select(brushObject(fill), brush_);
  // Bottom, right, top, left.
  record(kRectangle, {clampCoordinate(static_cast<long long>(box.y) + box.height),
                      clampCoordinate(static_cast<long long>(box.x) + box.width), clampCoordinate(box.y),
                      clampCoordinate(box.x)});
}

// The DIB's bytes are embedded unchanged after 11 parameter words, which is the 22-byte offset
// where readStretchDib looks for the header. The source rectangle is the whole bitmap.
void PageWriter::bitmap(const Box& box, const Dib& dib) {
  if (dib.empty() || box.width <= 0 || box.height <= 0) return;
  constexpr std::uint32_t kSrcCopy = 0x00CC0020;
  // Raster operation, colour use (DIB_RGB_COLORS), source height, width, y, x, then the destination's
  // height, width, y, x, then the bitmap.
  record(kStretchDib,
         {static_cast<std::int32_t>(kSrcCopy & 0xFFFF), static_cast<std::int32_t>(kSrcCopy >> 16), 0,
          clampCoordinate(dib.height), clampCoordinate(dib.width), 0, 0, clampCoordinate(box.height),
          clampCoordinate(box.width), clampCoordinate(box.y), clampCoordinate(box.x)},
         dib.bytes);
}

PageTotals PageWriter::totals() const {
  PageTotals t;
  // The 3 added words are the end record, which bytes() appends and `records_` does not hold. A
  // page with nothing drawn has 9 header words, 18 words of settings and 3 for the end: 30.
  t.words = static_cast<std::uint32_t>((kMetafileHeaderBytes + records_.size()) / 2 + 3);
  // The end record counts too, so the largest is never below 3.
  t.maxRecord = std::max<std::uint32_t>(maxRecord_, 3);
  t.objects = objects_;
  return t;
}

std::string PageWriter::bytes() const {
  std::string out;
  out.reserve(kPlaceableHeaderBytes + kMetafileHeaderBytes + records_.size() + 6);
  // Placeable header: key, handle, box (left, top, right, bottom), units per inch, reserved, checksum.
  const std::uint16_t head[10] = {static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
                                  static_cast<std::uint16_t>(kPlaceableKey >> 16),
                                  0,
                                  0,
                                  0,
                                  word(clampCoordinate(width_)),
                                  word(clampCoordinate(height_)),
                                  kUnitsPerInch,
                                  0,
                                  0};
  // The checksum is the exclusive or of the ten words before it; together they fill the 22 bytes
  // of the placeable header.
  std::uint16_t checksum = 0;
  for (std::uint16_t w : head) {
    put16(out, w);
    checksum ^= w;
  }
  put16(out, checksum);
  const PageTotals t = totals();
  // Metafile header: type (memory), header size in words, version 3.0, file size, objects, largest
  // record, unused.
  put16(out, 1);
  put16(out, 9);
  put16(out, 0x0300);
  put32(out, t.words);
  put16(out, t.objects);
  put32(out, t.maxRecord);
  put16(out, 0);
  out += records_;
  // The end record: a length of 3 words and function 0, with no parameters. It must stay last, as
  // the walk stops there.
  put32(out, 3);
  put16(out, kEof);
  return out;
}

rt::Status PageWriter::writeTo(const std::string& path) const {
  const std::string data = bytes();
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. The mode
  // applies only to a newly created file and gives access to its owner alone.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return rt::Status::systemError(errno, "Creating page file", path);
  std::size_t done = 0;
  // write() may take only part of the data, so the loop goes on from what is done; an interrupted
  // call is simply repeated.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first because close() may overwrite errno.
      const int error = errno;
      ::close(fd);
      return rt::Status::systemError(error, "Writing page file", path);
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result decides success too.
  if (::close(fd) != 0) return rt::Status::systemError(errno, "Closing page file", path);
  return rt::Status::success();
}

}  // namespace kits::wmf
