/*
 * Joins PDF files into one, with an optional bookmark at the first page of each. start must come
 * first, since addFile and merge return -1 without it. addFile reads a file at once and keeps its
 * document in inputs_, so a read error is returned for that very file; merge then appends the
 * documents in the order they were added. finish closes the run, and a new one needs start again.
 */
#include "kesm2/pdf/pdf_file_merger.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "kesm2/pdf/file_name_parts.h"
#include "kesm2/pdf/pdf_bookmarks.h"
#include "platform/kits/pdf/pdf_codes.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/runtime/core/text.h"

namespace kesm2::pdf {

namespace {

void removeQuietly(const std::string& file) {
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, and ec is dropped, so
  // a file that cannot be removed does not stop the caller.
  std::filesystem::remove(file, ec);
}

long readInput(kits::pdf::PdfDocument& doc, const MergeInput& in) {
  doc.init(true, false);
  if (doc.readDocument(false, in.passwordOmitted, in.passwordOmitted ? "" : in.password, in.fileName) != 0)
    return doc.getLastError();
  return 0;
}

}  // namespace

void PdfFileMerger::start(bool addBookmarks) {
  inputs_.clear();
  started_ = true;
  addBookmarks_ = addBookmarks;
}

long PdfFileMerger::addFile(bool passwordOmitted, bool noBookmark, std::string_view bookmark, std::string_view password,
                            std::string_view fileName) {
  const std::string name = rt::trim(fileName);
  std::error_code ec;
  if (!started_ || name.empty() || !std::filesystem::is_regular_file(name, ec)) return -1;
  MergeInput in;
  in.fileName = name;
  in.passwordOmitted = passwordOmitted;
  if (!passwordOmitted) in.password = std::string(password);
  if (!noBookmark) in.bookmark = rt::trim(bookmark);
  in.document = std::make_shared<kits::pdf::PdfDocument>();
  const long rc = readInput(*in.document, in);
  if (rc != 0) return rc;
  in.pageCount = in.document->getPageCount();
  inputs_.push_back(std::move(in));
  return 0;
}

long PdfFileMerger::merge(std::string_view outputFile) {
  if (!started_ || inputs_.empty()) return -1;
  const std::string output = rt::trim(outputFile);
  PdfBookmarks marks;
  marks.setDestination(2, 0, 0, 0, 0, 0);
  long pageTotal = 0;
  auto addBookmark = [&](const MergeInput& in) {
    // pageTotal counts the pages before this input, and grows even when no bookmark is added so
    // that later ones still fit: inputs of 3, 5 and 2 pages get bookmarks on pages 1, 4 and 9.
    if (addBookmarks_ && !in.bookmark.empty()) marks.add(pageTotal + 1, 1, in.bookmark);
    pageTotal += in.pageCount;
  };
  // One input and no bookmark to add: the merged file is that file as it stands.
  if (inputs_.size() == 1 && !(addBookmarks_ && !inputs_.front().bookmark.empty())) {
    std::error_code ec;
    // Copies from disk, not from the document in memory, so the input file must still exist here.
    std::filesystem::copy_file(inputs_.front().fileName, output, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return kits::pdf::kFileError;
    inputs_.clear();
    return 0;
  }
  // This shared pointer keeps the first document alive after its entry is erased below.
  std::shared_ptr<kits::pdf::PdfDocument> main = inputs_.front().document;
  addBookmark(inputs_.front());
  inputs_.erase(inputs_.begin());
  while (!inputs_.empty()) {
    std::shared_ptr<kits::pdf::PdfDocument> part = inputs_.front().document;
    if (main->insertPages(*part, -1, 1, -1) != 0) return main->getLastError();
    addBookmark(inputs_.front());
    inputs_.erase(inputs_.begin());
  }
  if (main->optimize(true, true, true) != 0) return main->getLastError();
  if (addBookmarks_ && marks.count() > 0) marks.apply(*main);
  if (main->writeDocument(false, -1, 2, 1, output) != 0) return main->getLastError();
  return 0;
}

void PdfFileMerger::finish(bool deleteFiles) {
  if (!started_) return;
  if (deleteFiles)
    for (const auto& in : inputs_) removeQuietly(in.fileName);
  inputs_.clear();
  started_ = false;
}

}  // namespace kesm2::pdf
