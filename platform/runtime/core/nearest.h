// Names near a mistyped one, for refusals that say what was meant: "no report type 'Job Lisitng' (did you
// mean 'Job Listing'?)". Letter case and blanks at either end do not count; a candidate is near when a few
// letters differ (a third of the longer name; half when the names begin with the same letter) or when one
// name contains the other.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The letters to add, remove or change to turn one name into the other, ignoring letter case.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidates near `word`, nearest first (ties in the candidates' order), at most `limit` of them.
std::vector<std::string> nearestNames(std::string_view word, const std::vector<std::string>& candidates,
                                      std::size_t limit = 3);

// "a, b, c": names joined for a message.
std::string joinNames(const std::vector<std::string>& names, std::string_view separator = ", ");

}  // namespace rt
