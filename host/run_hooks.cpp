// The data library's side of a run: the company, globals, dumps and the user.
#include "host/run_hooks.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "kesm2/colvane/engine/bind_call.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/nearest.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/queue/queue_registry.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/hooks.h"

namespace host {

namespace {

// Reads every record of a file on a thread of its own, with its own connection and buffers, so the
// running procedure's current records and read positions are left alone; it sees what has been committed.
// `row` is called with the file's buffer filled; the result is success or the failed read.
template <typename Row>
rt::Status readRecords(const rt::FileDecl& file, Row row) {
  rt::Status read;
  std::thread reader([&] {
    rt::OPEN(file);
    rt::Scan records(file);
    while (records.next()) row();
    read = records.status("Reading");
    rt::CLOSE(file);
  });
  reader.join();
  return read;
}

// Reads every record of a file on this thread, before the run's procedure starts: on the connection that
// opened the data set (a connection of its own would read the schema again), with the file's buffer as it
// was afterwards.
template <typename Row>
rt::Status readRecordsBeforeTheRun(const rt::FileDecl& file, Row row) {
  const auto* buffer = static_cast<const unsigned char*>(file.buffer());
  const std::vector<unsigned char> kept(buffer, buffer + file.layout.size());
  rt::Status read;
  const bool wasOpen = rt::isOpen(file);
  if (!wasOpen) rt::OPEN(file);
  {
    rt::Scan records(file);
    while (records.next()) row();
    read = records.status("Reading");
  }
  if (!wasOpen) rt::CLOSE(file);
  std::copy(kept.begin(), kept.end(), static_cast<unsigned char*>(file.buffer()));
  return read;
}

// A date field's day number is hard to read; its date (YYYY-MM-DD) goes beside it as NAME_date.
constexpr const char* kDumpDatePicture = "@d10-b";

// The records of a data file (by label, prefix or file name) as JSON objects of clipped field values.
std::optional<nlohmann::json> dumpFile(std::string_view name) {
  const rt::FileDecl* file = kesdata::findFile(name);
  if (!file)
    for (const rt::FileDecl* f : kesdata::allFiles())
      if (rt::equalNoCase(f->fileName, name)) file = f;
  if (!file) return std::nullopt;
  nlohmann::json rows = nlohmann::json::array();
  const rt::Status read = readRecords(*file, [&] {
    nlohmann::json row = nlohmann::json::object();
    for (const rt::FieldInfo& f : file->layout.fields()) {
      for (int e = 0; e < (f.dims ? f.dims : 1); ++e) {
        std::string key = f.dims ? std::string(f.name) + "_" + std::to_string(e + 1) : std::string(f.name);
        const rt::FieldRef value(f, file->buffer(), e);
        row[key] = std::string(rt::clipView(value.text()));
        if (f.type == rt::TypeCode::DATE)
          row[key + "_date"] = rt::format(static_cast<long long>(value.number().toInt()), kDumpDatePicture);
      }
    }
    rows.push_back(std::move(row));
  });
  // A dump that stopped at a read error says so instead of passing for all the records.
  if (!read.ok()) rows = nlohmann::json{{"error", read.message}};
  return rows;
}

// A run that can write records who did it (a view's owner, the activity log), so it starts only for a
// user of the company: one of USERFILE's user IDs.
std::string admitUser(const std::string& user) {
  std::vector<std::string> users;
  const rt::Status read =
      readRecordsBeforeTheRun(kesdata::USERFILE_DECL, [&] { users.emplace_back(kesdata::USR.UserID.clip()); });
  if (!read.ok()) return "cannot read the company's users: " + read.message;
  if (!user.empty() && std::find(users.begin(), users.end(), user) != users.end()) return "";
  std::string why = user.empty() ? "no user given: a run needs --user ID or the script's \"user\""
                                 : "no user \"" + user + "\" in this company";
  if (users.empty()) return why + "; the company has no users in USERFILE";
  if (!user.empty()) {
    const auto near = rt::nearestNames(user, users);
    if (!near.empty()) why += " (did you mean " + rt::joinNames(near, " or ") + "?)";
  }
  return why + "; its users: " + rt::joinNames(users);
}

// The main program, once it has opened a company, sets the data library's globals that mirror the company
// record (its name, the lengths of account numbers, job numbers and cost codes, the activity-log level,
// ...): reports print the name in their heading, the option windows and the structure utilities work
// with the lengths. A company without a record leaves them blank. A script's globals are set after this,
// so a value a script gives wins for its run.
void openCompanyForRun(const std::string& dir) {
  kesdata::openCompany(dir);
  if (const rt::Status removed = kesdata::endedStationsRowsRemoved(); !removed.ok())
    std::cerr << "kesm2: the rows that forms of ended stations left unsaved could not be removed now (" << removed.message
              << "); the next open of the company removes them\n";
  const kesdata::CompanyRecord company = kesdata::mirrorStoredCompanyRecord();
  if (company.failed()) {
    kesdata::closeCompany();  // the run does not start, so nothing else closes it
    throw kesdata::CompanyError(company.message);
  }
}

// The hand-over values a script sets and dumps beside the data library's globals: the setup windows'
// (the members of a group by their dotted names: "SavedSegmentDigits.Total") and those of the report
// writer's binding called by name (ViewCode, BindExpression, ...).
struct HandOverValues {
  rt::FieldRef (*find)(std::string_view);
  std::vector<std::string_view> (*names)();
};
constexpr HandOverValues kHandOvers[] = {{kesm2::setupValue, kesm2::setupValueNames},
                                         {kesm2::bindCallValue, kesm2::bindCallValueNames}};

rt::FieldRef findGlobalOrHandOver(std::string_view name) {
  if (rt::FieldRef f = kesdata::findGlobal(name); f.valid()) return f;
  for (const HandOverValues& h : kHandOvers)
    if (rt::FieldRef f = h.find(name); f.valid()) return f;
  return {};
}

std::vector<std::string_view> globalAndHandOverNames() {
  std::vector<std::string_view> names = kesdata::globalNames();
  for (const HandOverValues& h : kHandOvers)
    for (std::string_view n : h.names()) names.push_back(n);
  return names;
}

}  // namespace

void installRunHooks() {
  rt::setDataSetHooks({openCompanyForRun, [] { kesdata::closeCompany(); }, admitUser});
  // A script sets the data library's globals and this thread's hand-over values.
  rt::setGlobalLookup(findGlobalOrHandOver, [] {
    std::vector<std::string> names;
    for (std::string_view n : globalAndHandOverNames()) names.emplace_back(n);
    return names;
  });
  rt::setDumpProvider("queue", [](std::string_view name) -> std::optional<nlohmann::json> {
    rt::QueueBase* q = rt::findQueue(name);
    if (!q) return std::nullopt;
    return nlohmann::json::parse(q->dump());
  });
  rt::setDumpProvider("file", dumpFile);
  rt::setDumpProvider("globals", [](std::string_view) -> std::optional<nlohmann::json> {
    nlohmann::json all = nlohmann::json::object();
    for (std::string_view name : globalAndHandOverNames()) {
      rt::FieldRef f = findGlobalOrHandOver(name);
      if (f.valid()) all[std::string(name)] = std::string(rt::clipView(f.text()));
    }
    return all;
  });
}

}  // namespace host
