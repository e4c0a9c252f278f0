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

// The mark a company database carries in its "_kesm2" table. Every version since the first checks it and
// refuses a data set whose mark is another, so it stays as it is while stations of those versions may
// share a company with this one.
inline constexpr std::string_view kStoreFormat = "kesm2 company data set 1";

// The number of the data set's format, kept in SQLite's user_version (0 in data sets of the versions that
// did not mark it). A data set this version creates or opens is marked with it; one marked with a higher
// number was written by a later version, which counts up only when a station of an earlier version would
// write the data set wrongly, and is refused. Stations of the versions before the mark cannot be refused
// by it: what they rely on is kept in place (schema.h).
inline constexpr int kStoreFormatNumber = 1;

}  // namespace rt
