// SetupOverview: which line item of a financial statement design supplies each category of the ledger's
// financial overview (or, asked for "Projections", of the pro forma balance sheet), stored with the
// design in GLSTMT; and SetupOverviewPickGroup, the pick list of a design's line items.
#include <array>
#include <string>
#include <vector>

#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using namespace kesdata;

constexpr std::size_t kOverviewCategories = 25;

// A category of the overview shown in the window: its place in GLS:OverviewGroup (1-based), the name of
// its window value, its caption and its tab.
struct OverviewCategory {
  int position;
  std::string_view name;
  std::string_view caption;
  std::string_view tab;
};
constexpr std::string_view kBalanceTab = "?Tab:BalanceSheet";
constexpr std::string_view kIncomeTab = "?Tab:IncomeStatement";
constexpr std::string_view kJobCostingTab = "?Tab:JobCosting";
constexpr OverviewCategory kOverviewShown[] = {
    {1, "LOC:OvCurrentAssets", "Current Assets", kBalanceTab},
    {4, "LOC:OvTotalAssets", "Total Assets", kBalanceTab},
    {5, "LOC:OvCurrentLiabilities", "Current Liabilities", kBalanceTab},
    {9, "LOC:OvEquity", "Equity", kBalanceTab},
    {10, "LOC:OvTotalEquity", "Total Liabilities && Equity", kBalanceTab},
    {11, "LOC:OvSales", "Total Revenue", kIncomeTab},
    {12, "LOC:OvCosts", "Total Direct Costs", kIncomeTab},
    {13, "LOC:OvIndirectCosts", "Indirect Costs", kIncomeTab},
    {14, "LOC:OvGenAdmin", "General && Administrative", kIncomeTab},
    {15, "LOC:OvOtherIncome", "Other Income", kIncomeTab},
    {16, "LOC:OvOtherExpense", "Other Expenses", kIncomeTab},
    {17, "LOC:OvPretaxProfit", "Pre-Tax Profit", kIncomeTab},
    {19, "LOC:OvNetProfit", "Net Profit", kIncomeTab},
    {20, "LOC:OvLabor", "YTD Labor Costs", kJobCostingTab},
    {21, "LOC:OvMaterial", "YTD Material Costs", kJobCostingTab},
    {22, "LOC:OvSubcontract", "YTD SubcontractCosts", kJobCostingTab},
    {23, "LOC:OvEquipment", "YTD Equipment Costs", kJobCostingTab},
    {24, "LOC:OvGeneral", "YTD General Costs", kJobCostingTab},
    {25, "LOC:OvBurden", "YTD Burden Costs", kJobCostingTab},
};
constexpr int kIndirectCosts = 13;
constexpr int kDirectCosts = 12;

std::string categoryControl(std::string_view what, int position) {
  return "?" + std::string(what) + ":" + std::to_string(position);
}

// The company's flags as the overview reads them from the stored record (the pick list's filter reads
// the departments flag under its record name).
struct OverviewFlags {
  bool inOverview = false;
  rt::Byte multipleStatements = 0;
  rt::Byte incomeStatementDepartments = 0;
};
thread_local OverviewFlags overviewFlags;

// Reads the two flags of the company record into a buffer of their own: the thread's SYSTEMS buffer
// keeps what the calling window holds in it, and the record that buffer was read from stays the one its
// write is checked against.
void readOverviewFlags() {
  SYSTEMS_Record stored;
  const bool read = readCompanyRecordInto(stored).found();
  overviewFlags.multipleStatements = read ? stored.MultipleStatements : rt::Byte{0};
  overviewFlags.incomeStatementDepartments = read ? stored.IncomeStatementDepartments : rt::Byte{0};
}

struct StatementRow {
  rt::Str<50> SQDescription;
  rt::ULong SQID = 0;
};

