/*
 * Creates a store in the temporary folder and closes it before the folder's own member is
 * destroyed.
 */
#include "tests/support/data_set.h"

#include "platform/runtime/store/store.h"

namespace support {

TempDataSet::TempDataSet(std::string_view purpose, const std::vector<const rt::FileDecl*>& files)
    : dir_(purpose), db_(dir_ / "company.db") {
  rt::openStore(db_, files, {.create = true});
}

TempDataSet::~TempDataSet() { rt::closeStore(); }

}  // namespace support
