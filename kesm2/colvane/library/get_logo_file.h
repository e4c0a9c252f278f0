// The report logo of a view: the IMAGES row of type "Colvane" keyed by the view's ReportID, and the size
// of its preview.
#pragma once
#include <utility>

#include "platform/runtime/core/status.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// GetLogoFile ("GETLOGOFILE@F"): the logo file and its placement for the current CRHEADER row's view.
void GetLogoFile();

inline constexpr const char* kLogoImageType = "Colvane";
inline constexpr int kPreviewSide = 100;

// The preview's size: the picture fitted into 100 by 100, keeping its proportions (a smaller picture
// keeps its size).
std::pair<int, int> FitPreview(int width, int height);

}  // namespace kesm2
