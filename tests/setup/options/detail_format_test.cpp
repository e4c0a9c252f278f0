// The detail texts of the activity log and the number styles they show values in.
#include <gtest/gtest.h>

#include <string>

#include "kesm2/setup/options/detail_format.h"
#include "kesm2/setup/options/option_form.h"

namespace {

using kesm2::DetailForm;
using kesm2::NumberStyle;

// The values are given as text and parsed to decimals, so no binary rounding comes between the
// table and the expected text. "8.50" and "8.5" both end as "8.5", "30.00" loses its point along
// with its zeros, and "120" keeps its zero because it stands before the point.
TEST(DetailFormat, NumberStyles) {
  struct Case {
    const char* value;
    NumberStyle style;
    const char* shown;
  };
  const Case cases[] = {
      {"5", NumberStyle::Percent3, "5.000%"},         {"7.25", NumberStyle::Percent3, "7.250%"},
      {"1234.5", NumberStyle::Amount, "1,234.50"},    {"7.25", NumberStyle::Plain, "7.25"},
      {"8.5", NumberStyle::NoTrailingZeros, "8.5"},   {"8.50", NumberStyle::NoTrailingZeros, "8.5"},
      {"30.00", NumberStyle::NoTrailingZeros, "30"},  {"120", NumberStyle::NoTrailingZeros, "120"},
      {"0", NumberStyle::Amount, "0.00"},             {"-12.5", NumberStyle::Amount, "-12.50"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kesm2::formatNumber(*rt::Decimal::parse(c.value), c.style), c.shown) << c.value;
}

// Each row sets only the members of the change that its form puts into words: the switch state,
// the choice, or the old and new texts.
TEST(DetailFormat, FormsOfAChange) {
  struct Case {
    DetailForm form;
    const char* caption;
    kesm2::Change change;
    std::string text;
  };
  // Padding is what separates the two from-to forms: "30    " is trimmed to "30", while the
  // full-width form keeps all 12 characters of "1000        ", which leaves nine spaces before
  // "to". The equipment form keeps the padding too, so a blank old account shows as 12 spaces in
  // the parentheses.
  const Case cases[] = {
      {DetailForm::Switch, "Post Equipment", {.switchOn = true}, "Turned on 'Post Equipment'"},
      {DetailForm::Switch, "Post Equipment", {.switchOn = false}, "Turned off 'Post Equipment'"},
      {DetailForm::SwitchUnquoted, "Advise Posting", {.switchOn = true}, "Turned on Advise Posting"},
      {DetailForm::ChangedTo, "Inventory Type", {.choice = "FIFO"}, "Changed Inventory Type to 'FIFO'"},
      {DetailForm::SetTo, "Country", {.choice = "Canada"}, "Set Country to 'Canada'"},
      {DetailForm::ChangedFromTo, "Due Days", {.oldText = "30    ", .newText = "45"}, "Changed Due Days from 30 to 45"},
      {DetailForm::ChangedFromToFullWidth, "Inventory Control Account",
       {.oldText = "1000        ", .newText = "2000        "},
       "Changed Inventory Control Account from 1000         to 2000        "},
      {DetailForm::CaptionChangedFrom, "Next Job", {.oldText = "100", .newText = "200"}, "Next Job changed from 100 to 200"},
      {DetailForm::EquipmentAccount, "Equipment Expense", {.oldText = "            ", .newText = "1000"},
       "Equipment Expense account changed from (            ) 1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(kesm2::detailText(c.form, c.caption, c.change), c.text) << c.text;
}

// "Turned on '" takes 11 characters, so 89 of the 150 x's fit into the 100 and the closing quote
// is lost.
TEST(DetailFormat, LongDetailIsCutAtTheLogWidth) {
  const std::string caption(150, 'x');
  const std::string text = kesm2::detailText(DetailForm::Switch, caption, {.switchOn = true});
  EXPECT_EQ(text.size(), 100u);
  EXPECT_EQ(text, ("Turned on '" + caption).substr(0, 100));
}

// A switch that holds neither 0 nor 1 reads as off; an unchanged value (strings at full width, numbers by
// value) gives no row.
TEST(DetailFormat, OptionDetailFromOpeningCopy) {
  const kesm2::LoggedOption sw{"POSTEQPR", DetailForm::Switch, "Post"};
  const kesm2::LoggedOption pct{"SALESTAXRATE", DetailForm::ChangedFromTo, "Tax", NumberStyle::Percent3};
  const kesm2::LoggedOption text{"EquipmentExpense", DetailForm::EquipmentAccount, "Equipment Expense"};
  // Going from "0" to "2" still gives a row although both read as off: the stored values are
  // compared, not the on or off state they stand for.
  EXPECT_EQ(kesm2::optionDetail(sw, false, "0", "2"), "Turned off 'Post'");
  EXPECT_EQ(kesm2::optionDetail(sw, false, "0", "1"), "Turned on 'Post'");
  EXPECT_EQ(kesm2::optionDetail(sw, false, "1", "1"), "");
  // The texts differ but the numbers are equal, so there is no row.
  EXPECT_EQ(kesm2::optionDetail(pct, false, "7.25", "7.250"), "");
  EXPECT_EQ(kesm2::optionDetail(pct, false, "5", "7.25"), "Changed Tax from 5.000% to 7.250%");
  EXPECT_EQ(kesm2::optionDetail(text, true, "1000        ", "1000        "), "");
  EXPECT_EQ(kesm2::optionDetail(text, true, "1000        ", "2000        "),
            "Equipment Expense account changed from (1000        ) 2000        ");
}

}  // namespace
