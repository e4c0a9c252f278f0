// Page files for tests, built record by record: a placeable header, the metafile header, the records
// and the end record, as the report printing writes them.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kits/metafile/wmf_records.h"

namespace testpages {

// Collects drawing records in records_ and wraps them in headers and an end record when bytes() is
// called. Every drawing method goes through record() and returns *this, so calls chain and their
// order is the order in the file. bytes() changes nothing and can be called again after more
// records.
class WmfPageBytes {
 public:
  // Right and bottom come before left and top, so that a page with its origin at 0,0 can leave the
  // last two out.
  WmfPageBytes(std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch, std::int16_t left = 0,
               std::int16_t top = 0)
      : left_(left), top_(top), right_(right), bottom_(bottom), upi_(unitsPerInch) {}

  // A record of 16-bit parameters, then raw bytes (padded to a whole word).
  WmfPageBytes& record(std::uint16_t function, std::vector<std::uint16_t> params, const std::string& raw = {}) {
    std::vector<std::uint8_t> body;
    for (auto p : params) put16(body, p);
    body.insert(body.end(), raw.begin(), raw.end());
    if (body.size() % 2) body.push_back(0);
    // The size counts 16-bit words, including the 3 words of size and function. Text "Company" has
    // 8 bytes of parameters, 7 of text and 1 of padding, so 3 + 16 / 2 = 11.
    put32(records_, static_cast<std::uint32_t>(3 + body.size() / 2));
    put16(records_, function);
    records_.insert(records_.end(), body.begin(), body.end());
    return *this;
  }
  // A font (em height in metafile units), created and selected.
  WmfPageBytes& font(const std::string& face, std::int16_t height, std::int16_t weight = 400) {
    std::string raw(18, '\0');
    // A negative height in a font record means the em height, so 160 is stored as -160, bytes 60
    // FF. The weight sits at byte 8: 700 gives BC 02.
    raw.replace(0, 2, le16(static_cast<std::uint16_t>(-height)));
    raw.replace(8, 2, le16(static_cast<std::uint16_t>(weight)));
    std::string name = face;
    // The face fills exactly 32 bytes, zero-padded; a longer name is cut.
    name.resize(32, '\0');
    record(kits::wmf::kCreateFontIndirect, {}, raw + name);
    // The index is right only while font() is the sole creator of objects: a pen or brush created
    // through record() would take a slot that objects_ does not count.
    return record(kits::wmf::kSelectObject, {objects_++});
  }
  WmfPageBytes& textAlign(std::uint16_t align) { return record(kits::wmf::kSetTextAlign, {align}); }
  WmfPageBytes& text(std::int16_t x, std::int16_t y, const std::string& s, std::uint16_t options = 0) {
    // Metafile parameters run in reverse of the usual call order, y before x here and bottom,
    // right, top, left in rectangle(). The count is the text's own length, without the padding
    // byte.
    std::vector<std::uint16_t> params{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x),
                                      static_cast<std::uint16_t>(s.size()), options};
    // With either option a rectangle stands between the options and the text; left out, the first
    // 8 text bytes would be taken for it.
    if (options & (kits::wmf::kEtoClipped | kits::wmf::kEtoOpaque)) params.insert(params.end(), {0, 0, 0, 0});
    return record(kits::wmf::kExtTextOut, params, s);
  }
  WmfPageBytes& line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    record(kits::wmf::kMoveTo, {static_cast<std::uint16_t>(y1), static_cast<std::uint16_t>(x1)});
    return record(kits::wmf::kLineTo, {static_cast<std::uint16_t>(y2), static_cast<std::uint16_t>(x2)});
  }
  WmfPageBytes& rectangle(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
    return record(kits::wmf::kRectangle, {static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(r),
                                          static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(l)});
  }

  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    put32(out, kits::wmf::kPlaceableKey);
    put16(out, 0);
    for (auto v : {left_, top_, right_, bottom_}) put16(out, static_cast<std::uint16_t>(v));
    put16(out, upi_);
    put32(out, 0);
    put16(out, 0);  // checksum (not checked by readers)
    // The total is in words and covers the metafile header, the records and the 6-byte end record,
    // but not the placeable header before them.
    const std::size_t words = (kits::wmf::kMetafileHeaderBytes + records_.size() + 6) / 2;
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x300);
    put32(out, static_cast<std::uint32_t>(words));
    put16(out, objects_);
    put32(out, 0);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    put32(out, 3);
    put16(out, kits::wmf::kEof);
    return out;
  }
  void writeTo(const std::string& path) const {
    const auto b = bytes();
    // The temporary stream closes at the end of the statement, so the file is complete when
    // writeTo returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  }

 private:
  static void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
  }
  static void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    put16(v, static_cast<std::uint16_t>(x & 0xFFFF));
    put16(v, static_cast<std::uint16_t>(x >> 16));
  }
  static std::string le16(std::uint16_t x) {
    return std::string{static_cast<char>(x & 0xFF), static_cast<char>(x >> 8)};
  }

  std::int16_t left_, top_, right_, bottom_;
  std::uint16_t upi_;
  // Serves both as the index of the next font and as the object count in the metafile header.
  std::uint16_t objects_ = 0;
  std::vector<std::uint8_t> records_;
};

// A report-like page at 1000 units per inch: the company at the top, a line, `lines` detail lines, a
// total line and a page footer.
inline WmfPageBytes reportPage(std::int16_t widthThousandths, std::int16_t heightThousandths, int pageNumber,
                               int lines = 20) {
  WmfPageBytes p(widthThousandths, heightThousandths, 1000);
  p.font("Arial Narrow", 160).textAlign(kits::wmf::kTaTop);
  p.text(500, 400, "Marrowell Sample Company");
  p.line(500, 650, static_cast<std::int16_t>(widthThousandths - 500), 650);
  p.font("Arial", 120);
  for (int i = 0; i < lines; ++i)
    p.text(500, static_cast<std::int16_t>(800 + i * 180), "Job " + std::to_string(1000 + i) + "  Amount 1,234.56");
  // With 20 lines the last detail is at 800 + 19 x 180 = 4220 and the total at 4500. On a page
  // 11000 high the footer is at 10400, so the total stays above it up to 52 lines.
  p.text(500, static_cast<std::int16_t>(900 + lines * 180), "Report Total:");
  p.text(500, static_cast<std::int16_t>(heightThousandths - 600), "Page: " + std::to_string(pageNumber));
  return p;
}

}  // namespace testpages
