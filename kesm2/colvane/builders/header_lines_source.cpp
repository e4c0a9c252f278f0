// A header's lines, header by header.
#include "kesm2/colvane/builders/header_lines_source.h"

#include <stdexcept>
#include <utility>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

// "ARI:InvoiceID" in this thread's buffer of its file.
rt::FieldRef headerField(std::string_view name) {
  const std::size_t colon = name.find(':');
  const rt::FileDecl* file = colon == std::string_view::npos ? nullptr : kesdata::findFile(name.substr(0, colon));
  const rt::FieldInfo* field = file != nullptr ? file->layout.find(name.substr(colon + 1)) : nullptr;
  if (field == nullptr) throw std::invalid_argument("no field " + std::string(name));
  return rt::FieldRef(*field, file->buffer());
}

}  // namespace

HeaderLinesSource::HeaderLinesSource(const BuilderDecl& builder)
    : headers_(builder.primaryFile, builder.joins), lineFile_(kesdata::findFile(builder.lines.file)) {
  if (lineFile_ == nullptr) throw std::invalid_argument("no data file " + std::string(builder.lines.file));
  lineKey_ = rt::keyOf(*lineFile_, builder.lines.key);
  if (!lineKey_.valid()) throw std::invalid_argument("no key " + std::string(builder.lines.key) + " of " + std::string(builder.lines.file));
  headerId_ = headerField(builder.lines.headerId);
  lineLink_ = rt::FieldRef(lineFile_->field(lineKey_.decl().components.front().field), lineFile_->buffer());
}

HeaderLinesSource::~HeaderLinesSource() = default;

void HeaderLinesSource::open() {
  opened_.open(*lineFile_);
  lines_.reset();
  error_.clear();
  headers_.open();
}

bool HeaderLinesSource::nextMain() {
  lines_.reset();
  if (!error_.empty() || !headers_.next()) return false;  // a read error of the lines ended the rows
  if (headerRead_) headerRead_();
  lineLink_.setNumber(headerId_.number());
  lines_ = std::make_unique<rt::Scan>(lineKey_, 1);
  return true;
}

bool HeaderLinesSource::nextDetail() {
  if (!lines_) return false;
  if (lines_->next()) return true;
  if (lines_->failed()) error_ = lines_->message("Reading");
  lines_.reset();
  return false;
}

void HeaderLinesSource::close() {
  lines_.reset();
  headers_.close();
  opened_.closeAll();
}

}  // namespace kesm2
