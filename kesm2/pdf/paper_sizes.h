// The paper table of the PDF writer: the Windows paper-size codes 1 to 41 with their page sizes in
// points. The C, D and E sheets carry 720 x 720 points, not their nominal sizes, as the suite had them.
#pragma once
#include <span>
#include <string_view>

namespace kesm2::pdf {

struct PaperSize {
  short code;
  double width, height;  // points
  std::string_view name;
};

std::span<const PaperSize> paperSizes();
// The entry of `code`, or none.
const PaperSize* findPaper(short code);

}  // namespace kesm2::pdf
