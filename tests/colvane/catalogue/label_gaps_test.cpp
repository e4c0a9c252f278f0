// The labels a report type's catalogue offers but its builder or bindings do not reach (and names those
// tables hold that the catalogue does not offer) are kept as data in label_gaps.txt beside this test. The
// list only shrinks as builders and bind catalogues arrive; what stays for good stays with a comment.
// This test fails when a gap appears that the file does not list, and when the file lists one that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kesm2/colvane/catalogue/label_check.h"

namespace kesm2 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    "# Labels of the field catalogue that a report type's builder column map does not fill or its bind\n"
    "# catalogue does not accept, and names those two tables hold that the catalogue does not offer.\n"
    "# Checked by label_gaps_test.cpp against the report-type descriptors: a new gap fails the test, and so\n"
    "# does a line here whose gap is gone. Lines: <kind><TAB><label>, under [report type]. Kinds:\n"
    "#   no-source, no-binding, no-source-no-binding  an offered label the tables do not reach\n"
    "#   unoffered-column, unoffered-binding          a name of the tables that the catalogue does not offer\n"
    "# A label built from a company caption is written in its symbolic form (<project manager title>,\n"
    "# Total <labour caption> Costs, <each deduction>). A gap that is to stay keeps a comment line above it.\n";

// Equality and order run over type, then kind, then label. A label whose kind has changed is thus
// two differences: the new kind shows as a new gap and the listed line as one that is gone.
struct Gap {
  std::string type, kind, label;
  auto operator<=>(const Gap&) const = default;
};

fs::path sourceDir() { return KESM2_CATALOGUE_TEST_DIR; }

// Follows the order of the descriptors and, within a type, that of labelGaps, so the gaps of one
// type stand next to each other. formatGaps needs that to write each section heading once.
std::vector<Gap> currentGaps() {
  std::vector<Gap> gaps;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    for (const LabelGap& g : labelGaps(type))
      gaps.push_back({std::string(type.name), std::string(labelGapKindName(g.kind)), g.label});
  }
  return gaps;
}

// Starts a section whenever the type differs from that of the gap before; two gaps of Notes in a
// row give one "[Notes]" with two lines under it. With no gaps the result is the header alone.
std::string formatGaps(const std::vector<Gap>& gaps) {
  std::string out(kHeader);
  std::string section;
  for (const Gap& g : gaps) {
    if (g.type != section) {
      section = g.type;
      out += "\n[" + section + "]\n";
    }
    out += g.kind + "\t" + g.label + "\n";
  }
  return out;
}

struct ListedGaps {
  std::map<Gap, int> lines;  // gap -> line number in the file
  // Malformed lines are kept here instead of stopping the reading. The test counts each as a
  // difference, so a bad line fails it even when the gaps themselves match.
  std::vector<std::string> problems;
};

ListedGaps readListed(const fs::path& file) {
  ListedGaps listed;
  std::ifstream in(file);
  // With no file the map stays empty, so the test reports this problem first and then every
  // current gap as new.
  if (!in) {
    listed.problems.push_back("cannot read " + file.string());
    return listed;
  }
  std::set<std::string_view> kinds;
  // Relies on UnofferedBinding being the last kind and on the values running from 0 without holes.
  // A kind added after it would have its lines rejected below as malformed until this bound moves
  // too.
  for (int k = 0; k <= static_cast<int>(LabelGapKind::UnofferedBinding); ++k)
    kinds.insert(labelGapKindName(static_cast<LabelGapKind>(k)));
  std::string line, section;
  // The count steps on in the loop header, so comment lines, blank lines and skipped lines are
  // numbered as well and the messages point at the real line.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = file.filename().string() + ":" + std::to_string(number) + ": ";
    if (line.empty() || line[0] == '#') continue;
    // A lone "[" fails the second test, so the line has at least two characters here and size() -
    // 2 cannot wrap. "[]" gives an empty section, under which every gap line is then refused.
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // An unknown name still becomes the section, so its lines are read and later told as gaps
      // that are gone. Gaps are compared by exact text: a heading with blanks after the name
      // passes this lookup but its lines match no gap.
      if (!reportTypeByName(section)) listed.problems.push_back(where + "no report type is named '" + section + "'");
      continue;
    }
    // Only the first tab splits the line; whatever follows it belongs to the label, trailing
    // blanks included.
    const std::size_t tab = line.find('\t');
    if (section.empty() || tab == std::string::npos || !kinds.contains(line.substr(0, tab))) {
      listed.problems.push_back(where + "not a '<kind><TAB><label>' line under a [report type]: " + line);
      continue;
    }
    Gap g{section, line.substr(0, tab), line.substr(tab + 1)};
    // emplace keeps the first line's number when the same gap comes again, and the repeated line
    // becomes a problem of its own.
    if (!listed.lines.emplace(g, number).second) listed.problems.push_back(where + "listed twice: " + line);
  }
  return listed;
}

