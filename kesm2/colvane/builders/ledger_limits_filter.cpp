// The ledger's standard limits row as a filter.
#include "kesm2/colvane/builders/ledger_limits_filter.h"

#include <algorithm>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

// Turns one limits row into filter text by going through its choices in a fixed order and handing
// the clause of each active one to LimitClauses. An empty row is opened first for the leading key,
// so its clause stands first although it may be made later than others. LimitClauses also gathers
// the names of the fields the clauses use. The call to finish() comes last, since it joins the
// texts and moves the collected rows and names out. A row with no active choice gives an empty
// filter.
std::string limitQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : rt::clip(text)) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Builds the clauses in their order, the keyed ones in the row the leading key opened.
class LimitClauses {
 public:
  // The record is held by reference and must outlive this object.
  explicit LimitClauses(kesdata::GLLIMITS_Record& limits) : limits_(limits) {}

  std::string number(std::string_view field) { return rt::fieldOf(limits_, field).text(); }
  std::string text(std::string_view field) { return rt::clip(rt::fieldOf(limits_, field).text()); }

  // Opens a row without text, to be filled by keyed() with the same key; left unfilled, it would
  // put an empty clause into the joined filter.
  void lead(std::string_view key) { rows_.push_back({std::string(key), {}}); }
  // Fills the opened row when the key matches, otherwise appends. With an account list and a date
  // range, the date leads: its row is opened first, the account clause is appended behind it, and
  // the date clause then goes into the first row.
  void keyed(std::string_view key, std::string text) {
    for (FilterQueueRow& row : rows_)
      if (row.type == key) {
        row.text = std::move(text);
        return;
      }
    rows_.push_back({std::string(key), std::move(text)});
  }
  void add(std::string text) { rows_.push_back({{}, std::move(text)}); }
  // Several clauses can test the same field, such as GLT:SubsidiaryID, so a name already noted is
  // not added again.
  void reads(std::string_view name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.emplace_back(name);
  }

  // A range of two bounds of one field: equality when they are the same.
  std::string range(std::string_view left, const std::string& first, const std::string& last, bool text,
                    std::string_view open = "(", std::string_view middle = " and ", std::string_view ge = ">=",
                    std::string_view le = "<=") {
    const std::string a = text ? limitQuoted(first) : first;
    const std::string b = text ? limitQuoted(last) : last;
    // Bounds are compared without trailing blanks. Accounts 1000 to 1999 give
    // "(UPPER(GLT:AccountNumber)>='1000' and UPPER(GLT:AccountNumber)<='1999')", while 1000 to
    // 1000 gives "UPPER(GLT:AccountNumber)='1000'", without parentheses or the spacing passed in.
    if (rt::clip(first) == rt::clip(last)) return std::string(left) + "=" + a;
    return std::string(open) + std::string(left) + std::string(ge) + a + std::string(middle) + std::string(left) +
           std::string(le) + b + ")";
  }

  LedgerLimitsFilter finish() {
    LedgerLimitsFilter out;
    for (const FilterQueueRow& row : rows_) {
      if (!out.filter.empty()) out.filter = rt::clip(out.filter) + " and ";
      out.filter += row.text;
    }
    out.rows = std::move(rows_);
    out.names = std::move(names_);
    return out;
  }

 private:
  kesdata::GLLIMITS_Record& limits_;
  std::vector<FilterQueueRow> rows_;
  std::vector<std::string> names_;
};

// "( a or b or c)": each alternative after a blank; none selects no line.
std::string anyOf(const std::vector<std::string>& alternatives) {
  // The clauses are joined by "and", so this single 0 makes the whole filter false.
  if (alternatives.empty()) return "0";
  std::string out = "(";
  for (std::size_t i = 0; i < alternatives.size(); ++i) out += (i == 0 ? " " : " or ") + alternatives[i];
  return out + ")";
}

