// ExpandUserFieldNames and ExpandFilterMacros.
#include "kesm2/colvane/engine/expression_translation.h"

#include <iterator>

#include "kesm2/colvane/engine/bind_names.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/state/available_queue.h"
#include "kesm2/colvane/state/expression_width.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

// Rewrites an expression as the user typed it into text the evaluator can read, working in place
// on ctx.BindExpression. startTranslation runs once per build and clears what the expressions of
// that build share in the context: bound names, macro flags and the last problem.
// translateExpression then takes one expression at a time through captions, macros, quotes and
// finally the user functions. Quotes must come before the functions, because the "contains" step
// looks for apostrophes only.
struct Macro {
  std::string_view macro;
  std::string_view replacement;
  std::string_view boundName;  // a SYSTEMS field, or the global CURRENTFISCALPERIOD
};

// In flag order: a macro's position here is its position in MacroBoundFlags.
constexpr Macro kMacros[] = {
    {"{CurFP}", "CurrentFiscalPeriod", "CurrentFiscalPeriod"},
    {"{Seg1}", "SYS:Segment1Digits", "SYS:Segment1Digits"},
    {"{Seg2}", "SYS:Segment2Digits", "SYS:Segment2Digits"},
    {"{Seg3}", "SYS:Segment3Digits", "SYS:Segment3Digits"},
    {"{DepSeg}", "SYS:DepartmentSegment", "SYS:DepartmentSegment"},
    {"{RetEarn}", "CLIP(SYS:RetainedEarnings)", "SYS:RetainedEarnings"},
    {"{CurEarn}", "CLIP(SYS:CurrentEarnings)", "SYS:CurrentEarnings"},
    {"{MAcct}", "CLIP(SYS:MissingAccounts)", "SYS:MissingAccounts"},
    {"{JNL}", "SYS:JobNumberDigits", "SYS:JobNumberDigits"},
    {"{CCL}", "SYS:CostCodeDigits", "SYS:CostCodeDigits"},
    {"{CCMethod}", "SYS:EstimatedCompletionMethod", "SYS:EstimatedCompletionMethod"},
};
constexpr std::size_t kMacroFlags = 20;
// The flags are indexed by table position, so a table longer than the flag string would be read
// and written past its end; this stops the build instead.
static_assert(std::size(kMacros) <= kMacroFlags);

rt::FieldRef macroVariable(std::string_view boundName) {
  if (boundName == "CurrentFiscalPeriod") return kesdata::findGlobal("CURRENTFISCALPERIOD");
  return recordField(boundName);
}

bool capturedLabel(std::string_view bindLabel) {
  // A label shorter than four characters, or an empty one, gives a shorter head that simply does
  // not match.
  const std::string_view head = bindLabel.substr(0, 4);
  return head == "User" || head == "Vaca" || head == "Sick" || head == "Pens";
}

// "{display}" becomes "{bind}" everywhere.
void writeBindLabel(std::string& text, std::string_view display, std::string_view bind) {
  if (display.empty() && bind.empty()) return;
  const std::string from = "{" + std::string(display) + "}";
  const std::string into = "{" + std::string(bind) + "}";
  // The search resumes behind the text just written; a caption equal to its own bind label would
  // otherwise be found again forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + into.size())) text.replace(at, from.size(), into);
}


// Replaces `length` characters at `at` by `into`; the text may grow past its width (refused at the end).
void replaceAt(std::string& text, std::size_t at, std::size_t length, std::string_view into) { text.replace(at, length, into); }

void expandMacros(ViewContext& ctx) {
  std::string& text = ctx.BindExpression;
  // Covers a call made before startTranslation has sized the flags; flags already present are
  // kept.
  if (ctx.MacroBoundFlags.size() < kMacroFlags) ctx.MacroBoundFlags.resize(kMacroFlags, '0');
  for (std::size_t i = 0; i < std::size(kMacros); ++i) {
    const Macro& m = kMacros[i];
    bool replaced = false;
    for (std::size_t at = text.find(m.macro); at != std::string::npos; at = text.find(m.macro, at + m.replacement.size())) {
      replaceAt(text, at, m.macro.size(), m.replacement);
      replaced = true;
    }
    // The text is replaced even when nothing gets bound. The flag outlives this expression, so a
    // second formula with {CurFP} in the same build does not bind the variable again.
    if (!replaced || !kesdata::GLO_OWNER.blank() || ctx.MacroBoundFlags[i] != '0') continue;
    const rt::FieldRef variable = macroVariable(m.boundName);
    // The flag is set only after a successful bind, so a failed one is tried again at the next
    // expression that uses the macro.
    if (variable.valid() && ctx.expressions.bind(m.boundName, variable)) ctx.MacroBoundFlags[i] = '1';
  }
}

// Double quotes to apostrophes and the parenthesis count; false when they do not balance.
bool quotesAndParentheses(std::string& text) {
  int depth = 0;
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  return depth == 0;
}

void expandLen(std::string& text) {
  constexpr std::size_t kScanLimit = 512;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = rt::upper(text).find("LEN(", from);
    if (p == std::string::npos) return;
    const std::size_t a = p + 4;
    long depth = 0;
    // Looks for the parenthesis that closes this call, skipping nested pairs. In len(a) it stands
    // at k = 1, the argument is "a)" and the result LEN(CLIP(a)). When none is found within the
    // scan limit, the call stays as written.
    for (std::size_t k = 0; a + k < text.size() && k + static_cast<std::size_t>(depth < 0 ? 0 : depth) <= kScanLimit; ++k) {
      const char c = text[a + k];
      if (c == ')' && depth == 0) {
        const std::string argument = text.substr(a, k + 1);  // with its closing parenthesis
        replaceAt(text, p, a + k - p + 1, "LEN(CLIP(" + argument + ")");
        break;
      }
      if (c == ')') --depth;
      if (c == '(') ++depth;
    }
    // Moves only past the opening parenthesis, so a len inside the argument is translated too.
    from = a;
  }
}

