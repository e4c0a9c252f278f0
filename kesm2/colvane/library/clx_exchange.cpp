// Export and import of view exchange files over the company data set.
#include "kesm2/colvane/library/clx_exchange.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kesm2/colvane/library/clx_import_checks.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace kesm2 {

namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;
using kesdata::CRH;
using kesdata::CRHEADER_DECL;
using kesdata::CRL;
using kesdata::CRLIMITS_DECL;

// The runtime's error code for a system error number of a file operation; a missing name is a missing
// folder when a file is being created.
int runtimeCode(int systemError, bool creating = false) {
  switch (systemError) {
    case ENOENT: return creating ? rt::kPathNotFound : rt::kFileNotFound;
    case ENOTDIR: return rt::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return rt::kAccessDenied;
    default: return rt::kFileSystemError;
  }
}

// Reads the rows of one view from a child file by its KeyReportID, calling take() on each; else the
// failed read.
template <class Take>
rt::Status readChildren(const rt::FileDecl& file, rt::ULong& reportIDField, rt::ULong reportID, Take take) {
  rt::CLEAR(file);
  reportIDField = reportID;
  rt::Scan rows(rt::keyOf(file, "KeyReportID"), 1);
  while (rows.next()) take();
  return rows.status("Reading");
}

// The ReportID of the first stored view with this type and title (both compared exactly, trailing
// blanks aside); 0 when none, with `read` the failed read if the titles could not all be read. Titles are
// read through their key, which ignores case.
rt::ULong findDuplicate(const rt::Str<30>& type, const rt::Str<40>& title, rt::Status& read) {
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportTitle = title;
  rt::Scan sameTitle(kesdata::CRH_Key::KeyReportTitle, 1);
  while (sameTitle.next())
    if (CRH.ReportTitle == title && CRH.ReportType == type) return CRH.ReportID;
  read = sameTitle.status("Reading");
  return 0;
}

// Inserts one view header inside the open transaction under the import's type and title; else the
// failure that ends the import.
rt::Status insertHeader(const kesdata::CRHEADER_Record& header, ClxImportOutcome& outcome) {
  ReportWriterState& st = rw();
  rt::CLEAR(CRHEADER_DECL);
  CRH = header;
  CRH.ReportID = 0;
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", CRHEADER_DECL);
  CRH.ReportType = st.ImportReportType;
  CRH.ReportTitle = st.MOD.ReportTitle;
  abc::FileManager& headers = abc::access(CRHEADER_DECL);
  if (rt::Status added = abc::WriteStatus(headers, headers.TryInsert(), "Inserting"); !added.ok()) return added;
  outcome.reportIDs.push_back(CRH.ReportID);
  return rt::Status::success();
}

// Inserts a column or filter element of the view last inserted; a failure is a warning, the import goes on.
template <class Record>
void insertChild(const rt::FileDecl& file, Record& buffer, const Record& row, rt::ULong reportID,
                 ClxImportOutcome& outcome) {
  rt::CLEAR(file);
  buffer = row;
  rt::AUTOINC(file);
  if (rt::ErrorCode()) {
    outcome.warnings.push_back(rt::fileErrorMessage("Autoincrementing", file));
    return;
  }
  buffer.ReportID = reportID;
  abc::FileManager& rows = abc::access(file);
  if (const rt::Status added = abc::WriteStatus(rows, rows.TryInsert(), "Inserting"); !added.ok() && !added.said())
    outcome.warnings.push_back(added.message);
}

// Why the first line of a file cannot make a view; success when it can.
rt::Status refusedHeader(const kesdata::CRHEADER_Record& header) {
  if (header.ReportTitle.blank()) return rt::Status::refused(std::string(kClxNoTitle));
  if (!findReportType(header.ReportType.clipped()))
    return rt::Status::refused(std::string(kClxUnknownReportType) + header.ReportType.clip() + "\".");
  return rt::Status::success();
}

}  // namespace

rt::Status loadStoredView(const kesdata::CRHEADER_Record& header, ClxView& view) {
  view = ClxView{};
  view.header = header;
  const rt::ULong id = header.ReportID;
  rt::Status read = readChildren(CRDETAIL_DECL, CRD.ReportID, id, [&] { view.columns.push_back(CRD); });
  if (read.ok()) read = readChildren(CRLIMITS_DECL, CRL.ReportID, id, [&] { view.limits.push_back(CRL); });
  return read;
}

rt::Status ExportViewFile(std::string_view path) {
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.ok()) return files.status();
  ClxView view;
  const kesdata::CRHEADER_Record header = CRH;
  if (rt::Status read = loadStoredView(header, view); !read.ok()) return read;

  const std::filesystem::path target = rt::resolveFileName(path);
  rt::AtomicWriter writer(target);
  writer.write(clxFileText(view));
  rt::Status status = writer.commit();
  if (!status.ok()) {
    // The runtime's words, then the file and the system's reason.
    const int code = status.code > 0 ? runtimeCode(status.code, true) : rt::kFileSystemError;
    return rt::Status::failure(code, rt::errorText(code) + " Creating File|" + target.string() + ": " +
                                         (status.code > 0 ? std::string(std::strerror(status.code)) : status.message));
  }
  return rt::Status::success();
}

std::string clxShortLinesMessage(int shortLines) {
  if (shortLines <= 0) return "";
  return "The View was imported, but " + std::to_string(shortLines) +
         (shortLines == 1 ? " line of the file holds" : " lines of the file hold") +
         " fewer fields than a View line has: the missing fields were left blank or 0.";
}

