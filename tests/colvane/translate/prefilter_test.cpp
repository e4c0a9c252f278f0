// The key clause a record source applies by itself: cut out of the filter by a parse of its top-level
// conjunctions, never fewer rows than the full filter accepts. The property: for generated filters
// (AND, OR and XOR mixes, quoted values holding " AND " and " OR ", lower-case values, functions, joined
// fields, comparisons and ranges of text and dates, bounds written as DATE() calls or arithmetic,
// beginnings), a ledger source gives the same rows with the key choice as without it; and the same rows
// in the same order with the filter's clause over the ledger's own fields tested first, its comparisons
// with constants by the store as it reads (numbers, dates and texts, blanks, negative numbers, values
// with places, and values no store write leaves).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/engine/key_choice.h"
#include "kesm2/colvane/engine/filter_conjuncts.h"
#include "kesm2/colvane/engine/key_filter.h"
#include "kesm2/colvane/engine/read_plan.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/prded.h"
#include "platform/kesdata/files/prtded.h"
#include "platform/kesdata/files/prtrans.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/store.h"
#include "tests/support/company.h"

namespace kesm2 {
namespace {

TEST(KeyFilter, TheClauseOfTheKeyField) {
  struct Case {
    const char* name;
    const char* filter;
    const char* key;
    const char* clause;
  };
  const Case cases[] = {
      {"a range in parentheses, the other conjunct left",
       "(GLT:AccountNumber >= '1000' AND GLT:AccountNumber <= '1999') AND GLT:Amount > 0", "GLT:ACCOUNTNUMBER",
       "GLT:AccountNumber >= '1000' AND GLT:AccountNumber <= '1999'"},
      {"no key field: nothing", "GLT:Amount > 0", "GLT:JOBID", ""},
      {"a function of the key field is a clause of its own", "INLIST(GLT:JobID, 'A', 'B') AND GLT:Amount > 0", "GLT:JOBID",
       "INLIST(GLT:JobID, 'A', 'B')"},
      {"first and last occurrence no longer span the rest", "GLT:JobID = 'A' AND GLT:Amount > 0 AND GLT:JobID <> 'B'",
       "GLT:JOBID", "GLT:JobID = 'A' AND GLT:JobID <> 'B'"},
      {"AND and OR inside a quoted value", "GLT:JobID = 'ORCHARD AND SONS' and GLT:Amount > 0", "GLT:JOBID",
       "GLT:JobID = 'ORCHARD AND SONS'"},
      {"a clause joined by OR is not applied alone", "GLT:AccountNumber = '1000' OR GLT:JobID = 'X'", "GLT:ACCOUNTNUMBER", ""},
      {"OR inside a parenthesised conjunct of the key alone",
       "(GLT:JobID = 'A' OR GLT:JobID = 'B') AND GLT:Amount > 0 AND GLT:JobID <> 'C'", "GLT:JOBID",
       "(GLT:JobID = 'A' OR GLT:JobID = 'B') AND GLT:JobID <> 'C'"},
      {"a date range keeps its calls", "(GLT:TransDate >= DATE(1,1,2024) AND GLT:TransDate <= DATE(12,31,2024))",
       "GLT:TRANSDATE", "GLT:TransDate >= DATE(1,1,2024) AND GLT:TransDate <= DATE(12,31,2024)"},
      {"a longer name holding the key's name is another field", "GLT:JobIDX = 'A'", "GLT:JOBID", ""},
      {"lower case stays as typed", "GLT:JobID = 'abc'", "GLT:JOBID", "GLT:JobID = 'abc'"},
      {"an unterminated text does not parse", "GLT:JobID = 'abc", "GLT:JOBID", ""},
  };
  for (const Case& c : cases) {
    ViewContext ctx;
    ctx.WorkingFilter = c.filter;
    ctx.readPlan = ReadPlan(ctx.WorkingFilter);
    ctx.KeyFieldName = c.key;
    ExtractKeyFieldFilter(ctx);
    EXPECT_EQ(ctx.KeyFilter, c.clause) << c.name;
  }
  ViewContext ctx;
  ctx.KeyFilter = "UPPER(JCH:JobID) = 'JCH:JOBID' AND jch:jobid <> 'X'";
  ctx.KeyRenameFrom = "JCH:JOBID";
  ctx.KeyRenameTo = "GLT:JOBID";
  RenameFieldInKeyFilter(ctx);
  EXPECT_EQ(ctx.KeyFilter, "UPPER(GLT:JOBID) = 'JCH:JOBID' AND GLT:JOBID <> 'X'");
}

// A clause the read plan gave a source is the whole filter only when the plan put every conjunct of the
// filter into it and every name reads what the store compared: each name of the filter bound, each of the
// clause (a name the builder gives a field's value read as that field) bound to its own field. Decided
// from the plan's record of the clause, never from texts: an expression of the same text that the plan
// did not give, or a filter that gained a required clause, is not settled.
TEST(ReadPlan, AClauseIsTheWholeFilterOnlyWhenItTookEveryConjunct) {
  rt::ExprContext names;
  names.bindRecord("PRTRD", kesdata::PRTDED_DECL.layout, &kesdata::PRTRD);
  names.bind("PRD:DedNumber", kesdata::PRDED_DECL.fieldRef(kesdata::PRDED_DECL.layout.indexOf("DedNumber")));
  rt::Decimal elsewhere;
  names.bind("PRTRD:MatchAmount", rt::FieldRef(rt::TypeCode::DECIMAL, &elsewhere, 15, 2));
  const NameOfField sameValues[] = {{"PRD:DedNumber", "PRTRD:DedNumber"}, {"PRX:DedNumber", "PRTRD:DedNumber"}};
  enum class Given { FileClause, KeyClause, SameText, FilterChanged };
  const struct {
    const char* what;
    const char* filter;
    Given given;
    const char* clause;  // the clause's text as the source reads it
    bool whole;
  } cases[] = {
      {"every conjunct", "PRTRD:Amount > 100 AND PRTRD:DedNumber = 3", Given::FileClause, "PRTRD:Amount > 100 AND PRTRD:DedNumber = 3", true},
      {"a name the builder gives a field's value", "PRTRD:Amount > 100 AND PRD:DedNumber = 3", Given::FileClause,
       "PRTRD:Amount > 100 AND PRTRD:DedNumber = 3", true},
      {"a conjunction in parentheses", "(PRTRD:Amount > 100 AND PRTRD:DedNumber = 3)", Given::FileClause,
       "PRTRD:Amount > 100 AND PRTRD:DedNumber = 3", true},
      {"a disjunction kept whole", "(PRTRD:Amount > 100 OR PRTRD:DedNumber = 3) AND PRTRD:RecordID > 2", Given::FileClause,
       "(PRTRD:Amount > 100 OR PRTRD:DedNumber = 3) AND PRTRD:RecordID > 2", true},
      {"the key clause of the whole filter", "PRTRD:DedNumber >= 3 AND PRTRD:DedNumber < 5", Given::KeyClause,
       "PRTRD:DedNumber >= 3 AND PRTRD:DedNumber < 5", true},
      {"the key clause of a part", "PRTRD:DedNumber >= 3 AND PRTRD:Amount < 5", Given::KeyClause, "PRTRD:DedNumber >= 3", false},
      {"a conjunct over another file left out", "PRTRD:Amount > 100 AND PRTR:CheckNo = '7'", Given::FileClause, "PRTRD:Amount > 100", false},
      {"a guarded amount left out", "0 > 100 AND PRTRD:DedNumber = 3", Given::FileClause, "PRTRD:DedNumber = 3", false},
      {"the same text, not the plan's clause", "PRTRD:Amount > 100", Given::SameText, "PRTRD:Amount > 100", false},
      {"a required clause put before the filter", "PRTRD:Amount > 100", Given::FilterChanged, "PRTRD:Amount > 100", false},
      {"a name of the filter not bound", "PRTRD:Amount > 100 AND PRX:DedNumber = 3", Given::FileClause,
       "PRTRD:Amount > 100 AND PRTRD:DedNumber = 3", false},
      {"a name of the clause bound elsewhere than its field", "PRTRD:MatchAmount > 1", Given::FileClause, "PRTRD:MatchAmount > 1", false},
      {"a name of no field", "PRTRD:Amounts > 100", Given::FileClause, "PRTRD:Amounts > 100", false},
      {"a filter that does not parse", "PRTRD:Amount > 'abc", Given::FileClause, "", false},
  };
  for (const auto& c : cases) {
    ReadPlan plan(c.filter);
    const ReadPlan::Clause clause = c.given == Given::KeyClause ? plan.chooseKeyField("PRTRD:DEDNUMBER") : plan.fileClause("PRTRD", sameValues);
    EXPECT_EQ(clause.text, c.clause) << c.what;
    if (clause.text.empty()) continue;
    rt::Expression test(clause.text, names), sameText(clause.text, names);
    plan.noteGiven(&test, clause);
    if (c.given == Given::FilterChanged) plan.noteFilterChanged();
    EXPECT_EQ(plan.isWholeFilter(c.given == Given::SameText ? &sameText : &test, names), c.whole) << c.what;
  }
}

// A side of a comparison that names no field is folded to its value before anything is decided from the
// comparison (the key range, the store's tests), so a bound written with DATE() or arithmetic bounds the
// read as the number it is does. A side whose value is not certainly a number is left to the row's test.
TEST(KeyFilter, ASideThatNamesNoFieldIsFoldedToItsValue) {
  const struct {
    const char* conjunct;
    const char* op;  // blank: not bound to a value
    const char* value;
  } cases[] = {
      {"GLT:TransDate >= DATE(3,15,2020)", ">=", "80066"},
      {"DATE(3,15,2020) >= GLT:TransDate", "<=", "80066"},
      {"GLT:TransDate NOT< DATE(3,15,2020) + 1", ">=", "80067"},
      {"DATE(3,15,2020) NOT= GLT:TransDate", "<>", "80066"},
      {"date(3, 15, 2020) - 7 < GLT:TransDate", ">", "80059"},
      {"GLT:Amount > -(5)", ">", "-5"},
      {"GLT:Amount < 2 * 3 + 1", "<", "7"},
      {"ROUND(10.456, .01) <= GLT:Amount", ">=", "10.46"},
      {"GLT:Amount > - 5", ">", "-5"},
      {"GLT:JobID = 'A' & 'B'", "", ""},
      {"GLT:JobID = CHR(65)", "", ""},
      {"GLT:Amount > ABS(GLT:Billed)", "", ""},
      {"GLT:Amount + 1 > 5", "", ""},
      {"GLT:TransDate >= DATE(3,15,2020", "", ""},
  };
  for (const auto& c : cases) {
    const auto conjuncts = splitConjuncts(c.conjunct);
    if (std::string_view(c.op).empty()) {
      EXPECT_TRUE(!conjuncts || conjuncts->size() != 1 || !conjuncts->front().boundValue) << c.conjunct;
      continue;
    }
    ASSERT_TRUE(conjuncts && conjuncts->size() == 1) << c.conjunct;
    const FilterConjunct& f = conjuncts->front();
    EXPECT_EQ(f.boundOperator, c.op) << c.conjunct;
    EXPECT_EQ(f.boundValue.value_or("(none)"), c.value) << c.conjunct;
    EXPECT_FALSE(f.boundValueIsText) << c.conjunct;
  }
}

constexpr JoinDecl kLedgerJoins[] = {{"GLM:KeyAccount", 0}};
constexpr KeyChoice kLedgerKeys[] = {
    {"GLT:JOBID", "GLT:KeyJobID", {}},
    {"GLM:ACCOUNTNUMBER", "GLT:KeyAccountNumber", "GLT:ACCOUNTNUMBER"},
    {"GLT:ACCOUNTNUMBER", "GLT:KeyAccountNumber", {}},
    {"GLT:TRANSDATE", "GLT:KeyTransDate", {}},
};
constexpr BuilderDecl kLedger{.primaryFile = "GLTRANS", .key = "GLT:KeyRecordID", .joins = kLedgerJoins, .keyChoices = kLedgerKeys};

// What the plan gives the source of the chosen key: a point read of a key value, else a key range scan,
// whether the key clause goes before the joins, and the comparisons the store may take of it; for a field
// renamed from a joined record, a key value only where the join cannot equal two values the key tells
// apart (not a blank one), and never a range.
TEST(ReadPlan, TheKeyClauseGivesAPointReadOrAKeyRange) {
  const struct {
    const char* filter;
    std::size_t choice;  // in kLedgerKeys
    const char* clause;
    std::optional<std::string> value, from, through;
    bool beforeJoins;
    std::size_t comparisons;
  } cases[] = {
      {"GLT:JobID = 'J1' AND GLT:Amount > 0", 0, "GLT:JobID = 'J1'", "J1", {}, {}, true, 1},
      {"GLT:JobID <> '' AND GLT:JobID < 'K'", 0, "GLT:JobID <> '' AND GLT:JobID < 'K'", {}, {}, "K", true, 2},
      {"UPPER(GLT:JobID) = 'J1'", 0, "UPPER(GLT:JobID) = 'J1'", {}, {}, {}, true, 0},
      {"GLT:JobID = 'J1' OR GLT:Amount > 0", 0, "", {}, {}, {}, false, 0},
      {"GLM:AccountNumber = '1000'", 1, "GLM:AccountNumber = '1000'", "1000", {}, {}, false, 0},
      {"GLM:AccountNumber = '' AND GLT:Amount > 0", 1, "GLM:AccountNumber = ''", {}, {}, {}, false, 0},
      {"GLM:AccountNumber >= '1000'", 1, "GLM:AccountNumber >= '1000'", {}, {}, {}, false, 0},
      {"GLT:TransDate >= DATE(3,1,2020) AND GLT:TransDate < 80112 AND GLT:Amount > 0", 3,
       "GLT:TransDate >= DATE(3,1,2020) AND GLT:TransDate < 80112", {}, "80052", "80112", true, 2},
  };
  for (const auto& c : cases) {
    ReadPlan plan(c.filter);
    const KeyChoice& choice = kLedgerKeys[c.choice];
    EXPECT_EQ(plan.chooseKeyField(choice.field).text, c.clause) << c.filter;
    RecordSource source("GLTRANS", kLedgerJoins);
    source.addSortOrder(choice.key);
    const ReadPlan::KeyRead& read = plan.planKeyRead(choice, source);
    EXPECT_EQ(read.value, c.value) << c.filter;
    EXPECT_EQ(read.range ? read.range->from : std::nullopt, c.from) << c.filter;
    EXPECT_EQ(read.range ? read.range->through : std::nullopt, c.through) << c.filter;
    EXPECT_EQ(read.beforeJoins, c.beforeJoins) << c.filter;
    EXPECT_EQ(read.condition.size(), c.comparisons) << c.filter;
  }
}

class PreFilter : public support::CompanyTest {
 protected:
  PreFilter() : support::CompanyTest("prefilter", {.sample = true}) {}

