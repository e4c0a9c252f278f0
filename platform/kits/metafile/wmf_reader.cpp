/*
 * Replays a placeable Windows metafile into a display list. readDisplayList takes the box from the
 * header, then a RecordWalker hands out one record at a time, and each is viewed through Bytes so
 * that parameter offsets count from the record's own start. State carries what later records
 * depend on: the object table, the selected font, pen and brush, the text settings and the current
 * point. A drawing record copies what it needs from State into its operation, so a later select or
 * delete cannot change an operation already listed. The walker keeps its own position, so next()
 * must be given the bytes at its offset().
 */
#include "platform/kits/metafile/wmf_reader.h"

#include <algorithm>

#include "platform/kits/metafile/wmf_records.h"
#include "platform/runtime/core/code_page.h"

namespace kits::wmf {
namespace {

// Little-endian reads that answer 0 past the end, so a short parameter list never reads outside.
struct Bytes {
  // A view, not a copy: the caller's bytes must outlive it.
  std::span<const std::uint8_t> b;
  std::uint16_t u16(std::size_t at) const {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
  }
  std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const {
    if (at + 4 > b.size()) return 0;
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
  }
  // Subtracts instead of adding so that a huge `n` cannot wrap round: with 50 bytes, has(28, 40)
  // compares 40 with the 22 left and answers false.
  bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
};

constexpr std::size_t kParams = 6;  // record length (4) + function (2)


// Handles up to three bytes, which is enough for U+FFFF; a character above that would come out
// wrong, but Windows-1252 has none. The euro sign, U+20AC, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Drops the top byte, which is not part of the blue, green and red values.
std::uint32_t colorRef(const Bytes& r, std::size_t at) { return r.u32(at) & 0xFFFFFF; }

// The graphics state of a replay: the object table and what is selected.
struct State {
  // An entry's index is the number that select and delete records use; monostate marks a freed
  // slot.
  std::vector<std::variant<std::monostate, Font, Pen, Brush>> objects;
  // The selected objects are held as copies, so deleting a table entry leaves the current font,
  // pen or brush usable.
  Font font;
  Pen pen;
  Brush brush;
  std::uint32_t textColor = 0;
  std::uint16_t textAlign = 0;
  double curX = 0, curY = 0;

