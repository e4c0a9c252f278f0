#pragma once
// The subset of the Windows metafile format our page files use: a placeable header, the standard
// metafile header, then records of (length in 16-bit words, function, parameters), all little-endian.
// The page writer and every reader of page files (the PDF writer's page drawing and marker scanner)
// take the numbers from here, so the two sides cannot drift apart.
#include <cstddef>
#include <cstdint>

namespace kits::wmf {

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableHeaderBytes = 22;
inline constexpr std::size_t kMetafileHeaderBytes = 18;
// Report structures measure in 1/1000 inch and the page files keep that unit.
inline constexpr std::uint16_t kUnitsPerInch = 1000;

// Record functions (the published META_* values).
enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRealizePalette = 0x0035,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106,
  kSetTextAlign = 0x012E,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kRectangle = 0x041B,
  kExtTextOut = 0x0A32,
  kStretchDib = 0x0F43,
};

// ExtTextOut options: a clipping or opaquing rectangle follows the options when either bit is set.
inline constexpr std::uint16_t kEtoOpaque = 0x0002;
inline constexpr std::uint16_t kEtoClipped = 0x0004;

// SetTextAlign flags.
inline constexpr std::uint16_t kTaLeft = 0x0000;
inline constexpr std::uint16_t kTaRight = 0x0002;
inline constexpr std::uint16_t kTaCenter = 0x0006;
inline constexpr std::uint16_t kTaTop = 0x0000;
inline constexpr std::uint16_t kTaBaseline = 0x0018;


}  // namespace kits::wmf
