// Export and import of view exchange files over the company data set.
#include "kesm2/colvane/library/clx_exchange.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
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

// Reads the rows of one view from a child file by its KeyReportID, calling take() on each; returns ""
// or the message of a failed read.
template <class Take>
std::string readChildren(const rt::FileDecl& file, rt::ULong& reportIDField, rt::ULong reportID, Take take) {
  const rt::Key key = rt::keyOf(file, "KeyReportID");
  rt::CLEAR(file);
  reportIDField = reportID;
  rt::SET(key, key);
  for (;;) {
    rt::NEXT(file);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) return "";
    if (rt::ErrorCode()) return rt::fileErrorMessage("Reading", file);
    if (reportIDField != reportID) return "";
    take();
  }
}

// Deletes the rows of one view from a child file; "" or the message of the failure.
std::string deleteChildren(const rt::FileDecl& file, rt::ULong& reportIDField, rt::ULong reportID) {
  const rt::Key key = rt::keyOf(file, "KeyReportID");
  for (;;) {
    rt::CLEAR(file);
    reportIDField = reportID;
    rt::SET(key, key);
    rt::NEXT(file);
    if (rt::ErrorCode() == rt::kRecordNotAvailable || (!rt::ErrorCode() && reportIDField != reportID)) return "";
    if (rt::ErrorCode()) return rt::fileErrorMessage("Reading", file);
    rt::DELETE(file);
    if (rt::ErrorCode()) return rt::fileErrorMessage("Deleting", file);
  }
}

// Deletes a view: its columns, its filter elements, then its header.
std::string deleteView(rt::ULong reportID) {
  std::string message = deleteChildren(CRDETAIL_DECL, CRD.ReportID, reportID);
  if (message.empty()) message = deleteChildren(CRLIMITS_DECL, CRL.ReportID, reportID);
  if (!message.empty()) return message;
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportID = reportID;
  rt::GET(rt::keyOf(CRHEADER_DECL, "KeyReportID"));
  if (rt::ErrorCode() == rt::kRecordNotFound) return "";
  if (rt::ErrorCode()) return rt::fileErrorMessage("Reading", CRHEADER_DECL);
  rt::DELETE(CRHEADER_DECL);
  return rt::ErrorCode() ? rt::fileErrorMessage("Deleting", CRHEADER_DECL) : "";
}

// The ReportID of the first stored view with this type and title (both compared exactly, trailing
// blanks aside); 0 when none. Titles are read through their key, which ignores case.
rt::ULong findDuplicate(const rt::Str<30>& type, const rt::Str<40>& title, std::string& message) {
  const rt::Key key = rt::keyOf(CRHEADER_DECL, "KeyReportTitle");
  const std::string wanted = rt::upper(title.clipped());
  rt::CLEAR(CRHEADER_DECL);
  CRH.ReportTitle = title;
  rt::SET(key, key);
  for (;;) {
    rt::NEXT(CRHEADER_DECL);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) return 0;
    if (rt::ErrorCode()) {
      message = rt::fileErrorMessage("Reading", CRHEADER_DECL);
      return 0;
    }
    if (rt::upper(CRH.ReportTitle.clipped()) != wanted) return 0;
    if (CRH.ReportTitle == title && CRH.ReportType == type) return CRH.ReportID;
  }
}

bool readWholeFile(const std::filesystem::path& path, std::string& bytes, int& error) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = errno ? errno : ENOENT;
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = EIO;
    return false;
  }
  bytes = std::move(s).str();
  return true;
}

// Writes one view inside the open transaction; "" or the message that ends the import.
std::string insertView(const ClxView& view, ClxImportOutcome& outcome) {
  ReportWriterState& st = rw();
  rt::CLEAR(CRHEADER_DECL);
  CRH = view.header;
  CRH.ReportID = 0;
  rt::AUTOINC(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileErrorMessage("Autoincrementing", CRHEADER_DECL);
  CRH.ReportType = st.ImportReportType;
  CRH.ReportTitle = st.MOD.ReportTitle;
  rt::ADD(CRHEADER_DECL);
  if (rt::ErrorCode()) return rt::fileErrorMessage("Inserting", CRHEADER_DECL);
  const rt::ULong reportID = CRH.ReportID;
  outcome.reportIDs.push_back(reportID);

  for (const auto& column : view.columns) {
    rt::CLEAR(CRDETAIL_DECL);
    CRD = column;
    rt::AUTOINC(CRDETAIL_DECL);
    if (rt::ErrorCode()) {
      outcome.warnings.push_back(rt::fileErrorMessage("Autoincrementing", CRDETAIL_DECL));
      continue;
    }
    CRD.ReportID = reportID;
    rt::ADD(CRDETAIL_DECL);
    if (rt::ErrorCode()) outcome.warnings.push_back(rt::fileErrorMessage("Inserting", CRDETAIL_DECL));
  }
  for (const auto& limit : view.limits) {
    rt::CLEAR(CRLIMITS_DECL);
    CRL = limit;
    rt::AUTOINC(CRLIMITS_DECL);
    if (rt::ErrorCode()) {
      outcome.warnings.push_back(rt::fileErrorMessage("Autoincrementing", CRLIMITS_DECL));
      continue;
    }
    CRL.ReportID = reportID;
    rt::ADD(CRLIMITS_DECL);
    if (rt::ErrorCode()) outcome.warnings.push_back(rt::fileErrorMessage("Inserting", CRLIMITS_DECL));
  }
  return "";
}

}  // namespace

