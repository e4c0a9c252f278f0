// The ARZIPTAX declaration and its keys. A ZIP code leads to one tax code: KeyZipCode is unique.
#include "platform/kesdata/files/arziptax.h"

namespace kesdata {

RT_DATA_FILE_CPP(ARZIPTAX, ARZ, "ARZipTax.tps", ARZIPTAX_FIELDS, ARZIPTAX_KEYS, "RecordID")

}  // namespace kesdata