  // The ids of the rows the full filter accepts, in the order the source reads them.
  static std::vector<rt::ULong> accepted(RecordSource& source, ViewContext& ctx, const std::string& filter) {
    rt::Expression full(filter, ctx.expressions);
    std::vector<rt::ULong> ids;
    source.open();
    while (source.next()) {
      bool pass = false;
      if (full.test(pass) == rt::ExprError::None && pass) ids.push_back(kesdata::GLT.RecordID);
    }
    EXPECT_EQ(source.error(), "");
    source.close();
    return ids;
  }

  // The rows the source gives by itself, its clause and the store's tests applied (before the view's
  // full filter), and those of a whole read in the order of `key` that the clause passes or cannot judge:
  // the same rows in the same order (in any order when `key` is another than the source's), but for the
  // rows holding values of another kind than their columns'.
  static void expectTheClauseRows(RecordSource& source, ViewContext& ctx, const std::string& clause, std::string_view key, bool ordered) {
    auto ids = [](RecordSource& s, rt::Expression* test) {
      std::vector<rt::ULong> out;
      s.open();
      while (s.next()) {
        bool pass = true;
        if (std::find(std::begin(kOddIds), std::end(kOddIds), kesdata::GLT.RecordID) != std::end(kOddIds)) continue;
        if (test == nullptr || test->test(pass) != rt::ExprError::None || pass) out.push_back(kesdata::GLT.RecordID);
      }
      EXPECT_EQ(s.error(), "");
      s.close();
      return out;
    };
    RecordSource whole("GLTRANS", kLedgerJoins);
    whole.addSortOrder(key);
    rt::Expression test(clause, ctx.expressions);
    std::vector<rt::ULong> expected = ids(whole, clause.empty() ? nullptr : &test), got = ids(source, nullptr);
    if (!ordered) {
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
    }
    EXPECT_EQ(got, expected) << "the source's own rows, clause: " << clause;
  }

