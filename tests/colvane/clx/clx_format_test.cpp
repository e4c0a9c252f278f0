// The view exchange file as text: field orders, number and text writing, reading files of the suite's
// own making, refusal of files that do not start with a view header.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kesm2/colvane/library/clx_format.h"
#include "kesm2/colvane/library/clx_text.h"
#include "tests/colvane/clx/sample_view.h"

namespace kesm2 {
namespace {

TEST(ClxFormat, RoundTripKeepsEveryFieldButTheIdentities) {
  const ClxView view = clxtest::fullView();
  const std::string text = clxFileText(view);
  ClxParseResult parsed = parseClxFile(text);
  ASSERT_TRUE(parsed.ok()) << parsed.message;
  ASSERT_EQ(parsed.views.size(), 1u);
  const ClxView& back = parsed.views[0];
  EXPECT_EQ(clxtest::differences(view.header, back.header, {"ReportID"}), "");
  ASSERT_EQ(back.columns.size(), view.columns.size());
  for (std::size_t i = 0; i < view.columns.size(); ++i)
    EXPECT_EQ(clxtest::differences(view.columns[i], back.columns[i], {"RecordID", "ReportID"}), "") << i;
  ASSERT_EQ(back.limits.size(), view.limits.size());
  for (std::size_t i = 0; i < view.limits.size(); ++i)
    EXPECT_EQ(clxtest::differences(view.limits[i], back.limits[i], {"LimitID", "ReportID"}), "") << i;
  // The identities are not written.
  EXPECT_EQ(back.header.ReportID, 0u);
  EXPECT_EQ(back.columns[0].RecordID, 0u);
  EXPECT_EQ(back.limits[0].LimitID, 0u);
  // Lines end in CR LF, the last field has no TAB after it.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 2);
}

TEST(ClxFormat, LinesCarryTheFieldsInTheirOrderWithNumbersAndDatesAsPlainDecimals) {
  kesdata::CRHEADER_Record h{};
  h.ReportID = 99;
  h.ReportType = "Job Listing   ";
  h.ReportTitle = "  Open Jobs";
  h.UserID = "ABC";
  h.ModifyDate = 80066;  // 15 March 2020
  h.LimitID = 4000000000u;
  h.Filter = "{Job Number} = '100'";
  h.Typeface = "Segoe UI";
  h.FontSize = 9;
  h.FontStyle = 400;
  h.Orientation = "P";
  h.Paper = "Letter";
  h.ReadabilityBars = -1;
  h.EarningsYear = rt::Decimal(2025);
  h.FilterType = 1;
  h.PrintFilter = 1;
  EXPECT_EQ(clxLine(h),
            "CRH\tJob Listing\t  Open Jobs\tABC\t80066\t\t4000000000\t{Job Number} = '100'\tSegoe UI\t9\t0\t400\tP\t"
            "Letter\t0\t-1\t0\t0\t2025\t1\t0\t1\t0\t0\t\t");

  kesdata::CRDETAIL_Record d{};
  d.ColumnName = "Job";
  d.FieldName = "Job Number";
  d.Order = 1;
  d.Picture = "@s10";
  d.Justification = "Left";
  d.Width = 65535;
  d.UserPicture = "@s10";
  d.CharCase = "Mixed";
  d.DataQPointer = 1;
  d.SortID = "+1";
  d.Subtotal = 1;
  d.PageFeed = 1;  // written last
  d.RunningField = "Amount";
  EXPECT_EQ(clxLine(d), "CRD\tJob\tJob Number\t1\t\t@s10\tLeft\t0\t\t65535\t@s10\tMixed\t0\t1\t+1\t0\t1\tAmount\t\t1");

  kesdata::CRLIMITS_Record l{};
  l.Order = 2;
  l.FieldName = "Amount";
  l.Operator = "is greater than";
  l.NumericValue1 = 7;
  l.Real1 = 1250.75;
  l.Real2 = 3;
  l.Prefix = "OR";
  l.Picture = "@n-14.2";
  EXPECT_EQ(clxLine(l), "CRL\t2\tAmount\t\t\t\tis greater than\t\t\t7\t0\t1250.75\t3\t\tOR\t\t@n-14.2\t");
}

TEST(ClxFormat, RealsRoundTripExactly) {
  const double values[] = {0.1, -2.5, 1e-7, 123456789.123456789, 1e20, -0.0, 4503599627370497.0, 2.675};
  for (double v : values) {
    kesdata::CRLIMITS_Record l{};
    l.Real1 = v;
    kesdata::CRLIMITS_Record back{};
    readClxLine(clxLine(l), back);
    EXPECT_EQ(back.Real1, v) << clxLine(l);
    EXPECT_EQ(clxLine(l).find('e'), std::string::npos) << clxLine(l);
  }
}

TEST(ClxFormat, TabsAndLineBreaksInsideAFieldAreWrittenAsBlanks) {
  struct Case {
    const char* title;
    const char* written;
  };
  const Case cases[] = {
      {"Jobs\tby Manager", "Jobs by Manager"},
      {"Line one\r\nLine two", "Line one  Line two"},
      {"Ends in a tab\t", "Ends in a tab"},
      {"\nLeading break", " Leading break"},
  };
  for (const Case& c : cases) {
    kesdata::CRHEADER_Record h{};
    h.ReportTitle = c.title;
    h.UserID = "ZZ";
    h.Filter = std::string("{A} = 1\t AND\n{B} = 2");
    const std::string line = clxLine(h);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 25) << c.title;
    kesdata::CRHEADER_Record back{};
    readClxLine(line, back);
    EXPECT_EQ(back.ReportTitle.clip(), c.written);
    EXPECT_EQ(back.UserID, "ZZ");  // the fields after it stay in place
    EXPECT_EQ(back.Filter, "{A} = 1  AND {B} = 2");
  }
}

TEST(ClxFormat, ALongFilterIsWrittenAndReadWhole) {
  ClxView view;
  std::string filter;
  while (filter.size() < 1990) filter += "{Job Number} = '" + std::to_string(filter.size()) + "' OR ";
  filter.resize(2000, 'x');
  view.header.Filter = filter;
  view.header.Spare3 = "last field";
  view.columns.emplace_back().Formula = std::string(699, 'f') + "g";
  const std::string text = clxFileText(view);
  ASSERT_GT(text.find("\r\n"), 2000u);
  ClxParseResult parsed = parseClxFile(text);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.views[0].header.Filter.view(), filter);
  EXPECT_EQ(parsed.views[0].header.Spare3, "last field");
  EXPECT_EQ(parsed.views[0].columns.at(0).Formula.view().back(), 'g');
}

