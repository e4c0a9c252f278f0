// Names near a mistyped one.
#include "platform/runtime/core/nearest.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace rt {

namespace {

std::string folded(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::size_t distanceFolded(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

char firstLetter(const std::string& name) {
  const auto at = name.find_first_not_of("?:_- ");
  return at == std::string::npos ? '\0' : name[at];
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) { return distanceFolded(folded(a), folded(b)); }

std::vector<std::string> nearestNames(std::string_view word, const std::vector<std::string>& candidates,
                                      std::size_t limit) {
  const std::string w = folded(word);
  struct Near {
    std::size_t distance;
    std::size_t order;
    bool contained;
  };
  std::vector<Near> spelled, containing;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string c = folded(candidates[i]);
    if (c.empty() || w.empty()) continue;
    const std::size_t d = distanceFolded(w, c);
    const std::size_t longer = std::max(w.size(), c.size());
    // Names that begin with the same letter may differ more ("push" is taken for "press", not for "dump");
    // a prefix that every name has ("?" of an equate) does not count as that letter.
    const bool sameStart = firstLetter(w) != '\0' && firstLetter(w) == firstLetter(c);
    const std::size_t allowed = sameStart ? (longer + 1) / 2 : std::max<std::size_t>(1, longer / 3);
    // A part of a name ("listing") points at the names it is part of.
    const bool contained =
        std::min(w.size(), c.size()) >= 3 && (c.find(w) != std::string::npos || w.find(c) != std::string::npos);
    if (d <= allowed) spelled.push_back({d, i, contained});
    else if (contained) containing.push_back({d, i, true});
  }
  auto byDistance = [](const Near& a, const Near& b) { return a.distance < b.distance; };
  std::stable_sort(spelled.begin(), spelled.end(), byDistance);
  // Only the spellings about as close as the closest: one letter off says nothing of names four off. The
  // others are still offered when they contain the word, after the close spellings.
  const std::size_t cut = spelled.empty() ? 0 : spelled.front().distance + std::max<std::size_t>(1, spelled.front().distance);
  std::vector<std::string> out;
  for (const Near& n : spelled)
    if (n.distance <= cut) out.push_back(candidates[n.order]);
    else if (n.contained) containing.push_back(n);
  std::stable_sort(containing.begin(), containing.end(), byDistance);
  for (const Near& n : containing) out.push_back(candidates[n.order]);
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::string joinNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += separator;
    out += n;
  }
  return out;
}

}  // namespace rt
