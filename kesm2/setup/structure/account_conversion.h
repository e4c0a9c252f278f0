// The account-number lengthening's rule for one value: which stored values are accounts of the old length,
// and what such an account becomes (the added digits at its beginning or end, or an exception ending in
// place of its last characters). Pure functions: no file, no global.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/structure_catalogues.h"

namespace kesm2 {

struct AccountLengthening {
  int oldLength = 0;                             // the old total of the segment digits
  std::string addedDigits;                       // AddedDigitsText without trailing blanks
  bool atEnd = true;                             // GLLOCATION: 1 end, 0 beginning
  std::span<const ExceptionEnding> exceptions;   // in list order (ascending EQFrom)
  int costCodeLength = 0;                        // COSTCODELEN, for the cost-code test of option fields
  // The digits of the three segments as the caller read them (SavedSegmentDigits); all 0: not given.
  std::array<int, 3> segmentsRead{};
};

using kesdata::FieldTest;  // how a field is tested besides its length

// ConvertAccountNumber: the work account (12 characters; without trailing blanks it has the old length)
// lengthened, cut at 12. The first exception row whose EQFrom ends the account replaces that ending by
// its EQTo (all 10 characters); a row whose EQFrom is longer than the old length never matches.
std::string ConvertAccountNumber(std::string_view account, const AccountLengthening& rule);

// The value a field of `width` characters takes, or nothing when it is not an account of the old length
// (or its test skips it). A 10-character field takes the first 10 characters of the converted account;
// a 12-, 14- or 24-character field the 12 characters followed by blanks.
std::optional<std::string> lengthenedField(std::string_view value, int width, FieldTest test,
                                           const AccountLengthening& rule);

// AddedDigitsText rebuilt from GLNUMERIC: zeros before the number up to `addedDigits` characters
// (7 with three added digits gives "007"); a number of more digits is given whole.
std::string addedDigitsText(unsigned long number, int addedDigits);

}  // namespace kesm2