// A file as the suite on Windows wrote it: Windows-1252 text (189 is the one-half sign), blank-padded
// lines within 1024 characters, REAL values written as the runtime writes them (".5").
TEST(ClxFormat, AFileOfTheOriginalFormatImportsUnchanged) {
  const std::string file =
      "CRH\tJob Listing\tJobs \xBD Done\tKJ\t80066\tJCLIMITS\t12\t{Percent Complete} >= 50\tArial\t10\t255\t700\t"
      "L\tLegal\t1\t15790320\t1\t0\t2024\t0\t0\t1\t3\t9\tspare two\tspare three\r\n"
      "CRD\tJob #\tJob Number\t1\t\t@s10\tLeft\t0\t\t60\t@s10\tMixed\t0\t1\t+1\t1\t1\t\t\t1      \r\n"
      "CRD\tContract\tContract Amount\t2\t\t@n-14.2\tRight\t2\tYN\t80\t@n-14.2\tMixed\t1\t21\t\t0\t0\t\t\t0\r\n"
      "CRL\t1\tPercent Complete\t\t\t\tis within this range:\t\t\t0\t0\t.5\t99.75\tToday\tAND\t.5 - 99.75\t@n6.2\t\r\n";
  ClxParseResult parsed = parseClxFile(file);
  ASSERT_TRUE(parsed.ok());
  ASSERT_EQ(parsed.views.size(), 1u);
  const ClxView& v = parsed.views[0];
  EXPECT_EQ(v.header.ReportType, "Job Listing");
  EXPECT_EQ(v.header.ReportTitle, "Jobs \xC2\xBD Done");
  EXPECT_EQ(v.header.UserID, "KJ");
  EXPECT_EQ(v.header.ModifyDate, 80066);
  EXPECT_EQ(v.header.LimitFile, "JCLIMITS");
  EXPECT_EQ(v.header.LimitID, 12u);
  EXPECT_EQ(v.header.Filter, "{Percent Complete} >= 50");
  EXPECT_EQ(v.header.Typeface, "Arial");
  EXPECT_EQ(v.header.FontSize, 10);
  EXPECT_EQ(v.header.FontColor, 255);
  EXPECT_EQ(v.header.FontStyle, 700);
  EXPECT_EQ(v.header.Orientation, "L");
  EXPECT_EQ(v.header.Paper, "Legal");
  EXPECT_EQ(v.header.DoubleSpace, 1);
  EXPECT_EQ(v.header.ReadabilityBars, 15790320);
  EXPECT_EQ(v.header.Locked, 1);
  EXPECT_EQ(v.header.EarningsYear.toString(), "2024");
  EXPECT_EQ(v.header.PrintFilter, 1);
  EXPECT_EQ(v.header.FromNumeric, 3u);
  EXPECT_EQ(v.header.ToNumeric, 9u);
  EXPECT_EQ(v.header.Spare2, "spare two");
  EXPECT_EQ(v.header.Spare3, "spare three");
  ASSERT_EQ(v.columns.size(), 2u);
  EXPECT_EQ(v.columns[0].ColumnName, "Job #");
  EXPECT_EQ(v.columns[0].SortID, "+1");
  EXPECT_EQ(v.columns[0].Heading, 1);
  EXPECT_EQ(v.columns[0].PageFeed, 1);  // the blank-padded last field
  EXPECT_EQ(v.columns[1].Justification, "Right");
  EXPECT_EQ(v.columns[1].TrueFalseType, "YN");
  EXPECT_EQ(v.columns[1].Width, 80);
  EXPECT_EQ(v.columns[1].Total, 1);
  EXPECT_EQ(v.columns[1].DataQPointer, 21);
  EXPECT_EQ(v.columns[1].PageFeed, 0);
  ASSERT_EQ(v.limits.size(), 1u);
  EXPECT_EQ(v.limits[0].Operator, "is within this range:");
  EXPECT_EQ(v.limits[0].Real1, 0.5);
  EXPECT_EQ(v.limits[0].Real2, 99.75);
  EXPECT_EQ(v.limits[0].Constant, "Today");
  EXPECT_EQ(v.limits[0].Display, ".5 - 99.75");
  EXPECT_EQ(v.limits[0].Picture, "@n6.2");
}

