// The company and party blocks of the RFI form and the logo's size (rfi_form_values.h).
#include "kesm2/projectdocs/rfi_form_values.h"

#include "platform/runtime/core/text.h"

namespace kesm2::projectdocs {
namespace {

// Line `to` takes line `from` and the lines after it, each move leaving its source blank.
void moveUp(BlockLines& lines, std::size_t to) {
  for (std::size_t i = to; i + 1 < lines.size(); ++i) {
    lines[i] = std::move(lines[i + 1]);
    lines[i + 1].clear();
  }
}

}  // namespace

std::string CityLine(std::string_view city, std::string_view state, std::string_view zip) {
  const std::string c = rt::clip(city), s = rt::clip(state), z = rt::clip(zip);
  return rt::trim((c.empty() ? s : c + ", " + s) + "  " + z);
}

std::string PhoneFaxLine(std::string_view phone, std::string_view fax) {
  std::string line = rt::clip(phone);
  if (!rt::clip(fax).empty()) line = rt::trim(line + "  FAX" + std::string(fax));
  return line;
}

BlockLines CompanyBlock(const PostalAddress& company, std::string_view phone, std::string_view fax) {
  BlockLines lines{rt::clip(company.address1), rt::clip(company.address2),
                   CityLine(company.city, company.state, company.zip), PhoneFaxLine(phone, fax)};
  // From the bottom up: the city line, then the second address, then the first.
  for (std::size_t blank : {std::size_t{2}, std::size_t{1}, std::size_t{0}})
    if (lines[blank].empty()) moveUp(lines, blank);
  return lines;
}

BlockLines AddressLines(const PostalAddress& address) {
  return {std::string(), rt::clip(address.address1), rt::clip(address.address2),
          CityLine(address.city, address.state, address.zip)};
}

BlockLines PartyBlock(std::string_view name, const BlockLines& address) {
  BlockLines lines{rt::clip(name), rt::clip(address[1]), rt::clip(address[2]), rt::clip(address[3])};
  // A blank third line alone stays: only the second line and the name are closed up.
  for (std::size_t blank : {std::size_t{1}, std::size_t{0}})
    if (lines[blank].empty()) moveUp(lines, blank);
  return lines;
}

LogoSize ScaleLogo(LogoSize picture, long percent) {
  if (picture.height > kTallestRFILogo) {
    picture.width = picture.width * kTallestRFILogo / picture.height;
    picture.height = kTallestRFILogo;
  }
  if (percent > 250 || percent < 50) percent = 100;
  picture.width = static_cast<int>(picture.width * percent / 100);
  picture.height = static_cast<int>(picture.height * percent / 100);
  return picture;
}

std::string NothingToPrintText(long long rfis) {
  if (rfis == 0) return "The primary file has no records!";
  if (rfis == 1) return "Your Limits have excluded the one record!";
  if (rfis == 2) return "Your Limits have excluded both records!";
  return "Your Limits have excluded all " + std::to_string(rfis) + " records!";
}

}  // namespace kesm2::projectdocs
