// Evaluates a compiled expression tree: reads bound variables, applies the operators, and leaves each
// node's value in its own slot.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/runtime/core/str.h"
#include "platform/runtime/expr/program.h"

namespace rt::expr_detail {

namespace {

// Walks the node tree of a compiled Program from its root: eval() picks the operator, calls itself
// for the operands and writes the value into the node's own slot. Variables are read from their
// memory by loadVariable(), and bound functions run through callUser(). The conversions
// numberOf(), textOf() and truthOf() let an operator accept either kind of value. Failures leave
// as exceptions, so a slot holds a result only after its evaluation returned normally. Slots and
// scratch strings belong to the Program and are overwritten by the next evaluation.
const Decimal kZero(0);
const Decimal kOne(1);

template <class T>
T load(const void* p) {
  // Copies the bytes rather than casting the pointer, because a field inside a record may lie at
  // an address not aligned for T.
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A REAL as the decimal of its 15 significant digits, without building a std::string on the usual path.
Decimal realDecimal(double v, const FieldRef& ref) {
  // Infinity and NaN have no decimal form and read as 0.
  if (!std::isfinite(v)) return kZero;
  char buf[40];
  // Fifteen digits hide the binary error of a double: 0.1 + 0.2 prints as 0.3, not
  // 0.30000000000000004.
  int n = std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string_view s(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (s.find('e') != std::string_view::npos) return ref.number();  // very large or very small: the slow path
  auto d = Decimal::parse(s);
  return d ? *d : kZero;
}

void loadVariable(const FieldRef& ref, Slot& v) {
  const void* p = ref.address();
  switch (ref.type()) {
    case TypeCode::BYTE: v.setNumber(Decimal(static_cast<long long>(load<Byte>(p)))); return;
    case TypeCode::SHORT: v.setNumber(Decimal(static_cast<long long>(load<Short>(p)))); return;
    case TypeCode::USHORT: v.setNumber(Decimal(static_cast<long long>(load<UShort>(p)))); return;
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::LONG: v.setNumber(Decimal(static_cast<long long>(load<Long>(p)))); return;
    case TypeCode::ULONG: v.setNumber(Decimal(static_cast<long long>(load<ULong>(p)))); return;
    case TypeCode::SREAL: v.setNumber(ref.number()); return;  // a float's own digits, not its double's
    case TypeCode::REAL: v.setNumber(realDecimal(load<Real>(p), ref)); return;
    // The address must hold a Decimal object; unlike the integer types it is read in place.
    case TypeCode::DECIMAL: v.setNumber(*static_cast<const Decimal*>(p)); return;
    case TypeCode::STRING:
    case TypeCode::CSTRING:
      v.setText(fixedText(static_cast<const char*>(p), static_cast<std::size_t>(ref.width())));
      return;
  }
}

// Returns -1, 0 or 1. sa and sb receive the digits of a number that has to be compared as text;
// they must be two different strings.
int compareSlots(const Slot& a, const Slot& b, std::string& sa, std::string& sb) {
  auto order = [](auto o) { return o < 0 ? -1 : o > 0 ? 1 : 0; };
  if (!a.isText && !b.isText) return order(a.num <=> b.num);
  if (a.isText && b.isText) return order(compareText(a.text, b.text));
  // A text against a number: numerically when the text is numeric text, else as texts.
  const Slot& t = a.isText ? a : b;
  // '10' against 9 gives 1 by value, although as texts '10' sorts before '9'. A blank text has no
  // digit, so it is compared with "0" as text and is not equal to 0.
  if (isNumericText(t.text)) return order(numberOf(a) <=> numberOf(b));
  return order(compareText(textOf(a, sa), textOf(b, sb)));
}

// Whole exponents of up to four digits are computed exactly by repeated squaring, other exponents
// through doubles.
Decimal power(const Decimal& base, const Decimal& exp) {
  // Normalizing first lets an exponent such as 2.0 count as whole.
  if (exp.normalized().scale() == 0 && exp.integerDigits() <= 4) {
    long long e = exp.toInt();
    bool invert = e < 0;
    if (invert) e = -e;
    Decimal result = kOne, b = base;
    // A power of a number below 1 shrinks past the 30 decimals kept and loses its digits: for a negative
    // exponent such a base is inverted first, so the power grows instead.
    if (invert && abs(base) < kOne) {
      b = kOne / base;  // throws DecimalDivideByZero for 0
      invert = false;
    }
    try {
      // Each bit of e decides whether the current square joins the result. For 2^10 the squares
      // are 2, 4, 16 and 256; bits 1 and 3 are set, so the result is 4 * 256 = 1024.
      while (e > 0) {  // any product beyond 31 digits throws DecimalOverflow
        if (e & 1) result = result * b;
        e >>= 1;
        // Skipped after the last bit, since an unneeded square could overflow although the result
        // fits.
        if (e > 0) b = b * b;
      }
    } catch (const DecimalOverflow&) {
      if (!invert) throw;
      return kZero;  // the inverse of a power beyond 31 digits is below the last decimal kept
    }
    return invert ? kOne / result : result;
  }
  double r = std::pow(base.toDouble(), exp.toDouble());
  // Also reached for a negative base with a fractional exponent, where pow returns NaN.
  if (!std::isfinite(r)) throw EvalFailure{ExprError::Overflow, "^"};
  return Decimal::fromDouble(r, 15);
}

void checkResultLength(std::size_t n) {
  if (n > kExprMaxResult) throw EvalFailure{ExprError::TooLong, "a text of " + std::to_string(n) + " characters"};
}

void callUser(Program& p, Node& n) {
  // n.ref indexes both p.fns and p.userCalls; each call in the text has its own argument storage,
  // sized when it was compiled.
  UserCallState& st = p.userCalls[static_cast<std::size_t>(n.ref)];
  // Every argument first: a nested call must not see this call's argument storage half filled.
  for (int k = 0; k < n.argc; ++k) eval(p, p.argList[static_cast<std::size_t>(n.firstArg + k)]);
  for (int k = 0; k < n.argc; ++k) {
    const Slot& s = p.nodes[static_cast<std::size_t>(p.argList[static_cast<std::size_t>(n.firstArg + k)])].v;
    ExprArg& a = st.args[static_cast<std::size_t>(k)];
    a.isText = s.isText;
    a.number = numberOf(s);
    // The text views either the argument's slot or st.texts[k], so it is good only during this
    // call.
    a.text = textOf(s, st.texts[static_cast<std::size_t>(k)]);
  }
  const BoundFunction& fn = *p.fns[static_cast<std::size_t>(n.ref)];
  ExprValue r;
  try {
    r = fn.fn(std::span<const ExprArg>(st.args));
  } catch (const std::exception& e) {
    // The exception is replaced by an EvalFailure, so the caller sees which function failed along
    // with its message.
    throw EvalFailure{ExprError::FunctionFailed, fn.name + ": " + e.what()};
  } catch (...) {
    throw EvalFailure{ExprError::FunctionFailed, fn.name};
  }
  if (r.isText) {
    checkResultLength(r.text.size());
    n.v.buf.assign(r.text);
    n.v.setOwnText();
  } else {
    n.v.setNumber(r.number);
  }
}

}  // namespace

// Accepts ' -12.5 ', '5.' and '.5'; refuses '', '.', '- 5', '1e3' and '1.2.3'.
bool isNumericText(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
  bool digit = false, point = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

Decimal numberOf(const Slot& s) {
  if (!s.isText) return s.num;
  // Text that is not numeric counts as 0, so 'abc' + 1 gives 1.
  if (!isNumericText(s.text)) return kZero;
  auto d = Decimal::parse(s.text);
  // The text has the form of a number here, so a refused parse is reported as an overflow instead
  // of being read as 0.
  if (!d) throw EvalFailure{ExprError::Overflow, std::string(clipView(s.text))};
  return *d;
}

void formatNumber(const Decimal& d, std::string& out) {
  if (d.scale() == 0 && d.unscaled() >= 0 && d.unscaled() <= 9) {
    out.assign(1, static_cast<char>('0' + static_cast<int>(d.unscaled())));  // a test's 0 or 1, and small counts
    return;
  }
  // Trailing zero decimals are dropped, so 2.50 becomes 2.5; a number without decimals has none to
  // drop.
  Decimal n = d.scale() > 0 ? d.normalized() : d;
  out = n.toString();
}

// The result views the slot or scratch, and scratch is written only for a number. Two texts needed
// at once require two scratch strings.
std::string_view textOf(const Slot& s, std::string& scratch) {
  if (s.isText) return s.text;
  formatNumber(s.num, scratch);
  return scratch;
}

bool truthOf(const Slot& s) { return s.isText ? passes(s.text) : !s.num.isZero(); }

long long intOf(const Slot& s) {
  constexpr long long kLimit = 1'000'000'000'000'000LL;
  Decimal d = numberOf(s);
  // Larger values are clamped to plus or minus 10^15, so toInt() is given at most 15 integer
  // digits.
  if (d.integerDigits() > 15) return d.sign() < 0 ? -kLimit : kLimit;
  return d.toInt();
}

// The returned reference points into p.nodes and stays good until the same node is evaluated
// again. Recursion is bounded by the depth limit the parser enforces.
const Slot& eval(Program& p, int i) {
  Node& n = p.nodes[static_cast<std::size_t>(i)];
  switch (n.op) {
    case Op::Literal:
      // The view is renewed here because the parser fills only buf, and moving a node can move the
      // characters of a short string.
      if (n.v.isText) n.v.text = n.v.buf;
      return n.v;
    case Op::Variable:
      loadVariable(p.vars[static_cast<std::size_t>(n.ref)], n.v);
      return n.v;
    case Op::Neg:
      n.v.setNumber(-numberOf(eval(p, n.a)));
      return n.v;
    case Op::Not:
      n.v.setNumber(truthOf(eval(p, n.a)) ? kZero : kOne);
      return n.v;
    case Op::And:
      // The right operand is not evaluated when the left one decides: 0 AND 1/0 gives 0 without a
      // division error. OR stops likewise on a true left side.
      n.v.setNumber(truthOf(eval(p, n.a)) && truthOf(eval(p, n.b)) ? kOne : kZero);
      return n.v;
    case Op::Or:
      n.v.setNumber(truthOf(eval(p, n.a)) || truthOf(eval(p, n.b)) ? kOne : kZero);
      return n.v;
    case Op::Xor:
      n.v.setNumber(truthOf(eval(p, n.a)) != truthOf(eval(p, n.b)) ? kOne : kZero);
      return n.v;
    case Op::Builtin:
      callBuiltin(p, n);
      return n.v;
    case Op::UserCall:
      callUser(p, n);
      return n.v;
    default:
      break;
  }
  // Binary operators.
  const Slot& a = eval(p, n.a);
  const Slot& b = eval(p, n.b);
  switch (n.op) {
    case Op::Add: n.v.setNumber(numberOf(a) + numberOf(b)); break;
    case Op::Sub: n.v.setNumber(numberOf(a) - numberOf(b)); break;
    case Op::Mul: n.v.setNumber(numberOf(a) * numberOf(b)); break;
    case Op::Div:
    case Op::Mod: {
      Decimal d = numberOf(b);
      if (d.isZero()) throw EvalFailure{ExprError::DivisionByZero, n.op == Op::Div ? "/" : "%"};
      n.v.setNumber(n.op == Op::Div ? numberOf(a) / d : numberOf(a) % d);
      break;
    }
    case Op::Pow: n.v.setNumber(power(numberOf(a), numberOf(b))); break;
    case Op::Concat: {
      std::string_view x = textOf(a, n.scratch), y = textOf(b, n.scratch2);
      // Checked before the copy, so an oversized text is never built.
      checkResultLength(x.size() + y.size());
      n.v.buf.assign(x);
      n.v.buf.append(y);
      n.v.setOwnText();
      break;
    }
    case Op::Eq: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) == 0 ? kOne : kZero); break;
    case Op::Ne: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) != 0 ? kOne : kZero); break;
    case Op::Lt: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) < 0 ? kOne : kZero); break;
    case Op::Gt: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) > 0 ? kOne : kZero); break;
    case Op::Le: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) <= 0 ? kOne : kZero); break;
    case Op::Ge: n.v.setNumber(compareSlots(a, b, n.scratch, n.scratch2) >= 0 ? kOne : kZero); break;
    default: break;
  }
  return n.v;
}

}  // namespace rt::expr_detail