  // The rows the full filter accepts, read with or without the key choice.
  std::multiset<rt::ULong> rows(ViewContext& ctx, const std::string& filter, bool choose, bool* narrowed = nullptr) {
    RecordSource source("GLTRANS", kLedgerJoins);
    ctx.WorkingFilter = filter;
    ctx.readPlan = ReadPlan(filter);
    if (choose) chooseKeyOrder(ctx, kLedger, source);
    else source.addSortOrder("GLT:KeyRecordID");
    if (narrowed) *narrowed = !ctx.KeyFilter.empty();
    const std::vector<rt::ULong> ids = accepted(source, ctx, filter);
    if (choose) {
      // The clause the source was given: the key clause as the filter names the key's field.
      ViewContext named;
      named.KeyFilter = ctx.KeyFilter;
      named.KeyRenameFrom = ctx.KeyRenameTo;
      named.KeyRenameTo = ctx.KeyRenameFrom;
      RenameFieldInKeyFilter(named);
      expectTheClauseRows(source, ctx, named.KeyFilter, "GLT:KeyRecordID", false);
    }
    return {ids.begin(), ids.end()};
  }

  // The rows the full filter accepts, in the order of `key`: read whole, or with the filter's clause over
  // the ledger's own fields tested first and its comparisons with constants given to the store.
  std::vector<rt::ULong> rowsInOrder(ViewContext& ctx, const std::string& filter, std::string_view key, bool fileClause,
                                     bool* narrowed = nullptr) {
    RecordSource source("GLTRANS", kLedgerJoins);
    source.addSortOrder(key);
    const ReadPlan::Clause clause = fileClause ? ReadPlan(filter).fileClause("GLT", {}) : ReadPlan::Clause{};
    rt::ReadCondition condition = ReadPlan::readCondition(clause.conjuncts, kesdata::GLTRANS_DECL);
    if (narrowed) *narrowed = !condition.empty();
    if (!clause.text.empty()) source.setFilter(std::make_unique<rt::Expression>(clause.text, ctx.expressions), true, std::move(condition));
    std::vector<rt::ULong> ids = accepted(source, ctx, filter);
    expectTheClauseRows(source, ctx, clause.text, key, true);
    return ids;
  }

