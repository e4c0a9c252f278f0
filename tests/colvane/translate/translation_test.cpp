// Translation of filters and formulas: the user functions and their problem texts, the macros, the
// company captions, and the binding mechanism's slots, flags and replacement loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/expression_translation.h"
#include "kesm2/colvane/state/row_variables.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/state/available_queue.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/eqheader.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/expr/expression.h"
#include "tests/support/company.h"

namespace kesm2 {
namespace {

// The view code decides which braced names are known: {Equipment Description} becomes a field
// under 23, {Description} under 22, while {Vendor Name} stays as written under 4.
constexpr int kJobListing = 4;
constexpr int kEquipmentDetail = 22;
constexpr int kEquipmentListing = 23;

// Each test calls startTranslation before its first translate; later calls on the same context
// belong to the same build and share its slots and flags. The queues and row variables are reached
// outside the context, so a test sets up what it needs of them.
class Translation : public support::CompanyTest {
 protected:
  Translation() : support::CompanyTest("translate") {}
  void SetUp() override {
    support::CompanyTest::SetUp();
    rw().initialise();
    // The queue outlives a test, so it is emptied here and again in TearDown; a caption left
    // behind would change how the next test's names are replaced.
    AvailableQueue.free();
  }
  void TearDown() override {
    AvailableQueue.free();
    support::CompanyTest::TearDown();
  }
  // Returns only the text. The problem, the refusal, the bound names and the variables stay in ctx
  // for the test to inspect.
  std::string translate(int viewCode, std::string_view text) {
    ctx.ViewCode = viewCode;
    return translateExpression(ctx, text);
  }
  ViewContext ctx;
};

// An empty problem means the translation succeeded. In the rows that name a problem, the output
// equals the input: the text comes back untouched.
struct Case {
  const char* name;
  int viewCode;
  const char* input;
  const char* output;
  std::string_view problem;
};

// The contains rows show a test that ignores case: the literal is put in capitals and the field
// wrapped in UPPER, so 'smith' is searched as 'SMITH'. The first row joins two steps, the name
// becoming EQH:Description and len becoming LEN(CLIP(...)).
TEST_F(Translation, UserFunctionsAndTheirProblems) {
  const Case cases[] = {
      {"len of a bound name", kEquipmentListing, "len({Equipment Description}) > 5", "LEN(CLIP(EQH:Description)) > 5", ""},
      {"len of a name this view does not know", kJobListing, "len({Vendor Name}) > 5", "LEN(CLIP({Vendor Name})) > 5", ""},
      {"len around a call", kJobListing, "Len(SUB(a,1,(2))) = 1", "LEN(CLIP(SUB(a,1,(2)))) = 1", ""},
      {"mid becomes SUB", kJobListing, "mid(a,2,3) = 'x'", "SUB(a,2,3) = 'x'", ""},
      {"list becomes INLIST", kJobListing, "list(a,'1','2')", "INLIST(a,'1','2')", ""},
      {"inlist written by the user stays", kJobListing, "InList(a,'1')", "InList(a,'1')", ""},
      {"double quotes become apostrophes", kJobListing, "a = \"x\"", "a = 'x'", ""},
      {"contains", kJobListing, "ARC:CustomerName contains 'smith'", "INSTRING('SMITH',UPPER(ARC:CustomerName),1,1)", ""},
      {"contains on a braced name with blanks", kJobListing, "{Vendor Name} contains 'oak'", "INSTRING('OAK',UPPER({Vendor Name}),1,1)", ""},
      {"contains inside parentheses", kJobListing, "(a contains 'x') and b", "(INSTRING('X',UPPER(a),1,1)) and b", ""},
      {"contains on a call", kJobListing, "SUB(a,1,2) contains 'x'", "INSTRING('X',UPPER(SUB(a,1,2)),1,1)", ""},
      {"contains twice", kJobListing, "a contains 'p' OR b contains 'contains'",
       "INSTRING('P',UPPER(a),1,1) OR INSTRING('CONTAINS',UPPER(b),1,1)", ""},
      {"contains with no blank before the quote", kJobListing, "a contains'x'", "INSTRING(X',UPPER(a),1,1)", ""},
      {"contains at the start", kJobListing, "contains 'x'", "contains 'x'", kProblemContainsFormat},
      {"contains after blanks only", kJobListing, "   contains 'x'", "   contains 'x'", kProblemContainsFormat},
      {"contains without quotes", kJobListing, "{Name} contains x", "{Name} contains x", kProblemContainsQuotes},
      {"contains with one quote", kJobListing, "{Name} contains 'x", "{Name} contains 'x", kProblemContainsSecondQuote},
      {"a parenthesis inside quotes counts", kJobListing, "{Name} = 'A(B'", "{Name} = 'A(B'", kProblemMissingParenthesis},
      {"unbalanced stops the functions", kJobListing, "len(a", "len(a", kProblemMissingParenthesis},
  };
  for (const Case& c : cases) {
    // Every row begins with no problem and a new build, so neither a message nor a bound slot of
    // the row before can show up in its result.
    ctx.ExpressionProblem.clear();
    startTranslation(ctx);
    EXPECT_EQ(translate(c.viewCode, c.input), c.output) << c.name;
    EXPECT_EQ(ctx.ExpressionProblem, c.problem) << c.name;
  }
}

TEST_F(Translation, MacrosAreReplacedWhereverTheyOccurAndBoundOncePerBuild) {
  kesdata::CURRENTFISCALPERIOD = 7;
  startTranslation(ctx);
  // Both {CurFP} are replaced but {curfp} is not, as macro names are matched by exact case.
  EXPECT_EQ(translate(kJobListing, "{CurFP} > 3 AND {CurFP} < 9 AND {curfp} = 1"),
            "CurrentFiscalPeriod > 3 AND CurrentFiscalPeriod < 9 AND {curfp} = 1");
  // The first flag belongs to {CurFP}; the second macro did not occur and stays at 0.
  EXPECT_EQ(ctx.MacroBoundFlags.substr(0, 2), "10");
  rt::Expression e("CurrentFiscalPeriod > 3 AND CurrentFiscalPeriod < 9", ctx.expressions);
  // The variable reads the global set above: 7 > 3 and 7 < 9 both hold, and true is the text "1".
  EXPECT_EQ(e.evaluate().text, "1");
  // A second expression of the build is rewritten; the variable stays bound from the first.
  ctx.expressions.unbind("CurrentFiscalPeriod");
  EXPECT_EQ(translate(kJobListing, "{CurFP}"), "CurrentFiscalPeriod");
  // The variable was removed by hand, so finding none shows that the flag kept the second
  // translation from binding it again.
  EXPECT_EQ(ctx.expressions.findVariable("CurrentFiscalPeriod"), nullptr);
  // The replacement brings its own CLIP, hence the doubled one. The variable is bound under the
  // bare field name, without the call around it.
  EXPECT_EQ(translate(kJobListing, "CLIP({RetEarn}) & {MAcct}"), "CLIP(CLIP(SYS:RetainedEarnings)) & CLIP(SYS:MissingAccounts)");
  EXPECT_NE(ctx.expressions.findVariable("SYS:RetainedEarnings"), nullptr);
}

// With an owner set the macro's text is still replaced, but no variable is bound and all eleven
// flags stay at 0.
TEST_F(Translation, AnOwnerLeavesMacrosUnbound) {
  kesdata::GLO_OWNER = "someone";
  startTranslation(ctx);
  EXPECT_EQ(translate(kJobListing, "{Seg1} = 4"), "SYS:Segment1Digits = 4");
  EXPECT_EQ(ctx.expressions.findVariable("SYS:Segment1Digits"), nullptr);
  EXPECT_EQ(ctx.MacroBoundFlags.substr(0, 11), std::string(11, '0'));
}

TEST_F(Translation, StandardLimitsFilterOnlyWritesCaptionsBack) {
  AvailableQueue.buf = {};
  AvailableQueue.buf.AVFieldName = "Serial Number";
  AvailableQueue.buf.AVUserDef = "User Defined 1";
  AvailableQueue.add();
  ctx.StandardLimitsFilter = true;
  startTranslation(ctx);
  // Only the caption changes, to its fixed label. The double quotes, len and the macro stay as
  // typed, and no variable is bound.
  EXPECT_EQ(translate(kEquipmentListing, "{Serial Number} = \"x\" AND len({CurFP})"), "{User Defined 1} = \"x\" AND len({CurFP})");
  EXPECT_EQ(ctx.expressions.size(), 0u);
}

TEST_F(Translation, CaptionedFieldsAreFoundUnderTheCatalogueAndTheColumnLabel) {
  AvailableQueue.buf = {};
  AvailableQueue.buf.AVFieldName = "Serial Number";
  AvailableQueue.buf.AVUserDef = "User Defined 1";
  AvailableQueue.add();
  AvailableQueue.buf.AVFieldName = "Plain Field";  // no fixed label of a captioned field: left alone
  AvailableQueue.buf.AVUserDef = "Plain";
  AvailableQueue.add();
  // The column was added when the caption read "Serial No.".
  rw().UsedQueue.buf = {};
  rw().UsedQueue.buf.UQFieldName = "Serial No.";
  rw().UsedQueue.buf.UQUserDef = "User Defined 1";
  rw().UsedQueue.add();
  startTranslation(ctx);
  EXPECT_EQ(translate(kEquipmentListing, "{Serial Number} = 'A' OR {Serial No.} = 'B' OR {Plain Field} = 'C'"),
            "EQH:UD1 = 'A' OR EQH:UD1 = 'B' OR {Plain Field} = 'C'");
  kesdata::EQH.UD1 = "B";
  rt::Expression e("EQH:UD1 = 'A' OR EQH:UD1 = 'B'", ctx.expressions);
  // With UD1 at "B" the first comparison fails and the second holds, so the result also proves
  // that the name is bound to the field's present value.
  EXPECT_EQ(e.evaluate().text, "1");
}

TEST_F(Translation, EachSlotIsBoundOnceAndTheSignWithTheFirstExpression) {
  startTranslation(ctx);
  EXPECT_EQ(translate(kEquipmentListing, "{Equipment ID} = 'D-10' OR {Equipment ID} = 'D-11' OR ({Equipment ID})"),
            "EQH:EquipmentID = 'D-10' OR EQH:EquipmentID = 'D-11' OR (EQH:EquipmentID)");
  EXPECT_EQ(ctx.BoundNames.find('1'), 0u);
  // Three uses of one name mark one slot, the first; no second mark follows.
  EXPECT_EQ(ctx.BoundNames.find('1', 1), std::string::npos);
  EXPECT_EQ(translate(kEquipmentListing, "{equipment id} = 'x'"), "{equipment id} = 'x'");
  // Equipment Detail: the ledger sign takes slot 19 and is bound whatever the expression holds.
  ViewContext detail;
  detail.ViewCode = kEquipmentDetail;
  startTranslation(detail);
  EXPECT_EQ(translateExpression(detail, "{Description} = 'x'"), "GLT:Description = 'x'");
  // Stops the test here if the string is too short, since the next line reads index 18, which is
  // slot 19 counted from one.
  ASSERT_GE(detail.BoundNames.size(), 19u);
  EXPECT_EQ(detail.BoundNames[18], '1');
  EXPECT_EQ(translateExpression(detail, "{Amount} > 0"), "CDsign*GLT:Amount > 0");
  // A credit of 100.00 is tested as -100.00.
  rowVariables().CDsign = -1;
  bindTarget("GLT:Amount").setText("100");
  rt::Expression e("CDsign*GLT:Amount > 0", detail.expressions);
  EXPECT_EQ(e.evaluate().text, "0");
  rowVariables().CDsign = 1;
  // The same expression object gives a new answer once the sign changes: -1 * 100 is not above 0,
  // 1 * 100 is. Variables are read at each evaluation, and the shared sign is left at 1.
  EXPECT_EQ(e.evaluate().text, "1");
}

// Names beyond any fixed count of slots are bound, and a replacement holding its own name ends.
TEST_F(Translation, EveryReplacedNameIsBoundAndTheLoopEnds) {
  std::vector<std::string> names;
  for (int i = 1; i <= 120; ++i) names.push_back("{N" + std::to_string(i) + "}");
  std::vector<BindEntry> entries;
  // With an empty replacement the bound name itself goes into the text, so {N120} turns into
  // CDsign.
  for (const std::string& n : names) entries.push_back({literalLabel(n), {}, "CDsign", BindType::Short, 2});
  entries.push_back({literalLabel("{Again}"), "{Again}+1", "LastFP", BindType::UShort, 2});
  const BindRoutine routine{"Many", entries};
  const BindRoutine* routines[] = {&routine};
  startTranslation(ctx);
  ctx.BindExpression = "{N120} + {Again}";
  runBindRoutines(ctx, routines);
  // {Again} is replaced once; searching its replacement for the name again would add +1 without
  // end.
  EXPECT_EQ(ctx.BindExpression, "CDsign + {Again}+1");
  ASSERT_EQ(ctx.BoundNames.size(), 121u);
  EXPECT_EQ(ctx.BoundNames[119], '1');
  EXPECT_EQ(ctx.BoundNames[120], '1');
  // One slot for each entry, 121 in all, and the first mark at index 119 shows that the names not
  // in the text stayed unbound.
  EXPECT_EQ(ctx.BoundNames.find('1'), 119u);
  // A replacement may take the text past the expression's width: it is made whole and bound (the
  // translation then refuses the text as a whole).
  ViewContext full;
  startTranslation(full);
  // 1995 blanks and the four characters of {N1} make 1999; CDsign is two longer, so the result has
  // 2001, one past the width.
  full.BindExpression = std::string(1995, ' ') + "{N1}";
  runBindRoutines(full, routines);
  EXPECT_EQ(full.BindExpression.substr(1995), "CDsign");
  EXPECT_EQ(full.BoundNames.find('1'), 0u);
}

// A translation longer than the expression's 2000 characters is refused whole, never cut: whatever made
// it longer (a name, a macro, a user function), the problem says why.
TEST_F(Translation, ATranslationPastTheWidthIsRefused) {
  struct LengthCase {
    const char* grows;  // at the start of the expression
    std::size_t growth;  // characters the translation adds
  };
  const LengthCase cases[] = {{"{Equipment ID} = 'x' OR ", 1}, {"{CurFP} = 1 OR ", 12}, {"len(a) > 1 OR ", 6}};
  for (const LengthCase& c : cases) {
    // 2000 is the longest translation accepted and 2001 the shortest refused, so each source of
    // growth is tried on both sides of the limit.
    for (const std::size_t translated : {std::size_t{2000}, std::size_t{2001}}) {
      SCOPED_TRACE(std::string(c.grows) + std::to_string(translated));
      const std::string head = c.grows;
      // The quoted filler makes up the length: for {CurFP} at 2000 the head has 15 characters and
      // the filler 1971, so with two quotes the text is 1988 long and grows by 12 to 2000.
      const std::string text = head + "'" + std::string(translated - c.growth - head.size() - 2, 'x') + "'";
      // The new build must also clear the refusal and its problem, as the run at 2000 that follows
      // one at 2001 expects neither.
      startTranslation(ctx);
      const std::string out = translate(kEquipmentListing, text);
      // Even when refused, the text returned has its full 2001 characters and its closing quote;
      // the refusal shows only in the flag and the problem.
      EXPECT_EQ(out.size(), translated);
      EXPECT_EQ(out.back(), '\'');
      EXPECT_EQ(ctx.TranslationRefused, translated > 2000);
      EXPECT_EQ(ctx.ExpressionProblem, translated > 2000 ? kProblemTooLong : "");
    }
  }
}

}  // namespace
}  // namespace kesm2
