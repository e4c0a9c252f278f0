// The views of another company data set, read through the store's connection to another data set
// (rt::OtherDataSet): the current data set's view files are never touched (nothing is renamed, replaced or
// removed to read them), and nothing is left in the other company's folder.
//
// Rules kept here:
// - A source folder holds a data set when it has "company.db" carrying the data set mark. Its views are the
//   CRHEADER rows ("CRHeader.tps"); when it has none, or the folder is the current data set's own folder,
//   the views set aside as "CRHeader.exp" (with "CRDetail.exp", "CRLimits.exp") are read instead.
// - Headers are listed in the physical order of the header file; a view's columns and filter elements in
//   the order of their KeyReportID (equal keys in the order they were added).
// - A view of a report type with a standard limit window ("Transaction Report", "Detail by Account",
//   "Check Registers": GLLIMITS; "Job Cost Detail Listing": JCLIMITS) comes with the limits row its
//   LimitID names, when the source has it. Its filter elements come with their list values, the LIMLIST
//   rows of limits file "CRLimits" and the element's LimitID, and the limits row with its own (limits
//   file "GLLimits" or "JCLimits"), each list in KeyLimit order (the limits file name compared without
//   regard to case). Views set aside as ".exp" take these from "GLLimits.exp", "JCLimits.exp" and
//   "LimList.exp" only: the source's own rows of those numbers belong to other views.
// - Fields that the source data set does not have (an older layout) read as cleared values.
// - The connection only reads: it is opened read-only and closed again, and makes no file in the source
//   folder. A read error ends the read with its message; it never looks like the end of the rows.
#pragma once
#include "kesm2/colvane/library/view_actions.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/store/other_dataset.h"

namespace kesm2 {

// The row of a view's standard limit window, of the file its report type uses; monostate when none.
using StandardLimitsRow = std::variant<std::monostate, kesdata::GLLIMITS_Record, kesdata::JCLIMITS_Record>;

// One view of the source: its header, its columns and its filter elements, the standard-limits row its
// LimitID names and the list values of both.
struct SourceView {
  kesdata::CRHEADER_Record header;
  std::vector<kesdata::CRDETAIL_Record> columns;
  std::vector<kesdata::CRLIMITS_Record> limits;
  StandardLimitsRow standardLimits;
  std::vector<kesdata::LIMLIST_Record> elementLists;         // of the elements (limits file "CRLimits")
  std::vector<kesdata::LIMLIST_Record> standardLimitsList;  // of the standard-limits row
};

// Where the views of one report type keep their standard-limits row, and the limits file name under which
// that row's list values are kept.
struct StandardLimitsFile {
  std::string_view reportType;
  const rt::FileDecl* file;
  std::string_view listOwner;
};
// The limits file of a report type; nullptr for the types without a standard limit window (their LimitID
// names nothing that is read).
const StandardLimitsFile* standardLimitsFile(std::string_view reportType);


inline constexpr const char* kNoViewsText = "The selected directory does not contain any View descriptions.";
inline constexpr const char* kNoViewsCaption = "No Views Exist";

class ViewSource {
 public:
  ViewSource() = default;
  ~ViewSource();
  ViewSource(const ViewSource&) = delete;
  ViewSource& operator=(const ViewSource&) = delete;

  // Opens the data set in `folder` for reading. A failure (kNoViewsText, or why the data set cannot be
  // read) when the folder offers no views; the source is then closed.
  rt::Status open(const std::string& folder);
  void close();
  bool isOpen() const { return data_.isOpen(); }
  const std::string& folder() const { return folder_; }
  // "tps" or "exp": which view files are read.
  const std::string& extension() const { return extension_; }

  // Every header, in physical order. Empty (and `message` set) when the read fails.
  std::vector<kesdata::CRHEADER_Record> headers(std::string* message = nullptr);
  // The view with this ReportID with its columns and filter elements; nullopt when the source has no such
  // view (or the read fails: `message` says why).
  std::optional<SourceView> view(rt::ULong reportID, std::string* message = nullptr);

 private:
  // The rows of `file` (its table, or the one set aside as extension()) whose first `prefix` components of
  // `key` equal those in `from`; in file order when `key` is empty. False with `message` set on failure.
  template <class Record>
  bool readRows(const rt::FileDecl& file, std::string_view key, int prefix, const Record& from,
                std::vector<Record>& out, std::string* message);
  bool readList(std::string_view owner, rt::ULong limitID, std::vector<kesdata::LIMLIST_Record>& out,
                std::string* message);

  rt::OtherDataSet data_;
  std::string folder_;
  std::string extension_;
};

}  // namespace kesm2
