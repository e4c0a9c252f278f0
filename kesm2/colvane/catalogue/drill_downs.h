// Where a result row of each report type drills down to: the main file and key, how the key's values
// come from the row's DQRecordID, the records read beside it, the request and the module procedure to
// call. Report types whose rows open the same record share an entry; a descriptor points at its own.
#pragma once

namespace kesm2 {

// How one key field takes its value from DQRecordID.
enum class KeyValue {
  Text,                 // the whole text, cut to the field
  Number,               // the whole text as a whole number
  NumberBeforeBlank,    // the characters up to the first blank
  NumberBetweenBlanks,  // the characters between the first and the second blank
  TextAfterBlank,       // `length` characters after the first blank
  TextAfterSecondBlank, // `length` characters after the second blank
  EarningsYear,         // the view's CRH:EarningsYear
};

struct KeyPart {
  const char* field = nullptr;  // nullptr: no further part
  KeyValue value = KeyValue::Text;
  int length = 0;
};

struct RecordRead {
  const char* file = nullptr;  // the data file's label; nullptr: no read
  const char* key = nullptr;   // the key's name
  KeyPart parts[3]{};          // the key's fields, in order
};

struct DrillDownEntry {
  RecordRead record;
  RecordRead alsoRead[3]{};  // read without testing the result
  int request = 0;           // GLOBALREQUEST: 2 change, 6 view
  const char* procedure = nullptr;  // exported name without "@F"
  const char* library = nullptr;
  bool fiscalPeriod = false;  // hands over the filter's fiscal period (Trial Balance)
  bool fromColvane = false;   // REPORTFILTER = "From Colvane" before the read
};

namespace drill_downs {

using K = KeyValue;

// clang-format off
inline constexpr DrillDownEntry OVVIEWJCCOST{{"JCCOST", "KeyRecordID", {{"RecordID", K::Text}}}, {}, 2, "OVVIEWJCCOST", "KESMISC"};
inline constexpr DrillDownEntry OVVIEWJCHEADER{{"JCHEADER", "KeyJobID", {{"JobID", K::Text}}}, {}, 2, "OVVIEWJCHEADER", "KESMISC"};
inline constexpr DrillDownEntry OVVIEWTRANSACTION{{"GLTRANS", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 2, "OVVIEWTRANSACTION", "KESMISC"};
inline constexpr DrillDownEntry UPDATEJCCODE{{"JCCODE", "KeyCostCode", {{"CostCode", K::Text}}}, {}, 6, "UPDATEJCCODE", "KESJC"};
inline constexpr DrillDownEntry OVVIEWCHANGEORDERS{{"JCCOH", "KeyCOID", {{"COID", K::Number}}}, {}, 2, "OVVIEWCHANGEORDERS", "KESMISC"};
inline constexpr DrillDownEntry UPDATEGLMASTER{{"GLMASTER", "KeyAccount", {{"AccountNumber", K::Text}}}, {}, 6, "UPDATEGLMASTER", "KESGL"};
inline constexpr DrillDownEntry OVGLDETAIL{{"GLMASTER", "KeyAccount", {{"AccountNumber", K::Text}}}, {}, 6, "OVGLDETAIL", "KESMISC", true};
inline constexpr DrillDownEntry OVVIEWEQCOST{{"EQCOST", "KeyRecordID", {{"RecordID", K::Text}}}, {}, 2, "OVVIEWEQCOST", "KESMISC"};
inline constexpr DrillDownEntry OVVIEWEQHEADER{{"EQHEADER", "KeyEquipmentID", {{"EquipmentID", K::Text}}}, {}, 2, "OVVIEWEQHEADER", "KESMISC"};
inline constexpr DrillDownEntry UPDATEEQCODE{{"EQCODE", "KeyCategoryID", {{"CategoryID", K::Text}}}, {}, 6, "UPDATEEQCODE", "KESEQ"};
inline constexpr DrillDownEntry OVVIEWEMP{{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::Number}}}, {}, 2, "OVVIEWEMP", "KESMISC"};
inline constexpr DrillDownEntry OVVIEWPRTRANS{{"PRTRANS", "KeyTransID", {{"TransID", K::Number}}}, {}, 2, "OVVIEWPRTRANS", "KESMISC"};
inline constexpr DrillDownEntry UPDATEPRPRIOR{{"PRPRIOR", "KeyEmployeeYear", {{"EmployeeID", K::Number}, {"Year", K::EarningsYear}}}, {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::Number}}}}, 6, "UPDATEPRPRIOR", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRPRIORS{{"PRPRIORS", "KeyEmployeeStateYear", {{"EmployeeID", K::NumberBeforeBlank}, {"StateID", K::TextAfterBlank, 2}, {"Year", K::EarningsYear}}}, {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}}, {"PRSTATE", "KeyStateID", {{"StateID", K::TextAfterBlank, 2}}}}, 6, "UPDATEPRPRIORS", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRPRIORL{{"PRPRIORL", "KeyEmployeeLocalityYear", {{"EmployeeID", K::NumberBeforeBlank}, {"LocalID", K::TextAfterBlank, 5}, {"Year", K::EarningsYear}}}, {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}}, {"PRLOCAL", "KeyLocalID", {{"LocalID", K::TextAfterBlank, 5}}}}, 6, "UPDATEPRPRIORL", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRSTATE{{"PRSTATE", "KeyStateID", {{"StateID", K::Text}}}, {}, 6, "UPDATEPRSTATE", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRDED{{"PRDED", "KeyDedNumber", {{"DedNumber", K::Number}}}, {}, 6, "UPDATEPRDED", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRUNTRAN{{"PRUNTRAN", "KeyTransUnionFringe", {{"TransID", K::NumberBeforeBlank}, {"UnionID", K::NumberBetweenBlanks}, {"FringeID", K::TextAfterSecondBlank, 5}}}, {}, 6, "UPDATEPRUNTRAN", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRFRINGE{{"PRFRINGE", "KeyFringeID", {{"FringeID", K::Number}}}, {}, 6, "UPDATEPRFRINGE", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRTIMHD{{"PRTIMHD", "KeyTimesheetID", {{"TimesheetID", K::Number}}}, {}, 6, "UPDATEPRTIMHD", "KESPR", false, true};
inline constexpr DrillDownEntry UPDATEPRUNHD{{"PRUNHD", "KeyUnionID", {{"UnionID", K::Number}}}, {}, 6, "UPDATEPRUNHD", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRUNTABL{{"PRUNTABL", "KeyTableID", {{"TableID", K::Number}}}, {}, 6, "UPDATEPRUNTABL", "KESPR"};
inline constexpr DrillDownEntry UPDATEPRPRIORD{{"PRPRIORD", "KeyEmployeeDedYear", {{"EmployeeID", K::NumberBeforeBlank}, {"DedNumber", K::NumberBetweenBlanks}, {"Year", K::EarningsYear}}}, {{"PREMP", "KeyEmployeeID", {{"EmployeeID", K::NumberBeforeBlank}}}, {"PRDED", "KeyDedNumber", {{"DedNumber", K::NumberBetweenBlanks}}}, {"PREMPD", "KeyEmployeeDed", {{"EmployeeID", K::NumberBeforeBlank}, {"DedNumber", K::NumberBetweenBlanks}}}}, 6, "UPDATEPRPRIORD", "KESPR"};
inline constexpr DrillDownEntry OVVIEWPO{{"POMASTER", "KeyPOID", {{"POID", K::Number}}}, {}, 2, "OVVIEWPO", "KESMISC"};
inline constexpr DrillDownEntry UPDATEINMASTER{{"INMASTER", "KeyItemID", {{"ItemID", K::Text}}}, {}, 6, "UPDATEINMASTER", "KESIN"};
inline constexpr DrillDownEntry OVVIEWAPINV{{"APINV", "KeyInvoiceID", {{"InvoiceID", K::Number}}}, {}, 2, "OVVIEWAPINV", "KESMISC"};
inline constexpr DrillDownEntry UPDATEAPVENDOR{{"APVENDOR", "KeyVendorID", {{"VendorID", K::Number}}}, {}, 6, "UPDATEAPVENDOR", "KESAP"};
inline constexpr DrillDownEntry OVVIEWARINV{{"ARINV", "KeyInvoiceID", {{"InvoiceID", K::Number}}}, {}, 2, "OVVIEWARINV", "KESMISC"};
inline constexpr DrillDownEntry OVVIEWARRCPT{{"ARRCPT", "KeyReceiptNumber", {{"ReceiptNumber", K::Number}}}, {}, 2, "OVVIEWARRCPT", "KESMISC"};
inline constexpr DrillDownEntry UPDATEARCUST{{"ARCUST", "KeyCustomerID", {{"CustomerID", K::Number}}}, {}, 6, "UPDATEARCUST", "KESAR"};
inline constexpr DrillDownEntry UPDATEARSHIPTO{{"ARSHIPTO", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATEARSHIPTO", "KESAR"};
inline constexpr DrillDownEntry UPDATENOTES{{"NOTES", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATENOTES", "KESMISC"};
inline constexpr DrillDownEntry VIEWPOSTLOG{{"POSTLOG", "KeyConfirmation", {{"ConfirmationNo", K::Text}}}, {}, 6, "VIEWPOSTLOG", "KESMISC"};
inline constexpr DrillDownEntry UPDATEQUOTE{{"ORQHEAD", "KeyQuoteID", {{"QuoteID", K::Number}}}, {}, 6, "UPDATEQUOTE", "KESAR"};
inline constexpr DrillDownEntry UPDATEORDER{{"ORHEADER", "KeyOrderID", {{"OrderID", K::Number}}}, {}, 6, "UPDATEORDER", "KESAR"};
inline constexpr DrillDownEntry UPDATECMACT{{"CMACT", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATECMACT", "KESAR"};
inline constexpr DrillDownEntry UPDATECMMASTER{{"CMMASTER", "KeyRecordID", {{"RecordID", K::Number}}}, {}, 6, "UPDATECMMASTER", "KESAR"};
// clang-format on

}  // namespace drill_downs
}  // namespace kesm2
