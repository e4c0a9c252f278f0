// Field access by name and typed value references (record.h).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/runtime/core/record.h"

namespace rt {

namespace {

// Copies the bytes out instead of dereferencing a T pointer, so a field may start at an offset
// that is not aligned for T. DECIMAL fields do not come through here: they are accessed in place
// as Decimal objects.
template <class T>
T load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void store(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Integer assignment: truncate toward zero, then wrap to the target width as the runtime's integers do.
template <class T>
void storeInteger(void* p, const Decimal& d) {
  long long v;
  try {
    v = d.toInt();
  } catch (const DecimalOverflow&) {
    // Out of long long range the value is clamped first, and the cast below then cuts the clamped
    // value to the field's width.
    v = d.sign() < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  // The cast keeps the low bits: 300 into a BYTE stores 44, and -1.7, truncated to -1, stores 255.
  store<T>(p, static_cast<T>(v));
}

// Writes a double in plain notation with up to `significant` digits (15 for a REAL) and no exponent.
std::string realText(double v, int significant = 15) {
  // Infinities and NaN have no digits to write, so they read as 0.
  if (!std::isfinite(v)) return "0";
  char buf[64];
  // %g switches to an exponent below 1e-4 or when the value needs more than `significant` whole
  // digits. The rest of the function rewrites that form; other values leave at the test for 'e'.
  std::snprintf(buf, sizeof buf, "%.*g", significant, v);
  std::string s(buf);
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  int exp = std::stoi(s.substr(e + 1));
  std::string mant = s.substr(0, e);
  bool neg = !mant.empty() && mant[0] == '-';
  if (neg) mant.erase(0, 1);
  std::string digits;
  int point = static_cast<int>(mant.find('.'));
  if (point < 0) point = static_cast<int>(mant.size());
  for (char c : mant)
    if (c != '.') digits += c;
  // Position of the decimal point within `digits` once the exponent is applied. 1.5e-07 gives
  // digits "15", point 1 and newPoint -6, so six zeros go in front: 0.00000015. 1e+20 gives
  // newPoint 21, so twenty zeros follow the 1.
  int newPoint = point + exp;
  std::string out;
  if (newPoint <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-newPoint), '0') + digits;
  } else if (newPoint >= static_cast<int>(digits.size())) {
    out = digits + std::string(static_cast<std::size_t>(newPoint) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(newPoint)) + "." + digits.substr(static_cast<std::size_t>(newPoint));
  }
  // Requires a point, so the zeros that give a whole number its size are kept; once the point
  // itself is removed the loop stops.
  while (out.find('.') != std::string::npos && (out.back() == '0' || out.back() == '.')) {
    bool dot = out.back() == '.';
    out.pop_back();
    if (dot) break;
  }
  return neg ? "-" + out : out;
}

// An SREAL carries 6 to 9 significant digits: the fewest that read back as the same float, so 0.1 stays 0.1
// and does not become the 0.100000001490116 of its widened double.
std::string srealText(SReal v) {
  if (!std::isfinite(v)) return "0";
  int digits = 6;
  // Tries 6, 7 and 8 digits. If none reads back, the loop ends with 9, which needs no test because
  // nine digits identify any float.
  for (char buf[64]; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return realText(v, digits);
}

// Text that is not a number counts as 0.
Decimal textDecimal(const std::string& text) {
  auto parsed = Decimal::parse(text);
  return parsed ? *parsed : Decimal();
}

// Goes through the 15 digit text, so the REAL 0.1 becomes the decimal 0.1 and not the long
// expansion of its binary value.
Decimal realDecimal(double v) { return std::isfinite(v) ? textDecimal(realText(v)) : Decimal(); }

}  // namespace

std::string_view FieldRef::clipped(const void* buffer, int width) {
  return clipView(std::string_view(static_cast<const char*>(buffer), textCapacity(static_cast<std::size_t>(width))));
}

namespace {

// A name's hash with its ASCII letters folded, as equalNoCase compares them; nothing for a name with a
// byte beyond ASCII, which no ASCII name equals.
std::optional<std::size_t> foldedHash(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return std::nullopt;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    h = (h ^ c) * 1099511628211ull;
  }
  // A product carries a bit only upwards: the high half folded in, so that a slot chosen by the low bits
  // depends on every bit of the name.
  return static_cast<std::size_t>(h ^ (h >> 32));
}

}  // namespace

// The table size is a power of two, so `mask` can replace a modulo, and it exceeds twice the field
// count: 3 fields get 8 slots. At least one slot therefore stays -1, which is what ends a probe
// for an absent name. The initializer reads fields_, so that member must be declared before
// slots_.
RecordLayout::RecordLayout(std::size_t size, std::initializer_list<FieldInfo> fields)
    : size_(size), fields_(fields), slots_(std::bit_ceil(2 * fields_.size() + 1), -1) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::optional<std::size_t> hash = foldedHash(fields_[i].name);
    if (!hash) continue;  // found by the scan that a name beyond ASCII takes
    std::size_t slot = *hash & mask;
    // Linear probing: step past slots taken by other names until a free one or the same name turns
    // up.
    while (slots_[slot] >= 0 && !equalNoCase(fields_[static_cast<std::size_t>(slots_[slot])].name, fields_[i].name))
      slot = (slot + 1) & mask;
    if (slots_[slot] < 0) slots_[slot] = static_cast<int>(i);  // a later field of the same name is not found
  }
}

