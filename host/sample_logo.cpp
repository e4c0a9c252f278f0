// The sample company's report logo, drawn here (a ridge under a sky) and stored as a user's "Select
// Logo" stores one: the view's logo row in IMAGES and its document in the data set's archive.
#include "host/sample_logo.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "kesm2/colvane/library/get_logo_file.h"
#include "kesm2/frame/logo_rows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/images.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace host {

namespace {

// The picture's size in pixels. The curve in ridgePicture is laid out in these units, with its
// peaks at columns 80 and 170, so another size needs those numbers changed too.
constexpr int kLogoWidth = 240;
constexpr int kLogoHeight = 64;

// Appends the lowest bytes of value, least significant first, as BMP stores its numbers: 240 in 4
// bytes becomes F0 00 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit BMP: a sky lightening towards the horizon over a slate ridge with two peaks.
std::string ridgePicture() {
  // A BMP row fills a multiple of 4 bytes, so the division rounds up: 240 pixels take 720 bytes
  // and need no padding, while 241 would take 723 and be padded to 724.
  const int rowBytes = (kLogoWidth * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * kLogoHeight);
  std::string out = "BM";
  putLittleEndian(out, 54 + pixelBytes, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 54, 4);
  putLittleEndian(out, 40, 4);
  putLittleEndian(out, kLogoWidth, 4);
  putLittleEndian(out, kLogoHeight, 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, 24, 2);
  putLittleEndian(out, 0, 4);  // no compression
  putLittleEndian(out, pixelBytes, 4);
  putLittleEndian(out, 2835, 4);  // 72 pixels per inch
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  for (int row = 0; row < kLogoHeight; ++row) {  // bottom row first
    std::string line;
    for (int x = 0; x < kLogoWidth; ++x) {
      // The ridge's height at column x, counted in rows from the bottom. At x = 80 it is 14 + 22
      // plus a ripple of about -0.6, so rows 0 to 35 are slate there.
      const double ridge = 14 + 22 * std::exp(-std::pow((x - 80) / 38.0, 2)) + 14 * std::exp(-std::pow((x - 170) / 30.0, 2)) +
                           2 * std::sin(x / 5.0);
      int r = 0, g = 0, b = 0;
      if (row < ridge) {
        r = 47, g = 79, b = 79;
      } else {
        // Grows from 0 at the bottom row to 118 at row 63, where the sky is 117, 186, 255; no
        // colour leaves the range of a byte.
        const int lift = 120 * row / kLogoHeight;
        r = 235 - lift, g = 245 - lift / 2, b = 255;
      }
      // BMP holds a pixel as blue, green, red.
      line += static_cast<char>(b);
      line += static_cast<char>(g);
      line += static_cast<char>(r);
    }
    line.resize(static_cast<std::size_t>(rowBytes), '\0');
    out += line;
  }
  return out;
}

}  // namespace

// The steps build on each other: the picture file, the view's number, the IMAGES row, then the
// archived document. The first failure ends the function, and what earlier steps wrote is not
// taken back here.
rt::Status addSampleLogo(const std::string& dataFolder) {
  using kesdata::CRH;
  using kesdata::IMG;
  const std::string path = (std::filesystem::path(dataFolder) / kSampleLogoFile).string();
  {
    std::ofstream picture(path, std::ios::binary | std::ios::trunc);
    picture << ridgePicture();
    // A failed open or write also shows up here, and the block closes the file before later steps
    // use it.
    if (!picture.flush()) return rt::Status::refused("the picture " + path + " could not be written");
  }
  abc::FilesInUse files{&kesdata::CRHEADER_DECL, &kesdata::IMAGES_DECL};
  if (!files.ok()) return rt::fileFailure("Opening", kesdata::IMAGES_DECL);
  rt::ULong view = 0;
  rt::Scan views(kesdata::CRHEADER_DECL);
  while (views.next())
    if (CRH.ReportTitle.clip() == kSampleLogoView) view = CRH.ReportID;
  // Asked before the test for 0, so that a read error is not reported as a missing view.
  if (views.failed()) return views.status("Reading");
  if (view == 0) return rt::Status::refused(std::string("the sample has no view \"") + kSampleLogoView + "\"");
  if (!kesm2::primeLogoRow({kesm2::kLogoImageType, view}, path)) return rt::fileFailure("Numbering", kesdata::IMAGES_DECL);
  IMG.Placement = "L";
  abc::FileManager& images = abc::access(kesdata::IMAGES_DECL);
  if (rt::Status added = abc::WriteStatus(images, images.TryInsert(), "Inserting"); !added.ok()) return added;
  mods::STOREIMAGEFILE();
  // STOREIMAGEFILE's outcome is not taken from the call, so the document is read back to learn
  // whether it was stored; its contents are not used.
  std::string entry, data, why;
  if (!mods::readStoredDocument(IMG.RecordID, IMG.FileName.clip(), entry, data, why))
    return rt::Status::refused("the logo " + path + " was not stored" + (why.empty() ? std::string() : ": " + why));
  return rt::Status::success();
}

}  // namespace host