bool readDesign(rt::UShort id) {
  rt::CLEAR(GLSTMT_DECL);
  GLS.StatementID = id;
  rt::GET(GLS_Key::KeyStatementID);
  return rt::ErrorCode() == 0;
}

std::string lineItemDescription(rt::UShort group) {
  if (group == 0) return {};
  rt::CLEAR(GLGROUP_DECL);
  GLG.GroupID = group;
  rt::GET(GLG_Key::KeyGroupID);
  return rt::ErrorCode() == 0 ? GLG.Description.clip() : std::string();
}

}  // namespace

void SetupOverview() {
  // Opened through their file managers: the pick list opens and closes GLGROUP the same way, and a
  // file opened beside the managers' counts would be closed under this window when the pick list ends.
  const rt::FileDecl* const overviewFiles[] = {&GLGROUP_DECL, &SYSTEMS_DECL, &GLSTMT_DECL};
  for (const rt::FileDecl* f : overviewFiles) abc::relate(*f).Open();
  struct CloseOverviewFiles {
    std::span<const rt::FileDecl* const> files;
    ~CloseOverviewFiles() {
      for (const rt::FileDecl* f : files) abc::relate(*f).Close();
    }
  } closeOverviewFiles{overviewFiles};
  SetupState& state = setup();
  readOverviewFlags();
  state.CurrentFormat = static_cast<rt::UShort>(kesdata::DECIMALVARIABLE.value().toDouble());

  std::vector<StatementRow> StatementQueue;
  {
    rt::Scan designs(GLSTMT_DECL);
    while (designs.next())
      if (GLS.MultiCompany != 1) StatementQueue.push_back({GLS.Description, GLS.StatementID});
    if (designs.failed()) rt::message(designs.message("Reading"));
  }
  const rt::UShort first = StatementQueue.empty() ? rt::UShort{0} : static_cast<rt::UShort>(StatementQueue.front().SQID);
  if (state.CurrentFormat == 0 || !readDesign(state.CurrentFormat)) state.CurrentFormat = first;
  // With no design to edit there is nothing to store: OK then writes nothing. The design is kept as read:
  // OK writes the choices over it as read.
  abc::RecordEdit design(GLSTMT_DECL);
  bool designRead = readDesign(state.CurrentFormat) && design.Read();
  if (!designRead) rt::message(rt::Error() + " Getting GLStmt");
  std::array<rt::UShort, kOverviewCategories> values = GLS.OverviewGroup;
  std::array<rt::UShort, kOverviewCategories> opened = values;  // the choices as the design held them
  std::array<rt::Str<50>, kOverviewCategories> descriptions;
  auto lookUpDescriptions = [&] {
    for (std::size_t i = 0; i < kOverviewCategories; ++i) descriptions[i] = lineItemDescription(values[i]);
  };

  rt::Window w("Financial Overview Setup");
  w.icon = "gl.ico";
  w.add(rt::ControlKind::Prompt, "?Instruction",
        "Specify which Financial Statement Line Items should be used for each of the categories on the Financial "
        "Overview...");
  const int sheet = w.add(rt::ControlKind::Sheet, "?Sheet").number();
  const int tabBalance = w.add(rt::ControlKind::Tab, std::string(kBalanceTab), "Balance Sheet Line Items", sheet).number();
  const int tabIncome = w.add(rt::ControlKind::Tab, std::string(kIncomeTab), "Income Statement Line Items", sheet).number();
  const int tabJobs = w.add(rt::ControlKind::Tab, std::string(kJobCostingTab), "Job Costing", sheet).number();
  for (int tab : {tabBalance, tabIncome, tabJobs}) {
    w.add(rt::ControlKind::Prompt, {}, "Category", tab);
    w.add(rt::ControlKind::Prompt, {}, "Financial Statement Line Item", tab);
  }
  for (const OverviewCategory& c : kOverviewShown) {
    const int tab = c.tab == kBalanceTab ? tabBalance : c.tab == kIncomeTab ? tabIncome : tabJobs;
    const auto at = static_cast<std::size_t>(c.position - 1);
    w.add(rt::ControlKind::Prompt, categoryControl("Category", c.position), std::string(c.caption), tab);
    w.add(rt::ControlKind::Button, categoryControl("Lookup", c.position), {}, tab).icon = "Lookup.ico";
    rt::Control& description = w.add(rt::ControlKind::String, categoryControl("Description", c.position), {}, tab);
    description.picture = "@s50";
    description.use = rt::ref(descriptions[at]);
    // The number itself is held out of sight and changed only through the lookup button.
    rt::Control& value = w.add(rt::ControlKind::Entry, "?" + std::string(c.name), {}, tab);
    value.use = rt::ref(values[at]);
    value.hidden = true;
  }
  w.add(rt::ControlKind::Prompt, "?StatementList:Prompt", "Financial Statement Format");
  rt::Control& list = w.add(rt::ControlKind::List, "?StatementList");
  list.setFormat("200L(2)|M@s50@");
  for (const StatementRow& row : StatementQueue) list.rows.push_back(rt::ListRow{{rt::Cell{row.SQDescription.clip()}}});
  w.add(rt::ControlKind::Button, "?OK", "&OK");

  if (overviewFlags.multipleStatements == 1) {
    for (std::size_t i = 0; i < StatementQueue.size(); ++i)
      if (StatementQueue[i].SQID == state.CurrentFormat) {
        list.selected = static_cast<int>(i) + 1;
        break;
      }
  } else {
    list.hidden = true;
    w.control("?StatementList:Prompt").hidden = true;
  }
  if (kesdata::GENERIC != 0) {
    for (const char* what : {"Category", "Lookup", "Description"})
      w.control(categoryControl(what, kIndirectCosts)).hidden = true;
    w.control(std::string(kJobCostingTab)).hidden = true;
    w.control(categoryControl("Category", kDirectCosts)).text = "Cost of Goods Sold";
  }
  if (kesdata::REPORTFILTER.clip() == "Projections") {
    w.control(std::string(kIncomeTab)).hidden = true;
    w.control(std::string(kJobCostingTab)).hidden = true;
    w.title = "Pro Forma Balance Sheet Setup";
    w.control("?Instruction").text =
        "Specify which Balance Sheet Line Items should be used for each of the following categories on the Pro "
        "Forma Balance Sheets.";
    kesdata::REPORTFILTER = "";
  }
  lookUpDescriptions();
  // After a refused OK, the design on file is in the buffer: its choices are shown, but for the categories
  // the user changed, which keep the user's line item (the choices are one field of the design, so they
  // are taken category by category here).
  design.OnRecordOnFile([&] {
    design.PutBackRead();
    const std::array<rt::UShort, kOverviewCategories> onFile = GLS.OverviewGroup;
    for (std::size_t i = 0; i < kOverviewCategories; ++i)
      if (values[i] == opened[i]) values[i] = onFile[i];
    GLS.OverviewGroup = values;
    opened = onFile;
    lookUpDescriptions();
    w.display();
  });

  overviewFlags.inOverview = true;
  while (auto e = w.accept()) {
    if (e->is(rt::ev::NewSelection) && e->on("?StatementList")) {
      // Choices not yet stored for the design left are dropped.
      const int row = w.control("?StatementList").selected;
      if (row < 1 || static_cast<std::size_t>(row) > StatementQueue.size()) continue;
      const auto chosen = static_cast<rt::UShort>(StatementQueue[static_cast<std::size_t>(row - 1)].SQID);
      if (chosen == state.CurrentFormat && designRead) continue;  // the design being edited: nothing new
      state.CurrentFormat = chosen;
      design.Forget();
      designRead = readDesign(state.CurrentFormat) && design.Read();
      if (!designRead) rt::message(rt::Error() + " Getting GLStmt");
      values = opened = GLS.OverviewGroup;
      lookUpDescriptions();
      w.display();
      continue;
    }
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?OK")) {
      // A design another station saved meanwhile is not written: the window shows its choices as they are on
      // file with the user's own kept, and stays for the next OK to save both. Deleted meanwhile, or not
      // written: said, and the window closes.
      if (designRead) {
        design.PutBackRead();
        GLS.OverviewGroup = values;
        if (design.Save() == abc::RecordEdit::Outcome::Refused) continue;
      }
      w.post(rt::ev::CloseWindow);
      continue;
    }
    for (const OverviewCategory& c : kOverviewShown) {
      if (!e->on(categoryControl("Lookup", c.position))) continue;
      const auto at = static_cast<std::size_t>(c.position - 1);
      // The pick list opens on the category's line item.
      rt::CLEAR(GLGROUP_DECL);
      GLG.GroupID = values[at];
      rt::GET(GLG_Key::KeyGroupID);
      abc::GLOBALREQUEST = abc::SelectRecord;
      SetupOverviewPickGroup();
      if (abc::GLOBALRESPONSE == abc::RequestCompleted) values[at] = GLG.GroupID;
      descriptions[at] = lineItemDescription(values[at]);
      w.display();
      break;
    }
  }
  overviewFlags.inOverview = false;
  w.close();
}

