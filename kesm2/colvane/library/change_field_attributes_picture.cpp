// Reading the choices out of a display picture and building the picture from them.
#include <cctype>

#include "kesm2/colvane/library/change_field_attributes.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"

namespace kesm2 {

// Converts between a display picture string and the PictureChoices shown for it. Reading and
// building both branch on the picture's kind, so a picture that is neither date, numeric nor text
// yields default choices and is handed back unchanged. The date lookups map list entries to
// picture numbers and back through one shared table.
std::string_view DateMockup(int number) {
  for (const DateFormat& f : kDateFormats)
    if (f.number == number) return f.mockup;
  return {};
}

int DateFormatNumber(std::string_view mockup) {
  for (const DateFormat& f : kDateFormats)
    if (f.mockup == mockup) return f.number;
  return 0;
}

PictureChoices ReadPictureChoices(std::string_view picture) {
  PictureChoices c;
  const auto has = [&](char ch) { return picture.find(ch) != std::string_view::npos; };
  switch (PictureKind(picture)) {
    case 'D':
      c.fieldType = 'D';
      // Skips the "@D", so "@D2B" gives format 2 here and the B is picked up by the next line.
      c.dateFormat = static_cast<int>(LeadingNumber(picture.substr(2)));
      c.blankIfZero = has('B') || has('b');
      break;
    case 'N': {
      c.fieldType = 'N';
      c.blankIfZero = has('B') || has('b');
      c.percentSign = has('%');
      c.dollarSign = has('$');
      const std::size_t dot = picture.find('.');
      if (dot != std::string_view::npos && dot + 1 < picture.size() && std::isdigit(static_cast<unsigned char>(picture[dot + 1])))
        c.decimalPlaces = picture[dot + 1] - '0';
      // An underscore in the picture switches grouping off, so commas are on when it is absent.
      c.commas = !has('_');
      break;
    }
    case 'S':
      c.fieldType = 'T';
      break;
    default:
      break;
  }
  return c;
}

std::string BuildUserPicture(const PictureChoices& c, std::string_view catalog, std::string_view userPicture) {
  switch (PictureKind(userPicture)) {
    case 'D':
      return "@D" + std::to_string(c.dateFormat) + (c.blankIfZero ? "B" : "");
    case 'N': {
      std::string p = "@N";
      if (c.dollarSign) p += "$";
      p += "-";
      if (!c.commas) p += "_";
      // The width comes from index 3 of the catalogue picture: "@N-8.2" has its dot at index 4 and
      // gives "8", "@N-14.2" gives "14". A text column has no numeric width, hence 20. The min()
      // keeps substr from throwing on a picture under three characters.
      if (PictureKind(catalog) == 'S') p += "20";
      else if (catalog.size() > 4 && catalog[4] == '.') p += catalog.substr(3, 1);
      else p += catalog.substr(std::min<std::size_t>(3, catalog.size()), 2);
      if (c.decimalPlaces != 0) p += "." + std::to_string(c.decimalPlaces);
      if (c.percentSign) p += "~%~";
      if (c.blankIfZero) p += "B";
      return p;
    }
    case 'S':
      return "@s100";
    default:
      return std::string(userPicture);
  }
}

}  // namespace kesm2