const FieldInfo* RecordLayout::find(std::string_view name) const {
  const std::optional<std::size_t> hash = foldedHash(name);
  if (!hash) {
    // The constructor left such names out of the table, so they are compared one by one in
    // declaration order.
    for (const auto& f : fields_)
      if (equalNoCase(f.name, name)) return &f;
    return nullptr;
  }
  const std::size_t mask = slots_.size() - 1;
  // Must probe in the same order as the constructor. Reaching an empty slot proves the name is
  // absent, since it would have been placed there.
  for (std::size_t slot = *hash & mask; slots_[slot] >= 0; slot = (slot + 1) & mask) {
    const FieldInfo& f = fields_[static_cast<std::size_t>(slots_[slot])];
    if (equalNoCase(f.name, name)) return &f;
  }
  return nullptr;
}

int RecordLayout::indexOf(std::string_view name) const {
  const FieldInfo* f = find(name);
  // The subtraction is valid because find returns a pointer into fields_ itself.
  return f ? static_cast<int>(f - fields_.data()) : -1;
}

// Elements count from 0: offset 8 with elemSize 4 puts element 2 at byte 16. The index is not
// checked here, and only the address is kept, so the record must outlive the reference.
FieldRef::FieldRef(const FieldInfo& info, void* record, int element)
    : type_(info.type),
      width_(info.width),
      places_(info.places),
      address_(static_cast<char*>(record) + info.offset + static_cast<std::size_t>(element) * info.elemSize) {}

FieldRef::FieldRef(TypeCode type, void* address, int width, int places)
    : type_(type), width_(width), places_(places), address_(address) {}

std::string FieldRef::text() const {
  switch (type_) {
    case TypeCode::BYTE: return std::to_string(load<Byte>(address_));
    case TypeCode::SHORT: return std::to_string(load<Short>(address_));
    case TypeCode::USHORT: return std::to_string(load<UShort>(address_));
    // Dates and times come out as their stored whole number, not in a calendar or clock format.
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: return std::to_string(load<Long>(address_));
    case TypeCode::ULONG: return std::to_string(load<ULong>(address_));
    case TypeCode::SREAL: return srealText(load<SReal>(address_));
    case TypeCode::REAL: return realText(load<Real>(address_));
    case TypeCode::DECIMAL: return static_cast<const Decimal*>(address_)->toString();
    case TypeCode::STRING:
    case TypeCode::CSTRING: return std::string(fixedText(static_cast<const char*>(address_), static_cast<std::size_t>(width_)));
  }
  return {};
}

