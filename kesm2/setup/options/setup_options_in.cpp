// SetupOptionsIN: the inventory options of the company record (the two default inventory accounts, the
// relief method, cost of goods sold changed during entry, pick-ticket numbering). A new relief method is
// carried into every inventory item whose own method does not begin with its letter, in the transaction
// that writes the record: the items and the record change together or not at all.
#include <array>
#include <string>

#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/inmaster.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
using kesdata::SYS;

constexpr Choice kReliefMethods[] = {
    {0, "First In-First Out (FIFO)", "F"}, {0, "Last In-First Out (LIFO)", "L"}, {0, "Average Cost", "A"},
    {0, "Last Cost", "C"},                 {0, "Standard Cost", "S"},
};

constexpr std::array<OptionField, 6> kInventoryFields{{
    {.field = "InventoryControl", .caption = "Inventory Control", .picture = "@s12", .account = true,
     .logAs = {DetailForm::ChangedFromToFullWidth, "Inventory Control Account"}},
    {.field = "CostOfGoodsSold", .caption = "Cost of Goods Sold", .picture = "@s12", .account = true,
     .logAs = {DetailForm::ChangedFromToFullWidth, "Cost of Goods Sold Account"}},
    {.field = "INVENTORYTYPE", .caption = "Inventory Relief Method", .kind = K::Option,
     .logAs = {DetailForm::SetTo, "Inventory Relief Method"}, .choices = kReliefMethods},
    {.field = "COGSONTHEFLY", .caption = "Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry",
     .kind = K::Check, .logAs = {DetailForm::Switch}},
    {.field = "AUTONUMBERINTICKET", .caption = "Automatically Assign Pick Ticket Number", .kind = K::Check,
     .logAs = {DetailForm::Switch}},
    {.field = "NEXTINTICKET", .caption = "Next Pick Ticket Number", .picture = "@n13b",
     .logAs = {DetailForm::ChangedFromTo, "Next Pick Ticket Number"}},
}};

constexpr std::string_view kInventoryAccountMembers[] = {"InventoryControl", "CostOfGoodsSold"};
constexpr std::string_view kInventoryMiscMembers[] = {"COGSONTHEFLY"};
constexpr std::string_view kInventoryPickTicketMembers[] = {"AUTONUMBERINTICKET", "NEXTINTICKET"};
constexpr OptionGroup kInventoryGroups[] = {
    {"?AccountsGroup", "G/L Accounts", kInventoryAccountMembers},
    {"?MiscellaneousGroup", "Miscellaneous", kInventoryMiscMembers},
    {"?PickTicketGroup", "Inventory Pick Ticket Numbering", kInventoryPickTicketMembers},
};

constexpr const rt::FileDecl* kInventoryFiles[] = {&kesdata::INMASTER_DECL};

// The relief method the window opened with (one opening of the window per thread at a time).
thread_local rt::Str<1> openingReliefMethod;

void rememberReliefMethod(OptionFormContext& ctx) { openingReliefMethod = ctx.read.INVENTORYTYPE.view(); }

// ReliefMethodRewrite, inside the record's transaction: every item whose method does not begin with the
// new method's letter (compared case-sensitively) takes "FIFO" for FIFO and "LIFO" for every other
// method. A write or read that fails rolls the whole OK back; why is said once it is rolled back.
rt::Status reliefMethodRewrite(OptionFormContext&) {
  const std::string type(SYS.INVENTORYTYPE.view());
  if (type == openingReliefMethod.view()) return rt::Status::success();
  const std::string_view method = type == "F" ? "FIFO" : "LIFO";
  rt::Scan items(kesdata::INMASTER_DECL);
  while (items.next()) {
    if (rt::sub(kesdata::INM.ReliefMethod.view(), 1, 1) == type) continue;
    kesdata::INM.ReliefMethod = method;
    abc::FileManager& itemsFile = abc::access(kesdata::INMASTER_DECL);
    if (itemsFile.TryUpdate() != abc::LevelBenign) {
      // A refusal its manager says as the transaction ends.
      if (itemsFile.Refused()) return rt::Status::alreadySaid();
      return rt::Status::failure(rt::ErrorCode(), std::string(rt::clipView(rt::Error())) + " Saving INMaster");
    }
  }
  return items.status("Reading");
}

}  // namespace

const OptionWindow& inventoryOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsIN",
      .title = "Setup Options",
      .changeTitle = "Inventory Setup Options",
      .icon = "in.ico",
      .action = "Setup Accounting Options IN",
      .fields = kInventoryFields,
      .openingHelp = "html/SU_Inventory.htm",
      .trainingCode = "SUEQPOIN",
      .trainingTakesScreenValues = true,
      .autoEntrySection = "SetupOptionsIN",
      .groups = kInventoryGroups,
      .files = kInventoryFiles,
      .opening = rememberReliefMethod,
      .inTransaction = reliefMethodRewrite,
  };
  return window;
}

void SetupOptionsIN() { RunOptionForm(inventoryOptionsWindow()); }

namespace {
const RegisterOptionWindow kInventoryChecked(inventoryOptionsWindow);
}  // namespace

}  // namespace kesm2
