// The equipment builders' sources and per-row lookups.
#include "kesm2/colvane/builders/equipment_builders.h"

#include <limits>

#include "kesm2/colvane/builders/ledger_description.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/apinv.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/files/arinv.h"
#include "platform/kesdata/files/eqcode.h"
#include "platform/kesdata/files/eqcost.h"
#include "platform/kesdata/files/eqheader.h"
#include "platform/kesdata/files/eqprior.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

// The fiscal year and period a build shows the current figures of, read once per build.
struct FiscalNow {
  rt::UShort year = 0;
  rt::UShort period = 0;
};

void readFiscalNow(FiscalNow& fiscal) {
  fiscal = {};
  fiscal.period = static_cast<rt::UShort>(static_cast<rt::ULong>(CURRENTFISCALPERIOD));
  abc::FilesInUse files{&GLFISCAL_DECL};
  if (!files.ok()) return;
  rt::CLEAR(GLFISCAL_DECL);
  GLF.FiscalPeriod = fiscal.period;
  rt::GET(GLF_Key::KeyFiscalPeriodDown);
  if (rt::ErrorCode() == 0) fiscal.year = static_cast<rt::UShort>(rt::year(GLF.EndDate));
}

std::unique_ptr<RecordSource> sourceOf(const BuildRequest& req) {
  return std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
}

// Reads a record by its key from the buffer's key values; a missing one leaves the record cleared.
bool getOrClear(const rt::FileDecl& file, const rt::Key& key) {
  rt::GET(key);
  if (rt::ErrorCode() == 0) return true;
  rt::CLEAR(file);
  return false;
}

bool readCategory(const rt::Str<10>& category) {
  rt::CLEAR(EQCODE_DECL);
  EQD.CategoryID = category;
  return getOrClear(EQCODE_DECL, EQD_Key::KeyCategoryID);
}

// The units, and for each the ledger rows charged to it with their cost row and category.
class UnitLedgerSource : public RowSource {
 public:
  explicit UnitLedgerSource(const BuilderDecl& builder) : units_(builder.primaryFile, {}) {
    units_.alsoOpen({&GLTRANS_DECL, &EQCOST_DECL, &EQCODE_DECL, &APVENDOR_DECL, &APINV_DECL, &ARCUST_DECL, &ARINV_DECL, &PREMP_DECL});
  }
  long long count() override { return units_.count(); }
  void open() override {
    ledger_.reset();
    units_.open();
  }
  bool next() override {
    for (;;) {
      if (!ledger_) {
        if (!units_.next()) return false;
        rt::CLEAR(GLTRANS_DECL);
        GLT.EquipmentID = EQH.EquipmentID;
        ledger_ = std::make_unique<rt::Scan>(GLT_Key::KEYEQUIPMENTID, 1);
      }
      if (!ledger_->next()) {
        if (ledger_->failed()) {
          error_ = ledger_->message("Reading");
          return false;
        }
        ledger_.reset();
        continue;
      }
      rt::CLEAR(EQCOST_DECL);
      EQC.RecordID = std::string(GLT.EquipmentID.view()) + GLT.CostCategory.clip();
      if (!getOrClear(EQCOST_DECL, EQC_Key::KeyRecordID)) continue;
      if (!readCategory(GLT.CostCategory)) continue;
      rowVariables().CDsign = GLT.CreditDebit == "D" ? 1 : -1;
      return true;
    }
  }
  void close() override {
    ledger_.reset();
    units_.close();
  }
  void dropFilter() override { units_.dropFilter(); }
  std::string error() const override { return error_.empty() ? units_.error() : error_; }
  RecordSource* keyedSource() override { return &units_; }

 private:
  RecordSource units_;
  std::unique_ptr<rt::Scan> ledger_;
  std::string error_;
};

std::unique_ptr<RowSource> equipmentListingSource(BuildRequest& req) {
  readFiscalNow(req.state<FiscalNow>());
  auto source = sourceOf(req);
  source->alsoOpen({&EQPRIOR_DECL, &EQPRIORM_DECL});
  return source;
}

std::unique_ptr<RowSource> equipmentAnalysisSource(BuildRequest& req) {
  readFiscalNow(req.state<FiscalNow>());
  auto source = sourceOf(req);
  source->alsoOpen({&EQCODE_DECL, &EQPRIORC_DECL, &EQPRIORCM_DECL});
  return source;
}

