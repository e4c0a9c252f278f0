// COMPANY: the list of company data sets, one row per company: its name and its data folder.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// The first 5 characters of Name are the company's code in the inter-company files (GLCGMEM, GLCMASTER,
// GLINTCO). One row per data folder.
#define COMPANY_FIELDS(X) \
  X(STRING, Name, 50, 0, 0) /* @0 */ \
  X(STRING, DataPath, 250, 0, 0) /* @50 */

#define COMPANY_KEYS(K) \
  K(KeyDataPath, "DataPath", kUnique | kPrimary)
RT_DATA_FILE_H(COMPANY, COM, COMPANY_FIELDS, COMPANY_KEYS)

}  // namespace kesdata
