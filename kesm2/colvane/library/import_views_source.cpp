// Reading another data set's views through a read-only SQLite connection.
#include "kesm2/colvane/library/import_views_source.h"

#include <filesystem>
#include <system_error>

#include "kesm2/colvane/library/view_actions.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {

namespace {

namespace fs = std::filesystem;

// Reads views from another data set by scanning its files on a key prefix. open() picks one of two
// sets of view files and keeps the choice in extension_, which every later row read hands to the
// store. headers() lists what can be offered, and view() gathers one view with all it refers to;
// both go through readRows. Neither finds anything until open() has succeeded. A failed read comes
// back as an empty or absent result with a message, never as a partial one.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code e1, e2;
  // weakly_canonical resolves links and dot segments, so two spellings of one folder compare
  // equal; the error_code form reports a failure instead of throwing.
  fs::path x = fs::weakly_canonical(a, e1), y = fs::weakly_canonical(b, e2);
  return !e1 && !e2 && x == y;
}

std::string readFailure(const std::string& why) {
  return "The view descriptions in the selected directory cannot be read.|" + why;
}

// The report types with a standard limit window and the file of their limits rows.
const StandardLimitsFile kStandardLimitsFiles[] = {
    {"Transaction Report", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Detail by Account", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Check Registers", &kesdata::GLLIMITS_DECL, "GLLimits"},
    {"Job Cost Detail Listing", &kesdata::JCLIMITS_DECL, "JCLimits"},
};

}  // namespace

// Returns a pointer into the static table, so it stays valid after the call. nullptr tells view()
// to leave the header's LimitID alone.
const StandardLimitsFile* standardLimitsFile(std::string_view reportType) {
  for (const StandardLimitsFile& f : kStandardLimitsFiles)
    if (rt::compareText(f.reportType, reportType) == 0) return &f;
  return nullptr;
}

ViewSource::~ViewSource() { close(); }

void ViewSource::close() {
  // folder_ is not cleared, so folder() still names the last folder tried.
  data_.close();
  extension_.clear();
}

// Closes first, so a failed call never leaves the previous source readable.
rt::Status ViewSource::open(const std::string& rawFolder) {
  close();
  const rt::Status opened = data_.open(rawFolder);
  folder_ = data_.folder();
  if (!opened.ok()) {
    // A folder without a data set reads to the user like one without views. Any other failure
    // keeps its own reason.
    if (opened.message == rt::kNoDataSet) return rt::Status::failure(opened.code, kNoViewsText);
    return rt::Status::failure(opened.code, readFailure(opened.message));
  }
  // In the current data set's own folder the table is never chosen, even when it holds rows: only
  // the "exp" set counts there.
  const bool ownFolder = sameFolder(folder_, kesdata::DATAPATH.clip());
  if (!ownFolder && data_.hasFile(kesdata::CRHEADER_DECL)) extension_ = "tps";
  else if (data_.hasFile(kesdata::CRHEADER_DECL, "exp")) extension_ = "exp";
  else {
    // The connection did open, so it must be closed here for isOpen() to be false after a refusal.
    close();
    return rt::Status::refused(kNoViewsText);
  }
  return rt::Status::success();
}

// Record must be the record struct of `file`: the callback casts from void, so the compiler cannot
// catch a wrong pairing.
template <class Record>
bool ViewSource::readRows(const rt::FileDecl& file, std::string_view key, int prefix, const Record& from,
                          std::vector<Record>& out, std::string* message) {
  out.clear();
  const rt::Status read = data_.read(file, extension_, key, prefix, &from, [&](const void* record) {
    out.push_back(*static_cast<const Record*>(record));
  });
  if (read.ok()) return true;
  if (message) *message = readFailure(read.message);
  // Drops the rows that arrived before the error, so a caller that ignores the result sees none.
  out.clear();
  return false;
}

