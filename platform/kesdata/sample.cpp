// The sample company's rows. Fields are set by name, so that the generator depends only on the names the
// declarations use; a file or field that is not declared is skipped.
#include "platform/kesdata/sample.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/kesdata/sample_jobcost.h"
#include "platform/kesdata/sample_ledger.h"
#include "platform/kesdata/sample_payables.h"
#include "platform/kesdata/sample_receivables.h"
#include "platform/kesdata/sample_payroll.h"
#include "platform/kesdata/sample_writing.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {

namespace {

// A small deterministic generator (the same rows on every platform).
class Rng {
 public:
  // The state must not be zero, because shifts and xors of zero give zero again and the generator
  // would stand still. The + 1 keeps a seed of 0 out of that state: it starts at 1.
  explicit Rng(std::uint64_t seed) : s_(seed * 2654435761u + 1) {}
  // A 64-bit xorshift step. The new state is also the result, so one seed fixes the whole
  // sequence, and adding or removing a draw anywhere shifts the values of the rows generated after
  // it.
  std::uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  // Both ends are included: between(0, 400) takes the remainder by 401 and so gives 0 to 400. The
  // caller must keep hi at or above lo, since hi one below lo would make the divisor zero.
  long long between(long long lo, long long hi) { return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

 private:
  std::uint64_t s_;
};

// Writes rows of one data file through its buffer.
class Rows {
 public:
  // A label that findFile does not know leaves file_ null. The chained calls below then do
  // nothing, so a writer can run unchanged against a set of declarations that lacks the file.
  explicit Rows(std::string_view label) : file_(findFile(label)) {
    if (!file_) return;
    rt::OPEN(*file_);
    // An already open file is accepted, because generateSample holds one data file open while the
    // writers run, and a writer may open that same file again here. Other errors stop the
    // generation.
    if (rt::ErrorCode() && rt::ErrorCode() != rt::kFileAlreadyOpen) fail("Opening");
  }
  // Also runs when an exception leaves a writer, so the writer's files are closed before
  // generateSample's handler rolls the transaction back.
  ~Rows() {
    if (file_) rt::CLOSE(*file_);
  }
  bool declared() const { return file_ != nullptr; }
  // Starts a new row. The buffer belongs to the file and keeps what was last put in it, so a row
  // that skips this call inherits the previous row's fields. writeLedger uses that on purpose for
  // its balancing lines.
  Rows& clear() {
    if (file_) rt::CLEAR(*file_);
    return *this;
  }
  Rows& set(std::string_view field, std::string_view text) {
    if (rt::FieldRef* f = ref(field)) f->setText(text);
    return *this;
  }
  Rows& set(std::string_view field, long long number) {
    if (rt::FieldRef* f = ref(field)) f->setNumber(rt::Decimal(number));
    return *this;
  }
  // Takes the value in hundredths and stores it with two decimals: 9500 becomes 95.00. Quantities
  // such as hours and gallons go through here too, not just money.
  Rows& cents(std::string_view field, long long cents) {
    if (rt::FieldRef* f = ref(field)) f->setNumber(rt::Decimal::fromUnscaled(cents, 2));
    return *this;
  }
  // Every BYTE field whose name starts with `prefix` := value.
  Rows& flags(std::string_view prefix, int value) {
    if (!file_) return *this;
    // The fields are found through the file's layout, so the caller needs no list of them. This
    // goes straight to the buffer and overwrites earlier values, so single fields that differ must
    // be set after this call.
    for (const rt::FieldInfo& f : file_->layout.fields())
      if (f.type == rt::TypeCode::BYTE && f.name.substr(0, prefix.size()) == prefix)
        rt::FieldRef(f, file_->buffer()).setNumber(rt::Decimal(value));
    return *this;
  }
  // Writes the buffer as it stands and turns a failure into a CompanyError, which makes
  // generateSample roll back. It does not clear the buffer, so the next row has to begin with
  // clear() unless it means to build on this one.
  void add() {
    if (!file_) return;
    rt::ADD(*file_);
    if (rt::ErrorCode()) fail("Inserting");
  }

