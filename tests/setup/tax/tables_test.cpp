// Tax totals and their pictures, the state and province table and its code lists, text-case choices.
#include <gtest/gtest.h>

#include <string>

#include "kesm2/setup/tax/state_province.h"
#include "kesm2/setup/tax/tax_rates.h"
#include "kesm2/setup/tax/text_case.h"
#include "platform/runtime/core/text.h"

namespace {

// With the flag set, the first case gives 5 + 6 + 1 + 0.5 = 12.5; cleared, the leading 5 drops out
// and 7.5 remains. A total of 0 is shown as blank text, not as a zero percentage.
TEST(TaxTotal, AddsTheGoodsAndServicesTaxOnlyWhenIncluded) {
  struct Case {
    kesm2::tax::TaxCodeRates rates;
    double total;
    std::string shown;
  } cases[] = {
      {{true, 5, 6, {1, 0.5, 0, 0}}, 12.5, "12.5000%"},
      {{false, 5, 6, {1, 0.5, 0, 0}}, 7.5, "7.5000%"},
      {{false, 5, 0, {0, 0, 0, 0}}, 0, ""},
      {{true, 0, 0, {0, 0, 0, 0}}, 0, ""},
      {{false, 0, 0, {0, 0, 0, 0.0625}}, 0.0625, "0.0625%"},
      // The locals are added to the running total from the left: 0.1 + 0.2 + 0.3 + (0 + 0), not 0.6.
      {{false, 0, 0, {0.1, 0.2, 0.3, 0}}, 0.1 + 0.2 + 0.3 + 0.0, "0.6000%"},
  };
  for (const auto& c : cases) {
    const double total = kesm2::tax::computeTotalTaxRate(c.rates);
    // Compared exactly, without a tolerance, so adding the rates in another order can fail here
    // even though the four decimals shown stay the same.
    EXPECT_EQ(total, c.total) << c.shown;
    EXPECT_EQ(kesm2::tax::rateWithPercent(total), c.shown);
  }
  // Unlike the percent picture, this one writes a zero rate out in digits.
  EXPECT_EQ(kesm2::tax::rateFourDecimals(0), "0.0000");
  EXPECT_EQ(kesm2::tax::rateFourDecimals(8.25), "8.2500");
}

// The lookup is case-sensitive and wants the whole code: "ca" and "C" find no name, just as an
// unknown or empty code does.
TEST(StateProvinceTable, NamesCodesAsListed) {
  struct Case {
    std::string code;
    std::optional<std::string> name;
  } cases[] = {
      {"NT", "Northwest Terr."}, {"PE", "Prince Edward Island"}, {"OS", "Overseas"}, {"DC", "District of Columbia"},
      {"CA", "California"},      {"YT", "Yukon"},                {"ca", std::nullopt}, {"XX", std::nullopt},
      {"C", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto name = kesm2::tax::stateProvinceName(c.code);
    // The name is copied out only when present, because dereferencing an empty optional is
    // undefined.
    EXPECT_EQ(name ? std::optional<std::string>(std::string(*name)) : std::nullopt, c.name) << c.code;
    if (name) {
      EXPECT_LE(name->size(), 20u);
    }
  }
  EXPECT_EQ(kesm2::tax::stateProvinceCount(), 66);
}

TEST(StateProvinceTable, CodeListsOfTheForms) {
  EXPECT_EQ(kesm2::tax::stateCodeList(true), "AB|BC|MB|NB|NL|NS|NT|NU|ON|PE|QC|SK|YT");
  const std::string states = kesm2::tax::stateCodeList(false);
  EXPECT_EQ(states.substr(0, 14), "AL|AK|AZ|AR|CA");
  EXPECT_EQ(states.substr(states.size() - 6), "|WY|OS");
  // Two-letter codes joined by bars take 3n - 1 characters, so 53 codes make 158. With the 13
  // provinces they account for the table's 66 entries.
  EXPECT_EQ(states.size(), 53u * 3 - 1);
  const std::string sources = kesm2::tax::sourceStateCodeList();
  EXPECT_EQ(sources.size(), 66u * 3 - 1);
  EXPECT_EQ(sources.substr(0, 8), "AB|AL|AK");
  // Every code of the source list is in the table.
  for (std::size_t i = 0; i < sources.size(); i += 3) EXPECT_TRUE(kesm2::tax::stateProvinceName(sources.substr(i, 2)));
  struct Country {
    std::string text;
    bool canada;
  } countries[] = {{"Canada", true},   {"Canada        ", true}, {"CANADA", false},
                   {"canada", false},  {"United States", false}, {"", false}, {"Canada         x", true}};
  // Case must match, trailing blanks are ignored, and so is text that follows a long enough run of
  // blanks.
  for (const auto& c : countries) EXPECT_EQ(kesm2::tax::isCanada(c.text), c.canada) << "'" << c.text << "'";
}

TEST(TextCase, TheMenuMarksThePresentChoice) {
  const std::string menu = kesm2::tax::textCaseMenu("CAP");
  EXPECT_EQ(menu, "   small text|\xE2\x80\xA2 Capitalized Text|   ALL CAPS");
  // 13 + 1 + 18 + 1 + 11 = 44, while the string's byte size is 46 because the bullet takes three
  // bytes in UTF-8.
  EXPECT_EQ(rt::len(menu), 44);  // characters, the bullet one of them
  // substr counts bytes: three for the bullet, then the blank and the "s".
  EXPECT_EQ(kesm2::tax::textCaseMenu("DEF").substr(0, 5), "\xE2\x80\xA2 s");
  EXPECT_EQ(kesm2::tax::textCaseOfItem(3), "UPR");
  EXPECT_EQ(kesm2::tax::textCaseOfItem(1), "DEF");
  EXPECT_EQ(kesm2::tax::textCaseOfItem(0), "");
  struct Case {
    std::string stored;
    bool upper, cap;
    std::string choice;
  } cases[] = {{"", false, false, "DEF"}, {"", true, true, "UPR"}, {"  ", false, true, "CAP"},
               {"CAP", true, false, "CAP"}, {"XYZ", false, false, "DEF"}, {"UPR", false, false, "UPR"}};
  // A recognised stored choice wins over both flags. When it is blank the flags decide, upper
  // before cap, and DEF is the fallback.
  for (const auto& c : cases) EXPECT_EQ(kesm2::tax::resolveTextCase(c.stored, c.upper, c.cap), c.choice) << c.stored;
}

}  // namespace