  void create(std::variant<std::monostate, Font, Pen, Brush> obj) {
    // A new object takes the lowest free slot, as the system's metafile player does.
    for (auto& slot : objects) {
      // With slots 0, 1 and 2 filled and 1 then deleted, the next object becomes 1. Appending
      // instead would shift the number of each object created afterwards, and selects would pick
      // the wrong ones.
      if (std::holds_alternative<std::monostate>(slot)) {
        slot = std::move(obj);
        return;
      }
    }
    objects.push_back(std::move(obj));
  }
  void select(std::size_t i) {
    // An index outside the table, or one naming a freed slot, leaves the selection as it was.
    if (i >= objects.size()) return;
    if (auto* f = std::get_if<Font>(&objects[i])) font = *f;
    if (auto* p = std::get_if<Pen>(&objects[i])) pen = *p;
    if (auto* b = std::get_if<Brush>(&objects[i])) brush = *b;
  }
  void remove(std::size_t i) {
    // Emptied, not erased: erasing would renumber the objects behind it.
    if (i < objects.size()) objects[i] = std::monostate{};
  }
};

std::optional<ImageOp> readStretchDib(const Bytes& r) {
  ImageOp op;
  // Raster operation (2 words), colour use, source height, width, y and x, then the destination's
  // height, width, y and x, then the bitmap.
  op.height = r.s16(kParams + 14);
  op.width = r.s16(kParams + 16);
  op.y = r.s16(kParams + 18);
  op.x = r.s16(kParams + 20);
  const std::size_t dib = kParams + 22;
  if (!r.has(dib, 40)) return std::nullopt;
  const auto w = static_cast<std::int32_t>(r.u32(dib + 4));
  const auto h = static_cast<std::int32_t>(r.u32(dib + 8));
  const std::uint16_t bits = r.u16(dib + 14);
  const std::uint32_t compression = r.u32(dib + 16);
  // The size limits also keep the arithmetic below small and make negating `h` well defined. Only
  // uncompressed bitmaps are read.
  if (w <= 0 || h == 0 || w > 10000 || h > 10000 || h < -10000 || compression != 0) return std::nullopt;
  if (bits != 24 && bits != 32) return std::nullopt;
  const std::size_t rows = static_cast<std::size_t>(h < 0 ? -h : h);
  const std::size_t bpp = bits / 8u;
  // Stored rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, so the
  // stride is 12.
  const std::size_t stride = (static_cast<std::size_t>(w) * bpp + 3) / 4 * 4;
  const std::size_t pixels = dib + r.u32(dib);  // after the header (its size is its first field)
  // Checks the whole pixel block once, so the copy loop can index `r.b` directly. A header below
  // 40 bytes would not contain the fields read above.
  if (r.u32(dib) < 40 || !r.has(pixels, stride * rows)) return std::nullopt;
  op.pixelsWide = w;
  op.pixelsHigh = static_cast<int>(rows);
  op.rgb.resize(static_cast<std::size_t>(w) * rows * 3);
  // `row` counts from the top of the output. In a bottom-up bitmap of 3 rows, output row 0 is read
  // from stored row 2.
  for (std::size_t row = 0; row < rows; ++row) {
    // Bottom-up unless the height is negative.
    const std::size_t src = pixels + (h > 0 ? rows - 1 - row : row) * stride;
    for (std::size_t col = 0; col < static_cast<std::size_t>(w); ++col) {
      const std::size_t s = src + col * bpp;
      const std::size_t d = (row * static_cast<std::size_t>(w) + col) * 3;
      // Stored pixels are blue, green, red; the output is red, green, blue. With 32 bits the
      // fourth byte is skipped.
      op.rgb[d] = r.b[s + 2];
      op.rgb[d + 1] = r.b[s + 1];
      op.rgb[d + 2] = r.b[s];
    }
  }
  return op;
}

}  // namespace

double PlaceableHeader::widthPoints() const {
  // A box 8500 units wide at 1000 units per inch gives 8500 * 72 / 1000 = 612 points.
  return unitsPerInch == 0 ? 0 : (right - left) * 72.0 / unitsPerInch;
}
double PlaceableHeader::heightPoints() const {
  return unitsPerInch == 0 ? 0 : (bottom - top) * 72.0 / unitsPerInch;
}

std::optional<PlaceableHeader> readPlaceableHeader(std::span<const std::uint8_t> bytes) {
  const Bytes b{bytes};
  if (bytes.size() < kPlaceableHeaderBytes || b.u32(0) != kPlaceableKey) return std::nullopt;
  PlaceableHeader h;
  h.left = b.s16(6);
  h.top = b.s16(8);
  h.right = b.s16(10);
  h.bottom = b.s16(12);
  h.unitsPerInch = b.u16(14);
  if (h.unitsPerInch == 0) return std::nullopt;
  return h;
}

std::optional<RecordRef> RecordWalker::next(std::span<const std::uint8_t> recordHeader) {
  if (atEnd() || recordHeader.size() < 6) {
    done_ = true;
    return std::nullopt;
  }
  const Bytes b{recordHeader};
  // Held in 64 bits so that doubling cannot wrap: a length of 0x80000001 words would come out as 2
  // bytes in 32 bits and pass the size check.
  const std::uint64_t words = b.u32(0);
  const std::uint16_t function = b.u16(4);
  // A record is at least its own length and function (3 words) and lies whole inside the file.
  if (function == kEof || words < 3 || words * 2 > size_ - pos_) {
    done_ = true;
    return std::nullopt;
  }
  RecordRef r{pos_, static_cast<std::size_t>(words * 2), function};
  // Advances only past an accepted record. Since that has at least 6 bytes, the walk cannot stall.
  pos_ += r.bytes;
  return r;
}

std::optional<TextRecord> readTextRecord(std::span<const std::uint8_t> record) {
  const Bytes r{record};
  // The fixed fields are y, x, character count and options, 2 bytes each.
  if (!r.has(0, kParams + 8)) return std::nullopt;
  TextRecord t;
  t.y = r.s16(kParams);
  t.x = r.s16(kParams + 2);
  const std::uint16_t count = r.u16(kParams + 4);
  t.options = r.u16(kParams + 6);
  t.textOffset = kParams + 8;
  if (t.options & (kEtoOpaque | kEtoClipped)) t.textOffset += 8;
  if (t.textOffset > record.size()) return std::nullopt;
  // A count of 50 with 20 bytes left gives 20, so callers can take the subspan without another
  // check.
  t.textBytes = std::min<std::size_t>(count, record.size() - t.textOffset);
  return t;
}

std::string decodeText(std::span<const std::uint8_t> chars) {
  std::string out;
  out.reserve(chars.size() * 2);
  for (std::uint8_t c : chars) {
    char32_t u = c;
    // Windows-1252 differs from Latin-1 only between 0x80 and 0x9F; other bytes already equal
    // their code point. A byte for which the table answers 0 becomes '?'.
    if (c >= 0x80 && c < 0xA0) u = rt::windows1252Character(c) ? rt::windows1252Character(c) : U'?';
    appendUtf8(out, u);
  }
  return out;
}

std::optional<DisplayList> readDisplayList(std::span<const std::uint8_t> bytes) {
  const auto header = readPlaceableHeader(bytes);
  if (!header) return std::nullopt;
  DisplayList list;
  list.box = *header;
  // Starting with the box as the window makes logical and metafile units equal until a record sets
  // something else.
  list.windowOrgX = header->left;
  list.windowOrgY = header->top;
  list.windowExtX = header->right - header->left;
  list.windowExtY = header->bottom - header->top;
  State st;
  RecordWalker walk(bytes.size());
  while (!walk.atEnd()) {
    const auto ref = walk.next(bytes.subspan(walk.offset()));
    if (!ref) break;
    const Bytes r{bytes.subspan(ref->offset, ref->bytes)};
    switch (ref->function) {
      case kCreateFontIndirect: {
        Font f;
        const std::int16_t h = r.s16(kParams);
        // A negative height is the em height; a positive one the cell height, about 1.15 em.
        f.height = h < 0 ? -h : h / 1.15;
        f.escapement = r.s16(kParams + 4);
        f.weight = r.s16(kParams + 8);
        f.italic = r.has(kParams + 10, 1) && r.b[kParams + 10] != 0;
        f.underline = r.has(kParams + 11, 1) && r.b[kParams + 11] != 0;
        // The face name is a field of at most 32 bytes, ended early by a NUL or by the end of the
        // record.
        for (std::size_t i = kParams + 18; i < ref->bytes && r.b[i] != 0 && i < kParams + 18 + 32; ++i)
          f.face += static_cast<char>(r.b[i]);
        st.create(std::move(f));
        break;
      }
      case kCreatePenIndirect:
        // The pen width is a point of which only x is used; its y word is skipped, which puts the
        // colour at offset 6.
        st.create(Pen{r.u16(kParams), static_cast<double>(r.s16(kParams + 2)), colorRef(r, kParams + 6)});
        break;
      case kCreateBrushIndirect:
        st.create(Brush{r.u16(kParams), colorRef(r, kParams + 2)});
        break;
      case kSelectObject:
        st.select(r.u16(kParams));
        break;
      case kDeleteObject:
        st.remove(r.u16(kParams));
        break;
      case kSetTextColor:
        st.textColor = colorRef(r, kParams);
        break;
      case kSetTextAlign:
        st.textAlign = r.u16(kParams);
        break;
      case kSetWindowOrg:
        // Metafile records store their parameters in reverse order, so y comes before x here and
        // in the records below, except for polygon points.
        list.windowOrgY = r.s16(kParams);
        list.windowOrgX = r.s16(kParams + 2);
        break;
      case kSetWindowExt:
        // A zero extent could not be scaled by, so such a record leaves the previous extent in
        // force.
        if (r.s16(kParams) != 0 && r.s16(kParams + 2) != 0) {
          list.windowExtY = r.s16(kParams);
          list.windowExtX = r.s16(kParams + 2);
        }
        break;
      case kMoveTo:
        st.curY = r.s16(kParams);
        st.curX = r.s16(kParams + 2);
        break;
      case kLineTo: {
        LineOp op{st.curX, st.curY, static_cast<double>(r.s16(kParams + 2)), static_cast<double>(r.s16(kParams)),
                  st.pen};
        // The end of this line is where the next kLineTo starts.
        st.curX = op.x2;
        st.curY = op.y2;
        list.ops.emplace_back(op);
        break;
      }
      case kRectangle:
        // Stored as bottom, right, top, left.
        list.ops.emplace_back(RectOp{static_cast<double>(r.s16(kParams + 6)), static_cast<double>(r.s16(kParams + 4)),
                                     static_cast<double>(r.s16(kParams + 2)), static_cast<double>(r.s16(kParams)),
                                     st.pen, st.brush});
        break;
      case kPolygon:
      case kPolyline: {
        PolyOp op;
        op.closed = ref->function == kPolygon;
        op.pen = st.pen;
        op.brush = st.brush;
        const std::int16_t n = r.s16(kParams);
        // A negative count gives no points, and a count larger than the record holds stops at the
        // last whole point.
        for (std::int16_t i = 0; i < n && r.has(kParams + 2 + static_cast<std::size_t>(i) * 4, 4); ++i) {
          const std::size_t at = kParams + 2 + static_cast<std::size_t>(i) * 4;
          op.points.emplace_back(r.s16(at), r.s16(at + 2));
        }
        if (op.points.size() >= 2) list.ops.emplace_back(std::move(op));
        break;
      }
      case kExtTextOut: {
        const auto t = readTextRecord(r.b);
        if (!t || t->textBytes == 0) break;
        TextOp op;
        op.x = t->x;
        op.y = t->y;
        op.text = decodeText(r.b.subspan(t->textOffset, t->textBytes));
        op.font = st.font;
        op.color = st.textColor;
        op.align = st.textAlign;
        list.ops.emplace_back(std::move(op));
        break;
      }
      case kStretchDib:
        if (auto img = readStretchDib(r)) list.ops.emplace_back(std::move(*img));
        break;
      // Other records, such as the map and background modes, are passed over without ending the
      // walk.
      default:
        break;
    }
  }
  return list;
}

}  // namespace kits::wmf
