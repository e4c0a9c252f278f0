// Result codes of the PDF wrappers. Every operation answers 0 or -1 and keeps its cause: -1 for a
// refusal of the wrapper itself, else one of the library codes below (always negative, so that "at least
// 0" keeps meaning success).
#pragma once

namespace kits::pdf {

inline constexpr long kRefused = -1;
// The file is protected and no password, or none that opens it, was given.
inline constexpr long kPasswordNeeded = -2001;
inline constexpr long kWrongPassword = -2002;
// Any other failure of the PDF library: kLibraryBase - its error number.
inline constexpr long kLibraryBase = -3000;
// A file could not be written or read by us (not the library).
inline constexpr long kFileError = -2003;

// Orientation and units of page formats.
inline constexpr long kUnitsMillimetres = 31772;
inline constexpr long kUnitsThousandthsInch = 31773;
inline constexpr long kUnitsPoints = 31774;

}  // namespace kits::pdf
