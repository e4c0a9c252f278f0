// The built-in functions of dynamic expressions: their table (name, argument counts) and their code.
// Text functions follow the runtime's string functions (platform/runtime/core/text.h), dates its
// calendar (date.h). None reads files, runs programs or reads the environment.
#include <algorithm>
#include <cstring>

#include "platform/runtime/core/date.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/expr/program.h"

namespace rt::expr_detail {

namespace {

constexpr int kMany = 1 << 20;

constexpr BuiltinInfo kBuiltins[] = {
    {"CLIP", Fn::Clip, 1, 1},         {"LEN", Fn::Len, 1, 1},
    {"SUB", Fn::Sub, 2, 3},           {"LEFT", Fn::Left, 1, 2},
    {"RIGHT", Fn::Right, 1, 2},       {"UPPER", Fn::Upper, 1, 1},
    {"LOWER", Fn::Lower, 1, 1},       {"ALL", Fn::All, 1, 2},
    {"INSTRING", Fn::Instring, 2, 4}, {"INLIST", Fn::Inlist, 2, kMany},
    {"CHOOSE", Fn::Choose, 2, kMany}, {"NUMERIC", Fn::Numeric, 1, 1},
    {"VAL", Fn::Val, 1, 1},           {"CHR", Fn::Chr, 1, 1},
    {"DATE", Fn::Date, 3, 3},         {"TODAY", Fn::Today, 0, 0},
    {"CLOCK", Fn::Clock, 0, 0},       {"YEAR", Fn::Year, 1, 1},
    {"MONTH", Fn::Month, 1, 1},       {"DAY", Fn::Day, 1, 1},
    {"AGE", Fn::Age, 1, 2},           {"ABS", Fn::Abs, 1, 1},
    {"INT", Fn::Int, 1, 1},           {"ROUND", Fn::Round, 2, 2},
    {"FORMAT", Fn::Format, 2, 2},     {"DEFORMAT", Fn::Deformat, 1, 2},
};

bool ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void checkLength(std::size_t n) {
  if (n > kExprMaxResult) throw EvalFailure{ExprError::TooLong, "a text of " + std::to_string(n) + " characters"};
}

// A length argument, refused when it would build a text beyond the limit.
long lengthOf(const Slot& s) {
  long long n = intOf(s);
  if (n > static_cast<long long>(kExprMaxResult)) checkLength(static_cast<std::size_t>(n));
  return static_cast<long>(n);
}

long clampLong(long long v) {
  constexpr long long kMax = 2'000'000'000LL;
  return static_cast<long>(std::clamp(v, -kMax, kMax));
}

void setOwn(Node& n, std::string&& s) {
  checkLength(s.size());
  n.v.buf = std::move(s);
  n.v.setOwnText();
}

void setLong(Node& n, long long v) { n.v.setNumber(Decimal(v)); }

// UPPER and LOWER: ASCII text is changed in the node's own buffer, so a filter such as
// INSTRING('SMITH',UPPER(name),1,1) does not allocate per record; other text goes through the runtime's.
void changeCase(Node& n, std::string_view s, bool toUpper) {
  if (!ascii(s)) {
    setOwn(n, toUpper ? rt::upper(s) : rt::lower(s));
    return;
  }
  n.v.buf.assign(s);
  for (char& c : n.v.buf) {
    if (toUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!toUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  n.v.setOwnText();
}

// ROUND(x, order): x to the nearest multiple of order (half away from zero); order is a power of ten
// such as 0.01 or 100 as the runtime expects. An order of 0 leaves x as it is.
Decimal roundTo(const Decimal& x, const Decimal& order) {
  if (order.isZero()) return x;
  Decimal m = abs(order);
  Decimal q = (x / m).rounded(0);
  return q * m;
}

}  // namespace

const BuiltinInfo* findBuiltin(std::string_view upperName) {
  for (const auto& b : kBuiltins)
    if (b.name == upperName) return &b;
  return nullptr;
}

void callBuiltin(Program& p, Node& n) {
  auto arg = [&](int k) -> const Slot& { return eval(p, p.argList[static_cast<std::size_t>(n.firstArg + k)]); };
  switch (n.fn) {
    case Fn::Clip:
      n.v.setText(clipView(textOf(arg(0), n.scratch)));
      return;
    case Fn::Len:
      setLong(n, rt::len(textOf(arg(0), n.scratch)));
      return;
    case Fn::Sub: {
      std::string_view s = textOf(arg(0), n.scratch);
      long start = clampLong(intOf(arg(1)));
      if (n.argc == 3) setOwn(n, rt::sub(s, start, clampLong(intOf(arg(2)))));
      else setOwn(n, rt::sub(s, start));
      return;
    }
    case Fn::Left:
    case Fn::Right: {
      std::string_view s = textOf(arg(0), n.scratch);
      bool left = n.fn == Fn::Left;
      if (n.argc == 2) {
        long len = lengthOf(arg(1));
        setOwn(n, left ? rt::left(s, len) : rt::right(s, len));
      } else {
        setOwn(n, left ? rt::left(s) : rt::right(s));
      }
      return;
    }
    case Fn::Upper:
    case Fn::Lower:
      changeCase(n, textOf(arg(0), n.scratch), n.fn == Fn::Upper);
      return;
    case Fn::All: {
      std::string_view s = textOf(arg(0), n.scratch);
      // Bytes that begin no character (stray UTF-8 continuation bytes) count as no text at all:
      // repeating a text of no characters would never reach the length.
      if (rt::len(s) == 0) s = {};
      setOwn(n, n.argc == 2 ? rt::all(s, lengthOf(arg(1))) : rt::all(s));
      return;
    }
    case Fn::Instring: {
      // INSTRING(sub, s, step = 1, start = 1): the step count at which sub is found, 0 when it is not.
      std::string_view needle = textOf(arg(0), n.scratch);
      std::string_view hay = textOf(arg(1), n.scratch2);
      long step = n.argc >= 3 ? clampLong(intOf(arg(2))) : 1;
      long start = n.argc >= 4 ? clampLong(intOf(arg(3))) : 1;
      setLong(n, rt::instring(needle, hay, step, start));
      return;
    }
    case Fn::Inlist: {
      // INLIST(v, a, b, ...): the position of the first item equal to v as text (trailing blanks do not
      // count, case does), 0 when none is. Items are compared one by one, as they are evaluated.
      std::string_view v = textOf(arg(0), n.scratch);
      long found = 0;
      for (int k = 1; k < n.argc && found == 0; ++k)
        if (compareText(v, textOf(arg(k), n.scratch2)) == 0) found = k;
      setLong(n, found);
      return;
    }
    case Fn::Choose: {
      // CHOOSE(i, v1, v2, ...): value i; an i outside 1..count gives the last value. With exactly two
      // values, CHOOSE(condition, a, b) thus gives a when the condition is 1 and b when it is 0.
      long long i = intOf(arg(0));
      int count = n.argc - 1;
      int pick = (i >= 1 && i <= count) ? static_cast<int>(i) : count;
      const Slot& s = arg(pick);
      n.v.isText = s.isText;
      n.v.num = s.num;
      n.v.text = s.text;
      return;
    }
    case Fn::Numeric:
      setLong(n, rt::numeric(textOf(arg(0), n.scratch)) ? 1 : 0);
      return;
    case Fn::Val:
      setLong(n, rt::val(textOf(arg(0), n.scratch)));
      return;
    case Fn::Chr:
      setOwn(n, rt::chr(clampLong(intOf(arg(0)))));
      return;
    case Fn::Date:
      setLong(n, rt::date(clampLong(intOf(arg(0))), clampLong(intOf(arg(1))), clampLong(intOf(arg(2)))));
      return;
    case Fn::Today:
      setLong(n, rt::today());
      return;
    case Fn::Clock:
      setLong(n, rt::clock());
      return;
    case Fn::Year:
    case Fn::Month:
    case Fn::Day: {
      long long d = intOf(arg(0));
      Date day = (d < 0 || d > rt::kLastDate) ? 0 : static_cast<Date>(d);
      setLong(n, n.fn == Fn::Year ? rt::year(day) : n.fn == Fn::Month ? rt::month(day) : rt::day(day));
      return;
    }
    case Fn::Age: {
      // AGE(birth, base = TODAY()): whole years.
      auto dateArg = [](long long d) { return (d < 0 || d > rt::kLastDate) ? 0 : static_cast<Date>(d); };
      Date birth = dateArg(intOf(arg(0)));
      Date base = n.argc == 2 ? dateArg(intOf(arg(1))) : rt::today();
      setLong(n, rt::age(birth, base));
      return;
    }
    case Fn::Abs:
      n.v.setNumber(abs(numberOf(arg(0))));
      return;
    case Fn::Int:
      n.v.setNumber(numberOf(arg(0)).truncated(0));
      return;
    case Fn::Round: {
      Decimal x = numberOf(arg(0));
      n.v.setNumber(roundTo(x, numberOf(arg(1))));
      return;
    }
    case Fn::Format: {
      // FORMAT(value, picture): the picture as a token (@n10.2) or as text; a malformed picture gives "".
      const Slot& value = arg(0);
      std::string_view picture = textOf(arg(1), n.scratch2);
      setOwn(n, value.isText ? rt::formatText(value.text, picture) : rt::format(value.num, picture));
      return;
    }
    case Fn::Deformat: {
      // DEFORMAT(text[, picture]): the plain value as text ("0" for text that is not a value of the picture).
      std::string_view text = textOf(arg(0), n.scratch);
      std::string_view picture = n.argc == 2 ? textOf(arg(1), n.scratch2) : std::string_view();
      setOwn(n, rt::deformat(text, picture));
      return;
    }
  }
}

}  // namespace rt::expr_detail
