// The recording PDF writer (pdf_report_standin.h).
#include "kesm2/colvane/print/pdf_report_standin.h"

#include <fstream>
#include <mutex>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/services/threads.h"

namespace kesm2 {
namespace {

// Takes the place of a PDF writer by logging the calls made to it, with one log shared by all
// instances in the process. Init keeps the file name that Generate later logs and writes to, so
// Init has to come first. Generate's answer comes from setPdfGenerateResult and holds for later
// calls until it is set again.
kits::CallRecord<PdfReportCall>& calls() {
  static kits::CallRecord<PdfReportCall> c;
  return c;
}
std::mutex gResultLock;
bool gResult = true;
bool gWriteFile = false;

void record(PdfReportCall call) { calls().add(std::move(call)); }

}  // namespace

PdfReportStandIn::PdfReportStandIn() { record({"Construct", {}, 0, {}, 0}); }
PdfReportStandIn::~PdfReportStandIn() { record({"Destruct", {}, 0, {}, 0}); }

int PdfReportStandIn::Init(std::string_view fileName, std::string_view) {
  fileName_ = std::string(fileName);
  record({"Init", fileName_, 0, {}, 0});
  return 0;
}
int PdfReportStandIn::SetPaper(int paper, int, int, int) {
  // Of the four arguments only the paper number is logged; the units and sizes are dropped.
  record({"SetPaper", {}, paper, {}, 0});
  return 0;
}
void PdfReportStandIn::SetAuthor(std::string_view t) { record({"SetAuthor", std::string(t), 0, {}, 0}); }
void PdfReportStandIn::SetTitle(std::string_view t) { record({"SetTitle", std::string(t), 0, {}, 0}); }
void PdfReportStandIn::SetSubject(std::string_view t) { record({"SetSubject", std::string(t), 0, {}, 0}); }
void PdfReportStandIn::SetCreator(std::string_view t) { record({"SetCreator", std::string(t), 0, {}, 0}); }
void PdfReportStandIn::SetKeywords(std::string_view t) { record({"SetKeywords", std::string(t), 0, {}, 0}); }
void PdfReportStandIn::SetRunViewer(int on) { record({"SetRunViewer", {}, on, {}, 0}); }
void PdfReportStandIn::Reset() { record({"Reset", {}, 0, {}, 0}); }

bool PdfReportStandIn::Generate(const std::vector<std::string>& pages, int, int, int) {
  // Logged before the answer is looked up, so a call that is made to fail still appears with its
  // pages.
  record({"Generate", fileName_, 0, pages, rt::startedThreads().size()});
  bool result, write;
  {
    // Both settings are copied under one lock, so they belong to the same setPdfGenerateResult
    // call, and the lock is released before the file is written.
    std::lock_guard guard(gResultLock);
    result = gResult;
    write = gWriteFile;
  }
  if (result && write) std::ofstream(rt::resolveFileName(rt::portableName(fileName_)), std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  return result;
}

std::vector<PdfReportCall> pdfReportCalls() { return calls().entries(); }

void clearPdfReportCalls() { calls().clear(); }

void setPdfGenerateResult(bool result, bool writeFile) {
  std::lock_guard guard(gResultLock);
  gResult = result;
  gWriteFile = writeFile;
}

}  // namespace kesm2
