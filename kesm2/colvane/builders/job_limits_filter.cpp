// The job-cost standard limits row as a filter text.
#include "kesm2/colvane/builders/job_limits_filter.h"

#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {
namespace {

using kesdata::JCLIMITS_Record;

// A text value as a literal between apostrophes: clipped, apostrophes doubled.
std::string quoted(std::string_view value) {
  // A value of O'Brien followed by blanks comes out as 'O''Brien'; a blank value gives two
  // apostrophes with nothing between them.
  std::string out = "'";
  for (char c : rt::clipView(value)) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string number(const rt::Decimal& value) { return value.normalized().toString(); }

// Collects the clauses in the order the filter will show them. A lead reserves the first place
// with empty text before its clause is known; the later keyed call of the same key fills that
// place instead of appending, so the leading criterion stays in front whatever order the criteria
// are worked out in.
class Clauses {
 public:
  void lead(std::string_view key) { rows_.push_back({std::string(key), {}}); }
  void keyed(std::string_view key, std::string text) {
    for (LimitsClause& c : rows_)
      if (c.key == key) {
        c.text = std::move(text);
        return;
      }
    // A key that was not reserved takes the next free place, so its clause follows those already
    // collected.
    rows_.push_back({std::string(key), std::move(text)});
  }
  void add(std::string text) { rows_.push_back({{}, std::move(text)}); }
  // The rows are moved out, so this is called once, after the last clause.
  std::vector<LimitsClause> take() { return std::move(rows_); }

 private:
  std::vector<LimitsClause> rows_;
};

// "(" + one piece per value, the last piece's trailing `cut` characters removed, + ")"; blank without values.
std::string listClause(const std::vector<std::string>& values, const std::function<std::string(const std::string&)>& piece, std::size_t cut) {
  // Without values the text would be just "(", and shortening it by 2 or 3 characters would make
  // the size wrap around.
  if (values.empty()) return {};
  std::string text = "(";
  for (const std::string& v : values) text += piece(v);
  // Each piece ends in " or". A cut of 3 removes all of it; a cut of 2 leaves the blank, so one
  // job A gives "( UPPER(GLT:JobID)='A' )".
  text.resize(text.size() - cut);
  return text + ")";
}

// A text range, a single text value or a list, by the selection: 1 range, 2 list.
std::string textSelection(int selection, std::string_view name, std::string_view from, std::string_view to, const std::string& spaced,
                          const LimitListValues& lists, std::string_view listType, std::size_t cut) {
  const std::string field = "UPPER(" + std::string(name) + ")";
  if (selection == 1) {
    // Bounds that differ only in trailing blanks count as one value and give a plain equality.
    if (rt::clipView(from) == rt::clipView(to)) return field + "=" + quoted(from);
    // With `spaced` a blank the operators stand apart, as in "UPPER(GLT:JobID) >= 'A'"; with it
    // empty they do not.
    return "(" + field + spaced + ">=" + spaced + quoted(from) + " and " + field + spaced + "<=" + spaced + quoted(to) + ")";
  }
  if (selection == 2) return listClause(lists(listType), [&](const std::string& v) { return " " + field + "=" + quoted(v) + " or"; }, cut);
  // Any other selection gives empty text, which addIfAny and keyedIfAny drop.
  return {};
}

// Periods 1 to 12 give "(GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=12)"; 5 to 5 gives
// "GLT:FiscalPeriod=5". The bounds are used in the order given.
std::string numberRange(std::string_view name, const rt::Decimal& from, const rt::Decimal& to) {
  const std::string f(name);
  if (from == to) return f + "=" + number(from);
  return "(" + f + ">=" + number(from) + " and " + f + "<=" + number(to) + ")";
}

// "(" + a piece per wanted choice, the last " or" removed, + ")"; "0" (no line) when none is wanted.
std::string choices(const std::vector<std::pair<bool, std::string>>& all) {
  std::string text = "(";
  bool any = false;
  for (const auto& [wanted, piece] : all)
    if (wanted) {
      text += piece;
      any = true;
    }
  // Joined to the other clauses by "and", the 0 makes the whole filter false. Returning here also
  // keeps the resize below from shortening a lone "(".
  if (!any) return "0";
  text.resize(text.size() - 3);
  return text + ")";
}

// The order is fixed by JobDateKind, which counts from 1: kind 1 is the creation date, kind 11 the
// closing date.
constexpr std::string_view kJobDateFields[] = {"JCH:CreationDate",          "JCH:BeginConstDate",  "JCH:EstimatedCompletionDate",
                                               "JCH:SubstantialCompletionDate", "JCH:CompletionDate", "JCH:ContractDate",
                                               "JCH:LastAppDate",           "JCH:LoanDate",        "JCH:LoanDueDate",
                                               "JCH:LastBillingDate",       "JCH:DateClosed"};

void addIfAny(Clauses& q, std::string text) {
  if (!text.empty()) q.add(std::move(text));
}

void keyedIfAny(Clauses& q, std::string_view key, std::string text) {
  if (!text.empty()) q.keyed(key, std::move(text));
}

}  // namespace

std::vector<LimitsClause> jobCostLimitsClauses(const JCLIMITS_Record& r, const LimitListValues& lists) {
  Clauses q;
  // Only a selection of 1 can lead, and the first in this order wins. With a job list (2) and a
  // period range (1), the period clause comes first and the job clause after it.
  if (r.JobSelection == 1) q.lead("GLT:KeyJobID");
  else if (r.FPSelection == 1) q.lead("GLT:KeyFiscalPeriod");
  else if (r.DateSelection == 1) q.lead("GLT:KeyTransDate");
  else if (r.JournalNoSelection == 1) q.lead("GLT:KeyJournalNo");
  else if (r.AccountSelection == 1) q.lead("GLT:KeyAccountNumber");
  if (r.JobSelection != 0)
    keyedIfAny(q, "GLT:KeyJobID", textSelection(r.JobSelection, "GLT:JobID", r.JobFrom.view(), r.JobTo.view(), " ", lists, "JobID", 2));
  if (r.FPSelection != 0) q.keyed("GLT:KeyFiscalPeriod", numberRange("GLT:FiscalPeriod", r.FPFrom, r.FPTo));
  if (r.DateSelection != 0) q.keyed("GLT:KeyTransDate", numberRange("GLT:TransDate", rt::Decimal(r.DateFrom), rt::Decimal(r.DateTo)));
  if (r.JournalNoSelection != 0) q.keyed("GLT:KeyJournalNo", numberRange("GLT:JournalNo", r.JournalNoFrom, r.JournalNoTo));
  if (r.AccountSelection != 0)
    keyedIfAny(q, "GLT:KeyAccountNumber",
               textSelection(r.AccountSelection, "GLT:AccountNumber", r.AccountFrom.view(), r.AccountTo.view(), "", lists, "GLAccount", 3));
  if (r.CostCodeSelection != 0)
    addIfAny(q, textSelection(r.CostCodeSelection, "GLT:CostCode", r.CostCodeFrom.view(), r.CostCodeTo.view(), " ", lists, "CostCode", 3));
  // Income lines are told by their cost code, the other six kinds by cost type.
  const bool kinds[] = {r.LaborCosts != 0, r.MaterialCosts != 0, r.SubcontractCosts != 0, r.EquipmentCosts != 0,
                        r.GeneralCosts != 0, r.BurdenCosts != 0, r.IncomeLines != 0};
  // With all seven wanted no clause is needed. Labour alone gives "( GLT:CostType='L')"; none
  // gives "0".
  if (!(kinds[0] && kinds[1] && kinds[2] && kinds[3] && kinds[4] && kinds[5] && kinds[6]))
    q.add(choices({{kinds[0], " GLT:CostType='L' or"}, {kinds[1], " GLT:CostType='M' or"}, {kinds[2], " GLT:CostType='S' or"},
                   {kinds[3], " GLT:CostType='E' or"}, {kinds[4], " GLT:CostType='G' or"}, {kinds[5], " GLT:CostType='B' or"},
                   {kinds[6], " GLT:CostCode='0000000000' or"}}));
  if (r.CustomerSelection == 1) {
    const rt::Decimal from(static_cast<long long>(r.CustomerFrom)), to(static_cast<long long>(r.CustomerTo));
    q.add(from == to ? "JCH:CustomerID=" + number(from)
                     : "(JCH:CustomerID >= " + number(from) + " and JCH:CustomerID <= " + number(to) + ")");
  } else if (r.CustomerSelection == 2) {
    // Customer IDs are compared as numbers, so the values go in without apostrophes.
    addIfAny(q, listClause(lists("CustomerID"), [](const std::string& v) { return " JCH:CustomerID=" + v + " or"; }, 3));
  }
  if (!r.JobCategory.blank()) q.add("JCH:Category=" + quoted(r.JobCategory.view()));
  // 1 to 4 pick B, A, U and T; the range test keeps the index inside the four letters.
  if (r.BillingTypeSelection >= 1 && r.BillingTypeSelection <= 4)
    q.add(std::string("JCH:BillingType='") + "BAUT"[r.BillingTypeSelection - 1] + "'");
  if (r.ProjectManagerSelection != 0) q.add("JCH:ProjectManager=" + quoted(r.ProjectManager.view()));
  if (r.SuperintendentSelection != 0) q.add("JCH:Superintendent=" + quoted(r.Superintendent.view()));
  if (r.JobDateKind >= 1 && r.JobDateKind <= 11)
    q.add(numberRange(kJobDateFields[r.JobDateKind - 1], r.JobDateFrom, r.JobDateTo));
  // Here the boxes count only when the selection is on; if it is on with no journal ticked, the
  // clause is "0".
  if (r.JournalIDSelection != 0)
    q.add(choices({{r.JournalAP != 0, " GLT:JournalID='A/P' or"}, {r.JournalSJ != 0, " GLT:JournalID='S/J' or"},
                   {r.JournalPR != 0, " GLT:JournalID='P/R' or"}, {r.JournalGJ != 0, " GLT:JournalID='G/J' or"},
                   {r.JournalJC != 0, " GLT:JournalID='J/C' or"}, {r.JournalEC != 0, " GLT:JournalID='E/C' or"},
                   {r.JournalOther1 != 0, " GLT:JournalID=" + quoted(r.OtherJournalID1.view()) + " or"},
                   {r.JournalOther2 != 0, " GLT:JournalID=" + quoted(r.OtherJournalID2.view()) + " or"}}));
  // A clause is added when the flag is off; including inactive or closed jobs means not testing
  // for them.
  if (r.IncludeInactiveJobs == 0) q.add("JCH:Active=1");
  if (r.IncludeClosedJobs == 0) q.add("JCH:Closed=0");
  std::vector<LimitsClause> clauses = q.take();
  // A leading criterion whose list turned out empty leaves its row without a clause.
  std::erase_if(clauses, [](const LimitsClause& c) { return c.text.empty(); });
  return clauses;
}

// Alternatives within a clause carry their own parentheses, so joining with "and" keeps them
// together: "A=1" and "(B=2 or B=3)" give "A=1 and (B=2 or B=3)".
std::string joinLimitsClauses(const std::vector<LimitsClause>& clauses) {
  std::string filter;
  for (const LimitsClause& c : clauses) filter = filter.empty() ? c.text : rt::clip(filter) + " and " + c.text;
  return filter;
}

// Reads the limits row by its ID and turns it into filter text. The text is empty when the files
// cannot be opened, when the row is not found, or when no criterion gives a clause.
std::string jobCostLimitsFilter(unsigned long limitId) {
  using namespace kesdata;
  abc::FilesInUse files{&JCLIMITS_DECL, &LIMLIST_DECL};
  if (!files.ok()) return {};
  rt::CLEAR(JCLIMITS_DECL);
  JCL.LimitID = static_cast<rt::ULong>(limitId);
  rt::GET(JCL_Key::KeyLimitID);
  if (rt::ErrorCode() != 0) return {};
  // The clauses are built from this copy, so they do not depend on what the shared record buffer
  // holds later.
  const JCLIMITS_Record row = JCL;
  // Runs once for each list criterion, scanning the entries that match the file name, this row's
  // ID and the list type, the three key parts set here.
  const LimitListValues lists = [&](std::string_view type) {
    std::vector<std::string> values;
    rt::CLEAR(LIMLIST_DECL);
    LL.LimitFile = "JCLimits";
    LL.LimitID = row.LimitID;
    LL.LimitType = type;
    rt::Scan entries(LL_Key::KeyLimit, 3);
    while (entries.next())
      values.push_back(type == "CustomerID" ? std::to_string(LL.NumericValue) : LL.StringValue.clip());
    return values;
  };
  return joinLimitsClauses(jobCostLimitsClauses(row, lists));
}

}  // namespace kesm2
