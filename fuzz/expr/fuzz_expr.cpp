// libFuzzer target: any text compiled and evaluated over bound variables of every kind must give a result
// or an error number, never a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/core/record.h"
#include "platform/runtime/expr/expression.h"

namespace {

struct Vars {
  rt::Short sign = -1;
  rt::Byte b = 7;
  rt::Long l = -42;
  rt::ULong ul = 4000000000u;
  rt::Date d = 81818;
  rt::Real r = 0.1;
  rt::Dec<15, 2> amount = rt::Decimal::fromUnscaled(10000, 2);
  rt::Str<12> s = "AR";
  rt::Str<30> n = "John Smith";
};

rt::ExprContext& context() {
  static Vars v;
  static rt::ExprContext ctx;
  static bool bound = [] {
    ctx.bind("CDsign", rt::ref(v.sign));
    ctx.bind("B", rt::ref(v.b));
    ctx.bind("L", rt::ref(v.l));
    ctx.bind("UL", rt::ref(v.ul));
    ctx.bind("D", &v.d, 4, 4, 0);
    ctx.bind("R", rt::ref(v.r));
    ctx.bind("GLT:Amount", rt::ref(v.amount));
    ctx.bind("GLT:JournalID", rt::ref(v.s));
    ctx.bind("N", rt::ref(v.n));
    ctx.bindFunction("twice", 1, 1, [](std::span<const rt::ExprArg> a) {
      return rt::ExprValue::ofText(std::string(a[0].text) + std::string(a[0].text));
    });
    return true;
  }();
  (void)bound;
  return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::Expression e(text, context());
  rt::ExprResult r = e.evaluate();
  bool pass = false;
  e.test(pass);
  if (r.ok() && pass != rt::passes(r.text)) __builtin_trap();
  return 0;
}
