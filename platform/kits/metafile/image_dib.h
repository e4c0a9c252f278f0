// Picture files for page bitmaps: a PNG or JPEG file read into a 24-bit bottom-up DIB, scaled down
// (never up) so that it has at most `maxWidth` x `maxHeight` pixels; a logo is printed a few inches
// wide at most, and a camera picture must not put megabytes into every page file.
#pragma once
#include <string>

#include "platform/kits/metafile/wmf_writer.h"

namespace kits::wmf {

// The picture of `path` (its kind told by its first bytes, not its name). On failure the DIB is empty
// and `error` says why (missing file, unknown kind, damaged data).
Dib readPictureFile(const std::string& path, std::string& error, int maxWidth = 1200, int maxHeight = 1200);

// The DIB of pixels given as rows of B, G, R bytes, top row first (width * height * 3 bytes).
Dib dibFromBgr(int width, int height, const std::string& bgrTopDown);

}  // namespace kits::wmf
