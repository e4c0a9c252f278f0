// The option windows' requests to the host's main frame.
#include "kesm2/setup/options/frame_signals.h"

#include "platform/kesdata/globals.h"

namespace kesm2 {

void MenuRebuildSignal() {
  kesdata::REPORTFILTER = kMenuRebuildText;
  kesdata::DECIMALVARIABLE = kMenuRebuildMarker;
  kesdata::TIMERBYTE = kTimerMenuRebuild;
}

void TitleBarRefreshSignal() { kesdata::TIMERBYTE = kTimerTitleBarRefresh; }

}  // namespace kesm2
