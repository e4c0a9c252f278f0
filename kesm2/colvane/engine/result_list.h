// The result window's controls and its list: the window laid out with its 24 numbered controls, the list
// showing DataQueue through the columns' field numbers and pictures.
#pragma once
#include <memory>

#include "kesm2/colvane/engine/view_context.h"

namespace rt {
class Window;
}

namespace kesm2 {

// Control numbers of the result window, in resource order.
inline constexpr int kTitleEntryControl = 6;
inline constexpr int kRecordsPromptControl = 7;
inline constexpr int kTotalRecordsControl = 8;
inline constexpr int kListControl = 12;
inline constexpr int kModifyViewControl = 14;
inline constexpr int kProgressControl = 16;
inline constexpr int kSubtotalsOnlyControl = 22;
inline constexpr int kCounterControl = 24;

// The result window "Colvane - " + report type, its controls bound to ctx and the report writer's state.
std::unique_ptr<rt::Window> makeResultWindow(ViewContext& ctx, std::string title);

// Applies ctx's list format, field numbers and headers to the list.
void showListLayout(ViewContext& ctx);
void showHeaders(ViewContext& ctx);

}  // namespace kesm2