void expandMid(std::string& text) {
  for (std::size_t p = rt::upper(text).find("MID("); p != std::string::npos; p = rt::upper(text).find("MID(", p + 4)) replaceAt(text, p, 4, "SUB(");
}

void expandList(std::string& text) {
  // The next search starts at p + 5, beyond the LIST( inside the INLIST( just written, which sits
  // at p + 2.
  for (std::size_t p = rt::upper(text).find("LIST("); p != std::string::npos; p = rt::upper(text).find("LIST(", p + 5)) {
    if (p >= 2 && rt::upper(text.substr(p - 2, 2)) == "IN") continue;
    replaceAt(text, p, 5, "INLIST(");
  }
}

// "operand contains 'text'" into INSTRING('TEXT',UPPER(operand),1,1); a problem text, or empty.
std::string_view expandContains(std::string& text) {
  constexpr std::string_view kWord = "CONTAINS";
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = rt::upper(text).find(kWord, from);
    if (p == std::string::npos) return {};
    // The left operand's last character.
    std::size_t end = p;
    while (end > 0 && text[end - 1] == ' ') --end;
    if (end == 0) return kProblemContainsFormat;
    --end;
    // Its first: back to a blank outside braces, or an opening parenthesis that is not its own.
    std::size_t start = 0;
    int braces = 0, parens = 0;
    // Runs backwards, so a closing brace or parenthesis opens a level. The blank in {Job Name}
    // therefore does not end the operand. With no boundary found, start stays 0.
    for (std::size_t i = end + 1; i-- > 0;) {
      const char c = text[i];
      if (c == '}') ++braces;
      else if (c == '{') --braces;
      else if (c == ')') ++parens;
      else if (c == '(') {
        if (parens == 0) {
          start = i + 1;
          break;
        }
        --parens;
      } else if (c == ' ' && braces == 0) {
        start = i + 1;
        break;
      }
    }
    const std::size_t open = text.find('\'', p + kWord.size());
    if (open == std::string::npos) return kProblemContainsQuotes;
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string::npos) return kProblemContainsSecondQuote;
    // The literal is taken from the second character after the word: with the usual one blank that is
    // the opening quote (without it the literal loses its quote and the expression fails to evaluate).
    const std::size_t literalStart = p + kWord.size() + 1;
    // In {Name} contains 'ab' the word is at 7, so the literal runs from 16 to 19 and becomes
    // 'AB'. The whole then reads INSTRING('AB',UPPER({Name}),1,1); both sides are in capitals,
    // which makes the test ignore case.
    const std::string literal = literalStart <= close ? rt::upper(text.substr(literalStart, close - literalStart + 1)) : std::string();
    const std::string operand = rt::clip(text.substr(start, end - start + 1));
    replaceAt(text, start, close - start + 1, "INSTRING(" + literal + ",UPPER(" + operand + "),1,1)");
    from = close;  // past the literal just written, which may hold the word itself
  }
}

}  // namespace

void startTranslation(ViewContext& ctx) {
  ctx.BoundNames.clear();
  // A flag left from the build before would keep its macro's variable from being bound in this
  // one.
  ctx.MacroBoundFlags.assign(kMacroFlags, '0');
  ctx.ExpressionProblem.clear();
  kesdata::readCompanyRecord();  // none (or none readable): the macros read zeros and blanks
}

// The catalogue's captions go first, so where a stored column has the same caption under another
// label, the catalogue's label is the one written.
void ExpandUserFieldNames(ViewContext& ctx) {
  std::string& text = ctx.BindExpression;
  const std::size_t available = AvailableQueue.records();
  for (std::size_t i = 1; i <= available; ++i) {
    const AvailableQueueRecord& row = AvailableQueue.row(i);
    if (capturedLabel(row.AVUserDef.view())) writeBindLabel(text, row.AVFieldName.clipped(), row.AVUserDef.clipped());
  }
  auto& used = rw().UsedQueue;
  const std::size_t columns = used.records();
  for (std::size_t i = 1; i <= columns; ++i) {
    const UsedQueueRecord& row = used.row(i);
    if (capturedLabel(row.UQUserDef.view())) writeBindLabel(text, row.UQFieldName.clipped(), row.UQUserDef.clipped());
  }
}

void ExpandFilterMacros(ViewContext& ctx) {
  if (ctx.StandardLimitsFilter) return;
  ViewsBindVariables(ctx);
  expandMacros(ctx);
  std::string& text = ctx.BindExpression;
  text = rt::clip(text);
  // On this way out the macros are already expanded and the quotes turned, but the functions are
  // left as typed.
  if (!quotesAndParentheses(text)) {
    ctx.ExpressionProblem = kProblemMissingParenthesis;
    return;
  }
  expandLen(text);
  expandMid(text);
  expandList(text);
  // Assigned only when there is a problem, so one kept from an earlier expression is not wiped
  // out.
  if (std::string_view problem = expandContains(text); !problem.empty()) ctx.ExpressionProblem = problem;
}

std::string translateExpression(ViewContext& ctx, std::string_view text) {
  ctx.BindExpression.assign(text);
  ExpandUserFieldNames(ctx);
  ExpandFilterMacros(ctx);
  std::string translated = rt::clip(ctx.BindExpression);
  // Set afresh for each expression, unlike the problem text, which stays until the next build
  // starts.
  ctx.TranslationRefused = translated.size() > kExpressionWidth;
  if (ctx.TranslationRefused) ctx.ExpressionProblem = kProblemTooLong;
  return translated;
}

}  // namespace kesm2
