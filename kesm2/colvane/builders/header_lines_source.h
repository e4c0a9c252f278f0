// The rows of a detail view: each header of a keyed record source with its lines, read per header by the
// line file's key on the header's ID (BuilderDecl::lines). One row per line, in key order; a header
// without lines gives none.
//
// Rules kept here:
// - A header is a main record (nextMain): the batch and the progress count headers, and a header's lines
//   are all read in the batch that read it.
// - A header's lines are those whose key's first component equals the header's ID.
// - A read error of the lines ends the rows and is kept in error(), as one of the headers.
// - When the header's ID and the line key's first component are integers of one type, the headers and
//   their lines are read together by the store (RecordSource::readLinesWith: one statement, or the lines
//   read ahead in one pass when every header is read); otherwise each header's lines are read by a scan
//   of their own. Both give the same rows in the same order, and the
//   line buffer is filled only as each line is made current, so the header step (whenHeaderRead) may read
//   the line file itself.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/builders/row_source.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {

class HeaderLinesSource : public DetailRowSource {
 public:
  // Throws std::invalid_argument naming a file, key or field of the declaration that is not declared.
  explicit HeaderLinesSource(const BuilderDecl& builder);
  ~HeaderLinesSource() override;

  long long count() override { return headers_.count(); }
  void open() override;
  bool nextMain() override;
  bool nextDetail() override;
  void close() override;
  void dropFilter() override { headers_.dropFilter(); }
  std::string error() const override { return error_.empty() ? headers_.error() : error_; }
  RecordSource* keyedSource() override { return &headers_; }
  void addLinkFields(std::vector<rt::FieldRef>& fields) override {
    headers_.addLinkFields(fields);
    fields.push_back(headerId_);
  }
  // Runs for each header once it is read, before its lines are (a value summed over them).
  void whenHeaderRead(std::function<void()> step) { headerRead_ = std::move(step); }

 private:
  // Whether the lines can come with their headers through one statement.
  bool linesComeWithHeaders() const;

  RecordSource headers_;
  const rt::FileDecl* lineFile_ = nullptr;
  rt::Key lineKey_{};
  const rt::FileDecl* headerFile_ = nullptr;
  int headerIdField_ = -1;  // its layout index
  rt::FieldRef headerId_;   // the header's ID
  rt::FieldRef lineLink_;   // the line key's first component
  std::unique_ptr<rt::Scan> lines_;  // the current header's lines, when read by a scan of their own
  bool withHeaders_ = false;         // the lines come with their headers
  std::function<void()> headerRead_;
  rt::OpenFiles opened_;  // the line file when opened here, so closed here
  std::string error_;
};

}  // namespace kesm2
