// The sales-tax module's process-wide state.
#include "kesm2/setup/tax/windows/zip_tax_module.h"

namespace kesm2::detail {

std::mutex zipTaxModuleLock;
ZipTaxModuleState zipTaxModuleState;

}  // namespace kesm2::detail
