// The print fixture (print_fixture.h).
#include "tests/colvane/print/print_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <unistd.h>

#include "kesm2/colvane/state/available_queue.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/kits/preview/previewer.h"
#include "platform/modules/libs/pdf_emailer.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {

using kesdata::CRH;

namespace {

// Sets up a company and a cleared report state for the print tests, runs the print, and reads back
// what it recorded. columns(), levels() and rows() each replace the contents of one queue in rw();
// print() then runs PrintCustomReport with handOver under a scripted operator. The remaining
// readers work on lastPrintRun() or the temporary folder, so they belong after a print. The
// picture writers make small 96 by 48 images for tests that need a file on disk.
void writePngPicture(const std::string& path) {
  png_image image;
  // libpng requires the structure to be zeroed before its version and size are set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 96;
  image.height = 48;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(96 * 48 * 3, 40);
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

void writeJpegPicture(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error manager goes in before jpeg_create_compress, which can already report errors through
  // it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = 96;
  info.image_height = 48;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(96 * 3, 90);
  // jpeg_write_scanlines advances next_scanline, which ends the loop after the same row has been
  // written 48 times.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The library does not close the stream it was given, and jpeg_finish_compress must write its
  // last bytes first.
  std::fclose(file);
}

void writeBmpPicture(const std::string& path) {
  std::string bytes = "BM";
  // Appends the low n bytes of v, lowest first, as BMP headers need: put(54, 4) gives 54, 0, 0, 0.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // BMP rows are padded to a multiple of four bytes. A row here is 96 * 3 = 288 bytes, so no
  // padding is needed; another width may need some.
  const std::uint32_t image = 96 * 3 * 48;
  put(54 + image, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(96, 4);
  put(48, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(image, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  bytes.append(image, '\x70');
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// An unknown kind writes nothing and reports nothing.
void writePicture(const std::string& path, std::string_view kind) {
  if (kind == "png") writePngPicture(path);
  if (kind == "jpeg") writeJpegPicture(path);
  if (kind == "bmp") writeBmpPicture(path);
}

void PrintFixture::SetUp() {
  CompanyTest::SetUp();
  const char* tmp = std::getenv("TMPDIR");
  // Unset and empty are different states, so the flag is kept beside the copied value and TearDown
  // can restore either.
  hadTmp_ = tmp != nullptr;
  previousTmp_ = tmp ? tmp : "";
  std::filesystem::create_directories(dir + "/tmp");
  ::setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
  rt::setLauncher(launcher);
  {
    abc::FilesInUse files{&kesdata::SYSTEMS_DECL};
    rt::CLEAR(kesdata::SYSTEMS_DECL);
    support::ADD(kesdata::SYSTEMS_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0);
  }
  kesdata::COMPANYNAME = "Acme Builders";
  rw();  // the report writer's state starts cleared: the report type's name is set after
  ReportTypeName = "Job Listing";
  rt::CLEAR(kesdata::CRHEADER_DECL);
  CRH.ReportID = 7;
  CRH.ReportTitle = "North Jobs";
  CRH.Typeface = "Segoe UI";
  CRH.FontSize = 9;
  CRH.FontStyle = 400;
  CRH.Paper = "Letter";
  CRH.Orientation = "P";
  CRH.ReadabilityBars = -1;
  // The queues start empty, so a test prints just what it adds itself.
  rw().UsedQueue.free();
  rw().SortQueue.free();
  rw().DataQueue.free();
  MakePdfFlag() = 0;
  ViewPdfFlag() = 0;
  handOver = {};
  kits::report::Report::setDetailedLogging(true);
  kits::preview::clearPreviewRecords();
  kits::preview::clearPrintJobs();
  kits::preview::setPrinterCopies(1);
  mods::clearPdfEmailerCalls();
}

void PrintFixture::TearDown() {
  // Threads are joined before the launcher and TMPDIR change, since one still running could use
  // them.
  rt::joinThreads();
  kits::preview::setPreviewObserver({});
  kits::report::Report::setDetailedLogging(false);
  rt::setLauncher(nullptr);
  if (hadTmp_)
    ::setenv("TMPDIR", previousTmp_.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  CompanyTest::TearDown();
}

void PrintFixture::columns(const std::vector<Column>& cols) {
  auto& q = rw().UsedQueue;
  q.free();
  rt::Byte order = 0;
  for (const Column& c : cols) {
    // The buffer keeps its last values after add(), so clearing it stops one column's settings
    // from leaking into the next.
    clearQueueBuffer(q);
    q.buf.UQColumnName = c.name;
    q.buf.UQFieldName = c.field;
    q.buf.UQOrder = ++order;
    q.buf.UQFormula = c.formula;
    // A column without its own picture prints with the user's picture.
    q.buf.UQPicture = c.picture.empty() ? c.userPicture : c.picture;
    q.buf.UQJustification = c.justification;
    q.buf.UQTrueFalseType = c.trueFalse;
    q.buf.UQWidth = c.width;
    q.buf.UQUserPicture = c.userPicture;
    q.buf.UQTotal = static_cast<rt::Byte>(c.total);
    q.buf.DataQPointer = static_cast<rt::Byte>(c.slot);
    q.add();
  }
}

// Levels are added in the order given, each with the sign "+".
void PrintFixture::levels(const std::vector<Level>& ls) {
  auto& q = rw().SortQueue;
  q.free();
  for (const Level& l : ls) {
    clearQueueBuffer(q);
    q.buf.SQSign = "+";
    q.buf.SQFieldName = l.column;
    q.buf.SQHeading = l.heading;
    q.buf.SQSubtotal = l.subtotal;
    q.add();
  }
}

void PrintFixture::rows(const std::vector<Row>& rs) {
  auto& q = rw().DataQueue;
  q.free();
  rt::ULong natural = 0;
  for (const Row& r : rs) {
    clearQueueBuffer(q);
    // The slot number completes the field name, so {21, 1} sets DQ21 to 1. Slots that a row does
    // not list keep their cleared value.
    for (const auto& [slot, text] : r.texts) q.bufferField("DQ" + std::to_string(slot)).setText(text);
    for (const auto& [slot, number] : r.numbers) q.bufferField("DQ" + std::to_string(slot)).setReal(number);
    q.buf.DQMemo = r.memo;
    q.buf.DQPageFeed = static_cast<rt::Byte>(r.pageFeed);
    // Rows are numbered from 1 in the order given.
    q.buf.DQNaturalOrder = ++natural;
    q.add();
  }
}

// The operator waits for idle before the preview steps run. An empty function is allowed and adds
// no steps.
std::shared_ptr<rt::ScriptedOperator> PrintFixture::print(const std::function<void(rt::ScriptedOperator&)>& preview) {
  return run(
      [&](rt::ScriptedOperator& s) {
        s.idle();
        if (preview) preview(s);
      },
      [this] { PrintCustomReport(handOver); });
}

std::vector<std::string> PrintFixture::bodyBands() const {
  std::vector<std::string> out;
  for (const auto& e : lastPrintRun().bandLog)
    if (e.band != "?HEADER" && e.band != "?FOOTER") out.push_back(e.band);
  return out;
}

// Drops controls that printed an empty text, so a test lists just what can be seen in the band.
std::map<std::string, std::string> PrintFixture::printed(const kits::report::BandLogEntry& e) {
  std::map<std::string, std::string> out;
  for (const auto& [equate, text] : e.texts)
    if (!text.empty()) out[equate] = text;
  return out;
}

std::vector<std::string> PrintFixture::exportBody() const {
  const auto& lines = lastPrintRun().exportLines;
  std::size_t end = lines.size();
  for (std::size_t i = 4; i < lines.size(); ++i)
    if (lines[i].starts_with("Report Type: ")) end = i - 1;  // the closing lines start with an empty one
  return lines.size() > 4 ? std::vector<std::string>(lines.begin() + 4, lines.begin() + static_cast<long>(end))
                          : std::vector<std::string>{};
}

std::vector<std::string> PrintFixture::leftInTemp() const {
  // The private folder itself stays; what is in it must not.
  const std::string mine = dir + "/tmp/kesm2-" + std::to_string(::getuid());
  std::vector<std::string> left;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir + "/tmp", ec))
    if (e.path() != mine) left.push_back(e.path().string());
  return left;
}

}  // namespace kesm2::testing
