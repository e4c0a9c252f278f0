// kesm2 run EXPORT --data DIR [--user ID] [--script FILE]: runs an exported procedure under a script
// or, without a script, under the person at the terminal.
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/command.h"
#include "kesm2/frame/library.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/queue/queue_registry.h"
#include "platform/runtime/window/hooks.h"

namespace {

// The records of a data file (by label, prefix or file name) as JSON objects of clipped field values.
// Read on a thread of its own, with its own connection and buffers, so the running procedure's current
// records and read positions are left alone; it sees what has been committed.
std::optional<nlohmann::json> dumpFile(std::string_view name) {
  const rt::FileDecl* file = kesdata::findFile(name);
  if (!file)
    for (const rt::FileDecl* f : kesdata::allFiles())
      if (rt::equalNoCase(f->fileName, name)) file = f;
  if (!file) return std::nullopt;
  nlohmann::json rows = nlohmann::json::array();
  std::thread reader([&] {
    rt::OPEN(*file);
    rt::Scan records(*file);
    while (records.next()) {
      nlohmann::json row = nlohmann::json::object();
      for (const rt::FieldInfo& f : file->layout.fields()) {
        for (int e = 0; e < (f.dims ? f.dims : 1); ++e) {
          std::string key = f.dims ? std::string(f.name) + "_" + std::to_string(e + 1) : std::string(f.name);
          row[key] = std::string(rt::clipView(rt::FieldRef(f, file->buffer(), e).text()));
        }
      }
      rows.push_back(std::move(row));
    }
    // A dump that stopped at a read error says so instead of passing for all the records.
    if (records.failed()) rows = nlohmann::json{{"error", records.message("Reading")}};
    rt::CLOSE(*file);
  });
  reader.join();
  return rows;
}

// Connects a run to the data library and the queues: the data set, globals by name, dumps.
void installRunHooks() {
  rt::setDataSetHooks({[](const std::string& dir) { kesdata::openCompany(dir); }, [] { kesdata::closeCompany(); }});
  rt::setGlobalLookup([](std::string_view name) { return kesdata::findGlobal(name); });
  rt::setDumpProvider("queue", [](std::string_view name) -> std::optional<nlohmann::json> {
    rt::QueueBase* q = rt::findQueue(name);
    if (!q) return std::nullopt;
    return nlohmann::json::parse(q->dump());
  });
  rt::setDumpProvider("file", dumpFile);
  rt::setDumpProvider("globals", [](std::string_view) -> std::optional<nlohmann::json> {
    nlohmann::json all = nlohmann::json::object();
    for (auto name : kesdata::globalNames()) {
      rt::FieldRef f = kesdata::findGlobal(name);
      if (f.valid()) all[std::string(name)] = std::string(rt::clipView(f.text()));
    }
    return all;
  });
}

int runCommand(const std::vector<std::string>& args) {
  rt::RunOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw host::UsageError{a + " needs a value"};
      return args[++i];
    };
    if (a == "--data") o.dataDir = value();
    else if (a == "--user") o.user = value();
    else if (a == "--script") o.scriptPath = value();
    else if (!a.empty() && a[0] == '/') continue;  // a process switch ("/netall"), read by the library itself
    else if (!a.empty() && a[0] == '-') throw host::UsageError{"unknown option " + a};
    else if (o.exportName.empty()) o.exportName = a;
    else throw host::UsageError{"one export only (got " + o.exportName + " and " + a + ")"};
  }
  if (o.exportName.empty()) throw host::UsageError{"no export named"};
  if (o.dataDir.empty()) throw host::UsageError{"--data DIR is required"};
  o.in = &std::cin;
  o.out = &std::cout;
  o.err = &std::cerr;
  installRunHooks();
  kesm2::libraryLoad();
  int rc = rt::runExport(o);
  kesm2::libraryUnload();
  return rc;
}

host::CommandRegistrar reg{host::Command{
    "run", "EXPORT --data DIR [--user ID] [--script FILE.json] [/SWITCH ...]",
    "run an exported procedure; JSON-lines transcript on stdout; without --script the terminal is the operator",
    runCommand}};

}  // namespace