TEST(LabelGaps, TheListedGapsAreExactlyTheCurrentOnes) {
  const fs::path file = sourceDir() / "label_gaps.txt";
  const ListedGaps listed = readListed(file);
  const std::vector<Gap> current = currentGaps();
  // The set answers whether a listed gap still exists; the vector is kept beside it because the
  // report and the written file follow its order.
  const std::set<Gap> currentSet(current.begin(), current.end());

  // Each difference is told with what to do about it; past the first few, only counted.
  constexpr int kShown = 30;
  int differences = 0;
  std::ostringstream report;
  std::ostream discarded(nullptr);
  // Each call counts one difference, shown or not. A stream without a buffer swallows what is
  // written to it, so with 35 differences 30 are told in full and the closing line says 5 more.
  auto tell = [&]() -> std::ostream& { return ++differences <= kShown ? report : discarded; };
  for (const std::string& p : listed.problems) tell() << "  " << p << "\n";

  std::map<std::string, std::pair<int, int>> counts;  // report type -> (listed, current)
  for (const Gap& g : current) {
    // Counted before the lookup, so the figure covers every current gap of the type and not just
    // the new ones; the listed side is counted the same way below.
    ++counts[g.type].second;
    if (listed.lines.contains(g)) continue;
    tell() << "  new gap, [" << g.type << "] " << g.kind << "\t" << g.label
           << "\n    give the label its builder column and its binding (or fix the name); if it is to stay, add\n"
              "    this line under [" << g.type << "] in label_gaps.txt with a comment saying why\n";
  }
  for (const auto& [g, number] : listed.lines) {
    ++counts[g.type].first;
    if (currentSet.contains(g)) continue;
    tell() << "  label_gaps.txt:" << number << ": [" << g.type << "] " << g.kind << "\t" << g.label
           << "\n    is no longer a gap of this kind: remove the line (or change its kind to the one listed"
              " as a new gap above)\n";
  }

  if (differences == 0) return;
  if (differences > kShown) report << "  ... and " << differences - kShown << " more differences\n";
  std::ostringstream summary;
  for (const auto& [type, c] : counts) {
    // A type with one new gap and one that is gone has equal counts, say 3 listed and 3 now. It is
    // left out here, though both differences stand in the report above.
    if (c.first != c.second) summary << "  " << type << ": " << c.first << " listed, " << c.second << " now\n";
  }
  // Beside the test program, never in the source tree.
  const fs::path actual = fs::read_symlink("/proc/self/exe").parent_path() / "label_gaps.current.txt";
  // The stream is a temporary, so the file is written and closed before the failure message names
  // it. Each failing run replaces it; a passing run returns earlier and leaves an older one in
  // place.
  std::ofstream(actual) << formatGaps(current);
  ADD_FAILURE() << "label_gaps.txt does not match the report-type descriptors:\n"
                << report.str() << "gaps per report type where they differ:\n"
                << summary.str() << "the whole current list (without the comments of kept gaps) is in " << actual
                << "\n  diff it with " << file;
}

