// The company title bar's preview in the company setup window: where the logo and the name panel stand
// and how large the logo is drawn, from the logo's own size and the colour switch. Plain geometry, in the
// window's units.
#pragma once

namespace kesm2 {

inline constexpr int kPreviewLeft = 23;     // the preview's left edge in the window
inline constexpr int kPreviewWidth = 405;
inline constexpr int kPreviewHeight = 42;
inline constexpr int kPanelGap = 4;         // between the logo and the name panel

struct PreviewBox {
  bool shown = false;
  int x = 0, width = 0, height = 0;
};

struct TitleBarPreview {
  PreviewBox logo, panel;
};

// The logo's drawn size from its own: no higher than the preview (the width in proportion), then no
// wider than it (the height in proportion); whole units, cut.
void fitLogo(int& width, int& height);

// The layout: `logoNamed` whether a logo file is named (one that is missing still takes its place, at
// the size it was given: 0 by 0 when nothing was loaded), `logoWidth`/`logoHeight` its fitted size,
// `useColor` the company-specific colour switch, `windowWidth` the window's width (a logo alone is
// centred in the window).
TitleBarPreview layoutTitleBarPreview(bool logoNamed, int logoWidth, int logoHeight, bool useColor, int windowWidth);

}  // namespace kesm2
