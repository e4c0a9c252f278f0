// The widths of a font's characters, as the PDF writer draws them: the Windows font is replaced by its
// twin (font_substitution.h), the twin's file is found through fontconfig as the PDF library finds it,
// and each character's advance is read from the file with FreeType. Page texts are written in the
// Windows-1252 code page, so a font's widths are one table of its 256 characters.
//
//   const kits::fonts::CharacterWidths& w = kits::fonts::characterWidths("Arial Narrow", false, false);
//   long units = w.width("Total:", 9);   // 1/1000 inch at 9 points
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace kits::fonts {

struct CharacterWidths {
  // Advance of each Windows-1252 character, in 1/1000 of the font's em.
  std::array<std::uint16_t, 256> em{};
  // The width of `windows1252` text set in `points`, in 1/1000 inch.
  long width(std::string_view windows1252, int points) const;
  // How many of the first characters of `windows1252` fit in `units` (1/1000 inch) at `points`.
  std::size_t fitting(std::string_view windows1252, int points, long units) const;
};

// The widths of a Windows font in a weight and slant; kept for the life of the process. A font that
// cannot be read (no fontconfig match, no file) gives the average widths of a narrow sans face, so that
// a page is still laid out.
const CharacterWidths& characterWidths(std::string_view windowsName, bool bold, bool italic);

}  // namespace kits::fonts
