// Image watermarks and 3D annotations in written files: the pages an image lands on and the size it is
// drawn at (pdfimages), and the 3D annotation's dictionary, view and stream as a viewer reads them (qpdf).
#include <png.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kesm2/pdf/pdf_annotation_list.h"
#include "kesm2/pdf/pdf_watermarks.h"
#include "tests/pdf/pdf_fixture.h"

namespace {

using namespace kesm2::pdf;
using testpages::runTool;

struct ShownImage {
  int page = 0, width = 0, height = 0;
  double xPpi = 0, yPpi = 0;
};

// `pdfimages -list`: the images drawn on the pages, with their pixels and resolution as drawn.
std::vector<ShownImage> shownImages(const std::string& file) {
  std::istringstream lines(runTool({"pdfimages", "-list", file}).out);
  std::string line;
  std::vector<ShownImage> images;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n < 2) continue;  // the heading and its rule
    std::istringstream f(line);
    ShownImage i;
    std::string type, color, enc, interp;
    int number = 0, comp = 0, bpc = 0, object = 0, generation = 0;
    f >> i.page >> number >> type >> i.width >> i.height >> color >> comp >> bpc >> enc >> interp >> object >> generation >>
        i.xPpi >> i.yPpi;
    if (type == "image") images.push_back(i);
  }
  return images;
}

class ImagesAnd3D : public pdftest::PdfFixture {
 protected:
  // A 40 x 20 pixel RGB picture.
  std::string png() {
    const std::string file = path("stamp.png");
    std::vector<unsigned char> pixels(40 * 20 * 3, 0x80);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 40;
    image.height = 20;
    image.format = PNG_FORMAT_RGB;
    EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
    return file;
  }
  std::string write(PdfReport& r, const std::string& name, int pageCount) {
    const std::string out = path(name);
    EXPECT_TRUE(r.generate(pages(pageCount, 8500, 11000), false, 0, 0));
    EXPECT_EQ(testpages::qpdfCheck(out), 0);
    return out;
  }
};

TEST_F(ImagesAnd3D, AnImageWatermarkLandsOnItsPagesAtItsSize) {
  struct Case {
    const char* name;
    long placeType, page;
    long width, height, keepAspect;
    std::vector<int> pages;
    double xPpi, yPpi;  // 40 x 20 pixels drawn at width x height points
  } cases[] = {
      {"every page at its own size", 0, 0, 0, 0, 0, {1, 2, 3}, 72, 72},
      {"page 2 only", PdfWatermarks::kOnePage, 2, 0, 0, 0, {2}, 72, 72},
      {"the last page only", PdfWatermarks::kOnePage, -1, 0, 0, 0, {3}, 72, 72},
      {"a one-page watermark no marker placed", PdfWatermarks::kOnePage, 0, 0, 0, 0, {}, 0, 0},
      {"stretched into 100 x 100 points", 0, 0, 100, 100, 0, {1, 2, 3}, 28.8, 14.4},
      {"kept in proportion within 100 x 100 points", 0, 0, 100, 100, 1, {1, 2, 3}, 28.8, 28.8},
  };
  const std::string image = png();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfReport r;
    setUp(r, path("water" + std::to_string(++n) + ".pdf"));
    WatermarkDef w;
    w.kind = 1;
    w.placeType = c.placeType;
    w.page = c.page;
    w.imageWidth = c.width;
    w.imageHeight = c.height;
    w.keepAspect = c.keepAspect;
    w.opacity = 128;
    w.text = image;
    r.watermarks->define(w);
    const std::string out = write(r, "water" + std::to_string(n) + ".pdf", 3);
    std::vector<int> on;
    for (const ShownImage& i : shownImages(out)) {
      on.push_back(i.page);
      EXPECT_EQ(i.width, 40);
      EXPECT_EQ(i.height, 20);
      EXPECT_NEAR(i.xPpi, c.xPpi, 0.5);
      EXPECT_NEAR(i.yPpi, c.yPpi, 0.5);
    }
    EXPECT_EQ(on, c.pages);
    // Half opaque: a graphics state of its own with the opacity for filling and stroking.
    const std::string objects = runTool({"qpdf", "--json=1", "--json-key=objects", out}).out;
    EXPECT_EQ(objects.find("\"/ca\": 0.50") != std::string::npos, !c.pages.empty());
  }
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(ImagesAnd3D, A3DAnnotationCarriesItsModelViewAndRectangle) {
  const std::string model = path("part.u3d");
  std::string bytes = "U3D";
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i % 251);
  std::ofstream(model, std::ios::binary) << bytes;
  PdfReport r;
  setUp(r, path("model.pdf"));
  AnnotationDef a;
  a.kind = AnnotationDef::ThreeD;
  a.page = 2;
  a.rect = {100, 700, 300, 500};
  a.title = "Bracket";
  a.camera = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30};
  a.co = 50;
  a.fov = 30;
  a.backColor = 0x0000FF;  // red, as the suite's colours are written (blue, green, red from the top)
  a.file3D = model;
  r.annotations->add(a);
  AnnotationDef missing = a;
  missing.file3D = path("none.u3d");
  r.annotations->add(missing);
  AnnotationDef pastTheEnd = a;
  pastTheEnd.page = 9;
  r.annotations->add(pastTheEnd);
  const std::string out = write(r, "model.pdf", 2);

  const auto json = nlohmann::json::parse(runTool({"qpdf", "--json=1", "--json-key=objects", out}).out).at("objects");
  std::vector<nlohmann::json> annotations;
  for (const auto& [id, object] : json.items())
    if (object.is_object() && object.value("/Subtype", "") == "/3D") annotations.push_back(object);
  ASSERT_EQ(annotations.size(), 1u) << json.dump(1);  // the refused two are left out
  const auto& annot = annotations[0];
  EXPECT_EQ(annot.at("/Rect"), nlohmann::json::parse("[100, 500, 300, 700]"));
  EXPECT_EQ(annot.at("/Contents"), "Bracket");
  const auto& view = annot.at("/3DV");
  EXPECT_EQ(view.at("/Type"), "/3DView");
  EXPECT_EQ(view.at("/C2W"), nlohmann::json::parse("[1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30]"));
  EXPECT_EQ(view.at("/CO"), 50);
  EXPECT_EQ(view.at("/P").at("/FOV"), 30);
  EXPECT_EQ(view.at("/BG").at("/C"), nlohmann::json::parse("[1, 0, 0]"));

  // The annotation is on page 2's list, and its stream holds the model's bytes unchanged.
  const std::string annotRef = [&] {
    for (const auto& [id, object] : json.items())
      if (object == annot) return id;
    return std::string();
  }();
  const auto pages = nlohmann::json::parse(runTool({"qpdf", "--json=1", "--json-key=pages", out}).out).at("pages");
  ASSERT_EQ(pages.size(), 2u);
  auto annots = json.at(pages[1].at("object").get<std::string>()).at("/Annots");
  if (annots.is_string()) annots = json.at(annots.get<std::string>());
  EXPECT_EQ(annots, nlohmann::json::array({annotRef}));
  const std::string streamRef = annot.at("/3DD").get<std::string>();
  EXPECT_EQ(json.at(streamRef).at("/Subtype"), "/U3D");
  const std::string objectNumber = streamRef.substr(0, streamRef.find(' '));
  EXPECT_EQ(runTool({"qpdf", "--show-object=" + objectNumber, "--filtered-stream-data", out}).out, bytes);
}

}  // namespace
