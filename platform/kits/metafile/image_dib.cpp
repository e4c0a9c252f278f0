// Picture files for page bitmaps (image_dib.h): PNG through libpng's simplified reader, JPEG through
// libjpeg, both to B, G, R rows, then scaled and packed as a DIB; and the size of a picture from its
// header alone.
#include "platform/kits/metafile/image_dib.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace kits::wmf {
namespace {

// The form shared by the three readers, fit and dibFromBgr: 3 bytes a pixel, rows packed without
// padding, so a row is width * 3 bytes.
struct Pixels {
  int width = 0, height = 0;
  std::string bgr;  // top row first
};

// Reads a PNG file's header into `image` (its size and kind); the caller frees it.
bool beginPng(const std::string& path, png_image& image, std::string& error) {
  std::memset(&image, 0, sizeof image);
  // libpng checks this field before it reads, and expects the rest of the structure to be zero.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str())) return true;
  error = image.message;
  return false;
}

bool readPng(const std::string& path, Pixels& out, std::string& error) {
  png_image image;
  if (!beginPng(path, image, error)) return false;
  // Set after the header is read and before PNG_IMAGE_SIZE, which works out the buffer from it: 3
  // bytes a pixel, whatever the file stores.
  image.format = PNG_FORMAT_BGR;
  // Refused before the pixel buffer is allocated; the opened image holds libpng state, so it is
  // freed on this path.
  if (image.width > 30000 || image.height > 30000) {
    png_image_free(&image);
    error = "the picture is too large";
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bgr.resize(PNG_IMAGE_SIZE(image));
  // A transparent picture is laid on white paper.
  png_color white{255, 255, 255};
  // A row stride of 0 means packed rows, as Pixels needs them. On success libpng releases its own
  // state.
  if (!png_image_finish_read(&image, &white, out.bgr.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

// `manager` must stay the first member: libjpeg knows only its address, and jpegFailed casts that
// back to the whole structure.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegQuiet(j_common_ptr) {}  // warnings of damaged data become the error that follows, not output

// libjpeg requires that error_exit does not return. The message is formatted before the jump into
// a structure that lives in the frame that called setjmp, so it can still be read there.
void jpegFailed(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}

// Kept apart from readJpeg's C++ objects: longjmp must not skip a destructor.
bool decodeJpeg(std::FILE* file, unsigned char** rows, int& width, int& height, std::string& error) {
  jpeg_decompress_struct info;
  JpegError e;
  info.err = jpeg_std_error(&e.manager);
  e.manager.error_exit = jpegFailed;
  e.manager.output_message = jpegQuiet;
  unsigned char* volatile buffer = nullptr;  // volatile: read after a longjmp
  // A libjpeg error raised below comes back here with a nonzero value. If it came before the
  // allocation, the buffer is still null, which free accepts.
  if (setjmp(e.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(buffer);
    error = e.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Must come between jpeg_read_header, which sets the defaults, and jpeg_start_decompress, which
  // acts on them.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  if (width > 30000 || height > 30000 || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    error = "the picture is too large or not in colour";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  buffer = static_cast<unsigned char*>(std::malloc(stride * static_cast<std::size_t>(height)));
  while (info.output_scanline < info.output_height) {
    // output_scanline advances with the rows read, so the target is worked out again on each pass.
    JSAMPROW row = buffer + stride * info.output_scanline;  // NOLINT
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *rows = buffer;
  return true;
}

bool readJpeg(const std::string& path, Pixels& out, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  unsigned char* rows = nullptr;
  if (!decodeJpeg(file.get(), &rows, out.width, out.height, error)) return false;
  // Takes over the rows at once, so they are freed even if the resize below throws.
  std::unique_ptr<unsigned char, void (*)(void*)> owned(rows, std::free);
  const std::size_t n = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  out.bgr.resize(n * 3);
  for (std::size_t i = 0; i < n; ++i) {  // RGB to BGR
    out.bgr[3 * i] = static_cast<char>(rows[3 * i + 2]);
    out.bgr[3 * i + 1] = static_cast<char>(rows[3 * i + 1]);
    out.bgr[3 * i + 2] = static_cast<char>(rows[3 * i]);
  }
  return true;
}

// Nearest-pixel reduction to fit the limits, keeping the proportions.
Pixels fit(const Pixels& in, int maxWidth, int maxHeight) {
  if (in.width <= maxWidth && in.height <= maxHeight) return in;
  // The smaller ratio wins so that both sides fit: 2400 x 1200 within 1200 x 1200 gives min(0.5,
  // 1.0) = 0.5, hence 1200 x 600.
  const double scale = std::min(static_cast<double>(maxWidth) / in.width, static_cast<double>(maxHeight) / in.height);
  Pixels out;
  // A very thin picture keeps at least one pixel: 5000 x 2 at scale 0.24 would otherwise get
  // height 0.
  out.width = std::max(1, static_cast<int>(in.width * scale));
  out.height = std::max(1, static_cast<int>(in.height * scale));
  out.bgr.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y) {
    // Since y is below out.height, the source row stays below in.height: row 599 of 600 taken from
    // 1200 rows is row 1198.
    const int sy = static_cast<int>(static_cast<long long>(y) * in.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * in.width / out.width);
      std::memcpy(&out.bgr[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 3],
                  &in.bgr[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(in.width) + static_cast<std::size_t>(sx)) * 3], 3);
    }
  }
  return out;
}

// Appends the low `bytes` bytes of `v`, lowest first, whatever the machine's byte order: 40 in 4
// bytes becomes 28 00 00 00 in hex.
void put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

Dib dibFromBgr(int width, int height, const std::string& bgrTopDown) {
  Dib dib;
  // Sizes that are not positive, or a buffer that does not match them exactly, give an empty DIB;
  // the row copies below rely on the exact length.
  if (width <= 0 || height <= 0 ||
      bgrTopDown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return dib;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  // DIB rows are padded to a multiple of 4 bytes: 5 pixels are 15 bytes of data and a stride of
  // 16, so one zero byte is added.
  const std::size_t stride = (row + 3) & ~static_cast<std::size_t>(3);
  const auto image = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height));
  // BITMAPINFOHEADER: size, width, height (positive: bottom-up), planes, bits, no compression, image
  // size, 300 pixels per inch both ways, no palette.
  put(dib.bytes, 40, 4);
  put(dib.bytes, static_cast<std::uint32_t>(width), 4);
  put(dib.bytes, static_cast<std::uint32_t>(height), 4);
  put(dib.bytes, 1, 2);
  put(dib.bytes, 24, 2);
  put(dib.bytes, 0, 4);
  put(dib.bytes, image, 4);
  // The header counts pixels per metre: 300 / 0.0254 is about 11811.
  put(dib.bytes, 11811, 4);
  put(dib.bytes, 11811, 4);
  put(dib.bytes, 0, 4);
  put(dib.bytes, 0, 4);
  dib.bytes.reserve(dib.bytes.size() + image);
  // The source has its top row first and a positive height means bottom-up, so the rows are
  // written from the last to the first.
  for (int y = height - 1; y >= 0; --y) {
    dib.bytes.append(bgrTopDown, static_cast<std::size_t>(y) * row, row);
    dib.bytes.append(stride - row, '\0');
  }
  dib.width = width;
  dib.height = height;
  return dib;
}

namespace {

// The first bytes of a file (fewer when it is shorter); false when it cannot be opened.
bool readHead(const std::string& path, std::string& head, std::size_t count, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  head.assign(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  // Trimmed to what was really read, so that the callers' size checks hold for short files.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

bool isPng(const std::string& head) { return head.size() >= 4 && head.compare(0, 4, "\x89PNG") == 0; }
bool isJpeg(const std::string& head) { return head.size() >= 2 && head.compare(0, 2, "\xFF\xD8") == 0; }

// Reads a little-endian number by starting at its last byte: 34 12 in hex gives 0x1234. The caller
// must make sure that at + count lies within `bytes`.
std::uint32_t little(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// Follows decodeJpeg's error handling but stops after the header, so the sizes come from
// image_width and image_height, and no row buffer is needed.
bool jpegHeaderSize(std::FILE* file, int& width, int& height, std::string& error) {
  jpeg_decompress_struct info;
  JpegError e;
  info.err = jpeg_std_error(&e.manager);
  e.manager.error_exit = jpegFailed;
  e.manager.output_message = jpegQuiet;
  if (setjmp(e.jump)) {
    jpeg_destroy_decompress(&info);
    error = e.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  width = static_cast<int>(info.image_width);
  height = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return true;
}

// A BMP file (BITMAPCOREHEADER or a later header) of 1, 4, 8, 24 or 32 bits a pixel, uncompressed
// (32 bits also with the standard BI_BITFIELDS masks), rows bottom-up or top-down.
bool readBmp(const std::string& path, Pixels& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto damaged = [&] {
    error = path + " is a damaged or unsupported BMP picture";
    return false;
  };
  // 26 bytes are the 14-byte file header and the smallest picture header, 12 bytes, so the core
  // fields below can be read.
  if (data.size() < 26 || data.compare(0, 2, "BM") != 0) return damaged();
  const std::uint32_t pixelsAt = little(data, 10, 4);
  const std::uint32_t headerSize = little(data, 14, 4);
  const bool core = headerSize == 12;
  // Any other header has at least 40 bytes and must lie within the file, which keeps the reads up
  // to offset 49 in range.
  if ((!core && headerSize < 40) || 14 + static_cast<std::size_t>(headerSize) > data.size()) return damaged();
  long long width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0, colours = 0;
  if (core) {
    width = little(data, 18, 2);
    height = little(data, 20, 2);
    bits = little(data, 24, 2);
  } else {
    width = static_cast<std::int32_t>(little(data, 18, 4));
    height = static_cast<std::int32_t>(little(data, 22, 4));
    bits = little(data, 28, 2);
    compression = little(data, 30, 4);
    colours = little(data, 46, 4);
  }
  // The sign gives only the row order. Core heights are read as unsigned 16-bit numbers, so those
  // files are always bottom-up.
  const bool topDown = height < 0;
  height = height < 0 ? -height : height;
  const bool bitfields = compression == 3 && bits == 32;
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000 || (compression != 0 && !bitfields) ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
    return damaged();
  // The palette follows the header: 3 bytes an entry after a core header, 4 after the others.
  const std::size_t paletteAt = 14 + headerSize + (bitfields && headerSize == 40 ? 12 : 0);
  const std::size_t entry = core ? 3 : 4;
  // A colour count of 0 means the full palette, for example 16 entries at 4 bits; above 8 bits no
  // palette is used.
  const std::size_t paletteSize = bits <= 8 ? (colours ? colours : (1u << bits)) : 0;
  if (paletteSize > 256 || paletteAt + paletteSize * entry > data.size()) return damaged();
  // Rows are rounded up to whole 32-bit words: 10 pixels at 1 bit take (10 + 31) / 32 * 4 = 4
  // bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  // The offset is checked first so that the unsigned subtraction cannot wrap.
  if (pixelsAt > data.size() || stride * static_cast<std::size_t>(height) > data.size() - pixelsAt) return damaged();
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.bgr.assign(static_cast<std::size_t>(width * height) * 3, '\0');
  for (long long y = 0; y < height; ++y) {
    const std::size_t row = pixelsAt + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    for (long long x = 0; x < width; ++x) {
      char* pixel = &out.bgr[static_cast<std::size_t>(y * width + x) * 3];
      if (bits >= 24) {
        // Steps by 3 or 4 bytes but copies 3, so the fourth byte of a 32-bit pixel is ignored.
        std::memcpy(pixel, &data[row + static_cast<std::size_t>(x) * (bits / 8)], 3);  // B, G, R
        continue;
      }
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      const auto byte = static_cast<unsigned char>(data[row + bit / 8]);
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0,
      // each masked with 15.
      const std::size_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      // An index beyond the palette leaves the pixel black, as assign filled it.
      if (index < paletteSize) std::memcpy(pixel, &data[paletteAt + index * entry], 3);
    }
  }
  return true;
}

}  // namespace

bool readPictureSize(const std::string& path, int& width, int& height, std::string& error) {
  std::string head;
  // 26 bytes reach the end of the BMP height field, the furthest that the checks on `head` read.
  if (!readHead(path, head, 26, error)) return false;
  width = height = 0;
  if (isPng(head)) {
    png_image image;
    if (!beginPng(path, image, error)) return false;
    // libpng's sizes are unsigned; the cap keeps the conversion to int positive.
    width = static_cast<int>(std::min<png_uint_32>(image.width, 1u << 30));
    height = static_cast<int>(std::min<png_uint_32>(image.height, 1u << 30));
    png_image_free(&image);
  } else if (isJpeg(head)) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
      error = "cannot open " + path;
      return false;
    }
    if (!jpegHeaderSize(file.get(), width, height, error)) return false;
  } else if (head.size() >= 10 && head.compare(0, 4, "GIF8") == 0) {
    // A GIF gives its width and height as 16-bit little-endian numbers right after the 6-byte
    // signature.
    width = static_cast<int>(little(head, 6, 2));
    height = static_cast<int>(little(head, 8, 2));
  } else if (head.size() >= 26 && head.compare(0, 2, "BM") == 0) {
    // BITMAPCOREHEADER (12 bytes) has 16-bit sizes; the later headers 32-bit ones, a negative height
    // meaning the rows run top-down.
    if (little(head, 14, 4) == 12) {
      width = static_cast<int>(little(head, 18, 2));
      height = static_cast<int>(little(head, 20, 2));
    } else {
      width = static_cast<int>(static_cast<std::int32_t>(little(head, 18, 4)));
      const auto h = static_cast<std::int32_t>(little(head, 22, 4));
      // INT32_MIN has no positive counterpart in int, so it becomes 0 and is refused by the size
      // check below.
      height = h == INT32_MIN ? 0 : std::abs(static_cast<int>(h));
    }
  } else {
    error = path + " is not a PNG, JPEG, GIF or BMP picture";
    return false;
  }
  if (width <= 0 || height <= 0) {
    error = path + " gives its picture no size";
    return false;
  }
  return true;
}

Dib readPictureFile(const std::string& path, std::string& error, int maxWidth, int maxHeight) {
  std::string head;
  // Four bytes are enough to tell the kinds apart; the chosen reader opens the file again from its
  // start.
  if (!readHead(path, head, 4, error)) return {};
  Pixels pixels;
  bool ok = false;
  if (isPng(head)) {
    ok = readPng(path, pixels, error);
  } else if (isJpeg(head)) {
    ok = readJpeg(path, pixels, error);
  } else if (head.size() >= 2 && head.compare(0, 2, "BM") == 0) {
    ok = readBmp(path, pixels, error);
  } else {
    error = path + " is not a PNG, JPEG or BMP picture";
  }
  if (!ok) return {};
  const Pixels fitted = fit(pixels, maxWidth, maxHeight);
  return dibFromBgr(fitted.width, fitted.height, fitted.bgr);
}

}  // namespace kits::wmf