 private:
  // Gives the reference to a field in the file's buffer, looked up in the layout on first use and
  // kept in refs_ afterwards, since large samples set the same few fields for many rows. Null
  // means that the file itself is not declared; an unknown field in a declared file throws.
  rt::FieldRef* ref(std::string_view field) {
    if (!file_) return nullptr;
    auto it = refs_.find(field);
    if (it == refs_.end()) {
      const rt::FieldInfo* f = file_->layout.find(field);
      // A name the file does not declare is a fault of this writer, never a value silently dropped.
      if (!f) throw CompanyError("the sample names a field " + std::string(field) + " that " + std::string(file_->label) + " does not declare");
      it = refs_.emplace(std::string(field), rt::FieldRef(*f, file_->buffer())).first;
    }
    return &it->second;
  }
  [[noreturn]] void fail(std::string_view operation) { throw CompanyError(rt::fileErrorMessage(operation, *file_)); }
  const rt::FileDecl* file_;
  // The transparent hash, with equal_to<>, lets refs_.find take a string_view directly. Without
  // it, a std::string would have to be built for each field set on each row.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, rt::FieldRef, Hash, std::equal_to<>> refs_;
};

// Cities and states are paired by position and indexed with i % 6 by the writers, so both arrays
// need six entries. A change in length means changing those remainders too.
const char* const kCities[] = {"Springfield", "Riverton", "Lakeside", "Fairview", "Georgetown", "Salem"};
const char* const kStates[] = {"CA", "OR", "WA", "NV", "AZ", "TX"};
// word() takes its remainder from the array's size, so words can be added freely, but doing so
// changes the names a given seed produces.
const char* const kWords[] = {"Oak", "Summit", "Harbor", "Cedar", "Granite", "Valley", "Pioneer", "Crescent", "Meadow", "Bridge"};

struct Account {
  const char* number;
  const char* description;
  const char* type;  // A asset, R receivable (the receivables options accept only these), L liability, E equity, I income, X expense
  const char* debitCredit;
};
// The order and the digits both carry meaning. writeJobCosts takes the entries at positions 8 to
// 11 (50000000 to 53000000) as control accounts, and other writers test the first digits, so a new
// account placed before Labor Cost would move the cost lines to the wrong accounts. The accounts
// counterAccount returns must also stay in this list.
const Account kAccounts[] = {
    {"10000000", "Cash - Operating", "A", "D"},  {"12000000", "Accounts Receivable", "R", "D"},
    {"13000000", "Retainage Receivable", "R", "D"}, {"15000000", "Equipment", "A", "D"},
    {"20000000", "Accounts Payable", "L", "C"},  {"21000000", "Payroll Liabilities", "L", "C"},
    {"30000000", "Retained Earnings", "E", "C"}, {"40000000", "Contract Income", "I", "C"},
    {"50000000", "Labor Cost", "X", "D"},        {"51000000", "Material Cost", "X", "D"},
    {"52000000", "Subcontract Cost", "X", "D"},  {"53000000", "Equipment Cost", "X", "D"},
    {"60000000", "Office Rent", "X", "D"},       {"61000000", "Utilities", "X", "D"},
};

struct CostCode {
  const char* code;
  const char* description;
};
// The number of codes enters the repeat period in writeJobCosts, which reads it with std::size, so
// codes can be added without other changes. The five digits agree with CostCodeDigits in the
// SYSTEMS record.
const CostCode kCostCodes[] = {{"01000", "General Requirements"}, {"02000", "Site Work"},      {"03000", "Concrete"},
                               {"04000", "Masonry"},              {"05000", "Metals"},         {"06000", "Wood and Plastics"},
                               {"07000", "Thermal and Moisture"}, {"08000", "Doors and Windows"}, {"09000", "Finishes"},
                               {"15000", "Mechanical"},           {"16000", "Electrical"}};

// The equipment cost categories: fuel, repairs, depreciation and insurance, each charged to an equipment
// expense account and credited to the equipment cost account.
struct EquipmentCategory {
  const char* id;
  const char* description;
  const char* expense;
  const char* contra;
  const char* unit;
};
const EquipmentCategory kEquipmentCategories[] = {{"DEPREC", "Depreciation", "53000000", "15000000", "Month"},
                                                  {"FUEL", "Fuel and Oil", "53000000", "15000000", "Gal"},
                                                  {"INSUR", "Insurance", "53000000", "15000000", "Month"},
                                                  {"REPAIR", "Repairs and Maintenance", "53000000", "15000000", "Hour"}};

std::string word(Rng& rng) { return kWords[rng.next() % std::size(kWords)]; }
// Job 1 is J10001. The six characters match JobNumberDigits in the SYSTEMS record; the width holds
// up to job 89999, after which the number grows by a digit.
std::string jobId(long long i) { return "J" + std::to_string(10000 + i); }

void writeCompanyRecords(std::string_view dataPath) {
  Rows sys("SYSTEMS");
  // The digit counts describe the keys the other writers use: segments of 4, 2 and 2 make the
  // eight digits of the account numbers in kAccounts. The accounts named here as defaults are all
  // entries of that table.
  sys.clear()
      .set("CompanyName", "Kestrel Ridge Builders")
      .set("CostCodeDigits", 5)
      .set("JobNumberDigits", 6)
      .set("Segment1Digits", 4)
      .set("Segment2Digits", 2)
      .set("Segment3Digits", 2)
      .set("RetainedEarnings", "30000000")
      .set("ARDueTerms", "Net 30")
      .set("ARDUETYPE", "N")
      .set("ARDUEDAYS", 30)
      .set("ARDiscTerms", "None")
      .set("EstimatedCompletionMethod", 1)
      // The job-cost defaults: the income account of jobs and the cost accounts of open jobs by cost type
      // (general costs with material, burden with labour).
      .set("JobIncome", "40000000")
      .set("LaborOpen", "50000000")
      .set("MaterialOpen", "51000000")
      .set("SubcontractOpen", "52000000")
      .set("EquipmentOpen", "53000000")
      .set("GeneralOpen", "51000000")
      .set("BurdenOpen", "50000000")
      // The company's names for the cost types, the two job roles and the time-off accruals: the report
      // writer's catalogue and the payroll settings name their fields after them.
      .set("UDCostTypeL", "Labor")
      .set("UDCostTypeM", "Material")
      .set("UDCostTypeS", "Subcontract")
      .set("UDCostTypeE", "Equipment")
      .set("UDCostTypeG", "General")
      .set("UDCostType", "Burden")
      .set("ProjectManagerTitle", "Project Manager")
      .set("SuperintendentTitle", "Superintendent")
      .set("VacationTitle", "Vacation")
      .set("SickTitle", "Sick")
      .set("PensionTitle", "Pension")
      .add();
  // The standard financial statement and its line items.
  Rows statement("GLSTMT");
  statement.clear().set("StatementID", 1).set("Description", "Standard Financial Statement").set("UserID", "ADM").add();
  const char* const lineItems[] = {"Current Assets", "Fixed Assets", "Current Liabilities", "Equity",
                                   "Contract Revenue", "Direct Job Costs", "Operating Expenses"};
  // The line items are numbered 1 to 7 in the order of the array, and the sort numbers run 10, 20
  // up to 70, which leaves room to put an item between two others.
  Rows group("GLGROUP");
  long long item = 0;
  for (const char* description : lineItems) {
    ++item;
    group.clear().set("RecordID", item).set("GroupID", item).set("StatementID", 1).set("SortID", item * 10)
        .set("Description", description).add();
  }
  // The sample's row in the list of companies, and the control record with the system password.
  Rows company("COMPANY");
  company.clear().set("Name", "Kestrel Ridge Builders").set("DataPath", dataPath).add();
  Rows control("CONTROL");
  control.clear().set("SystemPassword", kSampleSystemPassword).add();
  // Users: full rights, payroll amounts without executives, and view-only.
  struct User {
    const char* id;
    const char* first;
    const char* last;
    int rights;
    // Becomes Right287, while the next member becomes Right288. They are kept apart from the
    // general rights value so that a user such as PAY can have the first without the second.
    int payrollAmounts;
    int executives;
  };
  const User users[] = {{"ADM", "Alex", "Admin", 1, 1, 1}, {"PAY", "Pat", "Payroll", 1, 1, 0}, {"VEW", "Val", "Viewer", 0, 0, 0}};
  Rows usr("USERFILE");
  for (const User& u : users) {
    usr.clear().set("UserID", u.id).set("FirstName", u.first).set("LastName", u.last);
    usr.set("UserName", std::string(u.first) + " " + u.last).flags("Right", u.rights);
    // These two must follow flags("Right", ...) above, because their names begin with the same
    // prefix. In the other order PAY's Right288 would be set to 0 and then back to 1.
    usr.set("Right287", u.payrollAmounts).set("Right288", u.executives).add();
  }
}

// Vendors, customers and jobs draw from the generator in that order, and writeLedger goes on from
// where this leaves it. Reordering the loops or adding a draw therefore changes the ledger of a
// given seed as well. The counts of jobs and customers must be at least 1, since they serve as
// divisors here or in the ledger.
void writeMasters(Rng& rng, long long jobs, long long vendors, long long customers) {
  Rows gl("GLMASTER");
  // An account counts as a cash account when its number begins with 10, which in kAccounts holds
  // for 10000000 alone; 12000000, 13000000 and 15000000 get 0.
  for (const Account& a : kAccounts)
    gl.clear().set("AccountNumber", a.number).set("Description", a.description).set("AccountType", a.type)
        .set("DebitCredit", a.debitCredit).set("Active", 1).set("CashAccount", a.number[0] == '1' && a.number[1] == '0').add();
  Rows category("EQCODE");
  for (const EquipmentCategory& c : kEquipmentCategories)
    category.clear().set("CategoryID", c.id).set("Description", c.description).set("DefaultExpenseControl", c.expense)
        .set("DefaultContraExpenseControl", c.contra).set("DefaultUnit", c.unit).add();
  Rows code("JCCODE");
  for (const CostCode& c : kCostCodes) code.clear().set("CostCode", c.code).set("Description", c.description).add();
  // Every default invoice and pay type, one code past their words; what the first vendors were paid in
  // the sample's two years.
  Rows vendor("APVENDOR"), history("APHIST");
  for (long long i = 1; i <= vendors; ++i) {
    vendor.clear().set("VendorID", i).set("VendorName", word(rng) + " Supply " + std::to_string(i))
        .set("City", kCities[i % 6]).set("State", kStates[i % 6]).set("Active", 1)
        .set("DefaultInvoiceType", i % 4).set("DefaultPayType", i % 5).add();
    // The amounts grow with the vendor number: vendor 1 has 1,200.00 in 2019 and 300.00 in 2020,
    // vendor 2 has double those, and vendor 3 has 3,600.00 in 2019 and no row for 2020. That gives
    // one vendor with a past year but no current one.
    if (i <= 3) history.clear().set("VendorID", i).set("Year", 2019).cents("Paid", 120000 * i).add();
    if (i <= 2) history.clear().set("VendorID", i).set("Year", 2020).cents("Paid", 30000 * i).add();
  }
  Rows customer("ARCUST");
  // The shift by 2 keeps a customer from sharing the city of the vendor with the same number:
  // customer 1 is in Fairview, while vendor 1 is in Riverton.
  for (long long i = 1; i <= customers; ++i)
    customer.clear().set("CustomerID", i).set("CustomerName", word(rng) + " Properties " + std::to_string(i))
        .set("City", kCities[(i + 2) % 6]).set("State", kStates[(i + 2) % 6]).set("Active", 1).add();
  Rows job("JCHEADER");
  // Every seventh job is closed and not active; the two flags are opposites. A sample with fewer
  // than 7 jobs, such as the default one with 6, thus has no closed job. The customers are handed
  // out in turn, so job 1 belongs to customer 1.
  for (long long i = 1; i <= jobs; ++i) {
    // The amount is in cents, so contracts run from 50,000.00 to 2,500,000.00. The current
    // contract adds between nothing and a tenth of that, so it is not below the original.
    long long contract = rng.between(5000000, 250000000);
    job.clear().set("JobID", jobId(i)).set("JobName", word(rng) + " " + word(rng) + " Project").set("CustomerID", 1 + (i - 1) % customers)
        .set("City", kCities[i % 6]).set("State", kStates[i % 6]).set("Active", i % 7 != 0).set("Closed", i % 7 == 0)
        .cents("OriginalContract", contract).cents("CurrentContract", contract + rng.between(0, contract / 10))
        .set("ContractDate", kSampleFirstDay - rng.between(0, 400)).set("ProjectManager", "Morgan Lee").add();
  }
  struct SampleEmployee {
    const char* first;
    const char* last;
    int executive;
  };
  // Employees are numbered from 1 in this order, and the first is the sole executive, the case
  // that Right288 concerns. The usage log in writeEquipment refers to numbers 2 to 4, so those
  // three must remain in the list.
  const SampleEmployee employees[] = {{"Jordan", "Avery", 1}, {"Casey", "Brooks", 0}, {"Riley", "Chen", 0}, {"Taylor", "Diaz", 0}, {"Quinn", "Ellis", 0}};
  // Payroll deductions and the job master's user-defined captions (the report writer's catalogue offers them).
  Rows ded("PRDED");
  const char* const deductions[] = {"Health Insurance", "401(k)", "Union Dues"};
  for (int i = 0; i < 3; ++i) ded.clear().set("DedNumber", i + 1).set("Description", deductions[i]).add();
  writeSampleCaptions("JCHeader", {"Permit Number", "Inspector", "Bond Number", "Architect", "Lender", "Lot Number", "Zoning",
                                   "Square Feet", "Insurance Carrier", "Policy Number", "Site Contact", "Site Phone",
                                   "Lien Deadline", "Warranty Ends", "Plan Set"});
  Rows emp("PREMP");
  long long n = 0;
  for (const SampleEmployee& e : employees) {
    ++n;
    emp.clear().set("EmployeeID", n).set("FirstName", e.first).set("LastName", e.last)
        .set("FullName", std::string(e.last) + ", " + e.first).set("Executive", e.executive).set("Status", "A").add();
  }
}

// Writes the views as three linked files: a header for each view, its columns, and the limit
// elements behind a filter. They are tied together by ReportID, which is the view's position in
// the array below counted from 1. A view put in the middle renumbers those after it, and the
// columns and limits that name them must follow; adding at the end avoids this.
void writeViews() {
  struct View {
    const char* type;
    const char* title;
    const char* owner;
    int locked;
    int fromPeriod, toPeriod;  // the fiscal periods a trial balance covers
    const char* filter;        // the text the view's limit elements build, as the definition window stores it
  };
  // The first three show the view library's features (limits, a locked view, the payroll rights): the trial
  // balance covers the fiscal year, the job ledger lists the lines charged to a job, by job. The others give
  // each report type whose rows are built one view of its own.
  const View views[] = {{"Job Listing", "Active Jobs", "ADM", 0, 0, 0, "{Job is Active} = '1'"},
                        {"Trial Balance", "Monthly Trial Balance", "ADM", 1, 1, 12, ""},
                        {"Transaction Report", "Ledger by Job", "PAY", 0, 0, 0, "{Job Number} NOT= ''"},
                        {"Job Summary Report", "Job Summary", "ADM", 0, 0, 0, ""},
                        {"Job Cost Analysis Report", "Costs by Code", "ADM", 0, 0, 0, ""},
                        {"Job Cost Detail Listing", "Job Cost Detail", "ADM", 0, 0, 0, ""},
                        {"Cost Code Listing", "Cost Codes", "ADM", 0, 0, 0, ""},
                        {"Change Order Listing", "Change Orders", "ADM", 0, 0, 0, ""},
                        {"Change Order Detail", "Change Order Lines", "ADM", 0, 0, 0, ""},
                        {"Job Billing Phases", "Billing Phases", "ADM", 0, 0, 0, ""},
                        {"Detail by Account", "Detail by Account", "ADM", 0, 0, 0, ""},
                        {"Check Registers", "Check Register", "ADM", 0, 0, 0, ""},
                        {"Chart of Accounts Listing", "Chart of Accounts", "ADM", 0, 0, 0, ""},
                        {"Cash Disbursements", "Cash Disbursements", "ADM", 0, 0, 0, ""},
                        {"Equipment Analysis Reports", "Equipment Costs", "ADM", 0, 0, 0, ""},
                        {"Equipment Detail Reports", "Equipment Ledger", "ADM", 0, 0, 0, ""},
                        {"Equipment Listing", "Equipment", "ADM", 0, 0, 0, ""},
                        {"Cost Category Listing", "Cost Categories", "ADM", 0, 0, 0, ""},
                        {"Usage Log History", "Usage Log", "ADM", 0, 0, 0, ""},
                        {"AR Invoice Listing", "Invoices", "ADM", 0, 0, 0, ""},
                        {"AR Invoice Detail Listing", "Invoice Lines", "ADM", 0, 0, 0, ""},
                        {"Receipt Listing", "Receipts", "ADM", 0, 0, 0, ""},
                        {"Job Status Reports", "Job Billing", "ADM", 0, 0, 0, ""},
                        {"Customer Lists", "Customers", "ADM", 0, 0, 0, ""},
                        {"Customer Ship-to Addresses", "Ship-to Addresses", "ADM", 0, 0, 0, ""},
                        {"Notes", "Notes", "ADM", 0, 0, 0, ""},
                        {"Post Log", "Posting Log", "ADM", 0, 0, 0, ""},
                        {"Quote Listing", "Quotes", "ADM", 0, 0, 0, ""},
                        {"Quote Detail", "Quote Lines", "ADM", 0, 0, 0, ""},
                        {"Sales Order Listing", "Sales Orders", "ADM", 0, 0, 0, ""},
                        {"Sales Order Detail", "Order Lines", "ADM", 0, 0, 0, ""},
                        {"Contact Listing", "Contacts", "ADM", 0, 0, 0, ""},
                        {"Activity Listing", "Activities", "ADM", 0, 0, 0, ""},
                        {"Vendor Lists", "Vendors", "ADM", 0, 0, 0, ""},
                        {"Purchase Order Listing", "Purchase Orders", "ADM", 0, 0, 0, ""},
                        {"Purchase Order Detail", "Purchase Order Lines", "ADM", 0, 0, 0, ""},
                        {"Posted Invoice Analysis", "Payables Invoices", "ADM", 0, 0, 0, ""},
                        {"Posted Invoice Detail", "Payables Invoice Lines", "ADM", 0, 0, 0, ""},
                        {"Invoice Payment Detail", "Payables Payments", "ADM", 0, 0, 0, ""},
                        {"Item Listing", "Items", "ADM", 0, 0, 0, ""}};
  struct Column {
    // The position of the view in the views array, counted from 1. It becomes the ReportID and
    // also indexes the order counters, without a range check, so it must lie between 1 and the
    // number of views.
    int view;
    const char* name;
    // The character after the @ decides how the column is stored: s for text, n for an amount or
    // quantity, d for a date. The code below reads that position directly, so a picture needs at
    // least two characters.
    const char* picture;
    const char* sortId;
    int subtotal;  // a sort level with headings and a subtotal line
  };
  const Column columns[] = {{1, "Job Number", "@s10", "+1", 0}, {1, "Job Name", "@s50", "", 0},     {1, "Contract Amount", "@n-15.2", "", 0},
                            {2, "Account Number", "@s12", "+1", 0}, {2, "Account Description", "@s40", "", 0}, {2, "Ending Balance", "@n-21.2", "", 0},
                            {3, "Job Number", "@s10", "+1", 1},   {3, "Transaction Date", "@d1b", "+2", 0}, {3, "Amount", "@n-21.2", "", 0},
                            {4, "Job Number", "@s10", "+1", 0},   {4, "Job Name", "@s50", "", 0},     {4, "Current Contract", "@n-15.2", "", 0},
                            {5, "Job Number", "@s10", "+1", 0},   {5, "Cost Code", "@s14", "+2", 0},  {5, "Cost to Date", "@n-15.2", "", 0},
                            {6, "Job Number", "@s10", "+1", 0},   {6, "Transaction Date", "@d1b", "+2", 0}, {6, "Amount", "@n-15.2", "", 0},
                            {7, "Cost Code", "@s14", "+1", 0},    {7, "Description", "@s30", "", 0},
                            {8, "Job Number", "@s10", "+1", 0},   {8, "Change Order ID", "@s15", "+2", 0}, {8, "Requested Amount", "@n-15.2", "", 0},
                            {9, "Job Number", "@s10", "+1", 0},   {9, "Cost Code", "@s14", "+2", 0},  {9, "Change Amount", "@n-15.2", "", 0},
                            {10, "Job Number", "@s10", "+1", 0},  {10, "Phase Number", "@s10", "+2", 0}, {10, "Contract Amount", "@n-15.2", "", 0},
                            {11, "Account Number", "@s12", "+1", 0}, {11, "Transaction Date", "@d1b", "+2", 0}, {11, "Amount", "@n-15.2", "", 0},
                            {12, "Account Number", "@s12", "+1", 0}, {12, "Check Number", "@s15", "+2", 0}, {12, "Amount", "@n-15.2", "", 0},
                            {13, "Account Number", "@s12", "+1", 0}, {13, "Account Description", "@s40", "", 0},
                            {14, "Account Number", "@s12", "+1", 0}, {14, "Check Number", "@s15", "+2", 0}, {14, "Description", "@s40", "", 0},
                            {15, "Equipment ID", "@s10", "+1", 0}, {15, "Cost Category", "@s10", "+2", 0}, {15, "YTD Amount", "@n-15.2", "", 0},
                            {16, "Equipment ID", "@s10", "+1", 0}, {16, "Transaction Date", "@d1b", "+2", 0}, {16, "Amount", "@n-15.2", "", 0},
                            {17, "Equipment ID", "@s10", "+1", 0}, {17, "Equipment Description", "@s40", "", 0},
                            {18, "Cost Category", "@s10", "+1", 0}, {18, "Description", "@s30", "", 0},
                            {19, "Equipment ID", "@s10", "+1", 0}, {19, "Date", "@d1b", "+2", 0}, {19, "Units", "@n-10.2", "", 0},
                            {20, "Invoice No.", "@s20", "+1", 0}, {20, "Customer Name", "@s50", "", 0}, {20, "Amount", "@n-21.2", "", 0},
                            {21, "Invoice No.", "@s20", "+1", 0}, {21, "Item ID", "@s15", "", 0}, {21, "Detail Amount", "@n-21.2", "", 0},
                            {22, "Check Number", "@s15", "+1", 0}, {22, "Customer Name", "@s50", "", 0}, {22, "Amount", "@n-21.2", "", 0},
                            {23, "Job ID", "@s10", "+1", 0},      {23, "Invoice No.", "@s20", "+2", 0}, {23, "Amount", "@n-21.2", "", 0},
                            {24, "Customer ID", "@s6", "+1", 0}, {24, "Name", "@s50", "", 0},
                            {25, "Customer ID", "@s6", "+1", 0}, {25, "Ship To Name", "@s40", "", 0},
                            {26, "Date", "@d1b", "+1", 0},        {26, "Heading", "@s20", "", 0},     {26, "Note", "@s300", "", 0},
                            {27, "Date", "@d1b", "+1", 0},        {27, "Confirmation No", "@s9", "", 0}, {27, "Log Entry", "@s300", "", 0},
                            {28, "Quote No.", "@s20", "+1", 0},   {28, "Customer Name", "@s50", "", 0}, {28, "Amount", "@n-21.2", "", 0},
                            {29, "Quote No.", "@s20", "+1", 0},   {29, "Item ID", "@s15", "", 0},     {29, "Detail Amount", "@n-21.2", "", 0},
                            {30, "Order No.", "@s20", "+1", 0},   {30, "Customer Name", "@s50", "", 0}, {30, "Amount", "@n-21.2", "", 0},
                            {31, "Order No.", "@s20", "+1", 0},   {31, "Item ID", "@s15", "", 0},     {31, "Detail Amount", "@n-21.2", "", 0},
                            {32, "Company Name", "@s50", "+1", 0}, {32, "Phone", "@s20", "", 0},
                            {33, "Activity Date", "@d1b", "+1", 0}, {33, "Heading", "@s30", "", 0}, {33, "Company Name", "@s50", "", 0},
                            {34, "Vendor ID", "@s6", "+1", 0},   {34, "Name", "@s50", "", 0},     {34, "Default Pay Type", "@s20", "", 0},
                            {35, "PO Number", "@s15", "+1", 0},   {35, "Vendor Name", "@s50", "", 0}, {35, "Quantity", "@n-12.2", "", 0},
                            {36, "PO Number", "@s15", "+1", 0},   {36, "Item ID", "@s15", "", 0},     {36, "Quantity Ordered", "@n-12.2", "", 0},
                            {37, "Invoice No.", "@s20", "+1", 0}, {37, "Vendor Name", "@s50", "", 0}, {37, "Approved Amount", "@n-21.2", "", 0},
                            {38, "Invoice No.", "@s20", "+1", 0}, {38, "Item ID", "@s15", "", 0},     {38, "Item Standard Cost", "@n-21.2", "", 0},
                            {39, "Invoice No.", "@s20", "+1", 0}, {39, "Payment Check No.", "@s14", "", 0}, {39, "Payment Co-Payee Name", "@s50", "", 0},
                            {40, "Item ID", "@s15", "+1", 0},     {40, "In Stock", "@n-12.2", "", 0}, {40, "Vendor Name", "@s50", "", 0}};
  Rows head("CRHEADER"), detail("CRDETAIL"), limits("CRLIMITS");
  long long id = 0;
  for (const View& v : views) {
    ++id;
    // The period range matters for the trial balance, which has 1 to 12; the other views carry 0
    // and 0. The filter text is stored beside the limit elements written at the end, and the two
    // have to say the same thing.
    head.clear().set("ReportID", id).set("ReportType", v.type).set("ReportTitle", v.title).set("UserID", v.owner)
        .set("ModifyDate", kSampleFirstDay).set("Typeface", "Segoe UI").set("FontSize", 9).set("FontStyle", 400).set("Orientation", "P")
        .set("Paper", "Letter").set("ReadabilityBars", -1).set("Locked", v.locked).set("EarningsYear", 2020).set("FilterType", 1)
        .set("PrintFilter", 1).set("FromNumeric", v.fromPeriod).set("ToNumeric", v.toPeriod).set("Filter", v.filter).add();
  }
  long long record = 0;
  // One running number per view, so that its columns are ordered 1, 2, 3 as they appear in the
  // array, even if the columns of different views were mixed. The extra element is there because
  // views count from 1; element 0 stays unused.
  std::vector<int> order(std::size(views) + 1, 0);
  for (const Column& c : columns) {
    ++record;
    // Dates count as numeric here, so they are aligned right like amounts, but they get no
    // decimals and no total, which depend on the n. So @n-15.2 gives Right, 2 decimals and a
    // total, @d1b gives Right, 0 and none, and @s10 gives Left, 0 and none.
    bool numeric = c.picture[1] != 's';
    detail.clear().set("RecordID", record).set("ReportID", c.view).set("ColumnName", c.name).set("FieldName", c.name)
        .set("Order", ++order[static_cast<std::size_t>(c.view)]).set("Picture", c.picture).set("UserPicture", c.picture)
        .set("Justification", numeric ? "Right" : "Left").set("DecimalPlaces", numeric && c.picture[1] == 'n' ? 2 : 0)
        .set("Width", 60).set("CharCase", "Mixed").set("Total", c.picture[1] == 'n' ? 1 : 0).set("SortID", c.sortId)
        .set("Heading", c.subtotal).set("Subtotal", c.subtotal).add();
  }
  // The one limit element names a field the Job Listing catalogue offers, so the filter made from it is legal.
  limits.clear().set("LimitID", 1).set("ReportID", 1).set("Order", 1).set("FieldName", "Job is Active").set("Operator", "is equal to")
      .set("StringValue1", "1").set("Prefix", "AND").set("Display", "Yes").set("Picture", "@s1").add();
  // The element behind the filter of Ledger by Job, the third view. Its field and operator mirror
  // that view's Filter text, so a change to one calls for the same change to the other.
  limits.clear().set("LimitID", 2).set("ReportID", 3).set("Order", 1).set("FieldName", "Job Number").set("Operator", "is not equal to")
      .set("StringValue1", "").set("Prefix", "AND").set("Display", "Yes").set("Picture", "@s10").add();
}

// The account a line is balanced against: what the line's money came from or went to.
const char* counterAccount(std::string_view account, std::string_view journal) {
  // Cash is the one account where the journal decides: C/R gives 12000000, P/R gives 21000000, and
  // any other journal gives 20000000. Whatever the account in kAccounts, the result differs from
  // it, so a line is not balanced against its own account.
  if (account == "10000000") return journal == "C/R" ? "12000000" : journal == "P/R" ? "21000000" : "20000000";
  // An empty account has no first character to read, so it is given a blank and falls to the
  // default. The remaining cases look at the first digit, with a further test where one digit
  // covers several kinds of account: 15000000 goes to 20000000, but 12000000 and 13000000 go to
  // 40000000.
  switch (account.empty() ? ' ' : account[0]) {
    case '1':
      return account == "15000000" ? "20000000" : "40000000";  // equipment bought; receivables billed
    case '2':
      return account == "21000000" ? "50000000" : "51000000";  // wages owed; materials bought
    case '3':
      return "10000000";  // capital paid in
    case '4':
      return "12000000";  // contract billed
    default:
      return "20000000";  // costs and expenses owed
  }
}

// The ledger's transactions: each a line as its source journal writes it (sampleLedgerLine) and a
// line balancing it on the account the money came from or went to, same journal, number and date, the
// opposite side, so that debits equal credits in every transaction and in every period. The balancing
// lines follow the first half of the rows.
void writeLedger(Rng& rng, long long transactions, long long jobs, long long vendors, long long customers) {
  Rows gl("GLTRANS");
  // This must come before the dereference below: findFile gives null for a file that is not
  // declared.
  if (!gl.declared()) return;
  // Keys are built once after the rows: far faster than keeping them up to date row by row.
  const rt::FileDecl& file = *findFile("GLTRANS");
  // The file has to be open for this, which the Rows object above sees to. From here until BUILD
  // at the end the rows are added without their keys, so nothing in the loop may look up a ledger
  // row by key.
  rt::dropKeys(file);
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Building", file));
  const std::size_t accounts = std::size(kAccounts);
  const long long halves = transactions / 2;
  for (long long i = 1; i <= halves; ++i) {
    const Account& a = kAccounts[rng.next() % accounts];
    long long day = kSampleFirstDay + (i * 365) / (halves + 1);
    long long amount = rng.between(100, 2500000);
    // Drawn for every line, even where the account takes no job, so that the number of draws does
    // not depend on the account chosen.
    long long job = 1 + static_cast<long long>(rng.next() % static_cast<std::uint64_t>(jobs));
    // The lines begin as general journal entries. A job and a cost code go to cost accounts alone,
    // those starting with 5; the rest get blanks. The account's own debitCredit side is used, so a
    // cost is a debit and a liability a credit.
    gl.clear().set("RecordID", i).set("AccountNumber", a.number).set("FiscalPeriod", 1 + (day - kSampleFirstDay) / 31)
        .set("JournalID", "GJ").set("JournalNo", i).set("LineNo", 1).set("TransDate", day).set("PostingDate", day)
        .set("JobID", a.number[0] == '5' ? jobId(job) : "").set("CostCode", a.number[0] == '5' ? kCostCodes[i % std::size(kCostCodes)].code : "")
        .set("Description", std::string(a.description) + " " + std::to_string(i)).set("CreditDebit", a.debitCredit).cents("Amount", amount)
        .set("VendorID", a.number[0] == '2' || a.number[0] == '5' ? 1 + i % vendors : 0)
        .set("CustomerID", a.number[0] == '4' || a.number[1] == '2' ? 1 + i % customers : 0).set("UserID", "ADM");
    // Works on the GLTRANS buffer itself, so it has to stand between the sets above, which prepare
    // the line, and the add below, which writes it.
    sampleLedgerLine(i, vendors, customers);
    gl.add();
    // The balancing line: the buffer as the line left it, on the other account and side.
    const std::string counter = counterAccount(GLT.AccountNumber.clip(), GLT.JournalID.clip());
    const char* side = GLT.CreditDebit == "D" ? "C" : "D";
    std::string description = "Contra " + std::to_string(i);
    // Names the balancing line after its account, as in "Accounts Payable 12". The Contra text
    // would remain just for an account missing from kAccounts.
    for (const Account& c : kAccounts)
      if (counter == c.number) description = std::string(c.description) + " " + std::to_string(i);
    // There is no clear() here on purpose: the amount, journal, number, dates and period carry
    // over, which is what makes the pair balance. The job, cost code, check and invoice links are
    // emptied, so that the second line is not taken for another job cost or another entry of the
    // same invoice.
    gl.set("RecordID", halves + i).set("AccountNumber", counter).set("CreditDebit", side).set("LineNo", 2).set("JobID", "")
        .set("CostCode", "").set("CheckNo", "").set("ClearedStatus", "").set("APINVOICEID", 0LL).set("ARINVOICEID", 0LL)
        .set("SubsidiaryID", "").set("Description", description);
    sampleBalancingLine();
    gl.add();
  }
  if (transactions % 2 == 1) {  // the odd row over: a line of no amount balances itself
    // With 193 transactions this is record 193, after the 96 pairs, under the next free journal
    // number. Amount is not set after clear(), so it adds nothing to either side. Day 364 falls in
    // period 12 by the same rule as above: 1 + 364 / 31.
    gl.clear().set("RecordID", transactions).set("AccountNumber", "10000000").set("FiscalPeriod", 12)
        .set("JournalID", "GJ").set("JournalNo", halves + 1).set("LineNo", 1).set("TransDate", kSampleFirstDay + 364)
        .set("PostingDate", kSampleFirstDay + 364).set("Description", "Cash - Operating").set("CreditDebit", "D").set("UserID", "ADM");
    sampleBalancingLine();
    gl.add();
  }
  // Restores the keys dropped before the loop. The later writers rely on this having been done,
  // writeEquipment among them, which adds its own rows to the same file.
  rt::BUILD(file);
  if (rt::ErrorCode()) throw CompanyError(rt::fileErrorMessage("Building", file));
}

// The equipment units with their cost rows, usage log, period totals and ledger lines. A unit without
// anything charged (X-40), a cost row of a category the company lacks (T-30, SALVAGE) and a ledger line
// without its cost row (L-20, INSUR) show what the equipment views leave out.
// Ledger lines charged to the units: the last rows of the sample's ledger, so that a company of scale N
// still has N ledger rows.
constexpr long long kEquipmentLedgerLines = 8;

// Writes the equipment files in any case and the ledger lines when ledgerLines is set.
// firstLedgerRecord must be the first number writeLedger left free: with 200 transactions it wrote
// 1 to 192, so these lines take 193 to 200.
void writeEquipment(long long firstLedgerRecord, bool ledgerLines) {
  struct Unit {
    const char* id;
    const char* description;
    const char* make;
    int year;
    long long value;  // cents
  };
  // The order matters: the first three units get totals by year and the first four get usage log
  // entries, both by position, so X-40 must stay behind them. The first letter of the ID matters
  // as well: T makes a unit a truck and X makes it inactive.
  const Unit units[] = {{"D-10", "Dozer D6", "Caterpillar", 2016, 18500000},
                        {"D-11", "Dozer D5", "Caterpillar", 2018, 15200000},
                        {"L-20", "Wheel Loader", "Komatsu", 2019, 21000000},
                        {"T-30", "Dump Truck", "Mack", 2015, 9800000},
                        {"X-40", "Spare Compressor", "Atlas", 2012, 1200000}};
  Rows unit("EQHEADER");
  long long n = 0;
  for (const Unit& u : units) {
    ++n;
    // The figures grow with the unit number n, and the cumulative units are the sum of internal
    // and rental ones: 1,200.00 = 800.00 + 400.00 for the first unit. The purchase date counts 365
    // days for each year before 2020, so D-10 of 2016 lies 1,460 days before the first day.
    unit.clear().set("EquipmentID", u.id).set("Description", u.description).set("PhysicalDescription", std::string(u.make) + " " + u.description)
        .set("ClassCode", u.id[0] == 'T' ? "Trucks" : "Heavy").set("Year", u.year).set("Make", u.make).set("Model", u.description)
        .set("VehicleLicense", "EQ" + std::to_string(100 + n)).set("Active", u.id[0] != 'X').set("UsageUnit", "Hour")
        .set("PurchaseDate", kSampleFirstDay - 365 * (2020 - u.year)).cents("PurchaseValue", u.value).cents("SalvageValue", u.value / 10)
        .cents("InternalBillingRate", 9500 + 500 * n).cents("RentalBillingRate", 12500 + 500 * n).cents("CumulativeUnits", 120000 * n)
        .cents("CumulativeInternalUnits", 80000 * n).cents("CumulativeInternalIncome", 760000 * n).cents("CumulativeRentalUnits", 40000 * n)
        .cents("CumulativeRentalIncome", 500000 * n).set("UD1", "SN-" + std::to_string(4000 + n)).add();
  }
  struct Cost {
    const char* unit;
    const char* category;
    long long units, amount;  // cents
  };
  const Cost costs[] = {{"D-10", "FUEL", 42000, 315000}, {"D-10", "REPAIR", 1200, 184000}, {"D-11", "FUEL", 38000, 281000},
                        {"L-20", "FUEL", 51000, 402000}, {"L-20", "REPAIR", 800, 96000},  {"T-30", "FUEL", 64000, 498000},
                        {"T-30", "SALVAGE", 0, 75000}};
  Rows cost("EQCOST");
  Rows yearCost("EQPRIORC");
  Rows periodCost("EQPRIORCM");
  for (const Cost& c : costs) {
    std::string id = c.unit;
    // The record ID is the unit padded to ten characters, then the category, so FUEL for D-10
    // starts at the eleventh character. Without the padding the category would start at a place
    // that depends on the length of the unit's ID.
    id.resize(10, ' ');
    cost.clear().set("RecordID", id + c.category).set("EquipmentID", c.unit).set("CostCategory", c.category)
        .cents("CumulativeUnitUsed", c.units).cents("CumulativeAmount", c.amount).set("UnitName", "Gal").add();
    // The year's totals for every cost row but D-11's; the period's for D-10 and T-30 only.
    if (std::string_view(c.unit) != "D-11")
      yearCost.clear().set("EquipmentID", c.unit).set("CostCategory", c.category).set("Year", 2020).cents("Units", c.units / 2)
          .cents("Amount", c.amount / 2).add();
    // T-30 is recognised by its first letter, so another unit starting with T would get period
    // rows too. The period holds a tenth of the cumulative figures, and the year above holds half:
    // 420.00 units of fuel for D-10 give 42.00 and 210.00.
    if (std::string_view(c.unit) == "D-10" || c.unit[0] == 'T')
      periodCost.clear().set("EquipmentID", c.unit).set("CostCategory", c.category).set("Year", 2020).set("Period", 5)
          .cents("Units", c.units / 10).cents("Amount", c.amount / 10).add();
  }
  Rows year("EQPRIOR");
  Rows period("EQPRIORM");
  // D-10, D-11 and L-20 in turn. D-11 gets a year row but no period row, which gives a unit with
  // figures for the year and none for period 5. A period figure is a tenth of the year's, and
  // units are again internal plus rental.
  for (long long i = 1; i <= 3; ++i) {
    const char* id = units[i - 1].id;
    year.clear().set("EquipmentID", id).set("Year", 2020).cents("Units", 50000 * i).cents("InternalUnits", 30000 * i)
        .cents("InternalIncome", 285000 * i).cents("RentalUnits", 20000 * i).cents("RentalIncome", 250000 * i).add();
    if (i != 2)
      period.clear().set("EquipmentID", id).set("Year", 2020).set("Period", 5).cents("Units", 5000 * i).cents("InternalUnits", 3000 * i)
          .cents("InternalIncome", 28500 * i).cents("RentalUnits", 2000 * i).cents("RentalIncome", 25000 * i).add();
  }
  Rows log("EQLOG");
  long long entry = 0;
  for (long long i = 0; i < 4; ++i) {
    // Three entries for each of four units make twelve: two internal ones, the second under
    // REPAIR, then a rental one. The jobs J10001 to J10003 and the employees 2 to 4 exist in every
    // sample, since it has at least 6 jobs and 5 employees.
    for (long long k = 0; k < 3; ++k) {
      ++entry;
      log.clear().set("RecordID", entry).set("EquipmentID", units[i].id).set("Type", k == 2 ? "R" : "I").set("Date", kSampleFirstDay + 10 * k + i)
          .cents("Units", 800 + 100 * k).set("ChargeType", k == 2 ? "R" : "I").cents("GrossAmount", 76000 + 1000 * k)
          .cents("AdjustedAmount", 75000 + 1000 * k).set("DetailType", "Job").set("GLAccount", "53000000").set("JobID", jobId(1 + k))
          .set("CostCode", "02000").set("Category", k == 1 ? "REPAIR" : "FUEL").set("Comments", "Usage " + std::to_string(entry))
          .set("EmployeeID", 2 + k).set("Location", "YARD").set("JournalNumber", 900 + entry).add();
    }
  }
  struct Line {
    const char* unit;
    const char* category;
    const char* side;
    long long amount, quantity;  // cents
  };
  // Debits and credits are mixed so that the views have something to net: fuel for D-10 comes to
  // 450.00 less 100.00, or 350.00. Lines without a quantity are charges not measured in units.
  static constexpr Line lines[] = {{"D-10", "FUEL", "D", 45000, 6000},  {"D-10", "FUEL", "C", 10000, 1000},  {"D-10", "REPAIR", "D", 125000, 0},
                        {"D-11", "FUEL", "D", 38000, 5000},  {"L-20", "FUEL", "D", 52000, 7000},  {"L-20", "INSUR", "D", 30000, 0},
                        {"T-30", "FUEL", "D", 61000, 8000},  {"T-30", "FUEL", "C", 5000, 500}};
  // generateSample sets this many records aside before the lines are written. If the two differed,
  // the ledger would have more or fewer rows than the scale asks for.
  static_assert(std::size(lines) == kEquipmentLedgerLines);
  // Stands after the equipment files, so a company too small for the ledger lines still has its
  // units, costs and usage log.
  if (!ledgerLines) return;
  Rows gl("GLTRANS");
  long long record = firstLedgerRecord;
  for (const Line& l : lines) {
    // Period 5 agrees with day 130 under writeLedger's rule, 1 + 130 / 31. The journal number uses
    // the last two digits of the record, so record 193 gives 7093 and record 200 gives 7000; eight
    // records in a row cannot share one.
    gl.clear().set("RecordID", record).set("AccountNumber", "53000000").set("FiscalPeriod", 5).set("FiscalPeriodLabel", "P05")
        .set("JournalID", "EQ").set("JournalNo", 7000 + record % 100).set("LineNo", 1).set("TransDate", kSampleFirstDay + 130)
        .set("PostingDate", kSampleFirstDay + 130).set("EquipmentID", l.unit).set("CostCategory", l.category).cents("SubsidiaryQuantity", l.quantity)
        .set("SubsidiaryUnit", "Gal").set("Description", std::string(l.unit) + " " + l.category).set("CreditDebit", l.side)
        .cents("Amount", l.amount).set("UserID", "ADM").add();
    ++record;
  }
}

// The group code of the i-th generated cost line: the job, cost code and type of line i repeat every `period`
// lines, so the round (in base 36, three characters) tells the lines of one job, code and type apart.
std::string generatedGroupCode(long long i, long long period) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string group(3, '0');
  // Fills the digits from the right: round 37 puts 1 in the last place and 1 in the middle one,
  // giving 011. Three places hold 46,656 rounds; beyond that the higher digits are dropped and
  // codes come round again. The period must not be zero.
  for (long long round = i / period, place = 2; round > 0 && place >= 0; round /= 36, --place)
    group[static_cast<std::size_t>(place)] = kDigits[round % 36];
  return group;
}

// The cost lines of the jobs: a tenth as many as the ledger's transactions, each with its control account,
// keyed by the combined job-cost key.
void writeJobCosts(long long lines, long long jobs) {
  Rows cost("JCCOST");
  if (!cost.declared()) return;
  const char* const types = "LMSEGB";
  const long long period = std::lcm(std::lcm(static_cast<long long>(std::size(kCostCodes)), 6LL), jobs);
  for (long long i = 1; i <= lines; ++i) {
    const CostCode& code = kCostCodes[static_cast<std::size_t>(i) % std::size(kCostCodes)];
    const std::string type(1, types[i % 6]);
    const std::string job = jobId(1 + i % jobs);
    const std::string group = generatedGroupCode(i, period);
    // The key, the entry mask and the separate fields are all made from the same job, code, type
    // and group, and must remain so, or a line's ID would disagree with its contents.
    cost.clear().set("RecordID", combinedJobCostKey(job, code.code, type, group)).set("JobID", job)
        .set("CostCode", code.code).set("GroupCode", group).set("EntryMask", jobCostEntryMask(code.code, type, group))
        .set("CostType", type).set("Description", code.description)
        .set("ControlAccount", kAccounts[8 + i % 4].number).add();
  }
}

}  // namespace

