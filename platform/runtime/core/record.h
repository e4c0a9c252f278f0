// Records declared as data. A record (a file's buffer, a queue's buffer) is declared once as an X-macro
// list of fields; from it come the C++ struct and its layout (field names, types, widths, offsets), so
// that fields can be reached by name (expressions, dumps, SQL binding, queue sorting) through FieldRef.
//
//   #define CRHEADER_FIELDS(X) X(ULONG, ReportID, 0, 0, 0) X(STRING, ReportType, 30, 0, 0)
//     X(DECIMAL, EarningsYear, 5, 0, 0) X(LONG, Totals, 0, 0, 12)   (one X per field, the last an array of 12)
//   RT_RECORD(CRHeaderRecord, CRHEADER_FIELDS)          // in the header
//   RT_RECORD_LAYOUT(CRHeaderRecord, CRHEADER_FIELDS)   // in one .cpp
//
// X(kind, name, width, places, dims): kind is a TypeCode name; width is the STRING/CSTRING width or the
// DECIMAL digits (0 otherwise); places the DECIMAL places; dims 0 for a scalar, n for an array of n.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace rt {

template <TypeCode K, int W, int P>
struct FieldCpp;
template <int W, int P> struct FieldCpp<TypeCode::BYTE, W, P> { using type = Byte; };
template <int W, int P> struct FieldCpp<TypeCode::SHORT, W, P> { using type = Short; };
template <int W, int P> struct FieldCpp<TypeCode::USHORT, W, P> { using type = UShort; };
template <int W, int P> struct FieldCpp<TypeCode::DATE, W, P> { using type = Date; };
template <int W, int P> struct FieldCpp<TypeCode::TIME, W, P> { using type = Time; };
template <int W, int P> struct FieldCpp<TypeCode::LONG, W, P> { using type = Long; };
template <int W, int P> struct FieldCpp<TypeCode::ULONG, W, P> { using type = ULong; };
template <int W, int P> struct FieldCpp<TypeCode::SREAL, W, P> { using type = SReal; };
template <int W, int P> struct FieldCpp<TypeCode::REAL, W, P> { using type = Real; };
template <int W, int P> struct FieldCpp<TypeCode::DECIMAL, W, P> { using type = Dec<W, P>; };
template <int W, int P> struct FieldCpp<TypeCode::STRING, W, P> { using type = Str<W>; };
template <int W, int P> struct FieldCpp<TypeCode::CSTRING, W, P> { using type = Str<W>; };

template <TypeCode K, int W, int P, int Dims>
using Field = std::conditional_t<Dims == 0, typename FieldCpp<K, W, P>::type,
                                 std::array<typename FieldCpp<K, W, P>::type, (Dims == 0 ? 1 : Dims)>>;

struct FieldInfo {
  std::string_view name;  // as declared, without prefix
  TypeCode type;
  int width;   // STRING width in characters, DECIMAL digits, else 0
  int places;  // DECIMAL places
  int dims;    // 0 scalar, else number of elements
  std::size_t offset;
  std::size_t elemSize;  // bytes of one element (a STRING's: textCapacity(width))
};

class RecordLayout {
 public:
  RecordLayout(std::size_t size, std::initializer_list<FieldInfo> fields);
  std::size_t size() const { return size_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  // Case-insensitive lookup by field name (no prefix), as equalNoCase compares: the first field of that
  // name; nullptr when absent. A hash of the names, so that a record of a thousand fields is no slower.
  const FieldInfo* find(std::string_view name) const;
  int indexOf(std::string_view name) const;  // -1 when absent

 private:
  std::size_t size_;
  std::vector<FieldInfo> fields_;
  // Open addressing over the ASCII names, their letters folded: a field's index, or -1 for an empty slot.
  std::vector<int> slots_;
};

// A typed reference to one value: a record field (one element of an array field) or a bound variable.
class FieldRef {
 public:
  FieldRef() = default;
  FieldRef(const FieldInfo& info, void* record, int element = 0);
  // A plain variable: for STRING the width in characters (its buffer is textCapacity(width) bytes, as a
  // Str<width>'s); for DECIMAL, width and places are the Dec<> parameters.
  FieldRef(TypeCode type, void* address, int width = 0, int places = 0);

