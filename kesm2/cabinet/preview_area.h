// Where the cabinet window shows its preview: the area a picture may fill, which grows and shrinks with
// the window, and a picture of a given size fitted into it.
//
// The window's units are taken as the picture's pixels: a headless window has no font to convert by.
#pragma once
#include <optional>
#include <string>

#include "platform/runtime/window/control.h"

namespace kesm2::cabinet {

struct PreviewArea {
  int maxWidth = 0, maxHeight = 0;
  int centreX = 0, centreY = 0;
  bool operator==(const PreviewArea&) const = default;
};

// The window as designed: the area then is the preview picture's designed rectangle; each unit the
// window grows by, the area grows by too.
inline constexpr int kDesignedWindowWidth = 450, kDesignedWindowHeight = 250;

// The area of a window of this size, for the preview picture designed at `designed`: the window's width
// minus 450 plus the picture's designed width by its height minus 250 plus the designed height (never
// less than one unit), centred at half of each plus the designed position.
PreviewArea previewArea(const rt::Rect& window, const rt::Rect& designed);

// A picture of width x height fitted into the area: when taller than the area, its height becomes the
// area's and its width shrinks in proportion; then, when wider, its width becomes the area's and its
// height shrinks in proportion (never below one unit). Centred on the area's centre; never enlarged.
rt::Rect fitPicture(int width, int height, const PreviewArea& area);

// The size of a picture file in pixels (PNG, JPEG, GIF, BMP); nullopt when it cannot be read.
struct PictureSize {
  int width = 0, height = 0;
};
std::optional<PictureSize> pictureFileSize(const std::string& path);

}  // namespace kesm2::cabinet