// An empty place between commas is kept as an empty ID: "ap,,ar" gives "AP", "" and "AR". The
// result has at least one entry, since the piece after the last comma is added before the loop
// ends.
std::vector<std::string> journalIds(std::string_view list) {
  std::vector<std::string> ids;
  const std::string upper = rt::upper(rt::clip(list));
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = upper.find(',', from);
    std::string id = upper.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const std::size_t start = id.find_first_not_of(' ');
    ids.push_back(start == std::string::npos ? std::string() : rt::clip(std::string_view(id).substr(start)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return ids;
}

}  // namespace

// The limits row is taken by value, so LimitClauses works on a copy that lives until the filter is
// finished. Only a selection equal to 1 can lead; an account list (2) does not, though its clause
// is still added. Each test that opens a leading row is covered by the block below that fills it,
// so a change to one condition must be matched in the other.
LedgerLimitsFilter ledgerLimitsFilter(kesdata::GLLIMITS_Record limits, std::span<const std::string> accounts, int viewCode) {
  const kesdata::GLLIMITS_Record& l = limits;
  LimitClauses c(limits);
  // The leading clause: the first keyed choice that is on.
  if (l.AccountSelection == 1) c.lead("GLT:KeyAccountNumber");
  else if (l.FPSelection == 1) c.lead("GLT:KeyFiscalPeriod");
  else if (l.RecordNoSelection == 1) c.lead("GLT:KeyRecordID");
  else if (l.JournalNoSelection == 1) c.lead("GLT:KeyJournalNo");
  else if (l.DateSelection == 1) c.lead("GLT:KeyTransDate");
  else if (l.JobSelection == 1) c.lead("GLT:KeyJobID");

  if (l.AccountSelection == 1 || l.AccountSelection == 2) {
    c.reads("GLT:AccountNumber");
    if (l.AccountSelection == 1) {
      c.keyed("GLT:KeyAccountNumber", c.range("UPPER(GLT:AccountNumber)", c.text("AccountFrom"), c.text("AccountTo"), true));
    } else {
      std::vector<std::string> each;
      for (const std::string& a : accounts) each.push_back("UPPER(GLT:AccountNumber)=" + limitQuoted(a));
      c.keyed("GLT:KeyAccountNumber", anyOf(each));
    }
  }
  // Any value but 0 adds the clause here, and likewise for the record, journal, date and job
  // choices below; the value 1 matters only for leading.
  if (l.FPSelection != 0) {
    c.reads("GLT:FiscalPeriod");
    c.keyed("GLT:KeyFiscalPeriod", c.range("GLT:FiscalPeriod", c.number("FPFrom"), c.number("FPTo"), false));
  }
  if (l.RecordNoSelection != 0) {
    c.reads("GLT:RecordID");
    c.keyed("GLT:KeyRecordID", c.range("GLT:RecordID", c.number("RecordNoFrom"), c.number("RecordNoTo"), false));
  }
  if (l.JournalNoSelection != 0) {
    c.reads("GLT:JournalNo");
    c.keyed("GLT:KeyJournalNo", c.range("GLT:JournalNo", c.number("JournalNoFrom"), c.number("JournalNoTo"), false));
  }
  if (l.DateSelection != 0) {
    c.reads("GLT:TransDate");
    c.keyed("GLT:KeyTransDate", c.range("GLT:TransDate", c.number("DateFrom"), c.number("DateTo"), false));
  }
  if (l.JobSelection != 0) {
    c.reads("GLT:JobID");
    std::string clause = c.range("UPPER(GLT:JobID)", c.text("JobFrom"), c.text("JobTo"), true, "(", " and ", " >= ", " <= ");
    // Detail by Account has always written its upper bound with a blank inside the parenthesis.
    if (viewCode == 12) {
      // This must match the text range() builds, including the blanks around "<=" passed above;
      // otherwise the replacement is silently skipped. Equal bounds give a plain equality, which
      // has no upper part to replace.
      const std::string_view upper = " and UPPER(GLT:JobID) <= ";
      if (const std::size_t at = clause.find(upper); at != std::string::npos)
        clause.replace(at, upper.size(), " and UPPER( GLT:JobID) <= ");
    }
    c.keyed("GLT:KeyJobID", std::move(clause));
  }
  const std::string kind = c.text("SubsidiaryKind");
  // Any other kind, blank included, adds no restriction.
  if (kind == "J" || kind == "E") {
    c.reads("GLT:SubsidiaryID");
    c.add("GLT:SubsidiaryID='" + kind + "'");
  }
  if (l.ActiveAccountsOnly != 0) {
    c.reads("GLM:Active");
    // This clause tests a GLM field, while the other clauses test fields of the line itself, so
    // its name in the list tells the caller that the account record is needed too.
    c.add("GLM:Active=1");
  }
  if (l.AmountSelection == 1) {
    c.reads("GLT:Amount");
    c.add(c.range("GLT:Amount", c.number("AmountFrom"), c.number("AmountTo"), false));
  }
  if (!l.JournalIDList.blank()) {
    c.reads("GLT:JournalID");
    std::vector<std::string> each;
    for (const std::string& id : journalIds(l.JournalIDList.view())) each.push_back("GLT:JournalID=" + limitQuoted(id));
    c.add(anyOf(each));
  }
  if (l.ExcludeJobLines == 1) {
    c.reads("GLT:SubsidiaryID");
    c.add("GLT:SubsidiaryID <> 'J'");
  }
  const rt::Byte kinds[] = {l.LaborCosts, l.MaterialCosts, l.SubcontractCosts, l.EquipmentCosts, l.GeneralCosts, l.BurdenCosts,
                            l.NoCostCodeLines};
  // Applied only when the job selection is 1 and at least one kind is off; with all seven on, no
  // clause is added and the cost type is not tested.
  if (l.JobSelection == 1 && std::any_of(std::begin(kinds), std::end(kinds), [](rt::Byte k) { return k == 0; })) {
    c.reads("GLT:CostType");
    c.reads("GLT:CostCode");
    std::vector<std::string> each;
    // Letter i belongs to kinds[i], so the two lists must keep the same order. With only the first
    // two kinds on, the clause is "( GLT:CostType='L' or GLT:CostType='M')".
    const char* const types = "LMSEGB";
    for (int i = 0; i < 6; ++i)
      if (kinds[i] != 0) each.push_back(std::string("GLT:CostType='") + types[i] + "'");
    // The seventh choice tests the cost code instead of the cost type, and so stays outside the
    // loop.
    if (kinds[6] != 0) each.emplace_back("GLT:CostCode='0000000000'");
    c.add(anyOf(each));
  }
  if (l.ExcludeEquipmentLines == 1) {
    c.reads("GLT:SubsidiaryID");
    c.add("GLT:SubsidiaryID <> 'E'");
  }
  if (l.EquipmentSelection == 1) {
    c.reads("GLT:SubsidiaryID");
    c.reads("GLT:EquipmentID");
    const std::string first = c.text("EquipmentFrom"), last = c.text("EquipmentTo");
    // Both forms begin with a blank because they are placed directly after "and" in the clause
    // below.
    const std::string unit = first == last ? " GLT:EquipmentID=" + limitQuoted(first)
                                           : " (GLT:EquipmentID>=" + limitQuoted(first) + " and GLT:EquipmentID<=" + limitQuoted(last) + ")";
    // Lines of another subsidiary pass untouched; only those marked 'E' must meet the equipment
    // range. Units T1 to T5 therefore narrow the equipment lines without dropping job lines.
    c.add("(GLT:SubsidiaryID <> 'E' or (GLT:SubsidiaryID='E' and" + unit + "))");
    const std::string from = c.text("CategoryFrom"), to = c.text("CategoryTo");
    // Categories are looked at only within an equipment selection, and two blank bounds mean no
    // category limit. The clause has the same shape as the one above, so an equipment line must
    // satisfy both.
    if (!from.empty() || !to.empty()) {
      c.reads("GLT:CostCategory");
      const std::string category = from == to ? " GLT:CostCategory=" + limitQuoted(from)
                                              : " (GLT:CostCategory>=" + limitQuoted(from) + " and GLT:CostCategory<=" + limitQuoted(to) + ")";
      c.add("(GLT:SubsidiaryID <> 'E' or (GLT:SubsidiaryID='E' and" + category + "))");
    }
  }
  return c.finish();
}

}  // namespace kesm2
