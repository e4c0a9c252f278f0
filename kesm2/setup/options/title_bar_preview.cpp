// The company title bar's preview geometry.
#include "kesm2/setup/options/title_bar_preview.h"

namespace kesm2 {

void fitLogo(int& width, int& height) {
  if (height > kPreviewHeight) {
    width = static_cast<int>(static_cast<long long>(width) * kPreviewHeight / height);
    height = kPreviewHeight;
  }
  if (width > kPreviewWidth) {
    height = static_cast<int>(static_cast<long long>(height) * kPreviewWidth / width);
    width = kPreviewWidth;
  }
}

TitleBarPreview layoutTitleBarPreview(bool logoNamed, int logoWidth, int logoHeight, bool useColor, int windowWidth) {
  TitleBarPreview p;
  p.logo.width = logoWidth;
  p.logo.height = logoHeight;
  p.panel.height = kPreviewHeight;
  if (logoNamed && useColor) {
    p.logo = {true, kPreviewLeft, logoWidth, logoHeight};
    // A logo as wide as the preview leaves the panel no room: it is shown empty, never less than empty.
    const int rest = kPreviewWidth - (logoWidth + kPanelGap);
    p.panel = {true, kPreviewLeft + logoWidth + kPanelGap, rest > 0 ? rest : 0, kPreviewHeight};
  } else if (useColor) {
    p.panel = {true, kPreviewLeft, kPreviewWidth, kPreviewHeight};
  } else if (logoNamed) {
    p.logo = {true, windowWidth / 2 - logoWidth / 2, logoWidth, logoHeight};
  }
  return p;
}

}  // namespace kesm2
