// Two constant tables as one, for report types whose table is another's with rows of their own added, or
// that share a group of rows written once (a plain array or one made by a constexpr function).
#pragma once
#include <array>
#include <cstddef>
#include <type_traits>

namespace kesm2 {

template <class Table>
struct TableShape;
template <class T, std::size_t N>
struct TableShape<T[N]> {
  using Row = T;
  static constexpr std::size_t rows = N;
};
template <class T, std::size_t N>
struct TableShape<std::array<T, N>> {
  using Row = T;
  static constexpr std::size_t rows = N;
};

template <class First, class Second>
constexpr auto joinTables(const First& first, const Second& second) {
  using A = TableShape<std::remove_cv_t<First>>;
  using B = TableShape<std::remove_cv_t<Second>>;
  static_assert(std::is_same_v<std::remove_cv_t<typename A::Row>, std::remove_cv_t<typename B::Row>>);
  std::array<std::remove_cv_t<typename A::Row>, A::rows + B::rows> out{};
  std::size_t i = 0;
  for (const auto& row : first) out[i++] = row;
  for (const auto& row : second) out[i++] = row;
  return out;
}

}  // namespace kesm2
