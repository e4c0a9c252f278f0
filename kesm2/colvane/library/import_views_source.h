// The views of another company data set, read through a read-only connection of its own: the current data
// set's view files are never touched (nothing is renamed, replaced or removed to read them).
//
// Rules kept here:
// - A source folder holds a data set when it has "company.db" carrying the data set mark. Its views are the
//   CRHEADER rows ("CRHeader.tps"); when it has none, or the folder is the current data set's own folder,
//   the views set aside as "CRHeader.exp" (with "CRDetail.exp", "CRLimits.exp") are read instead.
// - Headers are listed in the physical order of the header file; a view's columns and filter elements in
//   the order of their KeyReportID (equal keys in the order they were added).
// - Fields that the source data set does not have (an older layout) read as cleared values.
// - The connection only reads: it is opened read-only and closed again; SQLite may leave its empty "-wal"
//   and "-shm" companions beside the source's company.db, whose bytes stay as they were.
#pragma once
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"

namespace kesm2 {

// One view of the source: its header, its columns and its filter elements.
struct SourceView {
  kesdata::CRHEADER_Record header;
  std::vector<kesdata::CRDETAIL_Record> columns;
  std::vector<kesdata::CRLIMITS_Record> limits;
};

inline constexpr const char* kNoViewsText = "The selected directory does not contain any View descriptions.";
inline constexpr const char* kNoViewsCaption = "No Views Exist";

class ViewSource {
 public:
  ViewSource() = default;
  ~ViewSource();
  ViewSource(const ViewSource&) = delete;
  ViewSource& operator=(const ViewSource&) = delete;

  // Opens the data set in `folder` for reading. False with `message` set (kNoViewsText, or why the data set
  // cannot be read) when the folder offers no views; the source is then closed.
  bool open(const std::string& folder, std::string& message);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& folder() const { return folder_; }
  // "tps" or "exp": which view files are read.
  const std::string& extension() const { return extension_; }

  // Every header, in physical order. Empty (and `message` set) when the read fails.
  std::vector<kesdata::CRHEADER_Record> headers(std::string* message = nullptr);
  // The view with this ReportID with its columns and filter elements; nullopt when the source has no such
  // view (or the read fails: `message` says why).
  std::optional<SourceView> view(rt::ULong reportID, std::string* message = nullptr);

 private:
  template <class Record>
  bool readRows(const kesdata::FileDecl& file, const std::string& condition, rt::ULong id,
                std::vector<Record>& out, std::string* message);
  std::string table(const kesdata::FileDecl& file) const;
  bool hasTable(const std::string& name) const;

  sqlite3* db_ = nullptr;
  std::string folder_;
  std::string extension_;
};

}  // namespace kesm2
