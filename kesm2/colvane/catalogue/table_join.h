// Two constant tables as one, for report types whose table is another's with rows of their own added.
#pragma once
#include <array>
#include <cstddef>

namespace kesm2 {

template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> joinTables(const T (&first)[N], const T (&second)[M]) {
  std::array<T, N + M> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) out[N + i] = second[i];
  return out;
}

}  // namespace kesm2
