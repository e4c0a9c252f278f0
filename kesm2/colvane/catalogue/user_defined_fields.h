// The fifteen user-defined fields of a record that carries them (JCH:UD1 .. JCH:UD15, EQH:UD1 ..), written
// once for every family: their column-map entries, labelled "User Defined 1" .. "User Defined 15", and
// their bind entries, searched as "{User Defined 1}" ..; each a STRING(40).
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/catalogue/bind_catalogue.h"

namespace kesm2 {

inline constexpr std::size_t kUserDefinedCount = 15;

inline constexpr std::string_view kUserDefinedLabels[kUserDefinedCount] = {
    "User Defined 1",  "User Defined 2",  "User Defined 3",  "User Defined 4",  "User Defined 5",
    "User Defined 6",  "User Defined 7",  "User Defined 8",  "User Defined 9",  "User Defined 10",
    "User Defined 11", "User Defined 12", "User Defined 13", "User Defined 14", "User Defined 15"};
inline constexpr std::string_view kUserDefinedBindLabels[kUserDefinedCount] = {
    "{User Defined 1}",  "{User Defined 2}",  "{User Defined 3}",  "{User Defined 4}",  "{User Defined 5}",
    "{User Defined 6}",  "{User Defined 7}",  "{User Defined 8}",  "{User Defined 9}",  "{User Defined 10}",
    "{User Defined 11}", "{User Defined 12}", "{User Defined 13}", "{User Defined 14}", "{User Defined 15}"};

// A file prefix as a template argument ("JCH").
template <std::size_t N>
struct FilePrefix {
  char text[N]{};
  constexpr FilePrefix(const char (&s)[N]) {  // NOLINT: implicit, so that UserDefinedFields<"JCH"> reads
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <FilePrefix Prefix>
struct UserDefinedFields {
  static constexpr std::size_t kPrefixLength = sizeof(Prefix.text) - 1;
  static constexpr std::size_t kWidth = kPrefixLength + 5;  // "JCH" + ":UD15"

  // "JCH:UD1" .. "JCH:UD15", each in a buffer of its own.
  static constexpr auto kNames = [] {
    std::array<std::array<char, kWidth>, kUserDefinedCount> names{};
    for (std::size_t n = 1; n <= kUserDefinedCount; ++n) {
      auto& name = names[n - 1];
      std::size_t at = 0;
      for (std::size_t i = 0; i < kPrefixLength; ++i) name[at++] = Prefix.text[i];
      for (char c : {':', 'U', 'D'}) name[at++] = c;
      if (n >= 10) name[at++] = static_cast<char>('0' + n / 10);
      name[at++] = static_cast<char>('0' + n % 10);
    }
    return names;
  }();

  static constexpr std::string_view name(std::size_t n) {
    return {kNames[n - 1].data(), kPrefixLength + (n >= 10 ? 5 : 4)};
  }

  static constexpr auto columns = [] {
    std::array<ColumnMapEntry, kUserDefinedCount> out{};
    for (std::size_t n = 1; n <= kUserDefinedCount; ++n)
      out[n - 1] = {literalLabel(kUserDefinedLabels[n - 1]), ColumnSourceKind::Field, name(n)};
    return out;
  }();

  static constexpr auto binds = [] {
    std::array<BindEntry, kUserDefinedCount> out{};
    for (std::size_t n = 1; n <= kUserDefinedCount; ++n)
      out[n - 1] = {literalLabel(kUserDefinedBindLabels[n - 1]), {}, name(n), BindType::String, 40};
    return out;
  }();
};

static_assert(UserDefinedFields<"JCH">::name(1) == "JCH:UD1");
static_assert(UserDefinedFields<"EQH">::name(15) == "EQH:UD15");

}  // namespace kesm2