std::unique_ptr<RowSource> equipmentDetailSource(BuildRequest& req) { return std::make_unique<UnitLedgerSource>(req.builder()); }

// The records a ledger row's description names, read by the row's links: its vendor, payables invoice,
// customer, receivables invoice and employee; a link of 0, or to no record, leaves that record blank.
template <class Id>
void readLinked(const rt::FileDecl& file, const rt::Key& key, Id& keyField, rt::ULong link) {
  rt::CLEAR(file);
  if (link == 0 || link > std::numeric_limits<Id>::max()) return;
  keyField = static_cast<Id>(link);
  getOrClear(file, key);
}

void readDescribedRecords() {
  readLinked(APVENDOR_DECL, APV_Key::KeyVendorID, APV.VendorID, GLT.VendorID);
  readLinked(APINV_DECL, API_Key::KeyInvoiceID, API.InvoiceID, GLT.APINVOICEID);
  readLinked(ARCUST_DECL, ARC_Key::KeyCustomerID, ARC.CustomerID, GLT.CustomerID);
  readLinked(ARINV_DECL, ARI_Key::KeyInvoiceID, ARI.InvoiceID, GLT.ARINVOICEID);
  readLinked(PREMP_DECL, PRE_Key::KeyEmployeeID, PRE.EmployeeID, GLT.EmployeeID);
}

// A ledger row of a unit, when the view shows its detailed description: the payroll rights take the
// employee out of the row (never the row itself, nor its amounts) for a user who may not see the
// executive's rows or payroll details, then the description is made as the ledger views make it.
bool prepareEquipmentDetailRow(BuildRequest& req) {
  if (!req.needsExtraData()) return true;
  readDescribedRecords();
  if (GLT.EmployeeID != 0) {
    if (!req.admitEmployee()) {
      GLT.EmployeeID = 0;  // the executive's row stays; the rows rule has noted it as withheld
    } else if (req.withholdsPayrollAmounts()) {
      GLT.EmployeeID = 0;
      req.noteAmountsWithheld();
    }
  }
  BuildGLSourceDescription();
  return true;
}

bool prepareEquipmentListingRow(BuildRequest& req) {
  const FiscalNow& fiscal = req.state<FiscalNow>();
  rt::CLEAR(EQPRIOR_DECL);
  EQP.EquipmentID = EQH.EquipmentID;
  EQP.Year = fiscal.year;
  getOrClear(EQPRIOR_DECL, EQP_Key::KeyEquipmentYear);
  rt::CLEAR(EQPRIORM_DECL);
  EQPM.EquipmentID = EQH.EquipmentID;
  EQPM.Year = fiscal.year;
  EQPM.Period = fiscal.period;
  getOrClear(EQPRIORM_DECL, EQPM_Key::KeyEquipmentYearPeriod);
  return true;
}

bool prepareEquipmentAnalysisRow(BuildRequest& req) {
  if (!readCategory(EQC.CostCategory)) return false;
  const FiscalNow& fiscal = req.state<FiscalNow>();
  rt::CLEAR(EQPRIORC_DECL);
  EQPC.EquipmentID = EQC.EquipmentID;
  EQPC.CostCategory = EQC.CostCategory;
  EQPC.Year = fiscal.year;
  getOrClear(EQPRIORC_DECL, EQPC_Key::KeyEquipmentCategoryYear);
  rt::CLEAR(EQPRIORCM_DECL);
  EQPCM.EquipmentID = EQC.EquipmentID;
  EQPCM.CostCategory = EQC.CostCategory;
  EQPCM.Year = fiscal.year;
  EQPCM.Period = fiscal.period;
  getOrClear(EQPRIORCM_DECL, EQPCM_Key::KeyEquipmentCategoryYearPeriod);
  return true;
}

}  // namespace

const BuilderHooks kEquipmentListingHooks{.makeSource = equipmentListingSource, .prepareRecord = prepareEquipmentListingRow};
const BuilderHooks kEquipmentAnalysisHooks{.makeSource = equipmentAnalysisSource, .prepareRecord = prepareEquipmentAnalysisRow};
const BuilderHooks kEquipmentDetailHooks{.makeSource = equipmentDetailSource, .prepareRecord = prepareEquipmentDetailRow};

}  // namespace kesm2
