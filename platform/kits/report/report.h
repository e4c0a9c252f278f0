// A report structure and its printing: bands of controls laid out in 1/1000 inch, changed at run time
// as a report procedure does (positions, sizes, hide, justification, pictures, fonts, colours, images,
// paper and orientation), then printed band by band into pages, one page file each.
//
//   kits::report::Report r;                 // the structure, usually from a layout table
//   r.open();
//   r.setPageFileNamer(namer);              // where each page file goes
//   r.print("?DETAIL");                     // paginates by the body's height, header and footer on every page
//   r.endLastPage();
//   r.pages();                              // the page files, in order
//
// Pagination: the page header band prints at its own place on every page when the first band of the
// page prints; detail bands stack from the top of the report body and a band that would pass its
// bottom starts a new page; a band marked pageBefore starts a new page unless the page holds no detail
// yet; the page footer prints at its own place when the page ends, with the page number filled in.
// Hidden controls do not print; a band's height grows to hold its visible controls. A band with no
// height and nothing to print (a page feed) only starts its page: it takes no room and leaves the page
// as empty as it was.
//
// Texts are measured in their fonts (kits/fonts) and set inside their controls' boxes: every text is
// clipped to its box and to the body's width, and a band's texts never overlap (a text ends before the
// next one to its right on the same line begins; texts one under the other that share only a sliver of
// their height are on two lines and keep their whole width); see Report::fit.
//
// With band logging on (tests), every band printed is kept in the band log (band, page, where) with the
// texts of its controls as printed, so that tests can read what a page shows. It is off by default: a
// large report prints a band a row, and nothing but a test reads the log.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/metafile/wmf_writer.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/status.h"

namespace kits::report {

struct Placed;
// The room kept free at the right of every text, so that two texts side by side never touch.
inline constexpr int kTextGap = 25;

enum class ControlKind {
  String,      // one line of text: a constant, or a variable shown through a picture
  Text,        // several lines of text, as tall as its text needs up to its height
  Line,        // from (x, y) to (x + width, y + height)
  Box,         // a rectangle, filled and bordered
  Image,       // a picture file stretched into its box
  Check,       // a check box showing whether its variable is non-zero
  PageNumber,  // the number of the page being printed
};

enum class Justify { Left, Right, Center };

struct Font {
  std::string name;  // blank: the report's font
  int size = 0;      // points; 0: the report's size
  long color = 0;    // RGB as the runtime holds it (0x00BBGGRR)
  int style = 400;   // weight, plus 0x1000 italic, 0x2000 underline
  bool operator==(const Font&) const = default;
};

struct ReportControl {
  std::string equate;
  ControlKind kind = ControlKind::String;
  int x = 0, y = 0, width = 0, height = 0;  // relative to the band; height 0: one line of its font
  bool hidden = false;
  Justify justify = Justify::Left;
  int rightOffset = 0;  // right-justified text ends this far left of the right edge
  std::string picture;  // display picture of the variable ("@n-21.2b"); blank: the value as it is
  Font font;
  long lineColor = 0;   // Line, and Box border
  long fillColor = -1;  // Box fill; -1: not filled
  std::string text;     // a constant text, or an Image's picture file
  rt::FieldRef use;     // the variable shown (String, Text, Check)
};

enum class BandKind { Header, Detail, Footer };

struct Band {
  std::string equate;
  BandKind kind = BandKind::Detail;
  // A header or footer band stands at (x, y) on the page; a detail band at x within the report body
  // and wherever the body has reached.
  int x = 0, y = 0, width = 0, height = 0;
  bool pageBefore = false;  // printing the band starts a new page
  std::vector<std::unique_ptr<ReportControl>> controls;
};

struct BandLogEntry {
  std::string band;
  int page = 0;
  int y = 0;       // where the band's top printed on its page
  int height = 0;
  std::vector<std::pair<std::string, std::string>> texts;  // equate, text as printed (detailed logging)
};

// Printer paper codes the layouts use.
namespace paper {
constexpr int Letter = 1, Ledger = 4, Legal = 5;
}
// The page's size for a paper code (unknown codes print on Letter) and orientation, 1/1000 inch.
wmf::Box pageSize(int paperCode, bool landscape);

class Report {
 public:
  Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // --- structure ---
  Band& addBand(std::string equate, BandKind kind, int x, int y, int width, int height);
  ReportControl& add(Band& band, ReportControl control);
  Band& band(std::string_view equate);
  ReportControl& control(std::string_view equate);  // throws std::out_of_range naming it when absent
  ReportControl* find(std::string_view equate);
  const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

  // --- report properties ---
  int x = 500, y = 1604, width = 7500, height = 8250;  // the body
  int paperCode = paper::Letter;
  bool landscape = false;
  int copies = 1;
  bool collate = false;
  std::string jobName;
  Font font{"Arial Narrow", 8, 0, 400};

  // An image control's picture: loads it and gives the control the picture's size at 96 pixels per
  // inch; a picture that cannot be read leaves the control's size and prints nothing.
  void setImage(ReportControl& image, const std::string& path);

  // --- printing ---
  // Gives each new page file its name: called with the page number, puts the path of a new empty file of
  // the caller's into `path`, or fails saying why no file could be made.
  using PageFileNamer = std::function<rt::Status(long page, std::string& path)>;
  void setPageFileNamer(PageFileNamer namer) { namer_ = std::move(namer); }
  void open();  // forgets pages and log of an earlier printing
  bool isOpen() const { return open_; }
  // Prints one band; fails when a page file could not be made or written (the page files made so far
  // stay in pages()). After a failure nothing prints: every call fails with it (status()).
  rt::Status print(std::string_view bandEquate);
  rt::Status print(Band& band);
  // Ends the page being printed (footer, page file). Nothing when no page is open.
  rt::Status endLastPage();
  // Starts a page now when none is open: a form report has its page from the moment it opens, so that
  // ending it without a detail still gives one page.
  rt::Status beginPage();
  const std::vector<std::string>& pages() const { return pages_; }
  long pageNumber() const { return page_; }
  // The failure that stopped the printing; success while none did (open() forgets it).
  const rt::Status& status() const { return status_; }

  std::vector<BandLogEntry> bandLog;  // empty unless band logging is on
  static void setDetailedLogging(bool on);  // process-wide: band logging, with the printed texts

 private:
  struct Image {
    wmf::Dib dib;
  };
  void fit(Placed& p) const;
  std::vector<std::string> wrapLines(const ReportControl& c, std::string_view bytes, int room) const;
  void startPage();
  // The log entry of a band printing at `top` (its height measured when not given), or none while
  // band logging is off.
  BandLogEntry* logBand(const Band& band, int top, int bandHeight = -1);
  void draw(const Band& band, int bandX, int bandY, BandLogEntry* log);
  int heightOf(const Band& band) const;
  int heightOf(const ReportControl& c) const;
  std::string textOf(const ReportControl& c) const;
  wmf::PageFont pageFont(const Font& f) const;
  int lineHeight(const Font& f) const;

  std::vector<std::unique_ptr<Band>> bands_;
  std::map<std::string, ReportControl*, std::less<>> controls_;
  std::map<std::string, std::unique_ptr<Image>, std::less<>> images_;
  PageFileNamer namer_;
  std::unique_ptr<wmf::PageWriter> writer_;
  std::vector<std::string> pages_;
  rt::Status status_;
  long page_ = 0;
  int cursor_ = 0;            // the body's next free y on the page
  bool pageHasDetail_ = false;
  bool open_ = false;
};

}  // namespace kits::report
