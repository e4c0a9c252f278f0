// The marker scanner of the PDF writer: reads each page file before it is drawn, for its page size and,
// when markers are registered (or every text is collected), for texts that begin with a marker. Such a
// text becomes an object with its page and position (a bookmark, an annotation or watermark placement,
// or an output file name) and its characters are blanked in the page file itself, so the marker does
// not show in the PDF. A watermark marker leaves the text after it visible.
//
// The walk is bounded by each record and by the file: a length, count or rectangle that runs past
// either ends the walk or is cut to what is there. Only the characters of a matched text are written
// back; every other byte of the file stays as it was.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kesm2::pdf {

struct MarkerDef {
  long type = 0;  // 1 bookmark, 2 annotation, 3 watermark, 4 output file name
  long user = 0;  // the number of the bookmark, annotation or watermark placed
  std::string marker;  // at most 20 characters
};

struct MarkerObject {
  long type = 0;  // the marker's type; 0 when collected with parseAll
  long page = 0;
  double x = 0, y = 0;  // points, y from the bottom of the page
  double topMargin = 0, leftMargin = 0, pageWidth = 0, pageHeight = 0;
  long user = 0;
  std::string marker;
  std::string text;  // the characters after the marker, without trailing blanks (at most 511)
};

// A stretch of the page bytes that the scan rewrote.
struct ChangedBytes {
  std::size_t offset = 0, length = 0;
};

class WmfMarkerParser {
 public:
  static constexpr long kBookmark = 1, kAnnotation = 2, kWatermark = 3, kFileName = 4;

  void clearMarkers() { markers_.clear(); }
  void addMarker(long type, long user, std::string_view marker);
  const std::vector<MarkerDef>& markers() const { return markers_; }
  void setParseAll(bool on) { parseAll_ = on; }
  bool parseAll() const { return parseAll_; }

  // Scans one page file as page `pageNumber`. A page width or height of 0 is replaced by the file's
  // own; the margins become 0. Returns 0, or -1 when the file is not a placeable metafile or cannot be
  // read (the sizes then stay as they were). A failed write-back of a blanked marker is -1 too.
  long parse(const std::filesystem::path& file, long pageNumber, double& pageWidth, double& pageHeight,
             double& horizontalMargin, double& verticalMargin);
  // The same over page bytes in memory, rewriting them in place; the stretches changed are appended.
  long parseBytes(std::vector<std::uint8_t>& bytes, long pageNumber, double& pageWidth, double& pageHeight,
                  double& horizontalMargin, double& verticalMargin, std::vector<ChangedBytes>* changed);

  long objectCount() const { return static_cast<long>(objects_.size()); }
  // Object n (1-based): 0 and `out` filled, or -1 outside 1..count.
  long getObject(long n, MarkerObject& out);
  const std::vector<MarkerObject>& objects() const { return objects_; }
  void clearObjects() { objects_.clear(); }
  const std::string& lastFileName() const { return lastFileName_; }

 private:
  bool needsWalk() const { return parseAll_ || !markers_.empty(); }

  std::vector<MarkerDef> markers_;
  std::vector<MarkerObject> objects_;
  long lastIndex_ = 0;
  bool parseAll_ = false;
  std::string lastFileName_;
};

}  // namespace kesm2::pdf
