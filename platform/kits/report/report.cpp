// The report structure and its band printing (report.h).
#include "platform/kits/report/report.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/kits/fonts/text_metrics.h"
#include "platform/kits/metafile/image_dib.h"
#include "platform/kits/metafile/wmf_reader.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace kits::report {
namespace {

std::atomic<bool> gBandLogging{false};

constexpr int kPicturePixelsPerInch = 96;

std::string stripLeading(std::string s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

wmf::Box pageSize(int paperCode, bool landscape) {
  wmf::Box box{0, 0, 8500, 11000};
  if (paperCode == paper::Legal) box.height = 14000;
  if (paperCode == paper::Ledger) box = {0, 0, 11000, 17000};
  if (landscape) std::swap(box.width, box.height);
  return box;
}

void Report::setDetailedLogging(bool on) { gBandLogging = on; }

Report::Report() = default;

Band& Report::addBand(std::string equate, BandKind kind, int bandX, int bandY, int bandWidth, int bandHeight) {
  auto b = std::make_unique<Band>();
  b->equate = rt::upper(equate);
  b->kind = kind;
  b->x = bandX;
  b->y = bandY;
  b->width = bandWidth;
  b->height = bandHeight;
  bands_.push_back(std::move(b));
  return *bands_.back();
}

ReportControl& Report::add(Band& owner, ReportControl c) {
  c.equate = rt::upper(c.equate);
  owner.controls.push_back(std::make_unique<ReportControl>(std::move(c)));
  ReportControl& added = *owner.controls.back();
  if (!added.equate.empty()) controls_[added.equate] = &added;
  return added;
}

Band& Report::band(std::string_view equate) {
  const std::string key = rt::upper(equate);
  for (auto& b : bands_)
    if (b->equate == key) return *b;
  throw std::out_of_range("the report has no band " + std::string(equate));
}

ReportControl* Report::find(std::string_view equate) {
  const auto it = controls_.find(rt::upper(equate));
  return it == controls_.end() ? nullptr : it->second;
}

ReportControl& Report::control(std::string_view equate) {
  if (ReportControl* c = find(equate)) return *c;
  throw std::out_of_range("the report has no control " + std::string(equate));
}

void Report::setImage(ReportControl& image, const std::string& path) {
  image.text = path;
  auto& slot = images_[path];
  if (!slot) {
    slot = std::make_unique<Image>();
    std::string ignored;  // a picture that cannot be read prints nothing, as a missing picture does
    slot->dib = wmf::readPictureFile(path, ignored);
  }
  if (!slot->dib.empty()) {
    image.width = slot->dib.width * 1000 / kPicturePixelsPerInch;
    image.height = slot->dib.height * 1000 / kPicturePixelsPerInch;
  }
}

void Report::open() {
  pages_.clear();
  bandLog.clear();
  status_ = rt::Status::success();
  writer_.reset();
  page_ = 0;
  pageHasDetail_ = false;
  open_ = true;
}

wmf::PageFont Report::pageFont(const Font& f) const {
  wmf::PageFont p;
  p.name = f.name.empty() ? font.name : f.name;
  p.points = f.size > 0 ? f.size : (font.size > 0 ? font.size : 8);
  const int style = f.name.empty() && f.size == 0 && f.style == 400 ? font.style : f.style;
  p.weight = style & 0x0FFF;
  if (p.weight == 0) p.weight = 400;
  p.italic = (style & 0x1000) != 0;
  p.underline = (style & 0x2000) != 0;
  return p;
}

int Report::lineHeight(const Font& f) const {
  const int points = f.size > 0 ? f.size : (font.size > 0 ? font.size : 8);
  return points * 1000 * 6 / 5 / 72;  // the font's height and a fifth for the space between lines
}

std::string Report::textOf(const ReportControl& c) const {
  if (c.kind == ControlKind::PageNumber) return std::to_string(page_);
  if (!c.use.valid()) return c.text;
  if (c.use.type() == rt::TypeCode::STRING) {
    // Most controls of a wide layout show blank values: those cost no formatting.
    const std::string_view value = c.use.clipped();
    if (value.empty() || c.picture.empty()) return std::string(value);
    return rt::formatText(value, c.picture);
  }
  if (c.picture.empty()) return rt::clip(c.use.text());
  if (c.use.isText()) return rt::formatText(c.use.text(), c.picture);
  const double value = c.use.real();
  const char last = c.picture.empty() ? ' ' : c.picture.back();
  if (value == 0 && (last == 'b' || last == 'B') && rt::pictureKind(c.picture) == 'N') return {};
  // A number is shown without the blanks its picture pads it with; the control places it.
  return stripLeading(rt::formatReal(value, c.picture));
}

int Report::heightOf(const ReportControl& c) const {
  switch (c.kind) {
    case ControlKind::String:
    case ControlKind::PageNumber:
      return c.height > 0 ? c.height : lineHeight(c.font);
    case ControlKind::Text: {
      const int line = lineHeight(c.font);
      const auto count = wrapLines(c, wmf::toPageText(rt::clip(textOf(c))), c.width).size();
      const int lines = std::max(1, static_cast<int>(count));
      return c.height > 0 ? std::min(c.height, lines * line) : lines * line;
    }
    default:
      return c.height;
  }
}

int Report::heightOf(const Band& b) const {
  int h = b.height;
  for (const auto& c : b.controls)
    if (!c->hidden) h = std::max(h, c->y + heightOf(*c));
  return h;
}

BandLogEntry* Report::logBand(const Band& b, int top, int bandHeight) {
  if (!gBandLogging) return nullptr;
  bandLog.push_back({b.equate, static_cast<int>(page_), top, bandHeight < 0 ? heightOf(b) : bandHeight, {}});
  return &bandLog.back();
}

void Report::startPage() {
  const wmf::Box size = pageSize(paperCode, landscape);
  writer_ = std::make_unique<wmf::PageWriter>(size.width, size.height);
  ++page_;
  cursor_ = y;
  pageHasDetail_ = false;
  for (const auto& b : bands_) {
    if (b->kind != BandKind::Header) continue;
    draw(*b, b->x, b->y, logBand(*b, b->y));
  }
}

rt::Status Report::endLastPage() {
  if (!writer_) return status_;
  for (const auto& b : bands_) {
    if (b->kind != BandKind::Footer) continue;
    draw(*b, b->x, b->y, logBand(*b, b->y));
  }
  std::unique_ptr<wmf::PageWriter> page = std::move(writer_);
  std::string name;
  status_ = namer_ ? namer_(page_, name) : rt::Status::success();
  if (!status_.ok()) return status_;
  if (name.empty()) return status_ = rt::Status::refused("No page file name for page " + std::to_string(page_));
  status_ = page->writeTo(name);
  pages_.push_back(name);  // made, so listed: whoever deletes the pages must find it
  return status_;
}

rt::Status Report::beginPage() {
  if (!status_.ok()) return status_;
  if (!open_) open();
  if (!writer_) startPage();
  return status_;
}

rt::Status Report::print(std::string_view bandEquate) { return print(band(bandEquate)); }

rt::Status Report::print(Band& b) {
  if (!status_.ok()) return status_;
  if (!open_) open();
  if (!writer_) startPage();
  if (b.kind != BandKind::Detail) {
    // A header or footer band printed on its own prints where it stands.
    draw(b, b.x, b.y, logBand(b, b.y));
    return status_;
  }
  const int h = heightOf(b);
  const bool full = cursor_ + h > y + height;
  if (pageHasDetail_ && (b.pageBefore || full)) {
    if (const rt::Status ended = endLastPage(); !ended.ok()) return ended;
    startPage();
  }
  draw(b, x + b.x, cursor_, logBand(b, cursor_, h));
  cursor_ += h;
  if (h > 0) pageHasDetail_ = true;  // a band of no height (a page feed) leaves the page empty
  return status_;
}

// What one control of a band prints, where, and in how much room.
struct Placed {
  const ReportControl* control = nullptr;
  int left = 0, right = 0;  // the room the text may take: its box, cut where a neighbour's text starts
  int top = 0, bottom = 0;
  std::string full;         // the whole text, in the page files' code page
  std::string bytes;        // what of it prints
  wmf::Align align = wmf::Align::Left;
  int x0 = 0, x1 = 0;       // where the printed text lies
  int textRight = 0;        // the right edge the text is set against (the room less its gap)
  bool fixed = false;       // a picture or a check box: never cut
};

namespace {
// Whether two texts stand on the same line: more than half of the shorter one's height is beside the
// other. Lines laid out one under the other a little closer than a line's height (the page footer's
// filter and formula lines) share only a sliver, and are two lines, neither cutting the other.
bool shareALine(const Placed& a, const Placed& b) {
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return shared > 0 && 2 * shared > std::min(a.bottom - a.top, b.bottom - b.top);
}
}  // namespace

// A text is set in the room of its box, less a gap at its right (a right-justified number keeps its own
// offset there when larger), so that no two texts of a band touch. A text too wide for its room is cut
// to the characters that fit, from its start (between two words where it can); a number too wide prints
// as "#" signs, never as some of its digits.
void Report::fit(Placed& p) const {
  const ReportControl& c = *p.control;
  const wmf::PageFont f = pageFont(c.font);
  const fonts::CharacterWidths& widths = fonts::characterWidths(f.name, f.weight >= 600, f.italic);
  const int inset = std::max(kTextGap, c.justify == Justify::Right ? c.rightOffset : 0);
  const int left = p.left, right = p.right - inset, room = right - left;
  p.bytes.clear();
  p.x0 = p.x1 = left;
  p.textRight = right;
  if (room <= 0) return;
  const long whole = widths.width(p.full, f.points);
  const bool number = c.kind == ControlKind::PageNumber || (c.use.valid() && !c.use.isText());
  if (whole <= room) {
    p.bytes = p.full;
    p.align = c.justify == Justify::Right ? wmf::Align::Right : c.justify == Justify::Center ? wmf::Align::Center : wmf::Align::Left;
    p.x0 = p.align == wmf::Align::Right ? right - static_cast<int>(whole)
           : p.align == wmf::Align::Center ? left + (room - static_cast<int>(whole)) / 2
                                          : left;
  } else if (number) {
    const long hash = std::max(1L, widths.width("#", f.points));
    p.bytes.assign(static_cast<std::size_t>(room / hash), '#');
    p.align = wmf::Align::Right;
    p.x0 = right - static_cast<int>(widths.width(p.bytes, f.points));
  } else {
    const std::size_t n = widths.fitting(p.full, f.points, room);
    p.bytes = p.full.substr(0, n);
    // Cut between words where it can: "Job J2" reads better than "Job J2 T".
    const std::size_t blank = p.bytes.find_last_of(' ');
    if (n < p.full.size() && p.full[n] != ' ' && blank != std::string::npos && p.bytes.find_first_not_of(' ') < blank)
      p.bytes.resize(blank);
    while (!p.bytes.empty() && p.bytes.back() == ' ') p.bytes.pop_back();
    p.align = wmf::Align::Left;
  }
  p.x1 = p.x0 + static_cast<int>(widths.width(p.bytes, f.points));
}

std::vector<std::string> Report::wrapLines(const ReportControl& c, std::string_view bytes, int room) const {
  const wmf::PageFont f = pageFont(c.font);
  const fonts::CharacterWidths& widths = fonts::characterWidths(f.name, f.weight >= 600, f.italic);
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t n = widths.fitting(bytes, f.points, room - kTextGap);
    if (n == 0) break;  // not one character fits
    lines.emplace_back(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
  return lines;
}

void Report::draw(const Band& b, int bandX, int bandY, BandLogEntry* log) {
  wmf::PageWriter& page = *writer_;
  // The page's printable width is the body's: nothing prints left or right of it.
  const int pageLeft = x, pageRight = x + width;
  std::vector<Placed> items;
  std::vector<std::pair<std::string, std::size_t>> logged;  // equate, item (or npos: printed nothing)
  constexpr std::size_t kNothing = static_cast<std::size_t>(-1);
  for (const auto& cp : b.controls) {
    const ReportControl& c = *cp;
    if (c.hidden) continue;
    const int cx = bandX + c.x, cy = bandY + c.y;
    switch (c.kind) {
      case ControlKind::Line:
        page.line(cx, cy, cx + c.width, cy + c.height, c.lineColor);
        break;
      case ControlKind::Box:
        page.rectangle({cx, cy, c.width, c.height}, c.fillColor < 0 ? 0xFFFFFF : c.fillColor, c.lineColor);
        if (log) logged.emplace_back(c.equate, kNothing);
        break;
      case ControlKind::Image: {
        const auto it = images_.find(c.text);
        if (it == images_.end() || it->second->dib.empty()) break;
        Placed p;
        p.control = &c;
        p.left = p.x0 = cx;
        p.right = p.x1 = cx + c.width;
        p.top = cy;
        p.bottom = cy + c.height;
        p.fixed = true;
        items.push_back(std::move(p));
        if (log) logged.emplace_back(c.equate, items.size() - 1);
        break;
      }
      case ControlKind::Check: {
        const int side = std::min(125, c.height > 0 ? c.height : 125);
        Placed p;
        p.control = &c;
        p.left = p.x0 = cx;
        p.right = p.x1 = cx + side;
        p.top = cy;
        p.bottom = cy + side;
        p.fixed = true;
        items.push_back(std::move(p));
        if (log) logged.emplace_back(c.equate, items.size() - 1);
        break;
      }
      case ControlKind::String:
      case ControlKind::Text:
      case ControlKind::PageNumber: {
        std::string bytes = wmf::toPageText(rt::clip(textOf(c)));
        if (bytes.empty()) {
          if (log) logged.emplace_back(c.equate, kNothing);
          break;
        }
        Placed p;
        p.control = &c;
        p.left = std::max(cx, pageLeft);
        p.right = std::min(cx + c.width, pageRight);
        p.top = cy;
        p.bottom = cy + heightOf(c);
        p.full = std::move(bytes);
        if (c.kind == ControlKind::Text) {
          p.x0 = p.left;
          p.x1 = p.right;
        } else {
          fit(p);
        }
        items.push_back(std::move(p));
        if (log) logged.emplace_back(c.equate, items.size() - 1);
        break;
      }
    }
  }

  // No two controls of a band overlap: from the rightmost text leftwards, each text ends before the
  // next one to its right on the same lines begins.
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b2) {
    return items[a].left != items[b2].left ? items[a].left > items[b2].left : items[a].x0 > items[b2].x0;
  });
  for (std::size_t n = 0; n < order.size(); ++n) {
    Placed& p = items[order[n]];
    if (p.fixed) continue;
    int limit = p.right;
    for (std::size_t m = 0; m < n; ++m) {
      const Placed& q = items[order[m]];
      if (q.x1 > q.x0 && shareALine(p, q) && q.x0 >= p.left) limit = std::min(limit, q.x0);
    }
    if (limit >= p.right) continue;
    p.right = limit;
    if (p.control->kind == ControlKind::Text)
      p.x1 = p.right;
    else
      fit(p);
  }

  for (const Placed& p : items) {
    const ReportControl& c = *p.control;
    switch (c.kind) {
      case ControlKind::Image:
        page.bitmap({p.left, p.top, c.width, c.height}, images_.find(c.text)->second->dib);
        break;
      case ControlKind::Check: {
        const int side = p.right - p.left;
        page.rectangle({p.left, p.top, side, side}, 0xFFFFFF, c.font.color);
        if (c.use.valid() && c.use.real() != 0)
          page.text({p.left, p.top, side, side}, "X", pageFont(c.font), c.font.color, wmf::Align::Center);
        break;
      }
      case ControlKind::Text: {
        // Lines of as many characters as the room holds, each in its own clip.
        const int line = lineHeight(c.font);
        int row = 0;
        for (std::string& text : wrapLines(c, p.full, p.right - p.left)) {
          if ((row + 1) * line > p.bottom - p.top) break;
          page.pageText({p.left, p.top + row * line, p.right - p.left, line}, std::move(text), pageFont(c.font),
                        c.font.color, wmf::Align::Left);
          ++row;
        }
        break;
      }
      default:
        page.pageText({p.left, p.top, p.textRight - p.left, p.bottom - p.top}, p.bytes, pageFont(c.font), c.font.color,
                      p.align);
        break;
    }
  }
  if (!log) return;
  for (auto& [equate, item] : logged) {
    std::string text;
    if (item != kNothing) {
      const Placed& p = items[item];
      const ControlKind kind = p.control->kind;
      if (kind == ControlKind::Image) text = p.control->text;
      else if (kind == ControlKind::Check) text = p.control->use.valid() && p.control->use.real() != 0 ? "X" : "";
      else if (p.bytes == p.full) text = rt::clip(textOf(*p.control));
      else text = wmf::decodeText({reinterpret_cast<const std::uint8_t*>(p.bytes.data()), p.bytes.size()});
    }
    log->texts.emplace_back(std::move(equate), std::move(text));
  }
}

}  // namespace kits::report
