// The report structure and its band printing (report.h).
#include "platform/kits/report/report.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/kits/metafile/image_dib.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace kits::report {
namespace {

std::atomic<bool> gDetailedLogging{false};

constexpr int kPicturePixelsPerInch = 96;

// The average width of a character of a font, in 1/1000 inch: about half its height, which is what
// narrow and regular faces average over report text.
int characterWidth(int points) { return std::max(1, points * 1000 / 72 / 2); }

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

void Report::setDetailedLogging(bool on) { gDetailedLogging = on; }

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
  error_.clear();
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
    const std::string_view value =
        rt::clipView(std::string_view(static_cast<const char*>(c.use.address()), static_cast<std::size_t>(c.use.width())));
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
      const int perLine = std::max(1, c.width / characterWidth(pageFont(c.font).points));
      const long chars = rt::len(rt::clip(textOf(c)));
      const int lines = std::max(1, static_cast<int>((chars + perLine - 1) / perLine));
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

bool Report::startPage() {
  const wmf::Box size = pageSize(paperCode, landscape);
  writer_ = std::make_unique<wmf::PageWriter>(size.width, size.height);
  ++page_;
  cursor_ = y;
  pageHasDetail_ = false;
  for (const auto& b : bands_) {
    if (b->kind != BandKind::Header) continue;
    BandLogEntry entry{b->equate, static_cast<int>(page_), b->y, heightOf(*b), {}};
    draw(*b, b->x, b->y, gDetailedLogging ? &entry : nullptr);
    bandLog.push_back(std::move(entry));
  }
  return true;
}

bool Report::endLastPage() {
  if (!writer_) return error_.empty();
  for (const auto& b : bands_) {
    if (b->kind != BandKind::Footer) continue;
    BandLogEntry entry{b->equate, static_cast<int>(page_), b->y, heightOf(*b), {}};
    draw(*b, b->x, b->y, gDetailedLogging ? &entry : nullptr);
    bandLog.push_back(std::move(entry));
  }
  std::unique_ptr<wmf::PageWriter> page = std::move(writer_);
  std::string name = namer_ ? namer_(page_, error_) : std::string();
  if (name.empty()) {
    if (error_.empty()) error_ = "No page file name for page " + std::to_string(page_);
    return false;
  }
  const rt::FileStatus written = page->writeTo(name);
  pages_.push_back(name);  // made, so listed: whoever deletes the pages must find it
  if (!written.ok()) {
    error_ = written.message;
    return false;
  }
  return true;
}

bool Report::beginPage() {
  if (!error_.empty()) return false;
  if (!open_) open();
  return writer_ ? true : startPage();
}

bool Report::print(std::string_view bandEquate) { return print(band(bandEquate)); }

bool Report::print(Band& b) {
  if (!error_.empty()) return false;
  if (!open_) open();
  if (!writer_ && !startPage()) return false;
  if (b.kind != BandKind::Detail) {
    // A header or footer band printed on its own prints where it stands.
    BandLogEntry entry{b.equate, static_cast<int>(page_), b.y, heightOf(b), {}};
    draw(b, b.x, b.y, gDetailedLogging ? &entry : nullptr);
    bandLog.push_back(std::move(entry));
    return true;
  }
  const int h = heightOf(b);
  const bool full = cursor_ + h > y + height;
  if (pageHasDetail_ && (b.pageBefore || full)) {
    if (!endLastPage() || !startPage()) return false;
  }
  BandLogEntry entry{b.equate, static_cast<int>(page_), cursor_, h, {}};
  draw(b, x + b.x, cursor_, gDetailedLogging ? &entry : nullptr);
  bandLog.push_back(std::move(entry));
  cursor_ += h;
  pageHasDetail_ = true;
  return true;
}

void Report::draw(const Band& b, int bandX, int bandY, BandLogEntry* log) {
  wmf::PageWriter& page = *writer_;
  for (const auto& cp : b.controls) {
    const ReportControl& c = *cp;
    if (c.hidden) continue;
    const int cx = bandX + c.x, cy = bandY + c.y;
    switch (c.kind) {
      case ControlKind::String:
      case ControlKind::Text:
      case ControlKind::PageNumber: {
        const std::string t = textOf(c);
        if (t.empty()) {
          if (log) log->texts.emplace_back(c.equate, "");
          break;
        }
        const wmf::Align align = c.justify == Justify::Right    ? wmf::Align::Right
                                 : c.justify == Justify::Center ? wmf::Align::Center
                                                                : wmf::Align::Left;
        const wmf::Box box{cx, cy, c.width, heightOf(c)};
        if (c.kind == ControlKind::Text) {
          // Lines of as many characters as the width holds, each in its own clip.
          const std::string clipped = rt::clip(t);
          const int perLine = std::max(1, c.width / characterWidth(pageFont(c.font).points));
          const int line = lineHeight(c.font);
          const long total = rt::len(clipped);
          for (long start = 1, row = 0; start <= total && (row + 1) * line <= box.height; start += perLine, ++row)
            page.text({cx, cy + static_cast<int>(row) * line, c.width, line}, rt::sub(clipped, start, perLine),
                      pageFont(c.font), c.font.color, align, c.rightOffset);
        } else {
          page.text(box, t, pageFont(c.font), c.font.color, align, c.rightOffset);
        }
        if (log) log->texts.emplace_back(c.equate, rt::clip(t));
        break;
      }
      case ControlKind::Line:
        page.line(cx, cy, cx + c.width, cy + c.height, c.lineColor);
        break;
      case ControlKind::Box:
        page.rectangle({cx, cy, c.width, c.height}, c.fillColor < 0 ? 0xFFFFFF : c.fillColor, c.lineColor);
        if (log) log->texts.emplace_back(c.equate, "");
        break;
      case ControlKind::Image: {
        const auto it = images_.find(c.text);
        if (it != images_.end() && !it->second->dib.empty()) {
          page.bitmap({cx, cy, c.width, c.height}, it->second->dib);
          if (log) log->texts.emplace_back(c.equate, c.text);
        }
        break;
      }
      case ControlKind::Check: {
        const int side = std::min(125, std::max(c.height, 0) > 0 ? c.height : 125);
        page.rectangle({cx, cy, side, side}, 0xFFFFFF, c.font.color);
        const bool on = c.use.valid() && c.use.real() != 0;
        if (on) page.text({cx, cy, side, side}, "X", pageFont(c.font), c.font.color, wmf::Align::Center);
        if (log) log->texts.emplace_back(c.equate, on ? "X" : "");
        break;
      }
    }
  }
}

}  // namespace kits::report
