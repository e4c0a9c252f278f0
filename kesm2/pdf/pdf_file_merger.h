// Joins PDF files into one, in the order they were added, optionally with a bookmark per input on its
// first page. The PDF writer merges the part documents of each output file with it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kits::pdf {
class PdfDocument;
}

namespace kesm2::pdf {

struct MergeInput {
  std::string fileName;
  long pageCount = 0;
  bool passwordOmitted = true;
  std::string password;
  std::string bookmark;  // blank = none
  // The file as read when it was added, so that the merge does not read it again.
  std::shared_ptr<kits::pdf::PdfDocument> document;
};

class PdfFileMerger {
 public:
  void start(bool addBookmarks);
  // Reads the file and lists it: 0, -1 when not started or the file does not exist, else the library's code.
  long addFile(bool passwordOmitted, bool noBookmark, std::string_view bookmark, std::string_view password,
               std::string_view fileName);
  // Writes the listed inputs into outputFile (under a temporary name, renamed when whole): 0, -1 when not
  // started or nothing is listed, else the code of the step that failed (nothing is then written). Each
  // input is removed from the list as it is consumed; the files themselves stay.
  long merge(std::string_view outputFile);
  // Deletes the listed files when asked, empties the list, ends the merge.
  void finish(bool deleteFiles);

  bool started() const { return started_; }
  const std::vector<MergeInput>& inputs() const { return inputs_; }

 private:
  bool started_ = false;
  bool addBookmarks_ = false;
  std::vector<MergeInput> inputs_;
};

}  // namespace kesm2::pdf