// Sizes the sample from the scale, then runs the writers inside one transaction, so a failure in
// any of them is rolled back and passed on to the caller. The writers share the one generator, and
// their order also gives the ledger its record numbers.
void generateSample(const CompanyOptions& options, std::string_view dataPath) {
  Rng rng(options.seed);
  // A scale of zero or less gives 200 transactions, with 6 jobs, 8 vendors and 6 customers. A
  // scale of 10,000 gives 11 jobs, 18 vendors and 11 customers, so the masters grow far more
  // slowly than the ledger.
  long long transactions = options.scale > 0 ? options.scale : 200;
  long long jobs = 6 + transactions / 2000;
  long long vendors = 8 + transactions / 1000;
  long long customers = 6 + transactions / 2000;
  std::vector<const rt::FileDecl*> all = allFiles();
  // The first declared file whose name does not contain .txt. It is opened to begin the
  // transaction and stays open until the commit or rollback. If there is no such file, the
  // function returns without writing anything.
  const rt::FileDecl* any = nullptr;
  for (const rt::FileDecl* f : all)
    if (!any && f->fileName.find(".txt") == std::string_view::npos) any = f;
  if (!any) return;
  rt::OPEN(*any);
  rt::LOGOUT(30, {any});
  if (rt::ErrorCode()) {
    rt::CLOSE(*any);
    throw CompanyError("cannot start writing the sample company: " + rt::Error());
  }
  try {
    writeCompanyRecords(dataPath);
    writeMasters(rng, jobs, vendors, customers);
    writeViews();
    // A company too small for them has no equipment ledger lines.
    const long long equipmentLines = transactions >= 100 ? kEquipmentLedgerLines : 0;
    // The equipment lines are taken off the total here and added back by writeEquipment, which
    // starts at the next record. With 200 transactions that is 192 and then 8; below 100 the
    // ledger takes them all.
    writeLedger(rng, transactions - equipmentLines, jobs, vendors, customers);
    writeEquipment(transactions - equipmentLines + 1, equipmentLines > 0);
    writeSampleLedgerSources(jobs);
    // The generated cost lines are for samples with an explicit scale; the default one has just
    // the fixed rows written next. A scale under 10 gives no generated lines, as the division
    // rounds down.
    if (options.scale > 0) writeJobCosts(transactions / 10, jobs);
    writeJobCostSample();
    writeReceivablesSample();
    writePayablesSample();
    writePayrollSample();
  } catch (...) {
    // The writers' own files are already closed by their destructors at this point. The rollback
    // comes before the last file is closed, and the bare throw hands the caller the original
    // exception.
    rt::ROLLBACK();
    rt::CLOSE(*any);
    throw;
  }
  rt::COMMIT();
  // The code and text of the commit are saved before the file is closed, because closing may set
  // an error state of its own and hide a failed commit.
  int code = rt::ErrorCode();
  std::string text = rt::Error();
  rt::CLOSE(*any);
  if (code) throw CompanyError("cannot save the sample company: " + text);
}

}  // namespace kesdata
