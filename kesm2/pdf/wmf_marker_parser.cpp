/*
 * Reads a metafile page for its size and turns its text records into positioned objects. parse
 * does the file work: it locks and loads the page, lets parseBytes scan and blank the bytes in
 * memory, then writes back just the stretches parseBytes reported. Markers have to be registered,
 * or parseAll switched on, before a page is parsed; otherwise only the header is looked at.
 * Objects pile up across pages until clearObjects is called.
 */
#include "kesm2/pdf/wmf_marker_parser.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include "platform/kits/metafile/wmf_reader.h"
#include "platform/kits/metafile/wmf_records.h"
#include "platform/runtime/core/text.h"

namespace kesm2::pdf {
namespace {

constexpr std::size_t kMarkerChars = 20;
constexpr std::size_t kTextChars = 511;

// An open page file, closed on every way out; others may read it but not write while it is scanned.
class PageFile {
 public:
  explicit PageFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
    // Waits until any other holder of the lock lets go; closing the descriptor releases it.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~PageFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;
  bool ok() const { return fd_ >= 0; }
  // pread may deliver less than asked, so the loop goes on until n bytes are in. Reaching the end
  // of the file first is a failure, so a file shorter than the placeable header is refused.
  bool read(std::vector<std::uint8_t>& out, std::size_t at, std::size_t n) const {
    out.resize(n);
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd_, out.data() + got, n - got, static_cast<off_t>(at + got));
      if (r <= 0) return false;
      got += static_cast<std::size_t>(r);
    }
    return true;
  }
  std::size_t size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  }
  bool write(const std::uint8_t* data, std::size_t at, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = ::pwrite(fd_, data + done, n - done, static_cast<off_t>(at + done));
      if (w <= 0) return false;
      done += static_cast<std::size_t>(w);
    }
    return true;
  }

 private:
  int fd_;
};

}  // namespace

void WmfMarkerParser::addMarker(long type, long user, std::string_view marker) {
  // The marker is cut to its first 20 characters, so only those take part in the match.
  markers_.push_back({type, user, rt::sub(marker, 1, static_cast<long>(kMarkerChars))});
}

long WmfMarkerParser::getObject(long n, MarkerObject& out) {
  if (n < 1 || n > objectCount()) return -1;
  lastIndex_ = n;
  out = objects_[static_cast<std::size_t>(n - 1)];
  return 0;
}

long WmfMarkerParser::parse(const std::filesystem::path& file, long pageNumber, double& pageWidth,
                            double& pageHeight, double& horizontalMargin, double& verticalMargin) {
  PageFile f(file);
  if (!f.ok()) return -1;
  std::vector<std::uint8_t> bytes;
  // Without markers only the header is read: measuring a page costs one small read.
  if (!needsWalk()) {
    if (!f.read(bytes, 0, kits::wmf::kPlaceableHeaderBytes)) return -1;
    return parseBytes(bytes, pageNumber, pageWidth, pageHeight, horizontalMargin, verticalMargin, nullptr);
  }
  if (!f.read(bytes, 0, f.size())) return -1;
  std::vector<ChangedBytes> changed;
  const long rc = parseBytes(bytes, pageNumber, pageWidth, pageHeight, horizontalMargin, verticalMargin, &changed);
  // The objects are already stored by now, so a failed write returns -1 but leaves them in the
  // list.
  for (const auto& c : changed)
    if (!f.write(bytes.data() + c.offset, c.offset, c.length)) return -1;
  return rc;
}

long WmfMarkerParser::parseBytes(std::vector<std::uint8_t>& bytes, long pageNumber, double& pageWidth,
                                 double& pageHeight, double& horizontalMargin, double& verticalMargin,
                                 std::vector<ChangedBytes>* changed) {
  namespace wmf = kits::wmf;
  const auto header = wmf::readPlaceableHeader(bytes);
  if (!header) return -1;
  // Only a zero size is filled in, so a caller that keeps its variables between pages keeps the
  // first page's size unless it resets them.
  if (pageWidth == 0) pageWidth = header->widthPoints();
  if (pageHeight == 0) pageHeight = header->heightPoints();
  horizontalMargin = 0;
  verticalMargin = 0;
  if (!needsWalk()) return 0;
  // Metafile units to points: at 1440 units per inch the scale is 0.05, so 2880 units become 144
  // points.
  const double scale = 72.0 / header->unitsPerInch;
  wmf::RecordWalker walk(bytes.size());
  while (!walk.atEnd()) {
    // The walker sees only the bytes from its own offset on, and a record it cannot take ends the
    // scan with what was found so far.
    const auto ref = walk.next(std::span<const std::uint8_t>(bytes).subspan(walk.offset()));
    if (!ref) break;
    if (ref->function != wmf::kExtTextOut) continue;
    const std::span<std::uint8_t> record(bytes.data() + ref->offset, ref->bytes);
    const auto t = wmf::readTextRecord(record);
    if (!t) continue;
    const std::span<std::uint8_t> chars = record.subspan(t->textOffset, t->textBytes);
    const std::string_view text(reinterpret_cast<const char*>(chars.data()), chars.size());

    MarkerObject obj;
    obj.page = pageNumber;
    obj.x = (t->x + header->left) * scale + horizontalMargin;
    // Metafile y grows downwards and the object's y upwards, hence the subtraction: on a 792-point
    // page a text 36 points from the top gets y 756.
    obj.y = pageHeight - (t->y + header->top) * scale - verticalMargin;
    obj.topMargin = verticalMargin;
    obj.leftMargin = horizontalMargin;
    obj.pageWidth = pageWidth;
    obj.pageHeight = pageHeight;
    // Collecting every text takes precedence over the markers: nothing is matched, nothing is
    // blanked and the type stays 0.
    if (parseAll_) {
      obj.text = rt::sub(rt::clip(wmf::decodeText(chars)), 1, kTextChars);
      objects_.push_back(std::move(obj));
      continue;
    }
    // The first registered marker that fits wins, so "BM" registered before "BM2" also catches the
    // texts of "BM2". An empty marker is passed over because it would match every text.
    const auto match = std::find_if(markers_.begin(), markers_.end(), [&](const MarkerDef& m) {
      return !m.marker.empty() && text.substr(0, m.marker.size()) == m.marker;
    });
    if (match == markers_.end()) continue;
    // The match uses the marker with its trailing blanks, but the cut uses its length without
    // them, so those blanks stay at the front of the rest.
    const std::size_t markerLength = rt::clip(match->marker).size();
    const std::string rest = rt::clip(std::string(text.substr(std::min(markerLength, text.size()))));
    obj.type = match->type;
    obj.user = match->user;
    obj.marker = match->marker;
    obj.text = rt::sub(wmf::decodeText(std::span<const std::uint8_t>(
                                       reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size())),
                       1, kTextChars);
    // An output file name is not stored as an object; a later one replaces it.
    if (match->type == kFileName)
      lastFileName_ = obj.text;
    else
      objects_.push_back(std::move(obj));
    // A watermark's text stays visible without its marker; every other marker text disappears.
    std::string replacement = match->type == kWatermark ? rest : std::string();
    // Padding to the old length keeps the record's size and the offsets of all later records:
    // "WM1DRAFT" with marker "WM1" becomes "DRAFT" and three blanks.
    replacement.resize(chars.size(), ' ');
    std::copy(replacement.begin(), replacement.end(), chars.begin());
    // The offset is counted from the start of the page bytes, as parse needs it for writing.
    if (changed) changed->push_back({ref->offset + t->textOffset, chars.size()});
  }
  return 0;
}

}  // namespace kesm2::pdf
