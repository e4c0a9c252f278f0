// A header's lines, header by header.
#include "kesm2/colvane/builders/header_lines_source.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {
namespace {

// The file and layout index of "ARI:InvoiceID".
std::pair<const rt::FileDecl*, int> headerField(std::string_view name) {
  const std::size_t colon = name.find(':');
  const rt::FileDecl* file = colon == std::string_view::npos ? nullptr : kesdata::findFile(name.substr(0, colon));
  const int field = file != nullptr ? file->layout.indexOf(name.substr(colon + 1)) : -1;
  if (field < 0) throw std::invalid_argument("no field " + std::string(name));
  return {file, field};
}

}  // namespace

HeaderLinesSource::HeaderLinesSource(const BuilderDecl& builder)
    : headers_(builder.primaryFile, builder.joins), lineFile_(kesdata::findFile(builder.lines.file)) {
  if (lineFile_ == nullptr) throw std::invalid_argument("no data file " + std::string(builder.lines.file));
  lineKey_ = rt::keyOf(*lineFile_, builder.lines.key);
  if (!lineKey_.valid()) throw std::invalid_argument("no key " + std::string(builder.lines.key) + " of " + std::string(builder.lines.file));
  std::tie(headerFile_, headerIdField_) = headerField(builder.lines.headerId);
  headerId_ = headerFile_->fieldRef(headerIdField_);
  lineLink_ = rt::FieldRef(lineFile_->field(lineKey_.decl().components.front().field), lineFile_->buffer());
}

HeaderLinesSource::~HeaderLinesSource() = default;

bool HeaderLinesSource::linesComeWithHeaders() const {
  // The statement meets the stored values; a scan of their own meets the line's link set from the ID's
  // number. For integers of one type they are the same values.
  return headerId_.type() == lineLink_.type() && rt::isIntegerType(headerId_.type()) && headerFile_ == &headers_.primary();
}

void HeaderLinesSource::open() {
  opened_.open(*lineFile_);
  lines_.reset();
  error_.clear();
  withHeaders_ = linesComeWithHeaders();
  if (withHeaders_) headers_.readLinesWith(rt::HeaderLinesScan::Lines{lineKey_, {headerIdField_}});
  else headers_.readLinesWith(std::nullopt);
  headers_.open();
}

bool HeaderLinesSource::nextMain() {
  if (!error_.empty() || !headers_.next()) {  // a read error of the lines ended the rows
    lines_.reset();
    return false;
  }
  if (headerRead_) headerRead_();
  if (withHeaders_) return true;
  lineLink_.setNumber(headerId_.number());
  lines_ = std::make_unique<rt::Scan>(lineKey_, 1);
  return true;
}

bool HeaderLinesSource::nextDetail() {
  if (withHeaders_) return headers_.nextLine();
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
