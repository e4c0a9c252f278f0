// The equipment builders' sources and per-row lookups.
#include "kesm2/colvane/builders/equipment_builders.h"

#include "kesm2/colvane/builders/row_variables.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/eqcode.h"
#include "platform/kesdata/files/eqcost.h"
#include "platform/kesdata/files/eqheader.h"
#include "platform/kesdata/files/eqprior.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/gltrans.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

using namespace kesdata;

struct FiscalNow {
  rt::UShort year = 0;
  rt::UShort period = 0;
};
thread_local FiscalNow fiscal;

void readFiscalNow() {
  fiscal = {};
  fiscal.period = static_cast<rt::UShort>(static_cast<rt::ULong>(CURRENTFISCALPERIOD));
  abc::FilesInUse files{&GLFISCAL_DECL};
  if (!files.ok()) return;
  rt::CLEAR(GLFISCAL_DECL);
  GLF.FiscalPeriod = fiscal.period;
  rt::GET(GLF_Key::KeyFiscalPeriodDown);
  if (rt::ErrorCode() == 0) fiscal.year = static_cast<rt::UShort>(rt::year(GLF.EndDate));
}

std::unique_ptr<RecordSource> sourceOf(const ReportTypeDescriptor& type) {
  return std::make_unique<RecordSource>(type.builder.primaryFile, type.builder.joins);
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
  explicit UnitLedgerSource(const ReportTypeDescriptor& type) : units_(type.builder.primaryFile, {}) {
    units_.alsoOpen({&GLTRANS_DECL, &EQCOST_DECL, &EQCODE_DECL});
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

}  // namespace

std::unique_ptr<RowSource> usageLogSource(const ReportTypeDescriptor& type) { return sourceOf(type); }

std::unique_ptr<RowSource> equipmentListingSource(const ReportTypeDescriptor& type) {
  readFiscalNow();
  auto source = sourceOf(type);
  source->alsoOpen({&EQPRIOR_DECL, &EQPRIORM_DECL});
  return source;
}

std::unique_ptr<RowSource> equipmentAnalysisSource(const ReportTypeDescriptor& type) {
  readFiscalNow();
  auto source = sourceOf(type);
  source->alsoOpen({&EQCODE_DECL, &EQPRIORC_DECL, &EQPRIORCM_DECL});
  return source;
}

std::unique_ptr<RowSource> equipmentDetailSource(const ReportTypeDescriptor& type) {
  return std::make_unique<UnitLedgerSource>(type);
}

bool prepareEquipmentListingRow() {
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

bool prepareEquipmentAnalysisRow() {
  if (!readCategory(EQC.CostCategory)) return false;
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

}  // namespace kesm2
