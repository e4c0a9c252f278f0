// What an entry accepts, over the kinds of field an entry sits on (BYTE, USHORT, ULONG, signed LONG,
// DECIMAL(5,2)) and pictures with and without a sign: a text that is no number its field holds is refused
// whole, never wrapped, rounded, cut or read as 0.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/entry_number.h"

namespace {

using rt::Decimal;
using rt::EntryFault;
using rt::TypeCode;

struct FieldKind {
  const char* name;
  TypeCode type;
  int digits, places;
  const char* picture;
};

constexpr FieldKind kByte{"BYTE @n3", TypeCode::BYTE, 0, 0, "@n3"};
constexpr FieldKind kCopies{"BYTE @n1", TypeCode::BYTE, 0, 0, "@n1"};
constexpr FieldKind kPort{"USHORT", TypeCode::USHORT, 0, 0, ""};
constexpr FieldKind kInvoice{"ULONG @n_13b", TypeCode::ULONG, 0, 0, "@n_13b"};
constexpr FieldKind kTicket{"ULONG @n13b", TypeCode::ULONG, 0, 0, "@n13b"};
constexpr FieldKind kSigned{"LONG @n-10", TypeCode::LONG, 0, 0, "@n-10"};  // grouped: "99,999,999"
constexpr FieldKind kPercent{"DECIMAL(5,2) @n6.2b", TypeCode::DECIMAL, 5, 2, "@n6.2b"};
constexpr FieldKind kSignedAmount{"DECIMAL(9,2) @n-11.2b", TypeCode::DECIMAL, 9, 2, "@n-11.2b"};  // grouped
constexpr FieldKind kPercentSign{"DECIMAL(7,3) @n8.3~%~", TypeCode::DECIMAL, 7, 3, "@n8.3~%~"};

struct Case {
  const FieldKind& kind;
  const char* typed;
  EntryFault fault;
  const char* value = "";  // the number read, when accepted
};

const Case kCases[] = {
    // A BYTE behind three digits.
    {kByte, "255", EntryFault::None, "255"},
    {kByte, "999", EntryFault::OutOfRange},
    {kByte, "-1", EntryFault::OutOfRange},
    {kByte, "abc", EntryFault::NotANumber},
    {kByte, "1e3", EntryFault::NotANumber},
    {kByte, "12.7", EntryFault::TooManyPlaces},
    {kByte, "12.0", EntryFault::None, "12.0"},
    {kByte, "nan", EntryFault::NotANumber},
    {kByte, "inf", EntryFault::NotANumber},
    {kByte, "1e308", EntryFault::NotANumber},
    {kByte, "", EntryFault::None, "0"},
    {kByte, " 42 ", EntryFault::None, "42"},
    // A BYTE behind one digit: the picture has room for 9 at most.
    {kCopies, "4", EntryFault::None, "4"},
    {kCopies, "10", EntryFault::OutOfRange},
    // USHORT without a picture.
    {kPort, "65535", EntryFault::None, "65535"},
    {kPort, "65536", EntryFault::OutOfRange},
    {kPort, "abc", EntryFault::NotANumber},
    {kPort, "25.5", EntryFault::TooManyPlaces},
    // ULONG behind thirteen digits.
    {kInvoice, "4294967295", EntryFault::None, "4294967295"},
    {kInvoice, "99999999999", EntryFault::OutOfRange},
    {kInvoice, "9999999999999", EntryFault::OutOfRange},
    {kInvoice, "-7", EntryFault::OutOfRange},
    {kInvoice, "1,234", EntryFault::None, "1234"},
    {kTicket, "9999999999999", EntryFault::OutOfRange},
    {kTicket, "abc", EntryFault::NotANumber},
    // A signed LONG under a picture with a sign.
    {kSigned, "-7", EntryFault::None, "-7"},
    {kSigned, "-9,999,999", EntryFault::None, "-9999999"},
    {kSigned, "-10000000", EntryFault::OutOfRange},  // "-10,000,000" is wider than the picture
    {kSigned, "2147483648", EntryFault::OutOfRange},
    // DECIMAL(5,2) under a picture without a sign.
    {kPercent, "999.99", EntryFault::None, "999.99"},
    {kPercent, "1234.5", EntryFault::OutOfRange},
    {kPercent, "-5", EntryFault::OutOfRange},
    {kPercent, "7.125", EntryFault::TooManyPlaces},
    {kPercent, "abc", EntryFault::NotANumber},
    {kPercent, "nan", EntryFault::NotANumber},
    {kPercent, "1e308", EntryFault::NotANumber},
    // DECIMAL(9,2) under a picture with a sign.
    {kSignedAmount, "-5", EntryFault::None, "-5"},
    {kSignedAmount, "-1,234.50", EntryFault::None, "-1234.50"},
    {kSignedAmount, "10000000", EntryFault::OutOfRange},
    // The text the picture shows for a number is one too.
    {kPercentSign, "6.25%", EntryFault::None, "6.25"},
    {kPercentSign, "6.25 %", EntryFault::None, "6.25"},
    {kPercentSign, "6.25x", EntryFault::NotANumber},
    {kPercentSign, "-1", EntryFault::OutOfRange},
    // A comma is a grouping of thousands, never a decimal comma, also under a picture that shows none.
    {kPercent, "1,5", EntryFault::NotANumber},
    {kPercentSign, "1,5%", EntryFault::NotANumber},
    {kInvoice, "12,34", EntryFault::NotANumber},
    {kInvoice, "1,2,3", EntryFault::NotANumber},
    {kInvoice, "0,001", EntryFault::NotANumber},  // a decimal comma's 0.001, never 1
    {kSignedAmount, "-12,345.5", EntryFault::None, "-12345.5"},
};

TEST(EntryNumber, RefusesWhatItsFieldCannotHold) {
  for (const Case& c : kCases) {
    const rt::EntryBounds bounds = rt::entryBounds(c.kind.type, c.kind.digits, c.kind.places, c.kind.picture);
    const rt::EntryNumber read = rt::readEntryNumber(c.typed, c.kind.picture, bounds);
    const std::string where = std::string(c.kind.name) + " typed '" + c.typed + "'";
    EXPECT_EQ(static_cast<int>(read.fault), static_cast<int>(c.fault)) << where;
    if (c.fault == EntryFault::None) EXPECT_EQ(read.value, *Decimal::parse(c.value)) << where;
  }
}

// The bounds a refusal names: the type's, cut by the picture and by a range of the caller's.
TEST(EntryNumber, BoundsOfTypePictureAndRange) {
  struct Bounds {
    const FieldKind& kind;
    long low, high;  // the caller's range (none when low == high)
    const char *least, *most;
    int places;
  };
  const Bounds cases[] = {
      {kByte, 0, 0, "0", "255", 0},       {kCopies, 1, 3, "1", "3", 0},
      {kPort, 0, 0, "0", "65535", 0},      {kInvoice, 0, 0, "0", "4294967295", 0},
      {kSigned, 0, 0, "-9999999", "99999999", 0},
      {kPercent, 0, 0, "0", "999.99", 2},  {kSignedAmount, 0, 0, "-999999.99", "999999.99", 2},
  };
  for (const Bounds& b : cases) {
    rt::EntryBounds bounds = rt::entryBounds(b.kind.type, b.kind.digits, b.kind.places, b.kind.picture);
    if (b.low < b.high) bounds = bounds.within(b.low, b.high);
    EXPECT_EQ(bounds.low, *Decimal::parse(b.least)) << b.kind.name;
    EXPECT_EQ(bounds.high, *Decimal::parse(b.most)) << b.kind.name;
    EXPECT_EQ(bounds.places, b.places) << b.kind.name;
  }
}

}  // namespace
