// OfficeLookup: the picker of an accrual-distribution target of the job-cost options. The current target
// (AccrualDistributionValue) opens as its kind with its account or cost code highlighted; OK hands the
// chosen target back, Cancel leaves the value it came with. Nothing is written to any file.
#include <string>
#include <vector>

#include "kesm2/setup/state/setup_state.h"
#include "kesm2/setup/structure/cost_code_defaults.h"
#include "kesm2/setup/structure/cost_code_windows.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

constexpr std::string_view kLookupTitle = "Accrual Distribution Setup";

// One row of a lookup list: the account or cost code and its description, as the list shows them.
struct LookupRow {
  std::string code;
  std::string description;
};

// The rows of a file in file order; false when the file could not be read (the message is shown).
bool lookupRows(const rt::FileDecl& file, rt::FieldRef code, rt::FieldRef description, std::vector<LookupRow>& rows) {
  rt::CLEAR(file);
  rt::Scan scan(file);
  while (scan.next()) rows.push_back({code.text(), rt::sub(description.text(), 1, 60)});
  if (!scan.failed()) return true;
  rt::message(scan.message("Reading"), std::string(kLookupTitle), rt::icon::Hand);
  return false;
}

std::vector<rt::ListRow> listRows(const std::vector<LookupRow>& rows) {
  std::vector<rt::ListRow> shown;
  shown.reserve(rows.size());
  for (const LookupRow& r : rows) shown.push_back(rt::ListRow{{rt::Cell{std::string(rt::clipView(r.code))}, rt::Cell{std::string(rt::clipView(r.description))}}});
  return shown;
}

// The 1-based row whose code equals `code` (trailing blanks ignored), or the first row.
int rowOf(const std::vector<LookupRow>& rows, std::string_view code) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rt::clipView(rows[i].code) == rt::clipView(code)) return static_cast<int>(i) + 1;
  return rows.empty() ? 0 : 1;
}

}  // namespace

// Positions in the value count characters: a cost code of accented letters keeps its cost-type letter at
// the cost-code length + 1.
char accrualDistributionType(std::string_view value, int costCodeLength) {
  const std::string_view clipped = rt::clipView(value);
  if (clipped.empty() || clipped == "Distribute") return 'D';
  const std::string letter = rt::sub(value, costCodeLength + 1, 1);
  if (letter.size() == 1 && kCostTypeLetters.find(letter[0]) != std::string_view::npos) return 'J';
  return 'G';
}

void OfficeLookup() {
  SetupState& state = setup();
  rt::OpenFiles files({&kesdata::GLMASTER_DECL, &kesdata::JCCODE_DECL});
  if (!files.ok()) {
    rt::message(files.message(), std::string(kLookupTitle), rt::icon::Hand);
    return;
  }
  const int costCodeLength = kesdata::COSTCODELEN;
  const std::string value = state.AccrualDistributionValue.str();
  rt::Str<1> DISTRIBUTIONTYPE;
  rt::Str<1> COSTTYPE;
  DISTRIBUTIONTYPE = std::string(1, accrualDistributionType(value, costCodeLength));
  COSTTYPE = "L";

  std::vector<LookupRow> accounts, costCodes;
  using kesdata::GLM;
  using kesdata::JCD;
  if (!lookupRows(kesdata::GLMASTER_DECL, rt::ref(GLM.AccountNumber), rt::ref(GLM.Description), accounts) ||
      !lookupRows(kesdata::JCCODE_DECL, rt::ref(JCD.CostCode), rt::ref(JCD.Description), costCodes))
    return;

  rt::Window w{std::string(kLookupTitle)};
  w.icon = "setup.ico";
  rt::Control& type = w.add(rt::ControlKind::Option, "?DISTRIBUTIONTYPE", "Distribution Type");
  type.use = rt::ref(DISTRIBUTIONTYPE);
  w.add(rt::ControlKind::Radio, "?DISTRIBUTIONTYPE:Radio1", "Distribute", type.number()).value = "D";
  w.add(rt::ControlKind::Radio, "?DISTRIBUTIONTYPE:Radio2", "G/L Account", type.number()).value = "G";
  rt::Control& jobCost = w.add(rt::ControlKind::Radio, "?DISTRIBUTIONTYPE:Radio3", "Job Cost Code", type.number());
  jobCost.value = "J";
  jobCost.hidden = state.OfficeLookupShowJobCost != "F";
  rt::Control& accountList = w.add(rt::ControlKind::List, "?AccountList");
  accountList.setFormat("60L(2)|M~Account~@s12@240L(2)|M~Description~@s60@");
  accountList.rows = listRows(accounts);
  rt::Control& costCodeList = w.add(rt::ControlKind::List, "?CostCodeList");
  costCodeList.setFormat("50L(2)|M~Cost Code~@s10@240L(2)|M~Description~@s60@");
  costCodeList.rows = listRows(costCodes);
  rt::Control& costType = w.add(rt::ControlKind::Option, "?COSTTYPE", "Cost Type");
  costType.use = rt::ref(COSTTYPE);
  const char* const costTypes[][2] = {{"Labor", "L"},       {"General", "G"},     {"Material", "M"},
                                      {"Burden", "B"},      {"Subcontract", "S"}, {"Equipment", "E"}};
  for (const auto& [caption, letter] : costTypes)
    w.add(rt::ControlKind::Radio, "?COSTTYPE:" + std::string(caption), caption, costType.number()).value = letter;
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  for (rt::Control* c : {&accountList, &costCodeList, &costType}) c->hidden = true;

  // Shows the controls of the chosen kind of target.
  auto refresh = [&] {
    const char kind = DISTRIBUTIONTYPE.view().empty() ? 'D' : DISTRIBUTIONTYPE.view()[0];
    accountList.hidden = kind != 'G';
    costCodeList.hidden = kind != 'J';
    costType.hidden = kind != 'J';
    w.display();
  };
  if (DISTRIBUTIONTYPE == "G") {
    w.select("?AccountList", rowOf(accounts, rt::sub(value, 1, 12)));
  } else if (DISTRIBUTIONTYPE == "J") {
    COSTTYPE = rt::sub(value, costCodeLength + 1, 1);
    w.select("?CostCodeList", rowOf(costCodes, rt::sub(value, 1, costCodeLength)));
  }
  refresh();

  while (auto e = w.accept()) {
    if (e->is(rt::ev::NewSelection) && e->on("?DISTRIBUTIONTYPE")) refresh();
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?DISTRIBUTIONTYPE")) {
      refresh();
    } else if (e->on("?OK")) {
      if (DISTRIBUTIONTYPE == "G") {
        // A list without rows (an empty chart) has nothing to hand back: the value stays as it came.
        if (accountList.selected >= 1 && accountList.selected <= static_cast<int>(accounts.size()))
          state.AccrualDistributionValue = accounts[static_cast<std::size_t>(accountList.selected - 1)].code;
      } else if (DISTRIBUTIONTYPE == "J") {
        if (costCodeList.selected >= 1 && costCodeList.selected <= static_cast<int>(costCodes.size()))
          state.AccrualDistributionValue =
              std::string(rt::clipView(costCodes[static_cast<std::size_t>(costCodeList.selected - 1)].code)) + COSTTYPE.str();
      } else {
        state.AccrualDistributionValue = "Distribute";
      }
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?Cancel")) {
      w.post(rt::ev::CloseWindow);
    }
  }
  w.close();
}

}  // namespace kesm2