namespace {

constexpr abc::BrowseColumn kPickGroupColumns[] = {
    {"Description", "Financial Statement Line Item", "@s40", 80, "L(2)|M*"}};
constexpr abc::BrowseOrder kPickGroupOrders[] = {{.key = "KeySortID", .locator = abc::LocatorKind::Step}};
constexpr abc::ButtonDescription kPickGroupButtons[] = {
    {abc::ButtonRole::Select, "?Select", "&Select"}, {abc::ButtonRole::Close, "?Close", "Close"}};
constexpr abc::BrowseDescription kPickGroupList{.name = "SetupOverviewPickGroup",
                                                .file = &GLGROUP_DECL,
                                                .list = "?Browse",
                                                .columns = kPickGroupColumns,
                                                .orders = kPickGroupOrders,
                                                .buttons = kPickGroupButtons,
                                                .headerSort = false};
constexpr const char* kPickGroupFilter =
    "(GLG:StatementID=MOD:CurrentFormat AND (SYS:IncomeStatementDepartments=0 OR (GLG:DepartmentID='CON' OR "
    "GLG:DepartmentID='')))";

class PickGroupWindow : public LibraryWindow {
 public:
  explicit PickGroupWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kPickGroupList.name)), browse_(*this, "?Browse", GLGROUP_DECL),
        frame_(*this, kPickGroupList, browse_) {}

  int Init() override {
    // Opened from the overview, the departments flag is the stored record's; else the thread's buffer.
    departments_ = overviewFlags.inOverview ? overviewFlags.incomeStatementDepartments : SYS.IncomeStatementDepartments;
    rt::BIND("MOD:CurrentFormat", rt::ref(setup().CurrentFormat));
    rt::BIND("SYS:IncomeStatementDepartments", rt::ref(departments_));
    browse_.SetFilter(kPickGroupFilter);
    AddFile(abc::relate(GLGROUP_DECL));
    return LibraryWindow::Init();
  }
  int Kill() override {
    const int level = LibraryWindow::Kill();
    rt::UNBIND("MOD:CurrentFormat");
    rt::UNBIND("SYS:IncomeStatementDepartments");
    return level;
  }

 private:
  rt::Byte departments_ = 0;
  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
};

}  // namespace

void SetupOverviewPickGroup() {
  rt::Window w("Select a Financial Statement Line Item");
  w.icon = "gl.ico";
  w.helpTopic = "SetupOverviewPickGroup";
  abc::BuildBrowseControls(w, kPickGroupList);
  PickGroupWindow manager(w);
  manager.Run();
}

}  // namespace kesm2