TEST(ClxFormat, FilesThatDoNotStartWithAViewHeaderAreRefused) {
  const char* files[] = {
      "CRD\tJob\tJob Number\t1\r\nCRH\tJob Listing\tJobs\r\n",
      "",
      "\r\nCRH\tJob Listing\tJobs\r\n",
      "CRHX\tJob Listing\tJobs\r\n",
      "Some notes\nCRH\tJob Listing\tJobs\n",
  };
  for (const char* f : files) {
    ClxParseResult parsed = parseClxFile(f);
    EXPECT_FALSE(parsed.ok()) << f;
    EXPECT_EQ(parsed.message, kClxNotAViewFile);
    EXPECT_TRUE(parsed.views.empty());
  }
}

TEST(ClxFormat, LinesAreReadLeniently) {
  // LF line ends, leading blanks before a kind, lines of other kinds skipped, a second header starting a
  // second view, short lines and values that are not numbers or do not fit.
  const std::string file =
      "  CRH\tJob Listing\tA title that is longer than the forty characters of a title\tUSER\n"
      "CRD\tFirst\tJob Number\tabc\n"
      "# a comment line\n"
      "   CRL\t3\n"
      "CRH\tTrial Balance\tSecond\tU2\t80066\t\t0\t\tArial\t9\t0\t400\tP\tLetter\t0\t-1\t0\t0\t123456\n"
      "CRD\tSecond's\tAccount\t300\n";
  ClxParseResult parsed = parseClxFile(file);
  ASSERT_TRUE(parsed.ok());
  ASSERT_EQ(parsed.views.size(), 2u);
  const ClxView& a = parsed.views[0];
  EXPECT_EQ(a.header.ReportTitle.view(), "A title that is longer than the forty ch");
  EXPECT_EQ(a.header.UserID, "USE");
  EXPECT_EQ(a.header.Typeface, "");
  EXPECT_EQ(a.header.FontSize, 0);
  ASSERT_EQ(a.columns.size(), 1u);
  EXPECT_EQ(a.columns[0].Order, 0);  // "abc" is not a number
  ASSERT_EQ(a.limits.size(), 1u);
  EXPECT_EQ(a.limits[0].Order, 3);
  const ClxView& b = parsed.views[1];
  EXPECT_EQ(b.header.ReportType, "Trial Balance");
  EXPECT_EQ(b.header.EarningsYear.toString(), "0");  // does not fit DECIMAL(5,0)
  ASSERT_EQ(b.columns.size(), 1u);
  EXPECT_EQ(b.columns[0].ColumnName, "Second's");
  EXPECT_EQ(b.columns[0].Order, 44);  // 300 into a BYTE wraps, as the runtime's assignment does
  EXPECT_TRUE(b.limits.empty());
}

