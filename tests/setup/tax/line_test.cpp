// Cutting ZIP-tax lines by layout and format, checking them, and reading whole files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kesm2/setup/tax/zip_tax_file.h"
#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"

namespace {

using kesm2::tax::FileFormat;
using kesm2::tax::ImportRow;

// Follows ZIP-tax rates from a line of text to an import preview. cutZipTaxLine splits a line by
// layout and format into an ImportRow, validateZipTaxLine then completes that row in place or
// returns the reason to refuse it, and readZipTaxFile turns a whole stream into rows, distinct tax
// codes and numbered errors. A layout is a run of three-character entries, a field code and two
// length digits; fixed format cuts by those lengths, while comma and tab files are cut at their
// separators. Most tests walk a table of cases, so a new rule usually means a new row.
constexpr const char* kFull = "A00C00S00100200300400T00";  // ZIP, code, state, four locals, total

// One line with what cutting it must give. A blank text or a 0 is an expectation too: it says that
// the field stays unset.
struct Cut {
  std::string name;
  std::string line;
  std::string layout;
  FileFormat format;
  std::string zip4, zip, ext, code;
  double state, local1, total;
};

TEST(ZipTaxLine, CutsFieldsByLayoutAndFormat) {
  // In the "fixed" case A05003C10T08 puts the ZIP in columns 1-5, filler in 6-8, the code in 9-18
  // and the total in 19-26. A quoted fixed field is recognised by its opening quote and loses its
  // last character whatever that is, so the six characters of "SF ÛÎ² style text shrink to four.
  // In comma format the character after a closing quote is consumed as if it were the separator,
  // which is why "94103"x1 still yields a state rate of 1.
  const Cut cases[] = {
      {"comma", "94103,SF,7.25,0.5,0,0,0,7.75", kFull, FileFormat::Comma, "", "94103", "", "SF", 7.25, 0.5, 7.75},
      {"quoted comma field arrives without its quotes", "94103,\"A,B\",1,0,0,0,0,1", kFull, FileFormat::Comma, "", "94103",
       "", "A,B", 1, 0, 1},
      {"unclosed quote runs to the end", "94103,\"SF,7", kFull, FileFormat::Comma, "", "94103", "", "SF,7", 0, 0, 0},
      {"character after a closing quote is skipped", "\"94103\"x1", "A00S00", FileFormat::Comma, "", "94103", "", "", 1, 0,
       0},
      {"a letter of the code page after a closing quote is skipped whole", "\"94103\"\xC3\xBCSF,1", "A00C00T00",
       FileFormat::Comma, "", "94103", "", "SF", 0, 0, 1},
      {"a layout's entries count characters", "94103SF", "\u00fc05C02", FileFormat::Fixed, "", "", "", "SF", 0, 0, 0},
      {"tab", "94103\tSF\t7.25\t0.5\t0\t0\t0\t7.75", kFull, FileFormat::Tab, "", "94103", "", "SF", 7.25, 0.5, 7.75},
      {"quoted tab field", "\"94103\"\tSF", "A00C00", FileFormat::Tab, "", "94103", "", "SF", 0, 0, 0},
      {"fixed", "94103xxxSF            8.25", "A05003C10T08", FileFormat::Fixed, "", "94103", "", "SF", 0, 0, 8.25},
      {"fixed line shorter than the layout", "94103xxxSF", "A05003C10T08", FileFormat::Fixed, "", "94103", "", "SF", 0, 0,
       0},
      {"fixed length 0 reads nothing and stays", "94103", "C00A05", FileFormat::Fixed, "", "94103", "", "", 0, 0, 0},
      {"quoted fixed field loses first and last", "\"9410\"SF", "A06C02", FileFormat::Fixed, "", "9410", "", "SF", 0, 0, 0},
      {"a quoted field's last character goes whole", "94103\"SF \xC3\x9B\xC3\x9F", "A05C06", FileFormat::Fixed, "", "94103", "",
       "SF \xC3\x9B", 0, 0, 0},
      {"zip+4 keeps digits and hyphen", "(12345-6789) x,1", "Z00T00", FileFormat::Comma, "12345-6789", "", "", "", 0, 0, 1},
      {"texts cut to their widths", "1234567,123456,ABCDEFGHIJKL", "A00B00C00", FileFormat::Comma, "", "12345", "1234",
       "ABCDEFGHIJ", 0, 0, 0},
      {"unused and unknown fields skipped", "x,94103,y,2", "000A00X00T00", FileFormat::Comma, "", "94103", "", "", 0, 0, 2},
      {"hashes end the layout", "94103,SF,2", "A00###T00", FileFormat::Comma, "", "94103", "", "", 0, 0, 0},
      {"missing fields read blank", "94103", kFull, FileFormat::Comma, "", "94103", "", "", 0, 0, 0},
      {"last field a comma", "94103,", "A00C00", FileFormat::Comma, "", "94103", "", "", 0, 0, 0},
  };
  for (const Cut& c : cases) {
    SCOPED_TRACE(c.name);
    // Cutting neither completes nor corrects: zip4 stays blank when the layout has just a ZIP, and
    // the total is taken as written. Both are left to validation.
    ImportRow r = kesm2::tax::cutZipTaxLine(c.line, c.layout, c.format);
    EXPECT_EQ(r.zip4, c.zip4);
    EXPECT_EQ(r.zip, c.zip);
    EXPECT_EQ(r.ext, c.ext);
    EXPECT_EQ(r.taxCode.clip(), c.code);
    EXPECT_EQ(r.stateTax, c.state);
    EXPECT_EQ(r.localTax[0], c.local1);
    EXPECT_EQ(r.totalTax, c.total);
    // Blank and missing rates count as 0 and do not raise this flag; it is for text that cannot be
    // read as a number.
    EXPECT_FALSE(r.invalidRate);
  }
}

TEST(ZipTaxLine, FixedLineGivesStateAndTotalFromTheTotalAlone) {
  // The first piece fills the 18 columns of ZIP, filler and code, the second the 8 columns of the
  // total.
  ImportRow r = kesm2::tax::cutZipTaxLine(std::string("94103xxxSF        ") + "    8.25", "A05003C10T08", FileFormat::Fixed);
  ASSERT_EQ(kesm2::tax::validateZipTaxLine(r), std::nullopt);
  // With no extension the completed key is the bare ZIP, without a hyphen.
  EXPECT_EQ(r.zip4, "94103");
  EXPECT_EQ(r.stateTax, 8.25);
  EXPECT_EQ(r.totalTax, 8.25);
}

TEST(ZipTaxLine, RatesAreDecimalNumbersOrBlank) {
  struct Case {
    std::string text;
    // No value means unreadable, which differs from the 0.0 of a blank. Digits may be missing on
    // one side of the point but not on both, so "3." and "+.5" pass and "." fails. A negative
    // number parses; its range is judged when a file is read.
    std::optional<double> value;
  } cases[] = {
      {"7.25", 7.25}, {" 7.25 ", 7.25}, {"", 0.0},        {"   ", 0.0},         {"-1", -1.0},  {"+.5", 0.5},
      {"3.", 3.0},    {"0", 0.0},      {"7,25", std::nullopt}, {"7.25%", std::nullopt}, {"abc", std::nullopt},
      {"1e3", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt}, {"- 1", std::nullopt}, {"0x10", std::nullopt},
      {"7 25", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(kesm2::tax::parseRate(c.text), c.value) << "'" << c.text << "'";
}

// No error means the line is accepted. The key and rates are compared for refused lines as well.
struct Check {
  std::string name;
  std::string line;
  std::string layout;
  std::optional<std::string> error;
  std::string zip4;
  double state, total;
};

TEST(ZipTaxLine, ValidationCompletesTheKeyAndRates) {
  // The parts win over a written total: 7.25 + 0.5 replaces both 0 and 9 with 7.75. When the parts
  // are all zero, the total moves into the state rate instead. The ZIP is checked before the tax
  // code, so a line lacking both reports the ZIP, and its state rate stays 0 beside a total of 1.
  const Check cases[] = {
      {"parts sum to the total: nothing changes", "94103,SF,7.25,0.5,0,0,0,7.75", kFull, std::nullopt, "94103", 7.25, 7.75},
      {"total 0 becomes the sum", "94103,SF,7.25,0.5,0,0,0,0", kFull, std::nullopt, "94103", 7.25, 7.75},
      {"total differing from the parts becomes the sum", "94103,SF,7.25,0.5,0,0,0,9", kFull, std::nullopt, "94103", 7.25,
       7.75},
      {"only a total: the state rate takes it", "94103,SF,0,0,0,0,0,8.25", kFull, std::nullopt, "94103", 8.25, 8.25},
      {"zip and extension give zip+4", "94103,6789,SF,1", "A00B00C00T00", std::nullopt, "94103-6789", 1, 1},
      {"a zip+4 field wins over zip and extension", "94103-1111,94103,6789,SF,1", "Z00A00B00C00T00", std::nullopt,
       "94103-1111", 1, 1},
      {"every rate zero", "94103,SF,0,0,0,0,0,0", kFull, "Zip Code 94103 has no Tax Rate", "94103", 0, 0},
      {"no zip at all", ",SF,1,0,0,0,0,1", kFull, "Tax Code SF has no Zip Code", "", 1, 1},
      {"no zip and no code", ",,1", "A00C00T00", "Tax Code  has no Zip Code", "", 0, 1},
      {"blank tax code", "94103,,7.25,0,0,0,0,7.25", kFull, "Zip Code 94103 has no Tax Code", "94103", 7.25, 7.25},
      {"rate that is not a number", "94103,SF,7.25,abc,0,0,0,7.25", kFull, "Zip Code 94103 has an invalid rate", "94103",
       7.25, 7.25},
      {"long code with a local rate", "94103,ABCDEFG,7,1,0,0,0,8", kFull, "Tax Code ABCDEFG is too long for local taxes",
       "94103", 7, 8},
      {"long code without local rates", "94103,ABCDEFGHIJ,7,0,0,0,0,7", kFull, std::nullopt, "94103", 7, 7},
      {"six characters with locals", "94103,ABCDEF,7,0,0,0,1,8", kFull, std::nullopt, "94103", 7, 8},
  };
  for (const Check& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRow r = kesm2::tax::cutZipTaxLine(c.line, c.layout, FileFormat::Comma);
    // Must run before the comparisons below, because it writes the key and the rates into the row.
    EXPECT_EQ(kesm2::tax::validateZipTaxLine(r), c.error);
    EXPECT_EQ(r.zip4, c.zip4);
    EXPECT_EQ(r.stateTax, c.state);
    EXPECT_EQ(r.totalTax, c.total);
  }
}

TEST(ZipTaxLine, LocalItemIDsAreTheCodeDashAndNumberIn8Characters) {
  EXPECT_EQ(kesm2::tax::localItemID("ABC       ", 2), "ABC-2");
  EXPECT_EQ(kesm2::tax::localItemID("SF", 1), "SF-1");
  EXPECT_EQ(kesm2::tax::localItemID("ABCDEF", 4), "ABCDEF-4");
  // Seven characters, the dash and the number make nine, so the number is lost and the locals of
  // such a code would share one ID. That is why validation refuses codes over six characters that
  // carry local rates.
  EXPECT_EQ(kesm2::tax::localItemID("ABCDEFG", 3), "ABCDEFG-");
}

std::string fixture(const std::string& name) {
  const std::string bytes = support::readFile(support::sourceFile("tests/fixtures/ziptax/" + name));
  // An empty read fails here under the fixture's name, not later as a puzzling row count.
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

TEST(ZipTaxFile, ReadsTheFixturesOfEachFormat) {
  struct Case {
    std::string file, layout;
    FileFormat format;
    std::size_t rows, codes;
    // Line number, counted from 1, and reason, in file order.
    std::vector<std::pair<std::uint64_t, std::string>> errors;
  } cases[] = {
      {"california.csv", kFull, FileFormat::Comma, 2, 1,
       {{4, "Zip Code 94107 has no Tax Rate"}, {5, "Tax Code SF has no Zip Code"}}},
      {"nevada.txt", "A00B00C00S00T00", FileFormat::Tab, 3, 2, {{3, "Zip Code 89102-0001 has an invalid rate"}}},
      {"oregon.dat", "A05003C10T08", FileFormat::Fixed, 2, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::istringstream in(fixture(c.file));
    // The state comes from the caller and is stamped on the rows; these layouts have no field for
    // it.
    auto preview = kesm2::tax::readZipTaxFile(in, c.layout, c.format, "CA");
    EXPECT_EQ(preview.rows.size(), c.rows);
    EXPECT_EQ(preview.codes.size(), c.codes);
    std::vector<std::pair<std::uint64_t, std::string>> errors;
    // Copied into pairs so that one comparison covers number, text, order and count.
    for (const auto& e : preview.errors) errors.emplace_back(e.line, e.description);
    EXPECT_EQ(errors, c.errors);
    for (const auto& r : preview.rows) EXPECT_EQ(r.stateID, "CA");
  }
}

TEST(ZipTaxFile, EmptyAndBlankFilesGiveNothing) {
  // Covers no line at all, bare line feeds, CR LF endings and lines of blanks; blank lines are
  // passed over without being listed as errors.
  for (const char* text : {"", "\n", "   \r\n\n  \n", "\r\n"}) {
    std::istringstream in(text);
    auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA");
    EXPECT_TRUE(preview.rows.empty());
    EXPECT_TRUE(preview.codes.empty());
    EXPECT_TRUE(preview.errors.empty());
  }
}

TEST(ZipTaxFile, LongLinesAndManyLinesAreReadWhole) {
  // A line far beyond 1024 characters keeps its last field; line numbers go past 65,535 without wrapping.
  std::string text = "94103,SF," + std::string(3000, ' ') + "1,0,0,0,0,1\r\n";
  for (int i = 0; i < 70000; ++i) text += "\n";
  text += ",SF,1,0,0,0,0,1\r\n";
  std::istringstream in(text);
  auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CALIFORNIA");
  ASSERT_EQ(preview.rows.size(), 1u);
  // The rate sits behind 3,000 blanks, which are trimmed like shorter padding.
  EXPECT_EQ(preview.rows[0].stateTax, 1);
  // The state ID is held to two characters.
  EXPECT_EQ(preview.rows[0].stateID, "CA");
  ASSERT_EQ(preview.errors.size(), 1u);
  EXPECT_EQ(preview.errors[0].line, 70002u);
  // Blank lines are included in this count.
  EXPECT_EQ(preview.lines, 70002u);
}

TEST(ZipTaxFile, TheFirstLineOfACodeGivesItsRates) {
  // The two SF lines disagree on purpose: the code keeps 7 and 0.5 from the first, and the second
  // still yields a row of its own.
  std::istringstream in("94103,SF,7,0.5,0,0,0,7.5\n94104,SF,8,1,0,0,0,9\n94105,OAK,6,0,0,0,0,6\n");
  auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA");
  ASSERT_EQ(preview.codes.size(), 2u);
  // Codes stand in the order in which they first appear.
  EXPECT_EQ(preview.codes[0].code, "SF");
  EXPECT_EQ(preview.codes[0].stateTax, 7);
  EXPECT_EQ(preview.codes[0].localTax[0], 0.5);
  EXPECT_EQ(preview.codes[1].code, "OAK");
  EXPECT_EQ(preview.rows.size(), 3u);
}

// Hostile lines: each is listed with its number and reason, none is stored cut, and what is stored is
// valid text.
TEST(ZipTaxFile, HostileLinesAreListedWithTheirNumberAndReason) {
  // The NUL case gives its length, 18, because a plain literal would end at the NUL. The limit of
  // 100 % is inclusive and applies to the sum as well: 60 and 50 pass singly but make 110.
  struct Case {
    std::string name, line, error;  // error "": accepted
  } cases[] = {
      {"a negative rate", "94103,SF,-7.25,0,0,0,0,-7.25", "Zip Code 94103 has a rate below 0 %"},
      {"a rate above 100 %", "94103,SF,150,0,0,0,0,150", "Zip Code 94103 has a rate above 100 %"},
      {"a rate of 1e20 %", "94103,SF,100000000000000000000,0,0,0,0,0", "Zip Code 94103 has a rate above 100 %"},
      {"rates above 100 % in all", "94103,SF,60,50,0,0,0,0", "Zip Code 94103 has rates above 100 % in all"},
      {"a NUL byte", std::string("900\0,L,1,0,0,0,0,1", 18), "The line holds the control character 0x00"},
      {"an escape sequence", "94103,\x1b[2J,1,0,0,0,0,1", "The line holds the control character 0x1B"},
      {"a ZIP code of 20 digits", "12345678901234567890,SF,1,0,0,0,0,1", "The Zip Code is longer than 5 characters"},
      {"a tax code of 11 characters", "94103,ABCDEFGHIJK,1,0,0,0,0,1", "The Tax Code is longer than 10 characters"},
      {"a rate of 100 %", "94103,ALL,100,0,0,0,0,100", ""},
      {"Windows-1252 text", "94103,CAF\xc9,1,0,0,0,0,1", ""},
  };
  std::string text;
  for (const Case& c : cases) text += c.line + "\r\n";
  std::istringstream in(text);
  const auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA");
  // Moves on for refused cases alone, so the errors must come in file order with none between
  // them.
  std::size_t error = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Accepted lines have no error to match; they are checked as rows after the loop.
    if (cases[i].error.empty()) continue;
    ASSERT_LT(error, preview.errors.size());
    EXPECT_EQ(preview.errors[error].line, i + 1);
    EXPECT_EQ(preview.errors[error].description, cases[i].error);
    EXPECT_LE(preview.errors[error].description.size(), 50u);  // the error list's width
    ++error;
  }
  // Nothing beyond the expected errors was reported, so neither accepted line is listed.
  EXPECT_EQ(preview.errors.size(), error);
  ASSERT_EQ(preview.rows.size(), 2u);
  EXPECT_EQ(preview.rows[0].taxCode, "ALL");
  // Byte C9 is É in Windows-1252 and takes the two bytes C3 89 in UTF-8.
  EXPECT_EQ(preview.rows[1].taxCode, "CAF\xc3\x89");  // converted as the view import converts it
}

// A code's width counts characters: ten accented letters are a tax code of ten characters, eleven are one
// too many.
TEST(ZipTaxFile, CodesAreMeasuredInCharacters) {
  // É takes two bytes, so ten of them are 20 bytes; a width counted in bytes would refuse this
  // code.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "\xc3\x89";
  std::istringstream in("94103," + ten + ",1,0,0,0,0,1\r\n94104," + ten + "\xc3\x89,1,0,0,0,0,1\r\n");
  const auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA");
  ASSERT_EQ(preview.rows.size(), 1u);
  EXPECT_EQ(preview.rows[0].taxCode, ten);
  // The code of eleven letters is refused, not cut down to ten.
  ASSERT_EQ(preview.errors.size(), 1u);
  EXPECT_EQ(preview.errors[0].line, 2u);
  EXPECT_EQ(preview.errors[0].description, "The Tax Code is longer than 10 characters");
}

// The rows of a large file are kept in a work file as they are read: the memory the read holds at its
// peak stays a fixed amount, far below the file's size (it was over sixty bytes for each byte of the
// file), and every row reads back in file order, across the batches in which it was written.
TEST(ZipTaxFile, ALargeFileIsReadInBoundedMemory) {
  constexpr int kLines = 200000;
  std::string text;
  // The ZIPs run from 10000 to 99999 and then start over, so they keep five digits and a row's
  // value can be worked out from its index. Each line is 30 bytes, about 6 MB in all.
  for (int i = 0; i < kLines; ++i) text += std::to_string(10000 + i % 90000) + ",SF,7.25,0.5,0,0,0,7.75\r\n";
  std::istringstream in(text);
  // Declared outside the measured call so that the rows can still be read after it.
  kesm2::tax::ImportPreview preview;
  const long long peak =
      support::peakHeapDuring([&] { preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA"); });
  ASSERT_TRUE(preview.failure.empty()) << preview.failure;
  ASSERT_EQ(preview.rows.size(), static_cast<std::size_t>(kLines));
  // The first row, both sides of the first batch boundary, and the last row, where an indexing
  // slip between batches would show.
  for (const std::size_t i : {std::size_t{0}, kesm2::tax::ImportRows::kBatchRows - 1, kesm2::tax::ImportRows::kBatchRows,
                              std::size_t{kLines - 1}})
    EXPECT_EQ(preview.rows[i].zip4, std::to_string(10000 + i % 90000)) << "row " << i;
  std::size_t n = 0;
  for (const ImportRow& row : preview.rows) {
    // Stops at the first wrong row, so n names it instead of thousands of failures being printed.
    if (row.zip4 != std::to_string(10000 + n % 90000) || row.totalTax != 7.75) break;
    ++n;
  }
  EXPECT_EQ(n, static_cast<std::size_t>(kLines));
  // A negative peak means that nothing was measured. The skip stands after the content checks so
  // that those run in such builds too.
  if (peak < 0) GTEST_SKIP() << "no sanitizer allocator to count with";
  // The bound is 1 MiB, against a text of about 6 MB.
  EXPECT_LT(peak, 1 << 20) << peak << " bytes for " << text.size();
}

// Rows that cannot be kept (the private temporary folder refused) stop the read and leave nothing that
// could be posted, with the cause.
TEST(ZipTaxFile, RowsThatCannotBeKeptLeaveNoPreview) {
  // Has to stay in scope during the read, which is when the rows would be written out.
  support::RefusedTempFolder refused;
  std::istringstream in("94103,SF,7,0.5,0,0,0,7.5\n94104,SF,8,1,0,0,0,9\n");
  // The failure is returned in the preview as text, so a caller has to look at it before using the
  // rows.
  const auto preview = kesm2::tax::readZipTaxFile(in, kFull, FileFormat::Comma, "CA");
  EXPECT_NE(preview.failure.find("is not a private folder of this user"), std::string::npos) << preview.failure;
  // Both lines are valid and would otherwise give two rows and the code SF.
  EXPECT_TRUE(preview.rows.empty());
  EXPECT_TRUE(preview.codes.empty());
}

}  // namespace
