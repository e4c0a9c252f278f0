// The preview of the selected document: the area that follows the window's size, a photograph read for its
// size and fitted into it by height then width, the pictures that cannot be read, and a working copy that
// is waiting to go back shown rather than overwritten.
#include <cstddef>
#include <cstdio>
#include <cstring>
// After <cstdio>: libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

#include "kesm2/cabinet/cabinet_window.h"
#include "kesm2/cabinet/document_storage.h"
#include "kesm2/cabinet/preview_area.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/window.h"
#include "tests/cabinet/fixture.h"
#include "tests/cabinet/watcher.h"

namespace {

namespace fs = std::filesystem;
using namespace cabinettest;
using kesm2::cabinet::PreviewArea;

std::string writePng(const std::string& path, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_GRAY;
  const std::string pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\x80');
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
  return path;
}

std::string writeJpeg(const std::string& path, int width, int height) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  EXPECT_NE(out, nullptr) << path;
  if (!out) return path;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::string row(static_cast<std::size_t>(width) * 3, '\x40');
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = reinterpret_cast<JSAMPROW>(row.data());
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
  return path;
}

// The little-endian bytes of a number.
std::string le(unsigned v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

// The preview picture's designed rectangle, as the window places it.
constexpr rt::Rect kDesigned{160, 152, 180, 70};

TEST(PreviewArea, FollowsTheWindowsSizeFromThePicturesDesignedRectangle) {
  struct Case {
    rt::Rect window;
    PreviewArea area;
  };
  const Case cases[] = {
      {{0, 0, 450, 250}, {180, 70, 250, 187}},  // as designed: the picture's own rectangle
      {{0, 0, 650, 400}, {380, 220, 350, 262}},
      {{40, 30, 300, 200}, {30, 20, 175, 162}},  // smaller; where the window stands does not matter
      {{0, 0, 100, 100}, {1, 1, 160, 152}},      // never below one unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    EXPECT_EQ(kesm2::cabinet::previewArea(c.window, kDesigned), c.area);
  }
}

TEST(PreviewArea, APictureIsFittedByHeightThenWidthAndCentred) {
  struct Case {
    const char* what;
    int width, height;
    PreviewArea area;
    rt::Rect placed;
  };
  const PreviewArea designed{180, 70, 250, 187};
  const Case cases[] = {
      {"smaller: kept", 40, 30, designed, {230, 172, 40, 30}},
      {"the area's own size", 180, 70, designed, {160, 152, 180, 70}},
      {"tall: by height", 100, 700, designed, {245, 152, 10, 70}},
      {"wide: by height, then by width", 900, 100, designed, {160, 177, 180, 20}},
      {"wide, not tall: by width only", 360, 50, designed, {160, 175, 180, 25}},
      {"a very thin picture keeps one unit", 5000, 2, designed, {160, 187, 180, 1}},
      {"a grown window", 900, 300, {380, 220, 350, 262}, {160, 199, 380, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rt::Rect r = kesm2::cabinet::fitPicture(c.width, c.height, c.area);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}),
              std::vector<int>({c.placed.x, c.placed.y, c.placed.width, c.placed.height}));
  }
}

