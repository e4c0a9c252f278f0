// Picture files for page bitmaps: a PNG, JPEG or BMP file read into a 24-bit bottom-up DIB, scaled down
// (never up) so that it has at most `maxWidth` x `maxHeight` pixels; a logo is printed a few inches
// wide at most, and a camera picture must not put megabytes into every page file.
#pragma once
#include <string>

#include "platform/kits/metafile/wmf_writer.h"

namespace kits::wmf {

// The picture of `path` (its kind told by its first bytes, not its name). On failure the DIB is empty
// and `error` says why (missing file, unknown kind, damaged data).
Dib readPictureFile(const std::string& path, std::string& error, int maxWidth = 1200, int maxHeight = 1200);

// The size in pixels of the picture of `path` (PNG, JPEG, GIF or BMP, its kind told by its first bytes),
// read from its header alone: nothing is decoded. False, with `error` saying why, when the file cannot
// be read, is of another kind or its header is damaged.
bool readPictureSize(const std::string& path, int& width, int& height, std::string& error);

// The DIB of pixels given as rows of B, G, R bytes, top row first (width * height * 3 bytes).
Dib dibFromBgr(int width, int height, const std::string& bgrTopDown);

}  // namespace kits::wmf
