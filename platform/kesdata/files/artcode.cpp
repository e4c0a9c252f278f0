// The ARTCODE declaration and its keys.
//
// A tax code is unique: a document charges tax by the code alone, so one code never names two states.
// KeyStateCode (code, then state) is unique with it and serves the lookups by code and state. Deleting a
// code deletes its postal codes (ARZIPTAX rows with its TaxCode): see the relation rules.
#include "platform/kesdata/files/artcode.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARTCODE, ART, "ARTCode.tps", ARTCODE_FIELDS, ARTCODE_KEYS, "RecordID")

}  // namespace kesdata