std::string loadStoredView(const kesdata::CRHEADER_Record& header, ClxView& view) {
  view = ClxView{};
  view.header = header;
  const rt::ULong id = header.ReportID;
  std::string message = readChildren(CRDETAIL_DECL, CRD.ReportID, id, [&] { view.columns.push_back(CRD); });
  if (message.empty()) message = readChildren(CRLIMITS_DECL, CRL.ReportID, id, [&] { view.limits.push_back(CRL); });
  return message;
}

ClxExportOutcome ExportViewFile(std::string_view path) {
  ClxExportOutcome outcome;
  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.message().empty()) {
    outcome.message = files.message();
    return outcome;
  }
  ClxView view;
  const kesdata::CRHEADER_Record header = CRH;
  outcome.message = loadStoredView(header, view);
  if (!outcome.message.empty()) return outcome;

  rt::AtomicWriter writer(rt::resolveFileName(path));
  writer.write(clxFileText(view));
  rt::FileStatus status = writer.commit();
  if (!status.ok()) {
    outcome.message = rt::errorText(status.code > 0 ? runtimeCode(status.code, true) : rt::kFileSystemError) + " Creating File";
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

ClxImportOutcome ImportViewFile(std::string_view path, const std::function<void()>& importWarning) {
  using Status = ClxImportOutcome::Status;
  ClxImportOutcome outcome;
  auto refuse = [&](std::string message) {
    outcome.status = Status::Refused;
    outcome.message = std::move(message);
    return outcome;
  };

  std::string bytes;
  int error = 0;
  if (!readWholeFile(rt::resolveFileName(path), bytes, error))
    return refuse(rt::errorText(runtimeCode(error)) + " Opening File");
  ClxParseResult parsed = parseClxFile(bytes);
  if (!parsed.ok()) return refuse(parsed.message);

  rt::OpenFiles files{&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL};
  if (!files.message().empty()) return refuse(files.message());

  ReportWriterState& st = rw();
  st.ImportReportType = parsed.views.front().header.ReportType;
  st.MOD.ReportTitle = parsed.views.front().header.ReportTitle;

  std::string message;
  const rt::ULong duplicate = findDuplicate(st.ImportReportType, st.MOD.ReportTitle, message);
  if (!message.empty()) return refuse(message);
  if (duplicate) {
    st.MOD.Replace = 1;
    if (importWarning)
      importWarning();
    else
      st.MOD.Replace = 0;
    if (st.MOD.Replace != 1 && st.MOD.Replace != 2) {
      outcome.status = Status::Cancelled;
      return outcome;
    }
  }

  rt::LOGOUT(5, {&CRHEADER_DECL, &CRDETAIL_DECL, &CRLIMITS_DECL});
  if (rt::ErrorCode()) return refuse(rt::fileErrorMessage("Logging Out", CRHEADER_DECL));
  auto fail = [&](std::string why) {
    rt::ROLLBACK();
    outcome.status = Status::Failed;
    outcome.message = std::move(why);
    outcome.warnings.clear();
    outcome.reportIDs.clear();
    return outcome;
  };

  if (duplicate && st.MOD.Replace == 1) {
    message = deleteView(duplicate);
    if (!message.empty()) return fail(message);
  }
  for (const ClxView& view : parsed.views) {
    message = insertView(view, outcome);
    if (!message.empty()) return fail(message);
  }
  rt::COMMIT();
  if (rt::ErrorCode()) {
    outcome.status = Status::Failed;
    outcome.message = rt::fileErrorMessage("Committing", CRHEADER_DECL);
    outcome.warnings.clear();
    outcome.reportIDs.clear();
    return outcome;
  }
  outcome.status = Status::Imported;
  return outcome;
}

}  // namespace kesm2
