// The preview's area and the fitting of a picture into it (preview_area.h).
#include "kesm2/cabinet/preview_area.h"

#include <algorithm>

#include "platform/kits/metafile/image_dib.h"

namespace kesm2::cabinet {

namespace {

// a * b / c rounded to the nearest unit, at least 1.
int scaled(int a, int b, int c) {
  // Widened before multiplying, so the product cannot overflow an int; adding c / 2 rounds: 100 *
  // 200 / 300 gives 20150 / 300 = 67.
  const long long v = (static_cast<long long>(a) * b + c / 2) / c;
  return static_cast<int>(std::max(1LL, v));
}

}  // namespace

PreviewArea previewArea(const rt::Rect& window, const rt::Rect& designed) {
  PreviewArea a;
  a.maxWidth = std::max(1, window.width - kDesignedWindowWidth + designed.width);
  a.maxHeight = std::max(1, window.height - kDesignedWindowHeight + designed.height);
  a.centreX = a.maxWidth / 2 + designed.x;
  a.centreY = a.maxHeight / 2 + designed.y;
  return a;
}

rt::Rect fitPicture(int width, int height, const PreviewArea& area) {
  // Raised to 1 so that scaled never divides by zero.
  int w = std::max(1, width), h = std::max(1, height);
  if (h > area.maxHeight) {
    w = scaled(w, area.maxHeight, h);
    h = area.maxHeight;
  }
  // Tests the width already shrunk above, and can only lower the height further, so both limits
  // hold: 2000 x 800 in 300 x 200 becomes 500 x 200, then 300 x 120.
  if (w > area.maxWidth) {
    h = scaled(h, area.maxWidth, w);
    w = area.maxWidth;
  }
  return {area.centreX - w / 2, area.centreY - h / 2, w, h};
}

std::optional<PictureSize> pictureFileSize(const std::string& path) {
  PictureSize s;
  std::string error;
  // The reader's error text is dropped; callers learn only that there is no size.
  if (!kits::wmf::readPictureSize(path, s.width, s.height, error)) return std::nullopt;
  return s;
}

}  // namespace kesm2::cabinet