TEST(ClxText, DecodingKeepsUtf8AndConvertsTheWindowsCodePage) {
  EXPECT_EQ(clxDecodeText("Caf\xC3\xA9 \xE2\x80\xA2"), "Caf\xC3\xA9 \xE2\x80\xA2");
  EXPECT_EQ(clxDecodeText("Caf\xE9 \x95 \xBD"), "Caf\xC3\xA9 \xE2\x80\xA2 \xC2\xBD");
}

// The line ends this format has (CR LF, LF, a last line without one) and a UTF-8 byte-order mark all read
// the same views; a CR alone refuses the file wherever it stands.
TEST(ClxFormat, LineEndsAndByteOrderMark) {
  const std::vector<std::string> lines = {"CRH\tJob Listing\tJobs", "CRD\tJob #\tJob Number\t1",
                                          "CRL\t1\tJob Number"};
  auto joined = [&](const std::string& end, const std::string& last) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? end : last);
    return text;
  };
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string file;
    std::string message;  // "" = read
  };
  const Case cases[] = {
      {"CR LF", joined("\r\n", "\r\n"), ""},
      {"LF", joined("\n", "\n"), ""},
      {"no line end after the last line", joined("\r\n", ""), ""},
      {"a CR just before the end", joined("\n", "\r"), ""},
      {"byte-order mark, CR LF", bom + joined("\r\n", "\r\n"), ""},
      {"byte-order mark, LF", bom + joined("\n", ""), ""},
      {"CR alone", joined("\r", "\r"), std::string(kClxCarriageReturnLines)},
      {"CR alone after the first line", lines[0] + "\r\n" + lines[1] + "\r" + lines[2] + "\r\n",
       std::string(kClxCarriageReturnLines)},
      {"half a byte-order mark", "\xEF\xBB" + joined("\r\n", "\r\n"), std::string(kClxNotAViewFile)},
  };
  for (const Case& c : cases) {
    ClxParseResult parsed = parseClxFile(c.file);
    EXPECT_EQ(parsed.message, c.message) << c.name;
    if (!c.message.empty()) {
      EXPECT_TRUE(parsed.views.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(parsed.views.size(), 1u) << c.name;
    EXPECT_EQ(parsed.views[0].header.ReportType, "Job Listing") << c.name;
    EXPECT_EQ(parsed.views[0].header.ReportTitle, "Jobs") << c.name;
    ASSERT_EQ(parsed.views[0].columns.size(), 1u) << c.name;
    EXPECT_EQ(parsed.views[0].columns[0].Order, 1) << c.name;
    ASSERT_EQ(parsed.views[0].limits.size(), 1u) << c.name;
    EXPECT_EQ(parsed.views[0].limits[0].FieldName, "Job Number") << c.name;
  }
}

TEST(ClxFormat, ShortLinesAreReadAndCounted) {
  const ClxView view = clxtest::fullView();
  std::string file = clxFileText(view);
  EXPECT_EQ(parseClxFile(file).shortLines, 0);
  file += "CRD\tShort\tJob Number\r\nCRL\t2\r\nNOTE\tnot a view line\r\n";
  ClxParseResult parsed = parseClxFile(file);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.shortLines, 2);
  EXPECT_EQ(parsed.views[0].columns.back().ColumnName, "Short");
  EXPECT_EQ(parsed.views[0].columns.back().Width, 0);
}

// A field far longer than any record field keeps its first bytes (never half a character); the fields
// after it are read as usual, and a line with very many fields keeps the ones the line's kind has.
TEST(ClxFormat, HugeFieldsAndLinesStayBounded) {
  const std::size_t limit = ClxLineReader::kMaxFieldBytes;
  std::string formula = std::string(limit - 1, 'x') + "\xC3\xA9" + std::string(limit, 'y');
  std::string file = "CRH\tJob Listing\tJobs\r\nCRD\tCol\tField\t3\t" + formula + "\t@n9\r\n";
  file += "CRL\t4" + std::string(100000, '\t') + "\r\n";
  ClxParseResult parsed = parseClxFile(file);
  ASSERT_TRUE(parsed.ok()) << parsed.message;
  const kesdata::CRDETAIL_Record& c = parsed.views.at(0).columns.at(0);
  EXPECT_EQ(c.Formula.view(), std::string(700, 'x').substr(0, c.Formula.view().size()));
  EXPECT_EQ(c.Picture, "@n9");
  EXPECT_EQ(parsed.views[0].limits.at(0).Order, 4);

  std::istringstream in(formula);
  ClxLineReader reader(in);
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.next(fields));
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0], std::string(limit - 1, 'x'));  // the cut fell inside the two bytes of the e acute
}

}  // namespace
}  // namespace kesm2
