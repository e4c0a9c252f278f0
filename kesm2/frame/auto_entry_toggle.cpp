// TOGGLEEASYAUTOENTRYM2: the auto-entry kit on or off after the user changed the option.
#include "kesm2/frame/exports.h"
#include "kesm2/frame/library.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {

void TOGGLEEASYAUTOENTRYM2() {
  ensureLibraryLoaded();
  kits::EasyAutoEntryClass& autoEntry = *AutoEntry();
  autoEntry.SetStatus(kesdata::GLO_EASYAUTOENTRY != 0 ? 1 : 0, 0);
  // After a toggle the kit's data lies in the company's data folder.
  autoEntry.InitGlobals(kesdata::DATAPATH.clip() + "/" + kAutoEntryDataFile);
}

}  // namespace kesm2
