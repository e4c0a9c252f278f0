// What marks a company data set as ours, and the error an opening that fails throws: shared by the
// opening (store.h) and the checks it runs on the file (open_checks.h).
#pragma once
#include <stdexcept>
#include <string_view>

namespace rt {

// A data set that cannot be opened or created: the message says why, in words for the user.
struct StoreOpenError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The mark a company database carries in its "_kesm2" table.
inline constexpr std::string_view kStoreFormat = "kesm2 company data set 1";

}  // namespace rt