  // Ledger rows of blank, zero, negative and odd values beside the sample's; and values that no store
  // write leaves (a text and a real in the amount, a real in a flag, a blob in a text field), which a read
  // turns into 0, a whole number or bytes.
  // The rows addOddRows gives values of another kind than their columns'.
  static constexpr rt::ULong kOddIds[] = {900001, 900003, 900005, 900006};

  void addOddRows() {
    struct Odd {
      rt::ULong id;
      const char* job;
      const char* account;
      long long cents;
      rt::Long day;
    };
    const Odd odd[] = {{900001, "", "", 0, 0},           {900002, "J10001", "1000-00-00", -1234, 80100},
                       {900003, " ", "5000", 1, -5},     {900004, "j10001", "5000-00-00", -100000, 80101},
                       {900005, "J10001", "9", 999, 80100}, {900006, "", "1000-00-00", -1, 0}};
    for (const Odd& o : odd)
      support::addRecord(kesdata::GLTRANS_DECL, [&] {
        kesdata::GLT.RecordID = o.id;
        kesdata::GLT.JobID = o.job;
        kesdata::GLT.AccountNumber = o.account;
        kesdata::GLT.Amount = rt::Decimal::fromUnscaled(o.cents, 2);
        kesdata::GLT.TransDate = o.day;
      });
    for (const char* sql : {"UPDATE GLTRANS SET Amount='abc' WHERE RecordID=900001", "UPDATE GLTRANS SET Billed=1.5 WHERE RecordID=900003",
                            "UPDATE GLTRANS SET CostCode=x'4131' WHERE RecordID=900006", "UPDATE GLTRANS SET Amount=-0.5 WHERE RecordID=900005"})
      ASSERT_EQ(sqlite3_exec(rt::threadConnection(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
};

// A joined record kept from an earlier row is the one the row names, as the file holds it: what a
// builder wrote into the buffer for one row never reaches the next.
TEST_F(PreFilter, EachRowGetsItsOwnJoinedRecord) {
  std::map<std::string, std::string> descriptions;
  {
    rt::OPEN(kesdata::GLMASTER_DECL);
    rt::Scan scan(kesdata::GLMASTER_DECL);
    while (scan.next()) descriptions[kesdata::GLM.AccountNumber.clip()] = kesdata::GLM.Description.clip();
    rt::CLOSE(kesdata::GLMASTER_DECL);
  }
  RecordSource source("GLTRANS", kLedgerJoins);
  source.addSortOrder("GLT:KeyRecordID");
  source.open();
  int rows = 0, unmatched = 0;
  while (source.next()) {
    ++rows;
    const auto known = descriptions.find(kesdata::GLT.AccountNumber.clip());
    unmatched += known == descriptions.end() ? 1 : 0;
    EXPECT_EQ(kesdata::GLM.Description.clip(), known == descriptions.end() ? "" : known->second) << kesdata::GLT.RecordID;
    kesdata::GLM.Description = "written by the row";
  }
  EXPECT_EQ(source.error(), "");
  source.close();
  EXPECT_GT(rows, 100);
  EXPECT_LT(unmatched, rows);
}

// A walked join gives each line its own check as the file holds it, whatever an earlier row wrote into
// the buffer, in any order of the lines (a lower value starts the walk again); a line of no check is no
// row. The same with the checks read with the lines (read ahead or through the key), where a line added
// after the others comes in its key's place, and a link stored as a blob (not by the store) still finds
// the check its number names.
TEST_F(PreFilter, AWalkedJoinGivesEachRowItsOwnRecord) {
  using kesdata::PRTR;
  using kesdata::PRTRD;
  std::map<rt::Long, std::string> checks;  // each check's number by its TransID
  {
    rt::OPEN(kesdata::PRTRANS_DECL);
    for (rt::Scan scan(kesdata::PRTRANS_DECL); scan.next();) checks[PRTR.TransID] = PRTR.CheckNo.clip();
    rt::CLOSE(kesdata::PRTRANS_DECL);
  }
  ASSERT_GT(checks.size(), 2u);
  // After the sample's lines: one of the first check, and one of no check.
  const rt::Long first = checks.begin()->first;
  for (const auto& line : {std::pair<rt::ULong, rt::Long>{9000001, first}, {9000002, 999999}, {9000003, 0}})
    support::addRecord(kesdata::PRTDED_DECL, [&] {
      PRTRD.RecordID = line.first;
      PRTRD.TransID = line.second;
    });
  const std::string blob = "UPDATE \"PRTDED\" SET \"TransID\"=CAST('" + std::to_string(first) + "' AS BLOB) WHERE \"RecordID\"=9000003";
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(), blob.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::vector<rt::ULong> lines;  // the lines of a check, in RecordID order
  {
    rt::OPEN(kesdata::PRTDED_DECL);
    for (rt::Scan scan(kesdata::PRTRD_Key::KeyRecordID); scan.next();)
      if (checks.count(PRTRD.TransID) != 0) lines.push_back(PRTRD.RecordID);
    rt::CLOSE(kesdata::PRTDED_DECL);
  }
  ASSERT_EQ(lines.back(), 9000003u);
  constexpr JoinDecl kLineJoins[] = {{"PRTR:KeyTransID", 0, {}}};
  const std::size_t readAhead = rt::JoinedScan::readAheadLimit();
  for (const auto& [key, limit] : {std::pair<const char*, std::size_t>{"PRTRD:KeyTransID", readAhead}, {"PRTRD:KeyTransID", 0}, {"PRTRD:KeyRecordID", readAhead}}) {
    SCOPED_TRACE(std::string(key) + (limit == 0 ? ", through the key" : ""));
    rt::JoinedScan::setReadAheadLimit(limit);
    RecordSource source("PRTDED", kLineJoins);
    source.addSortOrder(key);
    source.walkJoinOf("PRTR");
    source.open();
    std::vector<rt::ULong> read;
    while (source.next()) {
      read.push_back(PRTRD.RecordID);
      const auto known = checks.find(PRTRD.TransID);
      ASSERT_NE(known, checks.end()) << PRTRD.RecordID;
      EXPECT_EQ(PRTR.TransID, PRTRD.TransID) << PRTRD.RecordID;
      EXPECT_EQ(PRTR.CheckNo.clip(), known->second) << PRTRD.RecordID;
      PRTR.TransID = -1;
      PRTR.CheckNo = "written by the row";
    }
    EXPECT_EQ(source.error(), "");
    source.close();
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, lines);
  }
  rt::JoinedScan::setReadAheadLimit(readAhead);
}

// A line the store settled the whole filter for (its clause over the line's own fields, every comparison
// of it tested by the store as it read the line, the line's values as the store writes them) is one the
// filter passes: the frame lists it without testing the filter. For generated filters over the lines'
// numbers, amounts and texts, with lines holding values no store write leaves (a text, a real or an amount
// beyond its digits in an amount; a real or a number beyond the field in a deduction number), read ahead
// and through the key.
TEST_F(PreFilter, ALineTheStoreSettledPassesTheWholeFilter) {
  using kesdata::PRTRD;
  rt::Long check = 0;
  {
    rt::OPEN(kesdata::PRTRANS_DECL);
    rt::Scan scan(kesdata::PRTRANS_DECL);
    ASSERT_TRUE(scan.next());
    check = kesdata::PRTR.TransID;
    rt::CLOSE(kesdata::PRTRANS_DECL);
  }
  // Lines of the first check with odd values, and the same lines as another writer leaves them.
  const struct {
    rt::ULong id;
    const char* stored;  // the SQL value of a column, or nullptr
  } odd[] = {{9100001, "\"Amount\"='abc'"},     {9100002, "\"Amount\"=1234.5"},       {9100003, "\"Amount\"=10000000000000000"},
             {9100004, "\"DedNumber\"=70003"},  {9100005, "\"DedNumber\"=2.5"},        {9100006, "\"RecordID\"=-3"},
             {9100007, nullptr},                 {9100008, "\"Amount\"=-100000"}};
  for (const auto& o : odd) {
    support::addRecord(kesdata::PRTDED_DECL, [&] {
      PRTRD.RecordID = o.id;
      PRTRD.TransID = check;
      PRTRD.DedNumber = static_cast<rt::UShort>(o.id % 5);
      PRTRD.Amount = rt::Decimal::fromUnscaled(static_cast<long long>(o.id % 7) * 2500, 2);
    });
    if (o.stored == nullptr) continue;
    const std::string sql = "UPDATE \"PRTDED\" SET " + std::string(o.stored) + " WHERE \"RecordID\"=" + std::to_string(o.id);
    ASSERT_EQ(sqlite3_exec(rt::threadConnection(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  std::mt19937 rng(20261216);
  const char* comparisons[] = {"=", "<>", "<", "<=", ">", ">=", "NOT=", "=<", "=>"};
  auto comparison = [&] { return std::string(" ") + comparisons[rng() % std::size(comparisons)] + " "; };
  auto atom = [&]() -> std::string {
    switch (rng() % 9) {
      case 0: return "PRTRD:Amount" + comparison() + std::to_string(rng() % 200) + (rng() % 2 ? ".5" : "");
      case 1: return std::to_string(rng() % 200) + comparison() + "PRTRD:Amount";
      case 2: return "PRTRD:DedNumber" + comparison() + std::to_string(rng() % 6);
      case 3: return "PRTRD:DedNumber" + comparison() + std::to_string(4460 + rng() % 10);  // 70003 held as a USHORT
      case 4: return "PRTRD:RecordID" + comparison() + std::to_string(rng() % 2 ? 9100000 + rng() % 10 : rng() % 100);
      case 5: return "PRTRD:Amount" + comparison() + "-" + std::to_string(rng() % 2000);
      case 6: return "PRTRD:MatchAmount" + comparison() + "0";
      case 7: return "PRTRD:Amount + 0 > " + std::to_string(rng() % 100);  // not a comparison the store takes
      default: return "PRTR:TransID <> " + std::to_string(check);         // another file's: not the odd lines'
    }
  };
  constexpr JoinDecl kLineJoins[] = {{"PRTR:KeyTransID", 0, {}}};
  const std::size_t readAhead = rt::JoinedScan::readAheadLimit();
  int settledRows = 0, settledFilters = 0, oddRead = 0;
  for (int i = 0; i < 240; ++i) {
    std::string filter = atom();
    for (std::size_t n = rng() % 3; n > 0; --n) filter += " AND " + atom();
    ViewContext ctx;
    ctx.expressions.bindRecord("PRTRD", kesdata::PRTDED_DECL.layout, &PRTRD);
    ctx.expressions.bindRecord("PRTR", kesdata::PRTRANS_DECL.layout, &kesdata::PRTR);
    ReadPlan plan(filter);
    const ReadPlan::Clause clause = plan.fileClause("PRTRD", {});
    rt::JoinedScan::setReadAheadLimit(i % 2 ? readAhead : 0);
    RecordSource source("PRTDED", kLineJoins);
    source.addSortOrder("PRTRD:KeyTransID");
    source.walkJoinOf("PRTR");
    if (!clause.text.empty()) {
      auto test = std::make_unique<rt::Expression>(clause.text, ctx.expressions);
      plan.noteGiven(test.get(), clause);
      source.setFilter(std::move(test), true, ReadPlan::readCondition(clause.conjuncts, kesdata::PRTDED_DECL));
    }
    rt::Expression full(filter, ctx.expressions);
    source.open();
    bool settledOne = false;
    while (source.next()) {
      const rt::Expression* settled = source.settledClause();
      const bool whole = settled != nullptr && plan.isWholeFilter(settled, ctx.expressions);
      bool pass = false;
      const bool evaluated = full.test(pass) == rt::ExprError::None;
      ASSERT_TRUE(!whole || (evaluated && pass)) << filter << "\n  line " << PRTRD.RecordID << ", amount " << PRTRD.Amount.value().toString();
      settledRows += whole;
      settledOne = settledOne || whole;
      oddRead += PRTRD.RecordID >= 9100000 && PRTRD.RecordID != 9100007 && PRTRD.RecordID != 9100008 ? 1 : 0;
    }
    EXPECT_EQ(source.error(), "");
    source.close();
    settledFilters += settledOne;
  }
  rt::JoinedScan::setReadAheadLimit(readAhead);
  // The rule was tried where it matters: filters the store settled, and lines of odd values read under them.
  EXPECT_GT(settledFilters, 40);
  EXPECT_GT(settledRows, 400);
  EXPECT_GT(oddRead, 100);
}

TEST_F(PreFilter, TheKeyChoiceNeverChangesTheRows) {
  // Values of the sample ledger, and values that only look like them.
  std::vector<std::string> jobs, accounts;
  {
    rt::OPEN(kesdata::GLTRANS_DECL);
    rt::Scan scan(kesdata::GLT_Key::KeyRecordID);
    std::set<std::string> j, a;
    while (scan.next()) {
      j.insert(kesdata::GLT.JobID.clip());
      a.insert(kesdata::GLT.AccountNumber.clip());
    }
    rt::CLOSE(kesdata::GLTRANS_DECL);
    jobs.assign(j.begin(), j.end());
    accounts.assign(a.begin(), a.end());
  }
  ASSERT_GT(jobs.size(), 2u);
  addOddRows();
  for (const char* odd : {"j10001", "A AND B", "X OR Y", "O''Neil", "", "J1000"}) jobs.push_back(odd);
  // Jobs of the code page's letters, whose order there ("€" 0x80, "Š" 0x8A, "Ž" 0x8E, "Á" 0xC1, "ž" 0x9E)
  // is not their characters' order in the key's index: a key range, the key's order and the filter must
  // still agree on the rows.
  rt::ULong next = 910001;
  for (const char* job : {"\xE2\x82\xAC" "100", "\xC5\xA0" "200", "\xC5\xBD" "300", "\xC3\x81" "400", "\xC5\xBE" "500", "Z600"}) {
    support::addRecord(kesdata::GLTRANS_DECL, [&] {
      kesdata::GLT.RecordID = next++;
      kesdata::GLT.JobID = job;
      kesdata::GLT.TransDate = 80100;
    });
    jobs.push_back(job);
  }
  for (const char* odd : {"1000-00-00 OR 1", "5000-00-00 and", "9", "5000 ", "", "50", "abc", "1000-00-00\t"})
    accounts.push_back(odd);

  std::mt19937 rng(20261214);
  auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  auto keyword = [&](const char* word) {
    std::string w = word;
    if (rng() % 2) w = rt::lower(w);
    return " " + w + " ";
  };
  auto date = [&] { return std::to_string(80000 + rng() % 500) + (rng() % 4 == 0 ? ".5" : ""); };
  auto beginning = [&](const std::vector<std::string>& v) {
    const std::string s = pick(v);
    return s.substr(0, rng() % (s.size() + 1));
  };
  const char* comparisons[] = {"=", "<>", "<", "<=", ">", ">=", "NOT=", "~=", "=<", "=>", "NOT<", "NOT >"};
  auto comparison = [&] { return std::string(" ") + comparisons[rng() % std::size(comparisons)] + " "; };
  const char* amounts[] = {"0", "-12.34", "0.01", "-1000", "1234.5", "-0.005", "12.345", "-0.01", "99999999999999999999", "- 5"};
  auto amount = [&] {
    if (rng() % 2) return std::string(amounts[rng() % std::size(amounts)]);
    return std::string(rng() % 2 ? "-" : "") + std::to_string(rng() % 20000) + (rng() % 2 ? "." + std::to_string(rng() % 100) : "");
  };
  auto atom = [&]() -> std::string {
    switch (rng() % 32) {
      case 22: return "GLT:Amount" + comparison() + amount();
      case 23: return amount() + comparison() + "GLT:Amount";
      case 24: return "GLT:TransDate" + comparison() + (rng() % 4 == 0 ? std::string(rng() % 2 ? "0" : "-5") : date());
      case 25: return "GLT:JobID" + comparison() + "'" + pick(jobs) + "'";
      case 26: return "'" + pick(accounts) + "'" + comparison() + "GLT:AccountNumber";
      case 27: return "GLT:RecordID" + comparison() + std::to_string(rng() % 60);
      case 28: return "GLT:Billed" + comparison() + std::to_string(rng() % 3);
      case 29: return rng() % 2 ? "GLT:JobID = " + std::to_string(10000 + rng() % 3) : "GLT:CostCode" + comparison() + "'A1'";
      case 30: return "GLT:Amount = '" + amount() + "'";                     // a number against a text
      case 31: return "GLT:FiscalPeriod" + comparison() + std::to_string(rng() % 14);
      case 19: return "GLT:JobID NOT= '" + std::string(rng() % 2, ' ') + "'";
      case 20: return "'' <> GLT:JobID";
      case 21: return "GLT:JobID ~= ''";
      case 11: return "GLT:AccountNumber < '" + pick(accounts) + "'";
      case 12: return "GLT:AccountNumber <= '" + pick(accounts) + "'";
      case 13: return "'" + pick(accounts) + "' > GLT:AccountNumber";
      case 14: {
        const std::string b = beginning(accounts);
        return "LEFT(GLT:AccountNumber," + std::to_string(b.size() + rng() % 2) + ") = '" + b + "'";
      }
      case 15: return "left(GLT:JobID,3) = '" + beginning(jobs) + "'";
      case 16: return "(GLT:TransDate >= " + date() + " AND GLT:TransDate <= " + date() + ")";
      case 17: {
        // A bound the filter editor writes as a call, or one written as arithmetic: folded by the key choice.
        const std::string bound = rng() % 2 ? date() : rng() % 2 ? "DATE(1,1,2019) + " + std::to_string(373 + rng() % 500)
                                                                 : "-(-" + date() + ")";
        return rng() % 2 ? "GLT:TransDate " + std::string(rng() % 2 ? "<" : ">=") + " " + bound
                         : bound + std::string(rng() % 2 ? " NOT< " : " > ") + "GLT:TransDate";
      }
      case 18: return "(GLT:AccountNumber >= '" + pick(accounts) + "' AND GLT:AccountNumber <= '" + pick(accounts) + "')";
      case 0: return "GLT:JobID = '" + pick(jobs) + "'";
      case 1: return "'" + pick(jobs) + "' = GLT:JobID";
      case 2: return "GLT:JobID <> '" + pick(jobs) + "'";
      case 3: return "GLT:AccountNumber >= '" + pick(accounts) + "'";
      case 4: return "GLT:AccountNumber = '" + pick(accounts) + "'";
      case 5: return "GLM:AccountNumber = '" + pick(accounts) + "'";
      case 6: return "GLT:Amount > " + std::to_string(rng() % 20000);
      case 7: return "SUB(GLT:JobID,1,3) = 'J10'";
      case 8: return "UPPER(GLT:JobID) = '" + rt::upper(pick(jobs)) + "'";
      case 9: return "INLIST(GLT:AccountNumber,'" + pick(accounts) + "','" + pick(accounts) + "')";
      default: return "NOT GLT:JobID = '" + pick(jobs) + "'";
    }
  };
  std::function<std::string(int)> expr = [&](int depth) -> std::string {
    if (depth == 0 || rng() % 3 == 0) return atom();
    const char* ops[] = {"AND", "AND", "AND", "OR", "XOR"};
    std::string e = expr(depth - 1) + keyword(ops[rng() % 5]) + expr(depth - 1);
    return rng() % 2 ? "(" + e + ")" : e;
  };

  int narrowed = 0, nonEmpty = 0, readConditions = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string filter = expr(3);
    ViewContext ctx;
    ctx.expressions.bindRecord("GLT", kesdata::GLTRANS_DECL.layout, &kesdata::GLT);
    ctx.expressions.bindRecord("GLM", kesdata::GLMASTER_DECL.layout, &kesdata::GLM);
    bool chose = false;
    const auto with = rows(ctx, filter, true, &chose);
    const auto without = rows(ctx, filter, false);
    ASSERT_EQ(with, without) << filter << "\n  key clause: " << ctx.KeyFilter;
    narrowed += chose;
    nonEmpty += !without.empty();
    const char* keys[] = {"GLT:KeyRecordID", "GLT:KeyJobID", "GLT:KeyTransDate"};
    const std::string_view key = keys[rng() % std::size(keys)];
    bool storeTested = false;
    const auto whole = rowsInOrder(ctx, filter, key, false);
    const auto first = rowsInOrder(ctx, filter, key, true, &storeTested);
    ASSERT_EQ(first, whole) << filter << "\n  in the order of " << key << ", clause: " << ReadPlan(filter).fileClause("GLT", {}).text;
    readConditions += storeTested;
  }
  // The property was tried where it matters: filters cut down by a clause, and filters that select rows.
  EXPECT_GT(narrowed, 60);
  EXPECT_GT(nonEmpty, 60);
  EXPECT_GT(readConditions, 60);
}

// A date range as the filter editor writes it, with DATE() bounds, reads only the rows of its days, as
// the same range written in day numbers does: the same key range, the same rows.
TEST_F(PreFilter, ADateRangeReadsOnlyItsDaysHoweverItsBoundsAreWritten) {
  const std::string spellings[] = {"{D} >= DATE(3,1,2020) AND {D} <= DATE(4,30,2020)", "{D} >= 80052 AND {D} <= 80112",
                                   "({D} >= DATE(2,29,2020) + 1 AND 80112 >= {D})"};
  std::vector<std::vector<rt::ULong>> read;
  for (std::string filter : spellings) {
    for (std::size_t at; (at = filter.find("{D}")) != std::string::npos;) filter.replace(at, 3, "GLT:TransDate");
    ViewContext ctx;
    ctx.expressions.bindRecord("GLT", kesdata::GLTRANS_DECL.layout, &kesdata::GLT);
    ctx.expressions.bindRecord("GLM", kesdata::GLMASTER_DECL.layout, &kesdata::GLM);
    RecordSource source("GLTRANS", kLedgerJoins);
    ctx.WorkingFilter = filter;
    ctx.readPlan = ReadPlan(filter);
    ASSERT_TRUE(chooseKeyOrder(ctx, kLedger, source)) << filter;
    const auto& range = source.keyRange();
    ASSERT_TRUE(range.has_value()) << filter;
    EXPECT_EQ(range->from.value_or("none"), "80052") << filter;
    EXPECT_EQ(range->through.value_or("none"), "80112") << filter;
    std::vector<rt::ULong> ids = accepted(source, ctx, filter);
    std::sort(ids.begin(), ids.end());
    read.push_back(std::move(ids));
  }
  EXPECT_FALSE(read.front().empty());
  for (const auto& ids : read) EXPECT_EQ(ids, read.front());
}

// A key range reads the rows of its part of the key, in key order, and no others.
TEST_F(PreFilter, AKeyRangeReadsItsPartOfTheKey) {
  struct Case {
    const char* key;
    bool text;
    std::optional<std::string> from, through;
    std::string beginsWith;
    bool pastBlank = false;
  };
  const Case cases[] = {
      {"GLT:KeyJobID", true, {}, {}, "", true},
      {"GLT:KeyJobID", true, "", {}, "", true},
      {"GLT:KeyTransDate", false, "80100", "80110", ""},
      {"GLT:KeyTransDate", false, "80100.5", {}, ""},
      {"GLT:KeyTransDate", false, {}, "80090", ""},
      {"GLT:KeyAccountNumber", true, "5000", "6000", ""},
      {"GLT:KeyAccountNumber", true, "1", {}, "1"},
      {"GLT:KeyAccountNumber", true, "9", {}, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.from.value_or("-") + " " + c.through.value_or("-") + " " + c.beginsWith +
                 (c.pastBlank ? " past blank" : ""));
    auto inRange = [&](const std::string& value, const rt::Decimal& number) {
      if (c.text) {
        const std::string v = rt::clip(value);
        return (!c.from || rt::compareText(v, *c.from) >= 0) && (!c.through || rt::compareText(v, *c.through) <= 0) &&
               v.starts_with(c.beginsWith) && (!c.pastBlank || !v.empty());
      }
      return (!c.from || number >= *rt::Decimal::parse(*c.from)) && (!c.through || number <= *rt::Decimal::parse(*c.through));
    };
    const bool jobs = std::string(c.key) == "GLT:KeyJobID";
    auto valueOf = [&] { return !c.text ? std::string() : jobs ? kesdata::GLT.JobID.clip() : kesdata::GLT.AccountNumber.clip(); };
    auto numberOf = [&] { return rt::Decimal(static_cast<long long>(kesdata::GLT.TransDate)); };
    // Expected: the whole key in order, kept where the value is in the range.
    std::vector<rt::ULong> expected, got;
    {
      RecordSource whole("GLTRANS", {});
      whole.addSortOrder(c.key);
      whole.open();
      while (whole.next())
        if (inRange(valueOf(), numberOf())) expected.push_back(kesdata::GLT.RecordID);
      whole.close();
    }
    RecordSource source("GLTRANS", {});
    source.addSortOrder(c.key);
    source.setKeyRange({.text = c.text, .from = c.from, .through = c.through, .beginsWith = c.beginsWith, .pastBlank = c.pastBlank});
    source.open();
    while (source.next()) {
      EXPECT_TRUE(inRange(valueOf(), numberOf())) << kesdata::GLT.RecordID;
      got.push_back(kesdata::GLT.RecordID);
    }
    EXPECT_EQ(source.error(), "");
    source.close();
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace kesm2