bool ViewSource::readList(std::string_view owner, rt::ULong limitID, std::vector<kesdata::LIMLIST_Record>& out,
                          std::string* message) {
  kesdata::LIMLIST_Record from{};
  from.LimitFile = owner;
  from.LimitID = limitID;
  // readRows clears its output, so the rows are read into a local vector and appended. That lets
  // view() collect the lists of several elements in one vector: elements with 2, 0 and 3 values
  // give 5 rows.
  std::vector<kesdata::LIMLIST_Record> rows;
  if (!readRows(kesdata::LIMLIST_DECL, "KeyLimit", 2, from, rows, message)) return false;
  out.insert(out.end(), rows.begin(), rows.end());
  return true;
}

std::vector<kesdata::CRHEADER_Record> ViewSource::headers(std::string* message) {
  std::vector<kesdata::CRHEADER_Record> out;
  if (data_.isOpen()) readRows(kesdata::CRHEADER_DECL, "", 0, kesdata::CRHEADER_Record{}, out, message);
  // A new view a definition window of that data set holds is no view of it yet.
  std::erase_if(out, [](const kesdata::CRHEADER_Record& h) { return !ViewOnFile(h); });
  return out;
}

std::optional<SourceView> ViewSource::view(rt::ULong reportID, std::string* message) {
  if (!data_.isOpen()) return std::nullopt;
  // One read transaction: the header, its columns, its elements, its limits row and their lists as one
  // moment of the source saw them.
  data_.holdSnapshot();
  std::vector<kesdata::CRHEADER_Record> header;
  SourceView v;
  kesdata::CRHEADER_Record byHeader{};
  byHeader.ReportID = reportID;
  kesdata::CRDETAIL_Record byColumn{};
  byColumn.ReportID = reportID;
  kesdata::CRLIMITS_Record byElement{};
  byElement.ReportID = reportID;
  // The order matters: header.front() is valid only after the empty test. A missing view ends the
  // chain without touching `message`, which is how a caller tells it from a read error.
  bool ok = readRows(kesdata::CRHEADER_DECL, "KeyReportID", 1, byHeader, header, message) && !header.empty() &&
            ViewOnFile(header.front()) &&
            readRows(kesdata::CRDETAIL_DECL, "KeyReportID", 1, byColumn, v.columns, message) &&
            readRows(kesdata::CRLIMITS_DECL, "KeyReportID", 1, byElement, v.limits, message);
  for (const kesdata::CRLIMITS_Record& element : v.limits)
    ok = ok && readList(kElementListOwner, element.LimitID, v.elementLists, message);
  if (ok) {
    const kesdata::CRHEADER_Record& h = header.front();
    const StandardLimitsFile* limits = standardLimitsFile(h.ReportType.clipped());
    if (limits && h.LimitID != 0) {
      if (limits->file == &kesdata::JCLIMITS_DECL) {
        kesdata::JCLIMITS_Record from{};
        from.LimitID = h.LimitID;
        std::vector<kesdata::JCLIMITS_Record> rows;
        ok = readRows(kesdata::JCLIMITS_DECL, "KeyLimitID", 1, from, rows, message);
        // A missing row is not an error: the variant stays monostate and the view is still
        // returned.
        if (ok && !rows.empty()) v.standardLimits = rows.front();
      } else {
        kesdata::GLLIMITS_Record from{};
        from.LimitID = h.LimitID;
        std::vector<kesdata::GLLIMITS_Record> rows;
        ok = readRows(kesdata::GLLIMITS_DECL, "KeyLimitID", 1, from, rows, message);
        if (ok && !rows.empty()) v.standardLimits = rows.front();
      }
      if (ok && !std::holds_alternative<std::monostate>(v.standardLimits))
        ok = readList(limits->listOwner, h.LimitID, v.standardLimitsList, message);
    }
  }
  // Every path after holdSnapshot() passes here; an early return added above would skip the
  // release.
  data_.releaseSnapshot();
  if (!ok) return std::nullopt;
  v.header = header.front();
  return v;
}

}  // namespace kesm2
