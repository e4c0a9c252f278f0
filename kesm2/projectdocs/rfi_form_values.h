// What the RFI form shows besides its constants: the company block under the company name, the two party
// blocks ("Submitted To", "Submitted By") and the size of the logo, worked out from the records' texts.
//
// A block is four lines. Blank lines are closed up so that a block never shows a gap: the company block
// from the bottom up (a blank city line, then a blank second address, then a blank first address), a
// party block only below its name (a blank second line, then a blank name). Every move leaves the line it
// came from blank.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace kesm2::projectdocs {

using BlockLines = std::array<std::string, 4>;  // lines one to four

// "City, ST  Zip" (the city and its comma left out when blank), without leading or trailing blanks.
std::string CityLine(std::string_view city, std::string_view state, std::string_view zip);

// The phone, then "  FAX" and the fax number when there is a fax ("FAX" and the number alone without a phone).
std::string PhoneFaxLine(std::string_view phone, std::string_view fax);

struct PostalAddress {
  std::string_view address1, address2, city, state, zip;
};

// The company block: first and second address, the city line, the phone and fax line; closed up.
BlockLines CompanyBlock(const PostalAddress& company, std::string_view phone, std::string_view fax);

// A party block: its name, then lines two to four (an address as first and second address and city line;
// the own company's first three lines; or blank); closed up.
BlockLines PartyBlock(std::string_view name, const BlockLines& address);
BlockLines AddressLines(const PostalAddress& address);

// The logo's printed size in 1/1000 inch: a picture taller than 850 is brought down to 850 high keeping its
// shape, then scaled by the percent, which counts as 100 outside 50 to 250.
struct LogoSize {
  int width = 0, height = 0;
  bool operator==(const LogoSize&) const = default;
};
inline constexpr int kTallestRFILogo = 850;
LogoSize ScaleLogo(LogoSize picture, long percent);

// The text of the "Nothing to Print..." message by the number of RFIs on file.
std::string NothingToPrintText(long long rfis);

}  // namespace kesm2::projectdocs