ClxImportOutcome ImportViewFile(std::string_view path, const std::function<void()>& importWarning) {
  using Status = ClxImportOutcome::Status;
  ClxImportOutcome outcome;
  auto refuse = [&](std::string message) {
    outcome.status = Status::Refused;
    outcome.message = std::move(message);
    return outcome;
  };

  // The file is read as a stream, line by line, and each line written as it comes: memory stays bounded
  // whatever the file's size, and the data set's transaction holds what is not committed yet.
  const std::filesystem::path file = rt::resolveFileName(path);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return refuse(std::string(path) + std::string(kClxFolderNotFile));
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse(rt::errorText(runtimeCode(errno ? errno : ENOENT)) + " Opening File");
  ClxLineReader reader(in);
  std::vector<std::string> fields;
  if (!reader.next(fields) || clxLineKind(fields) != ClxLineKind::Header)
    return refuse(reader.fault().empty() ? std::string(kClxNotAViewFile) : reader.fault());
  kesdata::CRHEADER_Record first{};
  int shortLines = readClxFields(fields, first) ? 0 : 1;
  if (const rt::Status why = refusedHeader(first); !why.ok()) return refuse(why.message);

  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.ok()) return refuse(files.message());

  ReportWriterState& st = rw();
  st.ImportReportType = first.ReportType;
  auto fail = [&](std::string why, Status status = Status::Failed) {
    rt::ROLLBACK();
    outcome.status = status;
    outcome.message = std::move(why);
    outcome.warnings.clear();
    outcome.reportIDs.clear();
    return outcome;
  };

  // The user is asked before the data set is locked; the view to replace is then looked up again inside
  // the write transaction, so that two imports of the same view at once leave one view. When a view of the
  // same type and title appeared while the user was not asked, the question is put (again).
  bool replace = false;
  rt::Status read;
  for (int attempt = 0;; ++attempt) {
    st.MOD.ReportTitle = first.ReportTitle;
    const rt::ULong asked = findDuplicate(st.ImportReportType, first.ReportTitle, read);
    if (!read.ok()) return refuse(read.message);
    replace = false;
    if (asked) {
      st.MOD.Replace = 1;
      if (importWarning)
        importWarning();
      else
        st.MOD.Replace = 0;
      if (st.MOD.Replace != 1 && st.MOD.Replace != 2) {
        outcome.status = Status::Cancelled;
        return outcome;
      }
      replace = st.MOD.Replace == 1;
    }
    rt::beginStepTransaction({&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL});
    if (rt::ErrorCode()) return refuse(rt::fileErrorMessage("Logging Out", CRHEADER_DECL));
    const rt::ULong now = findDuplicate(st.ImportReportType, first.ReportTitle, read);
    if (!read.ok()) return fail(read.message);
    if (asked || !now) {
      if (replace && now) {
        if (const rt::Status deleted = DeleteStoredView(now); !deleted.ok()) return fail(deleted.message);
      }
      break;
    }
    rt::ROLLBACK();
    if (attempt == 2) return refuse(std::string(kClxViewKeepsChanging));
  }

  if (const rt::Status inserted = insertHeader(first, outcome); !inserted.ok()) return fail(inserted.message);
  rt::ULong reportID = outcome.reportIDs.back();
  // What the definition window would refuse refuses the file: nothing of it is kept.
  ClxViewCheck check;
  check.startView();
  while (reader.next(fields)) {
    bool whole = true;
    switch (clxLineKind(fields)) {
      case ClxLineKind::Header: {
        kesdata::CRHEADER_Record header{};
        whole = readClxFields(fields, header);
        if (const rt::Status refusal = check.finishView(); !refusal.ok()) return fail(refusal.message, Status::Refused);
        if (const rt::Status inserted = insertHeader(header, outcome); !inserted.ok()) return fail(inserted.message);
        reportID = outcome.reportIDs.back();
        break;
      }
      case ClxLineKind::Column: {
        kesdata::CRDETAIL_Record column{};
        whole = readClxFields(fields, column);
        if (const rt::Status refusal = check.column(column, reader.lineNumber()); !refusal.ok())
          return fail(refusal.message, Status::Refused);
        insertChild(CRDETAIL_DECL, CRD, column, reportID, outcome);
        break;
      }
      case ClxLineKind::Limit: {
        kesdata::CRLIMITS_Record limit{};
        whole = readClxFields(fields, limit);
        if (const rt::Status refusal = check.limit(limit, reader.lineNumber()); !refusal.ok())
          return fail(refusal.message, Status::Refused);
        insertChild(CRLIMITS_DECL, CRL, limit, reportID, outcome);
        break;
      }
      case ClxLineKind::Other: break;
    }
    if (!whole) ++shortLines;
  }
  if (!reader.fault().empty()) return fail(reader.fault(), Status::Refused);
  if (in.bad()) return fail(rt::errorText(rt::kFileSystemError) + " Reading File", Status::Refused);
  if (const rt::Status refusal = check.finishView(); !refusal.ok()) return fail(refusal.message, Status::Refused);
  rt::COMMIT();
  if (rt::ErrorCode()) {
    outcome.status = Status::Failed;
    outcome.message = rt::fileErrorMessage("Committing", CRHEADER_DECL);
    outcome.warnings.clear();
    outcome.reportIDs.clear();
    return outcome;
  }
  outcome.status = Status::Imported;
  outcome.shortLines = shortLines;
  return outcome;
}

}  // namespace kesm2
