// The parties of an RFI: the own company ("O"), a vendor ("S" or "V") or a customer ("C"), and the
// carbon-copy list packed into PDR:CarbonCopies.
//
// The packed list is a run of 6-character entries from the first position, no separator: the party code,
// then the party ID right-aligned in five positions with blanks on the left ("S   12C  345" is vendor 12
// and customer 345). Reading stops before a trailing fragment shorter than 6 characters. The field holds
// at most 50 entries; an ID above 99,999 has no place in an entry.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2::projectdocs {

inline constexpr std::size_t kCarbonCopyWidth = 6;
inline constexpr std::size_t kMostCarbonCopies = 50;
inline constexpr rt::ULong kMostCarbonCopyID = 99999;
inline constexpr rt::ULong kMostPartyID = 65535;  // the To and From IDs are 16-bit

struct Party {
  std::string name;  // shown, never stored in the carbon-copy list
  char type = ' ';   // 'O', 'S', 'V', 'C' (or whatever a stored entry holds)
  rt::ULong id = 0;
};

std::vector<Party> DecodeCarbonCopies(std::string_view packed);
// The packed text of the parties (their names aside); every ID must be at most 99,999.
std::string EncodeCarbonCopies(const std::vector<Party>& parties);

// The name of a party as the RFI shows it: COMPANYNAME for "O", the vendor's or the customer's name from
// its record; blank when the record no longer exists or the code is not a party code.
std::string PartyName(char type, rt::ULong id);

// Lets the user choose a party: a menu "Own Company|Vendor|Customer", then the vendor or customer browse
// for selection. Nothing when the menu or the browse is left without a choice.
std::optional<Party> ChooseParty();

}  // namespace kesm2::projectdocs
