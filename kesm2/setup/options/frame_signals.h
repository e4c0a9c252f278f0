// The option windows' requests to the host's main frame, carried in data-library globals that the frame
// reads on its timer: a menu rebuild (REPORTFILTER holds kMenuRebuildText, DECIMALVARIABLE the marker
// kMenuRebuildMarker, TIMERBYTE 1) and a redraw of the company title bar (TIMERBYTE 2).
#pragma once
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace kesm2 {

inline constexpr std::string_view kMenuRebuildText = "ReSeT ThE MeNu NoW!";
// The value the frame expects in DECIMALVARIABLE beside the text: 7763.21.
inline const rt::Decimal kMenuRebuildMarker = rt::Decimal::fromUnscaled(776321, 2);
inline constexpr int kTimerMenuRebuild = 1;
inline constexpr int kTimerTitleBarRefresh = 2;

void MenuRebuildSignal();
void TitleBarRefreshSignal();

}  // namespace kesm2
