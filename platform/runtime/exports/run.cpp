// One run of an exported procedure under an operator.
#include "platform/runtime/exports/run.h"

#include <filesystem>
#include <iostream>
#include <mutex>

#include "platform/runtime/core/nearest.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/exports/script_globals.h"
#include "platform/runtime/services/threads.h"
#include "platform/runtime/window/hooks.h"
#include "platform/runtime/window/interactive.h"
#include "platform/runtime/window/jsonscript.h"
#include "platform/runtime/window/steps.h"

namespace rt {

namespace {

std::mutex& hooksMutex() {
  static std::mutex m;
  return m;
}
DataSetHooks& dataSetHooks() {
  static DataSetHooks h;
  return h;
}

}  // namespace

void setDataSetHooks(DataSetHooks hooks) {
  std::lock_guard lock(hooksMutex());
  dataSetHooks() = std::move(hooks);
}

int runExport(const RunOptions& o) {
  std::ostream& out = o.out ? *o.out : std::cout;
  std::ostream& err = o.err ? *o.err : std::cerr;
  auto fail = [&](const std::string& message, int code, std::size_t step = 0) {
    nlohmann::json end{{"end", "failed"}, {"error", message}};
    if (step) end["step"] = step;
    transcript(std::move(end));
    err << "kesm2 run: " << message << "\n";
    return code;
  };

  // The script first: a bad script changes nothing.
  RunScript script;
  bool interactive = o.scriptPath.empty() && !o.scriptText;
  try {
    if (o.scriptText) script = parseRunScript(*o.scriptText);
    else if (!interactive) script = loadRunScript(o.scriptPath);
  } catch (const ScriptFailure& e) {
    err << "kesm2 run: " << e.what() << "\n";
    return 2;
  }
  const ExportInfo* proc = findExport(o.exportName);
  if (!proc) {
    std::vector<std::string> names;
    for (const ExportInfo& e : allExports()) names.push_back(e.name);
    const auto near = nearestNames(o.exportName, names);
    err << "kesm2 run: no exported procedure named " << o.exportName
        << (near.empty() ? "" : " (did you mean " + joinNames(near, " or ") + "?)") << "; see kesm2 exports\n";
    return 2;
  }
  ExportProcedure procedure = proc->procedure;

  std::mutex outMutex;
  setTranscript([&](const nlohmann::json& line) {
    std::lock_guard lock(outMutex);
    // A record may hold bytes that are not UTF-8 (a stored cipher text): they show as U+FFFD.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
  });
  struct TranscriptOff {
    ~TranscriptOff() { setTranscript({}); }
  } transcriptOff;

  DataSetHooks hooks;
  {
    std::lock_guard lock(hooksMutex());
    hooks = dataSetHooks();
  }
  try {
    if (hooks.open) {
      hooks.open(o.dataDir);
    } else if (!std::filesystem::is_directory(o.dataDir)) {
      return fail("the data folder " + o.dataDir + " does not exist", 1);
    }
  } catch (const std::exception& e) {
    return fail(std::string("cannot open the data set: ") + e.what(), 1);
  }
  struct CloseData {
    DataSetHooks& h;
    ~CloseData() {
      if (h.close) h.close();
    }
  } closeData{hooks};
  const std::string user = o.user.empty() ? script.user : o.user;
  if (hooks.admitUser) {
    const std::string refusal = hooks.admitUser(user);
    if (!refusal.empty()) return fail(refusal, 2);
  }
  // A global the program does not have, or a value it cannot hold, is a fault of the script: refused
  // before anything runs, so that no global is set.
  if (!user.empty())
    if (const std::string refusal = runUserRefusal(user); !refusal.empty()) return fail(refusal, 2);
  for (const auto& [name, value] : script.globals.items())
    if (const std::string refusal = scriptGlobalRefusal(name, value); !refusal.empty()) return fail(refusal, 2);

  std::shared_ptr<StepOperator> op;
  std::shared_ptr<InteractiveOperator> terminal;
  if (interactive) {
    std::istream& in = o.in ? *o.in : std::cin;
    std::ostream& display = o.display ? *o.display : out;
    op = terminal = std::make_shared<InteractiveOperator>(in, display);
  } else {
    op = std::make_shared<StepOperator>(script.steps);
  }
  OperatorScope scope(op);
  transcript({{"run", o.exportName}, {"data", o.dataDir}});

  // The threads this run starts: those of an earlier run in the same process are not this run's to answer for.
  const std::size_t threadsBefore = startedThreads().size();
  auto callKill = [&] {
    if (const ExportInfo* kill = findExport("KESM2:KILL")) {
      ExportProcedure k = kill->procedure;
      k();
    }
  };
  try {
    if (const ExportInfo* init = findExport("KESM2:INIT")) {
      ExportProcedure i = init->procedure;
      i();
    }
    if (!user.empty()) setRunUser(user);
    for (const auto& [name, value] : script.globals.items()) setScriptGlobal(name, value);
    procedure();
    joinThreads();
    if (!interactive) op->finish();
  } catch (const RunEnded& e) {
    joinThreads();
    try {
      callKill();
    } catch (const std::exception&) {
    }
    // The procedure did not return: the run is not a success, whatever the person's reason to stop.
    transcript({{"end", "ended"}, {"reason", e.what()}});
    return 1;
  } catch (const ScriptFailure& e) {
    joinThreads();
    try {
      callKill();
    } catch (const std::exception&) {
    }
    return fail(e.what(), 1, e.step);
  } catch (const std::exception& e) {
    joinThreads();
    try {
      callKill();
    } catch (const std::exception&) {
    }
    return fail(e.what(), 1);
  }
  try {
    callKill();
  } catch (const std::exception& e) {
    return fail(std::string("KESM2:KILL failed: ") + e.what(), 1);
  }
  const std::vector<StartedThread> threads = startedThreads();
  for (std::size_t i = threadsBefore; i < threads.size(); ++i)
    if (!threads[i].failure.empty())
      return fail("thread " + std::to_string(threads[i].number) + " failed: " + threads[i].failure, 1);
  // A window that an error ended has shown it and returned: the procedure went on, but the run failed.
  if (const auto ended = op->windowFailures(); !ended.empty())
    return fail("the procedure returned, but " + ended.front() +
                    (ended.size() > 1 ? " (and " + std::to_string(ended.size() - 1) + " more windows)" : ""),
                1);
  if (terminal && terminal->failures())
    return fail("the procedure returned, but " + std::to_string(terminal->failures()) +
                    (terminal->failures() == 1 ? " command" : " commands") + " did not fit",
                1);
  transcript({{"end", "success"}});
  return 0;
}

}  // namespace rt
