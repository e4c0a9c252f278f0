// The GLTRANS declaration and its keys.
#include "platform/kesdata/files/gltrans.h"

namespace kesdata {

KESDATA_FILE_CPP(GLTRANS, GLT, "GLTrans.tps", GLTRANS_FIELDS, "RecordID",
                 {"KeyRecordID", "RecordID", kUnique | kPrimary},
                 {"KeyAccountNumber", "AccountNumber,TransDate", kDup},
                 {"KeyFiscalPeriod", "FiscalPeriod", kDup},
                 {"KeyJournalNo", "JournalNo,LineNo", kDup},
                 {"KeyTransDate", "TransDate", kDup},
                 {"KeyJobID", "JobID,CostCode", kDup},
                 {"KEYEQUIPMENTID", "EquipmentID,CostCategory", kDup},
                 {"KEYAPINVOICEID", "APINVOICEID", kDup},
                 {"KEYARINVOICEID", "ARINVOICEID", kDup},
                 {"KEYGROUPID", "GROUPID", kDup},
                 {"KEYCHECKNO", "CheckNo", kDup},
                 {"KEYPRTRANSID", "PRTransIID", kDup},
                 {"KeyAccountFP", "AccountNumber,FiscalPeriod", kDup})

}  // namespace kesdata
