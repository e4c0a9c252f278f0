// The state and province table, as data.
#include "kesm2/setup/tax/state_province.h"

#include <array>

#include "platform/runtime/core/str.h"

namespace kesm2::tax {

namespace {

// Looks up state and province names in one constant table and supplies the code lists that forms
// show, joined by "|". The name lookup scans states and provinces alike, while the state list is
// cut from the front of the table by a row count. The province list and the source form's list are
// separate strings with orders of their own. A code added to or removed from the table therefore
// has to be changed in those strings too.
struct StateProvince {
  std::string_view code;
  std::string_view name;
};

// Searched in this order; the first 53 rows are the states' list, in this order.
constexpr std::array<StateProvince, 66> kTable{{
    {"AL", "Alabama"},        {"AK", "Alaska"},          {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},      {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},        {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},         {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},        {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},          {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},           {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},        {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},        {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},          {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},      {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},    {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},          {"PA", "Pennsylvania"},
    {"PR", "Puerto Rico"},    {"RI", "Rhode Island"},    {"SC", "South Carolina"},
    {"SD", "South Dakota"},   {"TN", "Tennessee"},       {"TX", "Texas"},
    {"UT", "Utah"},           {"VT", "Vermont"},         {"VA", "Virginia"},
    {"WA", "Washington"},     {"WV", "West Virginia"},   {"WI", "Wisconsin"},
    {"WY", "Wyoming"},        {"OS", "Overseas"},        {"AB", "Alberta"},
    {"BC", "British Columbia"}, {"MB", "Manitoba"},      {"NB", "New Brunswick"},
    {"NL", "Newfoundland"},   {"NT", "Northwest Terr."}, {"NS", "Nova Scotia"},
    {"NU", "Nunavut"},        {"ON", "Ontario"},         {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},         {"SK", "Saskatchewan"},    {"YT", "Yukon"},
}};
// Row 52 counted from zero is OS, the last of the states' list, and row 53 is AB, the first
// province. A row inserted among the states needs this count raised as well, or OS drops out of
// stateCodeList.
constexpr std::size_t kStates = 53;

// The provinces alphabetically (the table has NL and NT before NS).
constexpr std::string_view kProvinceList = "AB|BC|MB|NB|NL|NS|NT|NU|ON|PE|QC|SK|YT";

// The source form's order: provinces among the states, by code, with OS last.
constexpr std::string_view kSourceList =
    "AB|AL|AK|AZ|AR|BC|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|MB|ME|MD|MA|MI|MN|MS|MO|MT|NB|NE|NL|NS|NT|"
    "NU|NV|NH|NJ|NM|NY|NC|ND|OH|OK|ON|OR|PA|PE|PR|QC|RI|SC|SD|SK|TN|TX|UT|VT|VA|WA|WV|WI|WY|YT|OS";

}  // namespace

std::optional<std::string_view> stateProvinceName(std::string_view code) {
  // The loop reads code[0] and code[1], so an empty or one-letter code has to leave before it.
  if (code.size() < 2) return std::nullopt;
  // Only two characters are compared, so a longer code matches by its start: "NYC" gives "New
  // York".
  for (const StateProvince& s : kTable)
    if (s.code[0] == code[0] && s.code[1] == code[1]) return s.name;
  return std::nullopt;
}

int stateProvinceCount() { return static_cast<int>(kTable.size()); }

// An empty country is fine here: substr(0, 15) of it is empty and the answer is false. Case
// counts, so "CANADA" is not matched.
bool isCanada(std::string_view country) { return rt::clipView(country.substr(0, 15)) == "Canada"; }

std::string stateCodeList(bool canada) {
  if (canada) return std::string(kProvinceList);
  std::string out;
  for (std::size_t i = 0; i < kStates; ++i) {
    // The separator goes before each code but the first, which gives "AL|AK|...|OS" with no empty
    // item at either end.
    if (i) out += '|';
    out += kTable[i].code;
  }
  return out;
}

std::string sourceStateCodeList() { return std::string(kSourceList); }

}  // namespace kesm2::tax