Decimal FieldRef::number() const {
  switch (type_) {
    case TypeCode::BYTE: return Decimal(static_cast<long long>(load<Byte>(address_)));
    case TypeCode::SHORT: return Decimal(static_cast<long long>(load<Short>(address_)));
    case TypeCode::USHORT: return Decimal(static_cast<long long>(load<UShort>(address_)));
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: return Decimal(static_cast<long long>(load<Long>(address_)));
    case TypeCode::ULONG: return Decimal(static_cast<long long>(load<ULong>(address_)));
    // Uses the shortest text that reads back, so an SREAL of 0.1 gives exactly 0.1.
    case TypeCode::SREAL: return textDecimal(srealText(load<SReal>(address_)));
    case TypeCode::REAL: return realDecimal(load<Real>(address_));
    case TypeCode::DECIMAL: return *static_cast<const Decimal*>(address_);
    case TypeCode::STRING:
    case TypeCode::CSTRING: {
      auto parsed = Decimal::parse(clipped());
      return parsed ? *parsed : Decimal();
    }
  }
  return {};
}

// Floating fields are returned directly, without the trip through decimal digits that the other
// types take.
double FieldRef::real() const {
  switch (type_) {
    case TypeCode::SREAL: return load<SReal>(address_);
    case TypeCode::REAL: return load<Real>(address_);
    default: return number().toDouble();
  }
}

void FieldRef::setText(std::string_view text) {
  if (isText()) {
    assignFixed(static_cast<char*>(address_), static_cast<std::size_t>(width_), text);
    return;
  }
  // For a numeric field, text that does not parse stores 0, and the rest follows setNumber's
  // rules: "12.7" into a LONG stores 12.
  auto parsed = Decimal::parse(text);
  setNumber(parsed ? *parsed : Decimal());
}

void FieldRef::setNumber(const Decimal& value) {
  switch (type_) {
    case TypeCode::BYTE: storeInteger<Byte>(address_, value); return;
    case TypeCode::SHORT: storeInteger<Short>(address_, value); return;
    case TypeCode::USHORT: storeInteger<UShort>(address_, value); return;
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: storeInteger<Long>(address_, value); return;
    case TypeCode::ULONG: storeInteger<ULong>(address_, value); return;
    case TypeCode::SREAL: store<SReal>(address_, static_cast<SReal>(value.toDouble())); return;
    case TypeCode::REAL: store<Real>(address_, value.toDouble()); return;
    case TypeCode::DECIMAL: {
      // Rounding comes before the size check because it can add a digit: 999.995 for DECIMAL(5,2)
      // becomes 1000.00, whose four whole digits exceed the three allowed. The throw happens
      // before the write, so the field keeps its old value.
      Decimal r = value.rounded(places_);
      if (r.integerDigits() > width_ - places_)
        throw DecimalOverflow("value " + value.toString() + " does not fit DECIMAL(" + std::to_string(width_) + "," +
                              std::to_string(places_) + ")");
      *static_cast<Decimal*>(address_) = r;
      return;
    }
    case TypeCode::STRING:
    case TypeCode::CSTRING: setText(value.toString()); return;
  }
}

void FieldRef::setReal(double value) {
  switch (type_) {
    case TypeCode::SREAL: store<SReal>(address_, static_cast<SReal>(value)); return;
    case TypeCode::REAL: store<Real>(address_, value); return;
    case TypeCode::STRING:
    case TypeCode::CSTRING: setText(realText(value)); return;
    // Integer and DECIMAL fields receive the value at 15 significant digits, with infinities and
    // NaN as 0. A DECIMAL can still throw DecimalOverflow.
    default: setNumber(realDecimal(value)); return;
  }
}

void FieldRef::copyFrom(const FieldRef& other) {
  // Text on either side is tested first, so the copy uses the source's text form; a numeric target
  // then parses it.
  if (other.isText() || isText()) {
    setText(other.text());
  } else if ((other.type_ == TypeCode::REAL || other.type_ == TypeCode::SREAL) &&
             (type_ == TypeCode::REAL || type_ == TypeCode::SREAL)) {
    // Between floating fields the value skips the 15 digit text, so a REAL copied to a REAL loses
    // no bits.
    setReal(other.real());
  } else {
    setNumber(other.number());
  }
}

}  // namespace rt
