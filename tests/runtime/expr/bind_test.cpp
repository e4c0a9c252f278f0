// Binding (by reference, by type code, whole records, functions), release, per-thread contexts, errors
// and limits of dynamic expressions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "tests/runtime/expr/ledger_context.h"

namespace {

using exprtest::ExprFixture;
using rt::ExprError;

// Checks how names bound to a context reach the expressions evaluated on it, and what comes back
// when something is wrong. The fixture's context starts with variables and a ledger record already
// bound; the tests change the values or the bindings and look at the result text, the error and
// its detail. A compiled expression stays tied to its context, so bindings may come, go and change
// between two evaluations. The thread test uses the free functions BIND, EVALUATE and UNBIND
// instead, which work on the calling thread's own bindings.
class Bind : public ExprFixture {};

TEST_F(Bind, CompiledOnceReadsCurrentValues) {
  rt::Expression e("CDsign*GLT:Amount + L", ctx);
  // The fixture starts with CDsign -1, GLT:Amount 100 and L -5, so this is -1*100 - 5. After the
  // assignments below the same compiled object must give 1*25.50 + 0, printed without its trailing
  // zero.
  EXPECT_EQ(e.evaluate().text, "-105");
  v.cdSign = 1;
  glt.Amount = rt::Decimal::fromUnscaled(2550, 2);
  v.l = 0;
  EXPECT_EQ(e.evaluate().text, "25.5");
  glt.JournalID = "GJ";
  rt::Expression f("GLT:JournalID = 'AR'", ctx);
  EXPECT_EQ(f.evaluate().text, "0");
  glt.JournalID = "AR";
  EXPECT_EQ(f.evaluate().text, "1");
}

TEST_F(Bind, ByTypeCode) {
  struct Row {
    int code, size, places;
    void* address;
    const char* expected;
  };
  rt::Short sh = -300;
  rt::Dec<15, 2> dec = rt::Decimal::fromUnscaled(-1999, 2);
  // Must read back as 0.1, not as the longer decimal that the float's exact binary value would
  // give.
  rt::SReal sreal = 0.1f;
  // There is no terminating null, so the reader has to take the length from the bound size. The
  // trailing blanks belong to the value and come back with it.
  char text[6] = {'a', 'b', ' ', ' ', ' ', ' '};
  for (Row r : {Row{1, 1, 0, &v.b, "200"}, Row{2, 2, 0, &sh, "-300"}, Row{3, 2, 0, &v.us, "65535"},
                Row{4, 4, 0, &v.d, "81818"}, Row{5, 4, 0, &v.t, "4500001"}, Row{6, 4, 0, &v.l, "-5"},
                Row{7, 4, 0, &v.ul, "4000000000"}, Row{8, 4, 0, &sreal, "0.1"}, Row{9, 8, 0, &v.r, "0.1"},
                Row{10, 8, 2, &dec, "-19.99"},
                Row{18, 6, 0, text, "ab    "}}) {
    // V is bound again on each pass without an unbind, so the later binding must replace both the
    // address and the type of the earlier one.
    ASSERT_TRUE(ctx.bind("V", r.address, r.code, r.size, r.places)) << r.code;
    EXPECT_EQ(eval("V").text, r.expected) << r.code;
  }
  // Refused here: type codes the binder does not take, a text of no length, a decimal of 17 bytes,
  // 16 places in the 8 bytes that hold 15 digits above, and decimal places on an integer.
  for (Row r : {Row{0, 4, 0, &v.l, ""}, Row{11, 4, 0, &v.l, ""}, Row{17, 4, 0, &v.l, ""}, Row{20, 4, 0, &v.l, ""},
                Row{18, 0, 0, text, ""}, Row{10, 17, 2, &dec, ""}, Row{10, 8, 16, &dec, ""}, Row{6, 4, 2, &v.l, ""}})
    EXPECT_FALSE(ctx.bind("W", r.address, r.code, r.size, r.places)) << r.code << "/" << r.size << "/" << r.places;
  // A refused bind must leave no entry behind under its name.
  EXPECT_EQ(ctx.findVariable("W"), nullptr);
}

TEST_F(Bind, RecordFieldsByDeclaredName) {
  ASSERT_NE(ctx.findVariable("GLT:AccountNumber"), nullptr);
  EXPECT_EQ(ctx.findVariable("glt:accountnumber")->width(), 12);
  EXPECT_EQ(ctx.findVariable("GLT:Totals"), nullptr);  // arrays are not bound
  EXPECT_EQ(eval("CLIP(GLT:AccountNumber)").text, "1000-01");
}

TEST_F(Bind, InvalidNamesAreRefused) {
  // A colon is accepted inside a name, as in GLT:Amount, but not at its start.
  for (const char* name : {"", "1abc", "a b", "a-b", "{Job}", ":x"}) EXPECT_FALSE(ctx.bind(name, rt::ref(v.l))) << name;
}

TEST_F(Bind, UnbindOneAndAll) {
  rt::Expression e("L + 1", ctx);
  EXPECT_EQ(e.evaluate().text, "-4");
  EXPECT_TRUE(ctx.unbind("l"));
  EXPECT_FALSE(ctx.unbind("L"));
  // The expression was compiled while L was bound. It must notice that the name is gone and report
  // it, not read the old address.
  rt::ExprResult r = e.evaluate();
  EXPECT_EQ(r.error, ExprError::UnknownName);
  EXPECT_EQ(r.detail, "L");
  // The new variable has another type as well as another address, so both must be looked up again:
  // 200 + 1.
  ctx.bind("L", rt::ref(v.b));  // bound again, to another variable
  EXPECT_EQ(e.evaluate().text, "201");
  ctx.unbindAll();
  EXPECT_EQ(ctx.size(), 0u);
  EXPECT_EQ(e.evaluate().error, ExprError::UnknownName);
}

TEST_F(Bind, CompiledBeforeBindingWorksOnceBound) {
  rt::Expression e("NewName * 2", ctx);
  // The unknown name is recorded when compiling but is not final: evaluate tries the name again
  // once it is bound.
  EXPECT_EQ(e.compileError(), ExprError::UnknownName);
  rt::Long value = 21;
  ctx.bind("NewName", rt::ref(value));
  EXPECT_EQ(e.evaluate().text, "42");
}

TEST_F(Bind, UserFunctions) {
  ASSERT_TRUE(ctx.bindFunction("twice", 1, 1, [](std::span<const rt::ExprArg> a) {
    return rt::ExprValue::ofNumber(a[0].number * rt::Decimal(2));
  }));
  // The two numbers are the fewest and the most arguments accepted, which is why join() fails
  // below with ArgumentCount before the lambda runs.
  ASSERT_TRUE(ctx.bindFunction("join", 1, 3, [](std::span<const rt::ExprArg> a) {
    std::string s;
    for (const auto& x : a) s += std::string(x.text) + "|";
    return rt::ExprValue::ofText(s);
  }));
  ASSERT_TRUE(ctx.bindFunction("len", 1, 1, [](std::span<const rt::ExprArg>) { return rt::ExprValue::ofNumber(99); }));
  ASSERT_TRUE(ctx.bindFunction("boom", 0, 0, [](std::span<const rt::ExprArg>) -> rt::ExprValue {
    // An exception from a bound function must not leave evaluate. It becomes FunctionFailed, with
    // the exception's message inside the detail.
    throw std::runtime_error("no luck");
  }));
  EXPECT_EQ(eval("TWICE(GLT:Amount)").text, "200");
  EXPECT_EQ(eval("join(1.50, 'a', twice(2))").text, "1.5|a|4|");
  // The inner calls give "x|" and "y|", and the outer one adds a bar to each. The text of the
  // first inner result must still be intact after the second call has run.
  EXPECT_EQ(eval("join(join('x'), join('y'))").text, "x||y||");
  EXPECT_EQ(eval("LEN('a')").text, "99");  // a bound function hides the built-in
  EXPECT_EQ(eval("join()").error, ExprError::ArgumentCount);
  rt::ExprResult r = eval("boom()");
  EXPECT_EQ(r.error, ExprError::FunctionFailed);
  EXPECT_NE(r.detail.find("no luck"), std::string::npos);
  ctx.unbind("len");
  // The same text gave 99 above, so a compilation kept from then must not go on calling the
  // function that was unbound.
  EXPECT_EQ(eval("LEN('a')").text, "1");
}

// A bound function may evaluate other texts on the same context, even more than it keeps compiled.
TEST_F(Bind, FunctionEvaluatingDuringEvaluation) {
  ctx.bindFunction("inner", 0, 0, [this](std::span<const rt::ExprArg>) {
    long sum = 0;
    for (int i = 0; i < 100; ++i) sum += std::stol(ctx.evaluate(std::to_string(i) + " + 0").text);
    return rt::ExprValue::ofNumber(rt::Decimal(static_cast<long long>(sum)));
  });
  // The inner sum 0 + 1 + ... + 99 is 4950. The outer expression must survive the hundred
  // evaluations made while it is itself running.
  for (int round = 0; round < 3; ++round) EXPECT_EQ(ctx.evaluate("inner() + 1").text, "4951");
}

TEST(BindThreads, EachThreadHasItsOwnBindings) {
  rt::Long mine = 7;
  ASSERT_TRUE(rt::BIND("Mine", rt::ref(mine)));
  EXPECT_EQ(rt::EVALUATE("Mine + 1").text, "8");
  rt::ExprError other = ExprError::None;
  // The join comes before the read of other, so there is no race on it. Since other starts as
  // None, the check fails unless the thread really got an error.
  std::thread([&] { other = rt::EVALUATE("Mine + 1").error; }).join();
  EXPECT_EQ(other, ExprError::UnknownName);
  mine = 9;
  EXPECT_EQ(rt::EVALUATE("Mine + 1").text, "10");  // a kept compilation still reads the variable
  EXPECT_TRUE(rt::UNBIND("Mine"));
  EXPECT_EQ(rt::EVALUATE("Mine + 1").error, ExprError::UnknownName);
  rt::UNBIND();
}

TEST_F(Bind, ErrorNumbers) {
  struct Row {
    std::string text;
    ExprError error;
  };
  const std::string deepParens = std::string(300, '(') + "1" + std::string(300, ')');
  const std::string deepCalls = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "ABS(";
    return s + "1" + std::string(300, ')');
  }();
  // No brackets here, yet a long run of operators counts as depth too: 500 additions are refused,
  // while the 150 in AtTheLimitsStillEvaluates pass.
  const std::string longChain = [] {
    std::string s = "1";
    for (int i = 0; i < 500; ++i) s += "+1";
    return s;
  }();
  for (const Row& r : {
           // Some rows need a closer look. "5 % (L + 5)" divides by zero only through L being -5,
           // so the error arises from a variable's value. The 10001 blanks count towards the
           // length of the text although they mean nothing.
           Row{"1 +", ExprError::Syntax},
           Row{"(1", ExprError::Syntax},
           Row{"1)", ExprError::Syntax},
           Row{"'abc", ExprError::Syntax},
           Row{"{Job Number} = 1", ExprError::Syntax},
           Row{"1 2", ExprError::Syntax},
           Row{"", ExprError::Syntax},
           Row{"AND 1", ExprError::Syntax},
           Row{"SUB(S,,1)", ExprError::Syntax},
           Row{"3abc", ExprError::Syntax},
           Row{"NoSuch = 1", ExprError::UnknownName},
           Row{"FOO(1)", ExprError::UnknownFunction},
           Row{"SUB('a')", ExprError::ArgumentCount},
           Row{"CLIP('a','b')", ExprError::ArgumentCount},
           Row{"TODAY(1)", ExprError::ArgumentCount},
           Row{"1/0", ExprError::DivisionByZero},
           Row{"5 % (L + 5)", ExprError::DivisionByZero},
           Row{"0^-1", ExprError::DivisionByZero},
           Row{"ALL('a', 100000)", ExprError::TooLong},
           Row{std::string(10001, ' ') + "1", ExprError::TooLong},
           Row{deepParens, ExprError::TooDeep},
           Row{deepCalls, ExprError::TooDeep},
           Row{std::string(300, '-') + "1", ExprError::TooDeep},
           Row{longChain, ExprError::TooDeep},
           Row{"10^40", ExprError::Overflow},
           Row{"99999999999999999999999999999999999", ExprError::Overflow},
       }) {
    rt::ExprResult res = eval(r.text);
    // Some of these texts run to thousands of characters, so only the first 60 are printed.
    EXPECT_EQ(res.error, r.error) << r.text.substr(0, 60) << " gave " << res.code() << " " << res.detail;
    EXPECT_TRUE(res.text.empty());
    EXPECT_FALSE(res.message().empty());
  }
  rt::ExprResult unknown = eval("NoSuch = 1");
  EXPECT_EQ(unknown.code(), 1011);
  EXPECT_EQ(unknown.message(), "Variable Not Found");
  EXPECT_EQ(unknown.detail, "NoSuch");
  rt::ExprResult syntax = eval("1 +");
  EXPECT_EQ(syntax.code(), 1010);
  EXPECT_EQ(syntax.message(), "Illegal Expression");
}

