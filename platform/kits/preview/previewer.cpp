// The previewer window and the printer sink (previewer.h).
#include "platform/kits/preview/previewer.h"

#include <mutex>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/window/window.h"

namespace kits::preview {
namespace {

// Guards the three globals below. Being a static inside a function, the mutex is built on first
// use, whatever the order of static initialisation.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
kits::CallRecord<PreviewRecord>& records() {
  static kits::CallRecord<PreviewRecord> r;
  return r;
}
kits::CallRecord<PrintJob>& jobs() {
  static kits::CallRecord<PrintJob> j;
  return j;
}
int gPrinterCopies = 1;
std::function<void(const PreviewRequest&)> gObserver;
// Copies for the next job only: HANDLECOPIES sets it and printPages takes it. It is independent of
// gPrinterCopies.
int gJobCopies = 1;

}  // namespace

PreviewRequest reportPreview(const std::vector<std::string>& pages, int& copies, int zoomSetting, int options) {
  PreviewRequest request;
  request.pages = pages;
  request.zoom = zoomSetting < 2 ? 100 : zoomSetting;
  request.options = options;
  // The request keeps the address of the caller's variable, which must therefore outlive it.
  request.copies = &copies;
  return request;
}

int PRINTPREVIEW(PreviewRequest& request) {
  PreviewRecord record;
  record.pages = request.pages.size();
  record.zoom = request.zoom;
  record.options = request.options;
  // The spin edits this local copy; the caller's count changes only after the window closes.
  rt::Long copies = request.copies ? *request.copies : 1;
  std::function<void(const PreviewRequest&)> observer;
  {
    std::lock_guard guard(lock());
    // The observer is copied under the lock and called after its release. It may then call
    // setPreviewObserver or HANDLECOPIES itself, which would otherwise lock the same non-recursive
    // mutex twice.
    observer = gObserver;
  }
  if (observer) observer(request);

  rt::Window w("Report Preview");
  w.helpTopic = "ReportPreview";
  w.add(rt::ControlKind::String, "?PAGES",
        std::to_string(request.pages.size()) + (request.pages.size() == 1 ? " Page" : " Pages"));
  w.add(rt::ControlKind::String, "?ZOOM", "Zoom " + std::to_string(request.zoom) + "%");
  w.add(rt::ControlKind::Prompt, "?COPIES:PROMPT", "&Copies:");
  rt::Control& spin = w.add(rt::ControlKind::Spin, "?COPIES");
  spin.use = rt::FieldRef(rt::TypeCode::LONG, &copies);
  spin.rangeLow = 1;
  spin.rangeHigh = 999;
  // The flag buttons latch: a check box drawn as a button, its byte its value.
  std::vector<rt::Byte> unbound(request.buttons.size(), 0);
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    const PreviewButton& b = request.buttons[i];
    rt::Control& c = w.add(rt::ControlKind::Check, b.equate, b.caption);
    c.icon = b.icon;
    // A button without a flag latches in its own byte of unbound. That vector has its final size
    // before the loop, since resizing it would leave the controls with dangling addresses.
    c.use = rt::FieldRef(rt::TypeCode::BYTE, b.flag ? b.flag : &unbound[i]);
  }
  rt::Control& channels = w.add(rt::ControlKind::String, "?CHANNELS", "");
  auto showChannels = [&] {
    std::string notes;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
      const PreviewButton& b = request.buttons[i];
      // Only a byte of exactly 1 counts as on; channels without a note are left out of the line.
      if ((b.flag ? *b.flag : unbound[i]) != 1 || b.note.empty()) continue;
      notes += (notes.empty() ? "" : " ") + b.note;
    }
    channels.text = notes;
  };
  // Run once before the window opens, so that channels the caller has already switched on are
  // listed from the start.
  showChannels();
  w.add(rt::ControlKind::Button, "?PRINT", "&Print");
  w.add(rt::ControlKind::Button, "?CLOSE", "&Close");
  w.open();
  // If accept ends the loop by returning nothing, the result stays 0, as with ?CLOSE.
  while (auto ev = w.accept()) {
    if (!ev->is(rt::ev::Accepted)) continue;
    if (ev->on("?PRINT")) {
      record.result = 1;
      break;
    }
    if (ev->on("?CLOSE")) break;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
      const PreviewButton& b = request.buttons[i];
      if (!ev->on(b.equate)) continue;
      // A press is recorded only when it leaves the channel on: on, off and on again gives two
      // entries.
      if ((b.flag ? *b.flag : unbound[i]) == 1) record.pressed.push_back(b.equate);
    }
    showChannels();
  }
  w.close();
  // The count is written back after ?CLOSE as well as ?PRINT; a value below 1 leaves the caller's
  // as it was.
  if (request.copies && copies >= 1) *request.copies = copies;
  records().add(record);
  return record.result;
}

void setPreviewObserver(std::function<void(const PreviewRequest&)> observer) {
  std::lock_guard guard(lock());
  gObserver = std::move(observer);
}

std::vector<PreviewRecord> previewRecords() { return records().entries(); }

void clearPreviewRecords() { records().clear(); }

int printerCopies() {
  std::lock_guard guard(lock());
  return gPrinterCopies;
}

void setPrinterCopies(int copies) {
  std::lock_guard guard(lock());
  gPrinterCopies = copies;
}

// The pages are ignored: the count goes to whichever job is printed next, and a count below 1
// becomes 1.
void HANDLECOPIES(const std::vector<std::string>&, int copies) {
  std::lock_guard guard(lock());
  gJobCopies = copies < 1 ? 1 : copies;
}

void printPages(const std::vector<std::string>& pages, const std::string& jobName) {
  int copies;
  {
    // Reading and resetting under one lock ensures that a count serves a single job: after
    // HANDLECOPIES with 3, two calls print 3 copies and then 1.
    std::lock_guard guard(lock());
    copies = gJobCopies;
    gJobCopies = 1;
  }
  jobs().add({pages, copies, jobName});
}

std::vector<PrintJob> printJobs() { return jobs().entries(); }

void clearPrintJobs() { jobs().clear(); }

}  // namespace kits::preview
