// The runtime's data types and their type codes (the codes BIND and the report writer use).
#pragma once
#include <cstdint>

namespace rt {

enum class TypeCode : int {
  BYTE = 1,
  SHORT = 2,
  USHORT = 3,
  DATE = 4,    // day number, LONG-sized
  TIME = 5,    // hundredths of a second since midnight plus one, LONG-sized
  LONG = 6,
  ULONG = 7,
  SREAL = 8,
  REAL = 9,
  DECIMAL = 10,  // exact fixed point DECIMAL(digits, places)
  STRING = 18,   // fixed width, blank padded
  CSTRING = 19,  // variable length up to width
};

// The integer types: BYTE, SHORT, USHORT, LONG and ULONG. DATE and TIME hold whole numbers too but are
// not among them: a caller that takes them says so.
constexpr bool isIntegerType(TypeCode type) {
  switch (type) {
    case TypeCode::BYTE:
    case TypeCode::SHORT:
    case TypeCode::USHORT:
    case TypeCode::LONG:
    case TypeCode::ULONG: return true;
    default: return false;
  }
}

using Byte = std::uint8_t;
using Short = std::int16_t;
using UShort = std::uint16_t;
using Long = std::int32_t;
using ULong = std::uint32_t;
using SReal = float;
using Real = double;
using Date = std::int32_t;  // day number: days since 28 December 1800 (1 January 1801 is day 4)
using Time = std::int32_t;  // hundredths of a second since midnight plus one; 0 = no time

}  // namespace rt
