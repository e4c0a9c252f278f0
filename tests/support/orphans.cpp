// Orphans by SQL (orphans.h).
#include "tests/support/orphans.h"

#include "platform/kesdata/references.h"
#include "tests/support/sql.h"

namespace support {

namespace {

// For table and column names; text values go through sqlLiteral.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Not blank: neither an empty text nor a zero.
std::string notBlank(const std::string& column) {
  // The typeof test keeps a text '0' as a value: only a numeric zero is blank. A NULL column makes
  // the whole condition NULL, which a WHERE does not accept, so NULL rows drop out as blank ones
  // do.
  return "NOT (" + column + " = '' OR (typeof(" + column + ") IN ('integer', 'real') AND " + column + " = 0))";
}

// A quote inside the text is doubled: O'Brien becomes 'O''Brien'.
std::string sqlLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Gives for example "JCCOD.COID+JobID -> JCCOH.COID+JobID". orphanCounts uses this text as its key
// and noReferencePairs spells its keys in the same form, so a change of format must be made there
// too. The row condition is part of it, which keeps two references over the same columns but
// different rows apart.
std::string NamingColumns::name() const {
  std::string out = naming + ".";
  for (std::size_t i = 0; i < namingColumns.size(); ++i) out += (i ? "+" : "") + namingColumns[i];
  out += " -> " + named + ".";
  for (std::size_t i = 0; i < namedColumns.size(); ++i) out += (i ? "+" : "") + namedColumns[i];
  if (!rows.empty()) out += " where " + rows;
  return out;
}

// Turns each reference's field numbers into column names, in their order, so that the naming and
// named columns still pair up by index.
std::vector<NamingColumns> declaredReferences() {
  std::vector<NamingColumns> out;
  for (const abc::Reference& r : kesdata::fileReferences()) {
    NamingColumns c;
    c.naming = std::string(r.naming->label);
    c.named = std::string(r.named->label);
    for (int f : r.namingFields) c.namingColumns.emplace_back(r.naming->field(f).name);
    for (int f : r.namedFields) c.namedColumns.emplace_back(r.named->field(f).name);
    c.noCase = r.noCase;
    // Several row conditions must all hold: they are joined with AND into SQL that orphans() puts
    // into its WHERE as it stands.
    for (const abc::ReferenceRow& row : r.rows)
      c.rows += (c.rows.empty() ? "" : " AND ") + quoted(std::string(r.naming->field(row.field).name)) +
                (row.differs ? " <> " : " = ") + sqlLiteral(row.text);
    out.push_back(std::move(c));
  }
  return out;
}

// Each entry gives the naming table and its columns, the named table and its columns, a no-case
// flag for each column pair, and a row condition. The condition is ready SQL, so it carries its
// own quotes, as the last entry shows.
const std::vector<NamingColumns>& namedOtherwise() {
  static const std::vector<NamingColumns> references = {
      {"ARTCODE", {"Local1"}, "ARTITEM", {"LocalID"}, {true}, {}},
      {"ARTCODE", {"Local2"}, "ARTITEM", {"LocalID"}, {true}, {}},
      {"ARTCODE", {"Local3"}, "ARTITEM", {"LocalID"}, {true}, {}},
      {"ARTCODE", {"Local4"}, "ARTITEM", {"LocalID"}, {true}, {}},
      {"APINV", {"PurchaseOrderID"}, "POMASTER", {"PONumber"}, {false}, {}},
      {"APVENDOR", {"CoPayeeVendorID"}, "APVENDOR", {"VendorID"}, {false}, {}},
      {"PRDED", {"MatchVendorID"}, "APVENDOR", {"VendorID"}, {false}, {}},
      {"JCCOST", {"VendorNo"}, "APVENDOR", {"VendorID"}, {false}, {}},
      {"GLTRANS", {"PRTransIID"}, "PRTRANS", {"TransID"}, {false}, {}},
      {"GLTRANS", {"APINVOICEID"}, "APINV", {"InvoiceID"}, {false}, {}},
      {"GLTRANS", {"ARINVOICEID"}, "ARINV", {"InvoiceID"}, {false}, {}},
      {"GLTRANS", {"APDetailID"}, "APDETAIL", {"RecordID"}, {false}, {}},
      {"EQLOG", {"Category"}, "EQCODE", {"CategoryID"}, {false}, {}},
      {"PREMPL", {"LocalityID"}, "PRLOCAL", {"LocalID"}, {true}, {}},
      {"CMACT", {"CMMID"}, "CMMASTER", {"RecordID"}, {false}, {}},
      {"JCCOD", {"COID", "JobID"}, "JCCOH", {"COID", "JobID"}, {false, false}, {}},
      {"GLTRANS", {"CostCode", "JobID", "CostType", "GroupCode"}, "JCCOST", {"CostCode", "JobID", "CostType", "GroupCode"},
       {false, false, false, false}, "\"SubsidiaryID\" = 'J' AND \"SubsidiaryCode\" <> ''"},
  };
  return references;
}

// Counts the naming rows (n) for which no named row (m) agrees in every column pair. Only the
// first naming column is tested for blank: a JCCOD row with a COID but an empty JobID is still
// looked up, and counts when JCCOH has no such pair.
long long orphans(const NamingColumns& r) {
  std::string match;
  for (std::size_t i = 0; i < r.namingColumns.size(); ++i)
    match += (i ? " AND " : "") + std::string("m.") + quoted(r.namedColumns[i]) + " = n." + quoted(r.namingColumns[i]) +
             (i < r.noCase.size() && r.noCase[i] ? " COLLATE NOCASE" : "");
  // The row condition has no table alias. It stands outside the subquery, where n is the only
  // table, so its column names can only mean the naming table's.
  const std::string sql = "SELECT count(*) FROM " + quoted(r.naming) + " n WHERE " + notBlank("n." + quoted(r.namingColumns.front())) +
                          (r.rows.empty() ? "" : " AND " + r.rows) + " AND NOT EXISTS (SELECT 1 FROM " + quoted(r.named) +
                          " m WHERE " + match + ")";
  return std::stoll(sqlValue(sql));
}

// Maps a pair, written as NamingColumns::name() writes it, to the reason it is no reference. A key
// that differs by one character matches nothing.
const std::map<std::string, std::string>& noReferencePairs() {
  static const std::map<std::string, std::string> pairs = {
      {"ARDETAIL.InvoiceID -> APINV.InvoiceID", "a receivables line names a receivables invoice: payables numbers coincide"},
      {"APDETAIL.InvoiceID -> ARINV.InvoiceID", "a payables line names a payables invoice: receivables numbers coincide"},
      {"APINVPMT.InvoiceID -> ARINV.InvoiceID", "a payables payment names a payables invoice: receivables numbers coincide"},
      {"APDETAIL.CostCode -> JCCODE.CostCode", "a typed cost code: with the job it names the cost line"},
      {"EQLOG.CostCode -> JCCODE.CostCode", "a typed cost code: with the job it names the cost line"},
      {"JCCOD.CostCode -> JCCODE.CostCode", "a typed cost code: with the job it names the cost line"},
      {"GLTRANS.CostCode -> JCCODE.CostCode", "a job's ledger line names its cost line by job, cost code, type and group"},
      {"PRDETAIL.CostCode -> JCCODE.CostCode", "the code padded to ten with the type and group after it: no record's whole field"},
      {"ARDETAIL.CostCode -> JCCODE.CostCode", "a billing line's code, in no rewrite catalogue: its form is the receivables module's"},
      {"CMACT.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
      {"CRHEADER.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
      {"GLSTMT.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
      {"GLTRANS.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
      {"NOTES.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
      {"POSTLOG.UserID -> USERFILE.UserID", "who wrote it, a stamp: a user's history is kept after the user"},
  };
  return pairs;
}

// References without orphans are listed too, with 0. Two references of the same name would share
// one entry, the later count replacing the earlier.
std::map<std::string, long long> orphanCounts(const std::vector<NamingColumns>& references) {
  std::map<std::string, long long> counts;
  for (const NamingColumns& r : references) counts[r.name()] = orphans(r);
  return counts;
}

// Looks for references in the data itself: a column that is unique in one table and appears under
// the same name, not unique, in another suggests that the second names the first. Columns whose
// names differ are not found this way.
std::vector<SuggestedPair> suggestedPairs() {
  std::vector<std::string> tables;
  // An underscore is a wildcard in LIKE, so it is escaped to leave out just the names that begin
  // with one; SQLite's own tables are left out as well.
  for (const auto& row : sqlRows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
                                 "AND name NOT LIKE 'sqlite%' ORDER BY name"))
    tables.push_back(row[0]);
  std::map<std::string, std::vector<std::string>> columns, uniqueColumns;
  for (const std::string& t : tables) {
    for (const auto& row : sqlRows("SELECT name FROM pragma_table_info(" + sqlLiteral(t) + ")")) columns[t].push_back(row[0]);
    for (const auto& index : sqlRows("SELECT name FROM pragma_index_list(" + sqlLiteral(t) + ") WHERE \"unique\" = 1")) {
      const auto parts = sqlRows("SELECT name FROM pragma_index_info(" + sqlLiteral(index[0]) + ")");
      // An index over several columns makes only their combination unique, so it says nothing of
      // each column alone.
      if (parts.size() == 1) uniqueColumns[t].push_back(parts[0][0]);
    }
  }
  auto has = [](const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& n : list)
      if (n == name) return true;
    return false;
  };
  std::vector<SuggestedPair> out;
  for (const auto& [named, keys] : uniqueColumns)
    for (const std::string& key : keys)
      for (const std::string& naming : tables) {
        // The [] lookups may add empty entries to uniqueColumns while it is being walked. A
        // std::map keeps its iterators and references valid then, and an added entry has no keys
        // to try.
        if (naming == named || !has(columns[naming], key) || has(uniqueColumns[naming], key)) continue;
        // The first count is of the distinct non-blank values, the second of those that found a
        // partner, as count(m.v) passes over the NULLs of the left join. The key is unique in the
        // named table, so the join repeats no value: values 1, 2 and 5 against keys 1, 2 and 3
        // give 3 and 2.
        const std::string sql = "SELECT count(*), count(m.v) FROM (SELECT DISTINCT " + quoted(key) + " AS v FROM " + quoted(naming) +
                                " WHERE " + notBlank(quoted(key)) + ") n LEFT JOIN (SELECT " + quoted(key) + " AS v FROM " +
                                quoted(named) + ") m ON m.v = n.v";
        const auto row = sqlRows(sql);
        SuggestedPair p;
        p.columns = {naming, {key}, named, {key}, {false}, {}};
        p.values = std::stoll(row[0][0]);
        p.found = std::stoll(row[0][1]);
        // One shared value is enough to suggest a pair; the two counts let the caller see how much
        // of the column matches.
        if (p.found > 0) out.push_back(std::move(p));
      }
  return out;
}

}  // namespace support