TEST(PictureFileSize, ReadsTheHeaderOfEachKindAndRefusesTheRest) {
  support::TempDir dir("cabinet-pictures");
  const std::string bmpHeader = "BM" + le(0, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(321, 4) +
                                le(static_cast<unsigned>(-123), 4);  // a negative height: rows top-down
  struct Case {
    std::string name;
    std::string bytes;  // written as they are, unless the name makes a real picture
    int width, height;  // 0: unreadable
  };
  const Case cases[] = {
      {"wide.png", "", 640, 48},
      {"tall.jpg", "", 30, 400},
      {"logo.gif", "GIF89a" + le(77, 2) + le(55, 2) + std::string(8, '\0'), 77, 55},
      {"scan.bmp", bmpHeader, 321, 123},
      {"notes.txt", "not a picture at all", 0, 0},
      {"damaged.png", "\x89PNG\r\n\x1a\n garbage after the signature", 0, 0},
      {"damaged.jpg", "\xFF\xD8\xFF garbage", 0, 0},
      {"empty.gif", "GIF89a" + le(0, 2) + le(0, 2), 0, 0},
      {"short.bmp", "BM", 0, 0},
      {"missing.png", "-", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    if (c.name == "wide.png") writePng(path, 640, 48);
    else if (c.name == "tall.jpg") writeJpeg(path, 30, 400);
    else if (c.bytes != "-") support::writeFile(path, c.bytes);
    const auto size = kesm2::cabinet::pictureFileSize(path);
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value());
    } else {
      ASSERT_TRUE(size.has_value());
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

struct Shown {
  std::string picture;
  rt::Rect image, region;
  bool hidden = true;
};
Shown shown(const rt::Window& w) {
  return {w.control("?IMAGE").text, w.control("?IMAGE").pos, w.control("?REGION1").pos, w.control("?IMAGE").hidden};
}
std::vector<int> box(const rt::Rect& r) { return {r.x, r.y, r.width, r.height}; }

class Preview : public Cabinet {
 protected:
  void SetUp() override {
    Cabinet::SetUp();
    allRights();
    ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111110", dir + "/Kestrin.ini").ok());
    add(kesdata::APVENDOR_DECL, [] {
      kesdata::APV.VendorID = 125;
      kesdata::APV.VendorName = "Ace Supply";
      kesdata::APV.Active = 1;
    });
    watch = watchWindows();
  }

  // Opens the cabinet on the vendor and selects its list row `row`; `looks` runs while that row is shown.
  void selectRow(int row) { op->expectWindow("File Cabinet").expand("?RELTREE", 1).select("?RELTREE", 2).select("?IMAGELIST", row); }
  void lookNext(std::function<void(rt::Window&)> look) { watch->lookNext(std::move(look)); }
  void run() {
    op->press("?Close");
    kesm2::cabinet::FileCabinet();
    op->finish();
  }

  std::shared_ptr<cabinettest::Watcher> watch;
};

TEST_F(Preview, APhotographIsFittedIntoTheAreaAndFittedAgainWhenTheWindowIsResized) {
  image(1, "APVendor", 125, "", "Site", writePng(dir + "/site.png", 900, 300), "Image");
  image(2, "APVendor", 125, "", "Plan", "plan.pdf", "PDF");
  image(3, "APVendor", 125, "", "Scan", file("scan.jpg", "a text file named as a picture"), "Image");
  image(4, "APVendor", 125, "", "Gone", dir + "/gone.png", "Image");  // neither the file nor a stored copy
  std::vector<Shown> seen;
  std::vector<int> cabinet;
  auto keep = [&](rt::Window& w) { seen.push_back(shown(w)); };
  selectRow(1);
  lookNext(keep);
  // Wider and taller: the area grows by as much, and the photograph and its click region follow.
  watch->resizeNext({0, 0, 650, 400});
  lookNext([&](rt::Window& w) {
    keep(w);
    cabinet = box(w.control("?FCIMAGE").pos);
  });
  op->select("?IMAGELIST", 2);
  lookNext(keep);
  op->select("?IMAGELIST", 3);
  lookNext(keep);
  op->select("?IMAGELIST", 4);
  lookNext(keep);
  op->expect("?IMAGE", {{"hidden", false}});
  run();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].picture, dir + "/site.png");
  EXPECT_EQ(box(seen[0].image), (std::vector<int>{160, 157, 180, 60}));  // 900x300 by width into 180x70
  EXPECT_EQ(box(seen[1].image), (std::vector<int>{160, 199, 380, 127}));  // by height, then width, into 380x220
  EXPECT_EQ(box(seen[1].region), box(seen[1].image));
  EXPECT_FALSE(seen[1].hidden);
  EXPECT_EQ(cabinet, (std::vector<int>{320, 237, 60, 50}));  // the cabinet picture centred on the area too
  // A type's picture at its designed size, centred in the grown area.
  EXPECT_EQ(seen[2].picture, "~pdf.gif");
  EXPECT_EQ(box(seen[2].image), (std::vector<int>{260, 227, 180, 70}));
  // A file that is no picture, and a picture that is nowhere: the no-photo picture, clearly not theirs.
  for (const Shown& s : {seen[3], seen[4]}) {
    EXPECT_EQ(s.picture, "~nophoto.gif");
    EXPECT_EQ(box(s.image), (std::vector<int>{260, 227, 180, 70}));
  }
}

// The click region over the preview views the selected row's document, pressed as a script or a person at
// the terminal clicks it.
TEST_F(Preview, PressingThePreviewViewsTheSelectedDocument) {
  image(1, "APVendor", 125, "", "Site", writePng(dir + "/site.png", 90, 30), "Image");
  image(2, "APVendor", 125, "", "Yard", writePng(dir + "/yard.png", 30, 90), "Image");
  const auto opened = std::make_shared<rt::RecordingLauncher>();
  rt::setLauncher(opened);
  selectRow(2);
  op->press("?REGION1");
  run();
  rt::setLauncher(nullptr);
  ASSERT_EQ(opened->launches.size(), 1u);
  ASSERT_EQ(opened->launches[0].args.size(), 1u);
  EXPECT_EQ(fs::path(opened->launches[0].args[0]).filename(), mods::workingCopyName(2, dir + "/yard.png"));
}

TEST_F(Preview, APhotographMovedAwayIsShownFromItsCopyAndACopyWaitingToGoBackIsShownNotOverwritten) {
  const std::string photo = writeJpeg(dir + "/site.jpg", 40, 30);  // dropped as a "Bitmap"
  ASSERT_EQ(kesm2::cabinet::attachFiles({"APVendor", 125, ""}, {photo}).size(), 1u);
  fs::remove(photo);
  std::vector<Shown> seen;
  selectRow(1);
  lookNext([&](rt::Window& w) { seen.push_back(shown(w)); });
  op->press("?Close");
  kesm2::cabinet::FileCabinet();
  op->finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(fs::path(seen[0].picture).filename(), "00000001.JPG");
  EXPECT_EQ(box(seen[0].image), (std::vector<int>{230, 172, 40, 30}));

  // Viewed and edited, and the archive cannot take the copy back: a cabinet opened afterwards previews
  // the edited copy and never puts the archive's older picture over it.
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  const std::string copy = kesm2::cabinet::viewedDocuments().at(0).fileName;
  writeJpeg(copy, 64, 16);
  const std::string edited = support::readFile(copy);
  fs::remove(data + "/Doc000000.tps.lock");
  fs::create_directory(data + "/Doc000000.tps.lock");
  seen.clear();
  selectRow(1);
  lookNext([&](rt::Window& w) { seen.push_back(shown(w)); });
  run();
  EXPECT_EQ(support::readFile(copy), edited);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].picture, copy);
  EXPECT_EQ(box(seen[0].image), (std::vector<int>{218, 179, 64, 16}));
  fs::remove(data + "/Doc000000.tps.lock");
}

}  // namespace