// The comparison itself, on a report type made up for the test: each kind of gap shows, and a label that
// the tables reach is no gap.
TEST(LabelGaps, EachKindIsFoundOnASmallDescriptor) {
  static constexpr CatalogueRow rows[] = {
      lit("Unit", "@s10"),       lit("Amount", "@n-21.2"),   lit("Date", "@d1"),
      lit("Comments", "@s20"),   lit("Unit", "@s10"),  // a repeated label is one label
      title(kProjectManager, "@s30"), costType(kMaterial, "Total ", " Costs", "@n-21.2"),
      deductions("@n-21.2"),     captions("EQHeader"),
  };
  static constexpr ColumnMapEntry columns[] = {
      {literalLabel("Unit"), ColumnSourceKind::Field, "EQH:EquipmentID"},
      {literalLabel("Amount"), ColumnSourceKind::Computed, "CDsign*GLT:Amount", ColumnValueKind::Number},
      {titleLabel(kProjectManager), ColumnSourceKind::RowVariable, "MOD:ProjectManager"},
      {costTypeLabel(kMaterial, "Total ", " Costs"), ColumnSourceKind::Computed, "TotalM"},
      {literalLabel("User Defined 1"), ColumnSourceKind::Field, "EQH:UD1"},
      {literalLabel("Units"), ColumnSourceKind::Field, "EQL:Units", ColumnValueKind::Number},  // a misspelling
  };
  // A literal label is matched in braces in the bind tables, "{Unit}" for the row "Unit", while
  // titles, cost types and deductions are matched by their label form.
  static constexpr BindEntry header[] = {
      {literalLabel("{Unit}"), {}, "EQH:EquipmentID", BindType::String, 10},
      {literalLabel("{Date}"), {}, "GLT:TransDate", BindType::Date, 4},
  };
  // The entry for CDsign has no label and is absent from the expected gaps: an unnamed binding is
  // not held against the catalogue. "{Coments}" and the unbraced "Comments" both miss the row
  // "Comments", which is why that row counts as unbound.
  static constexpr BindEntry detail[] = {
      {literalLabel("{Amount}"), "CDsign*GLT:Amount", "GLT:Amount", BindType::Decimal, 8, 2},
      {{LabelForm::None}, {}, "CDsign", BindType::Short, 2},
      {titleLabel(kProjectManager), {}, "MOD:ProjectManager", BindType::String, 30},
      {costTypeLabel(kMaterial, "Total ", " Costs"), {}, "TotalM", BindType::Decimal, 8, 2},
      {deductionLabel(), {}, "DedAmt1", BindType::Decimal, 8, 2},
      {literalLabel("{Coments}"), {}, "EQL:Comments", BindType::String, 20},  // a misspelling
      {literalLabel("Comments"), {}, "EQL:Comments", BindType::String, 20},   // braces missing
  };
  // The routines are judged together: Unit is bound only in Header and Amount only in Detail, and
  // neither is a gap. They are static because a constexpr array may hold only addresses of static
  // objects.
  static constexpr BindRoutine headerRoutine{"Header", header};
  static constexpr BindRoutine detailRoutine{"Detail", detail};
  static constexpr const BindRoutine* routines[] = {&headerRoutine, &detailRoutine};
  const ReportTypeDescriptor type{"Made Up", 99, ModuleGroup::Utilities, 10, rows, {.columns = columns}, routines};

  std::vector<std::string> got;
  for (const LabelGap& g : labelGaps(type)) got.push_back(std::string(labelGapKindName(g.kind)) + " " + g.label);
  // The order is part of the check: first the offered labels in catalogue order, then the columns,
  // then the bindings that are not offered. User Defined 1 has a column but no binding; 2 to 15
  // have neither.
  std::vector<std::string> expected = {
      "no-source Date",
      "no-source-no-binding Comments",
      "no-source <each deduction>",
      "no-binding User Defined 1",
  };
  for (int n = 2; n <= 15; ++n) expected.push_back("no-source-no-binding User Defined " + std::to_string(n));
  expected.push_back("unoffered-column Units");
  expected.push_back("unoffered-binding {Coments}");
  expected.push_back("unoffered-binding Comments");
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace kesm2