  bool valid() const { return address_ != nullptr; }
  TypeCode type() const { return type_; }
  int width() const { return width_; }
  int places() const { return places_; }
  void* address() const { return address_; }
  bool isText() const { return type_ == TypeCode::STRING || type_ == TypeCode::CSTRING; }

  // The value as text: STRING padded to its width in characters; numbers in plain decimal notation (REAL with
  // up to 15 significant digits, no exponent); DATE and TIME as their numbers.
  std::string text() const;
  // A STRING or CSTRING field's text without its trailing blanks: a view of its buffer, which stays valid
  // while the buffer lives and holds that value. The static form reads a text buffer of `width` characters.
  std::string_view clipped() const { return clipped(address_, width_); }
  static std::string_view clipped(const void* buffer, int width);
  // The value as a number; text that is not a number reads as 0.
  Decimal number() const;
  double real() const;
  // Assigns with the runtime's conversions: text is cut to its width in characters or padded; numbers
  // rounded to the field's type (integers truncate toward zero and wrap as the runtime's do; DECIMAL rounds
  // half away and throws DecimalOverflow when too large); text that is not a number assigns 0.
  void setText(std::string_view text);
  void setNumber(const Decimal& value);
  void setReal(double value);
  void copyFrom(const FieldRef& other);

 private:
  TypeCode type_ = TypeCode::LONG;
  int width_ = 0;
  int places_ = 0;
  void* address_ = nullptr;
};

template <std::size_t N>
FieldRef ref(Str<N>& s) {
  return FieldRef(TypeCode::STRING, &s, static_cast<int>(N));
}
template <int D, int P>
FieldRef ref(Dec<D, P>& d) {
  return FieldRef(TypeCode::DECIMAL, &d, D, P);
}
inline FieldRef ref(Byte& v) { return FieldRef(TypeCode::BYTE, &v); }
inline FieldRef ref(Short& v) { return FieldRef(TypeCode::SHORT, &v); }
inline FieldRef ref(UShort& v) { return FieldRef(TypeCode::USHORT, &v); }
inline FieldRef ref(Long& v) { return FieldRef(TypeCode::LONG, &v); }
inline FieldRef ref(ULong& v) { return FieldRef(TypeCode::ULONG, &v); }
inline FieldRef ref(Real& v) { return FieldRef(TypeCode::REAL, &v); }
inline FieldRef ref(SReal& v) { return FieldRef(TypeCode::SREAL, &v); }

// A field of a record by name (case-insensitive; element 0-based); invalid FieldRef when absent.
template <class Record>
FieldRef fieldOf(Record& rec, std::string_view name, int element = 0) {
  const FieldInfo* f = Record::layout().find(name);
  return f ? FieldRef(*f, &rec, element) : FieldRef();
}

}  // namespace rt

#define RT_MEMBER_(kind, name, width, places, dims) ::rt::Field<::rt::TypeCode::kind, width, places, dims> name{};
#define RT_LAYOUT_ENTRY_(kind, name, width, places, dims)                                        \
  ::rt::FieldInfo{#name,  ::rt::TypeCode::kind, width, places, dims, offsetof(RtRecord_, name), \
                  sizeof(typename ::rt::FieldCpp<::rt::TypeCode::kind, width, places>::type)},

#define RT_RECORD(Struct, FIELDS)                   \
  struct Struct {                                   \
    FIELDS(RT_MEMBER_)                              \
    static const ::rt::RecordLayout& layout();      \
  }

#define RT_RECORD_LAYOUT(Struct, FIELDS)                                                  \
  const ::rt::RecordLayout& Struct::layout() {                                           \
    using RtRecord_ = Struct;                                                            \
    static const ::rt::RecordLayout l(sizeof(Struct), {FIELDS(RT_LAYOUT_ENTRY_)});       \
    return l;                                                                            \
  }
