// The references between the company's data files (references.h): those the structure catalogues give,
// and the declarations of the others, resolved once against the files' declarations.
#include "platform/kesdata/references.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <stdexcept>
#include <string>

#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/job_cost_key.h"
#include "platform/kesdata/structure_catalogues.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/errors.h"

namespace kesdata {

namespace {

using abc::OnDelete;

// A reference as declared: the naming file's fields ("CostCode,JobID"; the first one blank names nothing),
// the key of the named file and its fields in the same order (blank: the key's leading components), the
// rows that name ("SubsidiaryID=J;SubsidiaryCode<>": a field holding a text, or any other), and what a
// delete of the named record does to them.
struct Declared {
  const rt::FileDecl* naming;
  std::string_view namingFields;
  rt::Key namedKey;
  std::string_view namedFields = {};
  std::string_view rows = {};
  OnDelete onDelete = OnDelete::Restrict;
};

constexpr OnDelete kOwned = OnDelete::Cascade;

const Declared kDeclared[] = {
    // The rows a record owns, which go with it.
    {&CRDETAIL_DECL, "ReportID", CRH_Key::KeyReportID, {}, {}, kOwned},
    {&CRLIMITS_DECL, "ReportID", CRH_Key::KeyReportID, {}, {}, kOwned},
    // A view's filter element's list of values.
    {&LIMLIST_DECL, "LimitID", CRL_Key::KeyLimitID, {}, "LimitFile=CRLimits", kOwned},
    {&PDSUBDET_DECL, "SubID", PDS_Key::KeySubID, {}, {}, kOwned},
    {&ARZIPTAX_DECL, "TaxCode", ART_Key::KeyTaxCode, {}, {}, kOwned},
    // A state's withholding tables are its payroll tax setup (the federal ones are "US"'s, no state's).
    {&PRTAXTBL_DECL, "StateID", PRS_Key::KeyStateID, {}, "StateID<>US", kOwned},
    // A view's logo.
    {&IMAGES_DECL, "NumericID", CRH_Key::KeyReportID, {}, "Type=Colvane", kOwned},

    // The sales-tax tables: a tax code's state and local items; the codes of customers, ship-to addresses,
    // jobs and invoices; the state of a postal code.
    {&ARTCODE_DECL, "StateID", PRS_Key::KeyStateID},
    {&ARTCODE_DECL, "Local1", ARTI_Key::KeyLocalID},
    {&ARTCODE_DECL, "Local2", ARTI_Key::KeyLocalID},
    {&ARTCODE_DECL, "Local3", ARTI_Key::KeyLocalID},
    {&ARTCODE_DECL, "Local4", ARTI_Key::KeyLocalID},
    {&ARZIPTAX_DECL, "StateID", PRS_Key::KeyStateID},
    {&ARCUST_DECL, "TaxCode", ART_Key::KeyTaxCode},
    {&ARSHIPTO_DECL, "TaxCode", ART_Key::KeyTaxCode},
    {&JCHEADER_DECL, "TaxCode", ART_Key::KeyTaxCode},
    {&ARINV_DECL, "TaxCode", ART_Key::KeyTaxCode},

    // The payroll states of employees.
    {&PREMPS_DECL, "StateID", PRS_Key::KeyStateID},
    {&PRPRIORS_DECL, "StateID", PRS_Key::KeyStateID},

    // Employees.
    {&PREMPS_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PREMPL_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PREMPD_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRPRIOR_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRPRIORS_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRPRIORL_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRPRIORD_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRTRANS_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PRTIMHD_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&EXPIRE_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&PREMPHST_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&NOTES_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&GLTRANS_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&EQLOG_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},
    {&JCMANAGER_DECL, "EmployeeID", PRE_Key::KeyEmployeeID},

    // The payroll setup: deductions, fringes, unions and their pay tables, local taxes.
    {&PREMPD_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRPRIORD_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRTDED_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRFRINGE_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRUNTRAN_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRUNDET_DECL, "DedNumber", PRD_Key::KeyDedNumber},
    {&PRUNDET_DECL, "FringeID", PRF_Key::KeyFringeID},
    {&PRUNTRAN_DECL, "FringeID", PRF_Key::KeyFringeID},
    {&PRUNTRAN_DECL, "UnionID", PRUH_Key::KeyUnionID},
    {&PRUNTABL_DECL, "UnionID", PRUH_Key::KeyUnionID},
    {&PRUNDET_DECL, "TableID", PRUT_Key::KeyTableID},
    {&PREMPL_DECL, "LocalityID", PRLO_Key::KeyLocalID},
    {&PRPRIORL_DECL, "LocalID", PRLO_Key::KeyLocalID},

    // Paychecks and timesheets.
    {&PRDETAIL_DECL, "TransID", PRTR_Key::KeyTransID},
    {&PRTDED_DECL, "TransID", PRTR_Key::KeyTransID},
    {&PRUNTRAN_DECL, "TransID", PRTR_Key::KeyTransID},
    {&GLTRANS_DECL, "PRTransIID", PRTR_Key::KeyTransID},
    {&PRTIMDET_DECL, "TimesheetID", PRTH_Key::KeyTimesheetID},

    // Vendors.
    {&GLTRANS_DECL, "VendorID", APV_Key::KeyVendorID},
    {&APINV_DECL, "VendorID", APV_Key::KeyVendorID},
    {&NOTES_DECL, "VendorID", APV_Key::KeyVendorID},
    {&POMASTER_DECL, "VendorID", APV_Key::KeyVendorID},
    {&APHIST_DECL, "VendorID", APV_Key::KeyVendorID},
    {&INVENDOR_DECL, "VendorID", APV_Key::KeyVendorID},
    {&PRDED_DECL, "VendorID", APV_Key::KeyVendorID},
    {&PRDED_DECL, "MatchVendorID", APV_Key::KeyVendorID},
    {&JCCOST_DECL, "VendorNo", APV_Key::KeyVendorID},
    {&APVENDOR_DECL, "CoPayeeVendorID", APV_Key::KeyVendorID},

    // Customers.
    {&GLTRANS_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&JCHEADER_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&ARINV_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&ARRCPT_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&NOTES_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&ARSHIPTO_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&ORHEADER_DECL, "CustomerID", ARC_Key::KeyCustomerID},
    {&ORQHEAD_DECL, "CustomerID", ARC_Key::KeyCustomerID},

    // Equipment, its cost categories and cost lines.
    {&EQCOST_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQLOG_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQPRIOR_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQPRIORM_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQPRIORC_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQPRIORCM_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&NOTES_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&GLTRANS_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&APDETAIL_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&PODETAIL_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&PRDETAIL_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&PRTIMDET_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&ARDETAIL_DECL, "EquipmentID", EQH_Key::KeyEquipmentID},
    {&EQCOST_DECL, "CostCategory", EQD_Key::KeyCategoryID},
    {&EQLOG_DECL, "Category", EQD_Key::KeyCategoryID},
    {&EQPRIORC_DECL, "CostCategory", EQD_Key::KeyCategoryID},
    {&EQPRIORCM_DECL, "CostCategory", EQD_Key::KeyCategoryID},
    {&GLTRANS_DECL, "CostCategory,EquipmentID", EQC_Key::KeyEquipmentID, "CostCategory,EquipmentID"},

    // A ledger line of a job names its cost line by the job, cost code, type and group.
    {&GLTRANS_DECL, "CostCode,JobID,CostType,GroupCode", JCC_Key::KeyJobID, "CostCode,JobID,CostType,GroupCode",
     "SubsidiaryID=J;SubsidiaryCode<>"},
    // A change order's lines name it by its number and its job; a ledger line by the job and the order's own.
    {&JCCOD_DECL, "COID,JobID", JCCOH_Key::KeyCOID, "COID,JobID"},
    {&GLTRANS_DECL, "ChangeOrderID,JobID", JCCOH_Key::KeyJobID, "ChangeOrderID,JobID"},

    // Invoices, their lines, orders and quotes, contacts.
    {&APDETAIL_DECL, "InvoiceID", API_Key::KeyInvoiceID},
    {&APINVPMT_DECL, "InvoiceID", API_Key::KeyInvoiceID},
    {&GLTRANS_DECL, "APINVOICEID", API_Key::KeyInvoiceID},
    {&GLTRANS_DECL, "APDetailID", APD_Key::KeyRecordID},
    {&ARDETAIL_DECL, "InvoiceID", ARI_Key::KeyInvoiceID},
    {&GLTRANS_DECL, "ARINVOICEID", ARI_Key::KeyInvoiceID},
    {&PODETAIL_DECL, "POID", POM_Key::KeyPOID},
    // A payables invoice's "PO Number".
    {&APINV_DECL, "PurchaseOrderID", POM_Key::KeyPONumber},
    {&ORDETAIL_DECL, "OrderID", ORH_Key::KeyOrderID},
    {&ORQDET_DECL, "QuoteID", ORQH_Key::KeyQuoteID},
    {&CMACT_DECL, "CMMID", CMM_Key::KeyRecordID},

    // Items.
    {&APDETAIL_DECL, "ItemID", INM_Key::KeyItemID},
    {&ARDETAIL_DECL, "ItemID", INM_Key::KeyItemID},
    {&PODETAIL_DECL, "ItemID", INM_Key::KeyItemID},
    {&ORDETAIL_DECL, "ItemID", INM_Key::KeyItemID},
    {&ORQDET_DECL, "ItemID", INM_Key::KeyItemID},
    {&INITEM_DECL, "ItemID", INM_Key::KeyItemID},
    {&INVENDOR_DECL, "ItemID", INM_Key::KeyItemID},
    {&GLTRANS_DECL, "ItemID", INM_Key::KeyItemID},

    // The ledger: fiscal periods, statements, reconciliations.
    {&GLTRANS_DECL, "FiscalPeriod", GLF_Key::KeyFiscalPeriodUp},
    {&GLBAL_DECL, "FiscalPeriod", GLF_Key::KeyFiscalPeriodUp},
    {&GLGROUP_DECL, "StatementID", GLS_Key::KeyStatementID},
    {&GLRECTRN_DECL, "GLTransID", GLT_Key::KeyRecordID},
    {&GLRECTRN_DECL, "ReconciliationID", GLR_Key::KeyRecordID},
};

// How messages call the records of a file: one naming record and several, and a named one.
struct RecordWords {
  const rt::FileDecl* file;
  std::string_view one, many, named;
};
const RecordWords kRecordWords[] = {
    {&PRSTATE_DECL, "a state", "states", "state"},
    {&PREMPS_DECL, "an employee's state row", "employees' state rows", "employee's state row"},
    {&PRPRIORS_DECL, "a prior-quarter state row", "prior-quarter state rows", "prior-quarter state row"},
    {&PRTAXTBL_DECL, "a withholding table", "withholding tables", "withholding table"},
    {&ARTCODE_DECL, "a tax code", "tax codes", "tax code"},
    {&ARTITEM_DECL, "a local tax item", "local tax items", "local tax item"},
    {&ARZIPTAX_DECL, "a postal code", "postal codes", "postal code"},
    {&JCHEADER_DECL, "a job", "jobs", "job"},
    {&JCCOST_DECL, "a cost line", "cost lines", "cost line"},
    {&JCCODE_DECL, "a cost code", "cost codes", "cost code"},
    {&JCCOH_DECL, "a change order", "change orders", "change order"},
    {&JCCOD_DECL, "a change order's line", "change orders' lines", "change order's line"},
    {&JCPHASE_DECL, "a billing phase", "billing phases", "billing phase"},
    {&JCMANAGER_DECL, "a job's manager row", "jobs' manager rows", "job's manager row"},
    {&GLMASTER_DECL, "an account", "accounts", "account"},
    {&GLTRANS_DECL, "a ledger line", "ledger lines", "ledger line"},
    {&GLBAL_DECL, "an account's period balance", "accounts' period balances", "account's period balance"},
    {&GLFISCAL_DECL, "a fiscal period", "fiscal periods", "fiscal period"},
    {&GLSTMT_DECL, "a financial statement", "financial statements", "financial statement"},
    {&GLGROUP_DECL, "a statement group", "statement groups", "statement group"},
    {&GLREC_DECL, "a bank reconciliation", "bank reconciliations", "bank reconciliation"},
    {&GLRECTRN_DECL, "a reconciled line", "reconciled lines", "reconciled line"},
    {&APVENDOR_DECL, "a vendor", "vendors", "vendor"},
    {&APINV_DECL, "a payables invoice", "payables invoices", "payables invoice"},
    {&APDETAIL_DECL, "a payables invoice line", "payables invoice lines", "payables invoice line"},
    {&APINVPMT_DECL, "a payables payment", "payables payments", "payables payment"},
    {&APHIST_DECL, "a vendor's yearly history", "vendors' yearly histories", "vendor's yearly history"},
    {&ARCUST_DECL, "a customer", "customers", "customer"},
    {&ARSHIPTO_DECL, "a ship-to address", "ship-to addresses", "ship-to address"},
    {&ARINV_DECL, "a receivables invoice", "receivables invoices", "receivables invoice"},
    {&ARDETAIL_DECL, "a receivables invoice line", "receivables invoice lines", "receivables invoice line"},
    {&ARRCPT_DECL, "a receipt", "receipts", "receipt"},
    {&ORHEADER_DECL, "a sales order", "sales orders", "sales order"},
    {&ORDETAIL_DECL, "a sales order's line", "sales orders' lines", "sales order's line"},
    {&ORQHEAD_DECL, "a quote", "quotes", "quote"},
    {&ORQDET_DECL, "a quote's line", "quotes' lines", "quote's line"},
    {&POMASTER_DECL, "a purchase order", "purchase orders", "purchase order"},
    {&PODETAIL_DECL, "a purchase order's line", "purchase orders' lines", "purchase order's line"},
    {&EQHEADER_DECL, "a piece of equipment", "pieces of equipment", "piece of equipment"},
    {&EQCODE_DECL, "an equipment category", "equipment categories", "equipment category"},
    {&EQCOST_DECL, "an equipment cost line", "equipment cost lines", "equipment cost line"},
    {&EQLOG_DECL, "an equipment log row", "equipment log rows", "equipment log row"},
    {&EQPRIOR_DECL, "an equipment's prior year", "equipment's prior years", "equipment's prior year"},
    {&EQPRIORM_DECL, "an equipment's prior period", "equipment's prior periods", "equipment's prior period"},
    {&EQPRIORC_DECL, "an equipment cost's prior year", "equipment costs' prior years", "equipment cost's prior year"},
    {&EQPRIORCM_DECL, "an equipment cost's prior period", "equipment costs' prior periods", "equipment cost's prior period"},
    {&PREMP_DECL, "an employee", "employees", "employee"},
    {&PREMPL_DECL, "an employee's local tax row", "employees' local tax rows", "employee's local tax row"},
    {&PREMPD_DECL, "an employee's deduction", "employees' deductions", "employee's deduction"},
    {&PRPRIOR_DECL, "an employee's prior quarters", "employees' prior quarters", "employee's prior quarters"},
    {&PRPRIORL_DECL, "a prior-quarter local tax row", "prior-quarter local tax rows", "prior-quarter local tax row"},
    {&PRPRIORD_DECL, "a prior-quarter deduction", "prior-quarter deductions", "prior-quarter deduction"},
    {&PRTRANS_DECL, "a paycheck", "paychecks", "paycheck"},
    {&PRDETAIL_DECL, "a paycheck line", "paycheck lines", "paycheck line"},
    {&PRTDED_DECL, "a paycheck deduction", "paycheck deductions", "paycheck deduction"},
    {&PRTIMHD_DECL, "a timesheet", "timesheets", "timesheet"},
    {&PRTIMDET_DECL, "a timesheet line", "timesheet lines", "timesheet line"},
    {&PRDED_DECL, "a deduction", "deductions", "deduction"},
    {&PRFRINGE_DECL, "a fringe", "fringes", "fringe"},
    {&PRUNHD_DECL, "a union", "unions", "union"},
    {&PRUNTABL_DECL, "a union pay table", "union pay tables", "union pay table"},
    {&PRUNDET_DECL, "a union pay table's line", "union pay tables' lines", "union pay table's line"},
    {&PRUNTRAN_DECL, "a paycheck's union fringe", "paychecks' union fringes", "paycheck's union fringe"},
    {&PRLOCAL_DECL, "a local tax", "local taxes", "local tax"},
    {&EXPIRE_DECL, "an employee's expiring document", "employees' expiring documents", "employee's expiring document"},
    {&PREMPHST_DECL, "an employee's wage history row", "employees' wage history rows", "employee's wage history row"},
    {&NOTES_DECL, "a note", "notes", "note"},
    {&IMAGES_DECL, "an attached document", "attached documents", "attached document"},
    {&INMASTER_DECL, "an item", "items", "item"},
    {&INITEM_DECL, "an item's stock row", "items' stock rows", "item's stock row"},
    {&INVENDOR_DECL, "an item's vendor row", "items' vendor rows", "item's vendor row"},
    {&CMMASTER_DECL, "a contact", "contacts", "contact"},
    {&CMACT_DECL, "a contact's activity", "contacts' activities", "contact's activity"},
    {&CRHEADER_DECL, "a view", "views", "view"},
    {&CRDETAIL_DECL, "a view's column", "views' columns", "view's column"},
    {&CRLIMITS_DECL, "a view's criterion", "views' criteria", "view's criterion"},
    {&LIMLIST_DECL, "a list value", "list values", "list value"},
    {&PDSUB_DECL, "a submittal package", "submittal packages", "submittal package"},
    {&PDSUBDET_DECL, "a submittal item", "submittal items", "submittal item"},
    {&PDPUNCH_DECL, "a punch-list item", "punch-list items", "punch-list item"},
    {&PDCALLS_DECL, "a phone call", "phone calls", "phone call"},
    {&PDRFI_DECL, "a request for information", "requests for information", "request for information"},
};

// The records a window adds as it opens, before its user saves them, and the field that holds them meanwhile:
// a view's header (its definition window), held by its report type, by which every list of views is read.
struct HeldRecord {
  const rt::FileDecl* file;
  std::string_view field;
};
constexpr HeldRecord kHeldRecords[] = {{&CRHEADER_DECL, "ReportType"}};

// The words of a file's records: from the table, else by the file's name ("a GLPDisc record"), made once a
// file and kept as long as the references that show them.
RecordWords wordsOf(const rt::FileDecl& file) {
  for (const RecordWords& w : kRecordWords)
    if (w.file == &file) return w;
  static std::mutex made;
  static std::deque<std::string> texts;
  static std::map<const rt::FileDecl*, RecordWords> byName;
  std::lock_guard lock(made);
  auto it = byName.find(&file);
  if (it == byName.end()) {
    const std::string name = rt::fileDisplayName(file);
    it = byName.emplace(&file, RecordWords{&file, texts.emplace_back("a " + name + " record"),
                                           texts.emplace_back(name + " records"), texts.emplace_back(name + " record")})
             .first;
  }
  return it->second;
}

std::vector<std::string_view> split(std::string_view list, char by) {
  std::vector<std::string_view> out;
  while (!list.empty()) {
    const std::size_t at = list.find(by);
    out.push_back(list.substr(0, at));
    if (at == std::string_view::npos) break;
    list.remove_prefix(at + 1);
  }
  return out;
}

int fieldIndex(const rt::FileDecl& file, std::string_view name) {
  const int index = file.layout.indexOf(name);
  if (index < 0)
    throw std::logic_error("a reference names the field " + std::string(name) + ", which " + std::string(file.label) + " has not");
  return index;
}

// Whether the key compares the field without regard to case (false when the key does not hold it).
bool keyNoCase(const rt::Key& key, int field) {
  const int at = key.decl().componentOf(field);
  return at >= 0 && key.decl().components[static_cast<std::size_t>(at)].noCase;
}

// Whether a naming record's field holds a value a reference gives it: one of its naming fields, or a field
// its rows' tests hold a text in.
bool heldByReference(const abc::Reference& r, int field) {
  return std::find(r.namingFields.begin(), r.namingFields.end(), field) != r.namingFields.end() ||
         std::any_of(r.rows.begin(), r.rows.end(), [field](const abc::ReferenceRow& row) { return !row.differs && row.field == field; });
}

// The key the naming records are found by: the one whose leading components the reference holds the most
// of, at least one naming field among them; invalid when no key begins so. With how many it holds.
std::pair<rt::Key, int> namingKeyOf(const abc::Reference& r) {
  rt::Key best;
  std::size_t most = 0;
  for (std::size_t k = 0; k < r.naming->keys.size(); ++k) {
    std::size_t leading = 0, naming = 0;
    for (const rt::KeyComponent& c : r.naming->keys[k].components) {
      if (!heldByReference(r, c.field)) break;
      ++leading;
      if (std::find(r.namingFields.begin(), r.namingFields.end(), c.field) != r.namingFields.end()) ++naming;
    }
    if (naming > 0 && leading > most) {
      most = leading;
      best = rt::Key{r.naming, static_cast<int>(k)};
    }
  }
  return {best, static_cast<int>(most)};
}

// Whether every naming field is among the leading components of the key the naming records are found by.
bool keyFindsEveryNamingField(const abc::Reference& r) {
  if (!r.namingKey.valid()) return false;
  const auto& components = r.namingKey.decl().components;
  for (int field : r.namingFields) {
    const auto at = std::find_if(components.begin(), components.end(), [field](const rt::KeyComponent& c) { return c.field == field; });
    if (at == components.end() || at - components.begin() >= r.namingKeyHeld) return false;
  }
  return true;
}

// The references worked out, each once: a field the catalogues list in several steps names its record once.
struct Resolved {
  std::vector<abc::Reference> out;
  std::set<std::tuple<const rt::FileDecl*, std::vector<int>, const rt::FileDecl*>> seen;
};

void addReference(Resolved& resolved, abc::Reference r) {
  if (r.naming == r.named && r.namingFields == r.namedFields) return;  // a record's own identity
  if (!resolved.seen.emplace(r.naming, r.namingFields, r.named).second) return;
  std::vector<abc::Reference>& out = resolved.out;
  // Values compare as both keys order them: without regard to case only where each ignores it.
  std::tie(r.namingKey, r.namingKeyHeld) = namingKeyOf(r);
  for (std::size_t i = 0; i < r.namedFields.size(); ++i)
    r.noCase.push_back(keyNoCase(r.namedKey, r.namedFields[i]) &&
                       (!r.namingKey.valid() || r.namingKey.decl().componentOf(r.namingFields[i]) < 0 ||
                        keyNoCase(r.namingKey, r.namingFields[i])));
  // The rows a record owns are found, and deleted with it, by their key.
  if (r.onDelete == OnDelete::Cascade && !keyFindsEveryNamingField(r))
    throw std::logic_error("the rows " + std::string(r.naming->label) + " owns have no key that finds them");
  const RecordWords naming = wordsOf(*r.naming), named = wordsOf(*r.named);
  r.namingOne = naming.one;
  r.namingMany = naming.many;
  r.namedWords = named.named;
  out.push_back(std::move(r));
}

abc::Reference resolved(const Declared& d) {
  abc::Reference r;
  r.naming = d.naming;
  r.named = d.namedKey.file;
  r.namedKey = d.namedKey;
  r.onDelete = d.onDelete;
  for (std::string_view f : split(d.namingFields, ',')) r.namingFields.push_back(fieldIndex(*d.naming, f));
  if (d.namedFields.empty())
    for (std::size_t i = 0; i < r.namingFields.size(); ++i) r.namedFields.push_back(d.namedKey.decl().components.at(i).field);
  else
    for (std::string_view f : split(d.namedFields, ',')) r.namedFields.push_back(fieldIndex(*r.named, f));
  if (r.namedFields.size() != r.namingFields.size())
    throw std::logic_error("a reference of " + std::string(d.naming->label) + " pairs its fields with none");
  for (std::string_view row : split(d.rows, ';')) {
    const std::size_t differs = row.find("<>"), equals = row.find('=');
    const std::size_t at = differs != std::string_view::npos ? differs : equals;
    abc::ReferenceRow test;
    test.field = fieldIndex(*d.naming, row.substr(0, at));
    test.differs = differs != std::string_view::npos;
    test.text = std::string(row.substr(at + (test.differs ? 2 : 1)));
    r.rows.push_back(std::move(test));
  }
  return r;
}

abc::ReferenceRow rowOf(const rt::FileDecl& file, const RowTest& test) {
  return {fieldIndex(file, test.field), std::string(test.equals), false};
}

// The reference naming a record of the key's file by these of its fields.
abc::Reference naming(abc::Reference r, const rt::Key& key, std::initializer_list<std::string_view> fields) {
  r.named = key.file;
  r.namedKey = key;
  for (std::string_view f : fields) r.namedFields.push_back(fieldIndex(*key.file, f));
  return r;
}

int catalogueField(const rt::FileDecl& file, std::string_view name, int offset, int width) {
  const rt::FieldInfo& f = catalogueTextField(file.layout, name, offset, width, file.label);
  return static_cast<int>(&f - file.layout.fields().data());
}

// Whether a field of the job catalogue names a record: a job number, a plain cost code or a typed one (the
// bounds of a report's range name none, nor do the dictionary's links to outside codes).
bool namesARecord(const JobField& field) {
  if (field.bound || field.link || !field.to.empty()) return false;
  switch (field.rule) {
    case JobRule::Job:
    case JobRule::DefaultJob:
    case JobRule::PlainCode:
    case JobRule::TypedCode:
      return true;
    default:
      return false;
  }
}
// Whether a field of the account catalogue names an account.
bool namesARecord(const AccountField& field) { return !field.bound && field.test == FieldTest::None; }

// A job-number field of the job catalogue names a job; a file's job number with its typed cost code names
// the job's cost line; the cost lines' own cost code names the dictionary's.
void addJobReferences(Resolved& out) {
  for (const JobEntry& entry : jobCatalogue())
    for (const JobEntryFile* f : {&entry.first, &entry.second}) {
      if (!f->file) continue;
      const rt::FileDecl& file = *f->file;
      int jobField = -1;
      for (const JobField& field : f->fields) {
        if (!namesARecord(field)) continue;
        const int index = catalogueField(file, field.name, field.offset, field.width);
        abc::Reference r;
        r.naming = &file;
        r.namingFields = {index};
        if (field.when.field.size()) r.rows.push_back(rowOf(file, field.when));
        switch (field.rule) {
          case JobRule::Job:
          case JobRule::DefaultJob:
            if (field.name == "JobID") jobField = index;
            addReference(out, naming(std::move(r), JCH_Key::KeyJobID, {"JobID"}));
            break;
          case JobRule::PlainCode:
            addReference(out, naming(std::move(r), JCD_Key::KeyCostCode, {"CostCode"}));
            break;
          case JobRule::TypedCode:
            // A code any job's line may hold names no one line: a reference would keep every line that holds
            // it while one is named, though the others hold it too.
            if (field.name != "CostCode" || jobField < 0 || field.anyJob) break;
            r.namingFields = {index, jobField};
            addReference(out, naming(std::move(r), JCC_Key::KeyJobCodeType, {"EntryMask", "JobID"}));
            break;
          default:
            break;
        }
      }
    }
}

// Whether a file of the account catalogue names accounts of this company's ledger: the consolidation's
// files hold rows of several companies, each naming its own company's accounts.
bool namesOwnAccounts(const StepFile& f) { return f.file && f.rows != RowRule::CurrentCompany; }

// An account field of a data file in the account catalogue names an account.
void addAccountReferences(Resolved& out) {
  for (const CatalogueStep& step : accountCatalogue())
    for (const StepFile* f : {&step.first, &step.second}) {
      if (!namesOwnAccounts(*f)) continue;
      for (const AccountField& field : f->fields) {
        if (!namesARecord(field)) continue;
        abc::Reference r;
        r.naming = f->file;
        r.namingFields = {catalogueField(*f->file, field.name, field.offset, field.width)};
        if (field.when.field.size()) r.rows.push_back(rowOf(*f->file, field.when));
        addReference(out, naming(std::move(r), GLM_Key::KeyAccount, {"AccountNumber"}));
      }
    }
}

std::vector<abc::Reference> resolveAll() {
  Resolved all;
  all.out.reserve(512);
  for (const Declared& d : kDeclared) addReference(all, resolved(d));
  addJobReferences(all);
  addAccountReferences(all);
  return std::move(all.out);
}

}  // namespace

const std::vector<abc::Reference>& fileReferences() {
  static const std::vector<abc::Reference> all = resolveAll();
  return all;
}

std::span<const rt::FileDecl* const> filesInReferences() {
  static const std::vector<const rt::FileDecl*> files = [] {
    std::vector<const rt::FileDecl*> in{&JCHEADER_DECL, &JCCODE_DECL, &JCCOST_DECL, &GLMASTER_DECL};
    in.reserve(256);
    for (const Declared& d : kDeclared) in.insert(in.end(), {d.naming, d.namedKey.file});
    // A catalogue's file whose fields name records (a limits file's bounds name none).
    auto naming = [](const auto& fields) {
      return std::any_of(fields.begin(), fields.end(), [](const auto& field) { return namesARecord(field); });
    };
    for (const JobEntry& entry : jobCatalogue())
      for (const JobEntryFile* f : {&entry.first, &entry.second})
        if (f->file && naming(f->fields)) in.push_back(f->file);
    for (const CatalogueStep& step : accountCatalogue())
      for (const StepFile* f : {&step.first, &step.second})
        if (namesOwnAccounts(*f) && naming(f->fields)) in.push_back(f->file);
    std::sort(in.begin(), in.end());
    in.erase(std::unique(in.begin(), in.end()), in.end());
    return in;
  }();
  return files;
}

const std::vector<abc::Reference>& ownedReferences() {
  static const std::vector<abc::Reference> owned = [] {
    Resolved resolvedOwned;
    for (const Declared& d : kDeclared)
      if (d.onDelete == OnDelete::Cascade) addReference(resolvedOwned, resolved(d));
    return std::move(resolvedOwned.out);
  }();
  return owned;
}

int heldRecordField(const rt::FileDecl& file) {
  for (const HeldRecord& h : kHeldRecords)
    if (h.file == &file) return fieldIndex(file, h.field);
  return -1;
}

bool madeField(const rt::FileDecl& file, std::string_view field) {
  return &file == &JCCOST_DECL && (rt::equalNoCase(field, "RecordID") || rt::equalNoCase(field, "EntryMask"));
}

void makeFields(const rt::FileDecl& file, void* record) {
  if (&file != &JCCOST_DECL) return;
  // A cost line is named by its job, cost code, type and group: its combined key and entry mask are made of
  // them, whatever else was typed.
  auto& line = *static_cast<JCCOST_Record*>(record);
  const std::string_view job = line.JobID.view(), code = line.CostCode.view(), type = line.CostType.view(),
                         group = line.GroupCode.view();
  line.RecordID = combinedJobCostKeyText(job, code, type, group).view();
  line.EntryMask = jobCostEntryMaskText(code, type, group).view();
}

}  // namespace kesdata
