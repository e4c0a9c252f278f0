// The cost-code dictionaries shipped with the program and the links of the estimating categories of
// Xactimate to their cost codes, as data the dictionary replacement reads.
#pragma once
#include <span>
#include <string_view>

namespace kesm2 {

// One dictionary: the radio's caption, its template file (beside the program), the length of its codes,
// and whether installing it empties the second link file (JCDLINK), whose links belong to the
// estimating codes.
struct CostCodeDictionary {
  std::string_view caption;
  std::string_view templateFile;
  int costCodeDigits;
  bool emptiesDictionaryLinks;
};

// The three dictionaries in the order of their radios (DICT 0, 1, 2): standard CSI, expanded CSI, Xactimate.
std::span<const CostCodeDictionary> costCodeDictionaries();

// One estimating category and its cost code in each dictionary; a blank code where the dictionary has
// none (the link is still written). In the Xactimate dictionary the category is its own cost code.
struct XactimateLink {
  std::string_view category;
  std::string_view expandedCode;
  std::string_view standardCode;
};

// The 113 categories in the order their links are written.
std::span<const XactimateLink> xactimateLinks();

// The cost code a link carries in the dictionary of radio `dictionary` (0, 1, 2).
std::string_view linkedCostCode(const XactimateLink& link, int dictionary);

}  // namespace kesm2
