// Character widths through fontconfig and FreeType (text_metrics.h).
#include "platform/kits/fonts/text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/kits/fonts/font_substitution.h"
#include "platform/runtime/core/code_page.h"

namespace kits::fonts {
namespace {

// A narrow sans face's average advance, for a font that cannot be read.
constexpr std::uint16_t kFallbackEm = 460;

// fontconfig's configuration of this process: loaded at the first match, released at exit.
struct Configuration {
  // Null when fontconfig cannot load; matchFile then finds nothing and the fallback widths stay.
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~Configuration() {
    if (config) FcConfigDestroy(config);
  }
};

// The file and face index fontconfig gives for a family in a weight and slant; false when none.
bool matchFile(const std::string& family, bool bold, bool italic, std::string& file, int& index) {
  static Configuration configuration;
  FcConfig* const config = configuration.config;
  if (!config) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must run before FcFontMatch: this one applies the configuration's rules,
  // the next fills in the properties still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    // The path points into the match, so it is copied before the match is destroyed.
    file = reinterpret_cast<const char*>(path);
    // The index picks one face of a file that holds several; without one the first face is used.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

CharacterWidths readWidths(const std::string& family, bool bold, bool italic) {
  CharacterWidths w;
  // Filled first, so that each early return below, and each glyph that fails to load, leaves a
  // usable width.
  w.em.fill(kFallbackEm);
  std::string file;
  int index = 0;
  if (!matchFile(family, bold, italic, file, index)) return w;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return w;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &face) == 0 && face->units_per_EM > 0) {
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t c = rt::windows1252Character(static_cast<unsigned char>(byte));
      const FT_UInt glyph = c ? FT_Get_Char_Index(face, c) : 0;
      // A character without a glyph is drawn as the font's missing glyph: glyph 0.
      if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) continue;
      // FT_LOAD_NO_SCALE gives the advance in font units, scaled here to thousandths of the em:
      // 1139 units in a 2048-unit em give 556.
      w.em[static_cast<std::size_t>(byte)] =
          static_cast<std::uint16_t>(face->glyph->metrics.horiAdvance * 1000 / face->units_per_EM);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return w;
}

}  // namespace

long CharacterWidths::width(std::string_view text, int points) const {
  long sum = 0;
  for (const char c : text) sum += em[static_cast<unsigned char>(c)];
  // A point is 1/72 inch, so thousandths of an em times points over 72 are thousandths of an inch:
  // a sum of 2000 at 9 points gives 250, a quarter inch.
  return sum * points / 72;
}

std::size_t CharacterWidths::fitting(std::string_view text, int points, long units) const {
  long sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sum += em[static_cast<unsigned char>(text[i])];
    // Rounds the running sum just as width() does, so the prefix returned never measures wider
    // than `units`. With advances of 500 at 9 points and 130 units, the totals run 62, 125, 187,
    // and the answer is 2.
    if (sum * points / 72 > units) return i;
  }
  return text.size();
}

const CharacterWidths& characterWidths(std::string_view windowsName, bool bold, bool italic) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<CharacterWidths>, std::less<>> fonts;
  std::lock_guard lock(mutex);
  auto key = std::make_tuple(std::string(windowsName), bold, italic);
  // Entries are never erased and each table sits behind its own pointer, so returned references
  // stay valid. The lock is held while a font is read, so two threads asking for the same key read
  // it once.
  auto& slot = fonts[key];
  if (!slot) slot = std::make_unique<CharacterWidths>(readWidths(substituteFont(windowsName), bold, italic));
  return *slot;
}

}  // namespace kits::fonts