TEST_F(Bind, ErrorTableIsComplete) {
  for (const auto& e : rt::kExprErrors) {
    EXPECT_FALSE(e.text.empty());
    EXPECT_EQ(rt::exprErrorText(e.code), e.text);
  }
  // None has no text, so an entry for it in the table would fail one of the checks.
  EXPECT_TRUE(rt::exprErrorText(ExprError::None).empty());
}

// Text that is not valid UTF-8 (a stray continuation byte) still gives a result, never a hang.
TEST_F(Bind, StrayBytesInText) {
  EXPECT_EQ(eval("ALL('\xA1', 3)").text, "   ");
  // The pieces are joined with &, so an error in one of the functions would make the whole result
  // fail.
  EXPECT_TRUE(eval("LEN('\xA1') & SUB('\xA1x',1,1) & UPPER('\xA1') & INSTRING('\xA1','a\xA1')").ok());
}

TEST_F(Bind, AtTheLimitsStillEvaluates) {
  std::string chain = "1";
  for (int i = 0; i < 150; ++i) chain += "+1";
  EXPECT_EQ(eval(chain).text, "151");
  // The odd length cuts the last "ab" after its "a". 65535 characters are accepted, where the
  // 100000 in ErrorNumbers give TooLong.
  EXPECT_EQ(eval("LEN(ALL('ab', 65535))").text, "65535");
}

}  // namespace
