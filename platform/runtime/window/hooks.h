// Hooks that other layers fill so that scripts can reach their data: dumps of queues, data files and
// globals by name, and the lookup of a global variable by name (to set a script's globals and user).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/core/record.h"

namespace rt {

// A dump provider returns the JSON picture of the named item, or nullopt when it has no such item.
// Kinds used by scripts: "queue" (the queue registry), "file" (the data library's files), "globals", and
// those the library's subsystems add ("cabinet").
using DumpProvider = std::function<std::optional<nlohmann::json>(std::string_view name)>;
void setDumpProvider(std::string_view kind, DumpProvider provider);  // an empty provider removes it
bool hasDumpProvider(std::string_view kind);
std::vector<std::string> dumpProviderKinds();  // in the order of their names
std::optional<nlohmann::json> dumpOf(std::string_view kind, std::string_view name);

// Finds a global variable by name ("USERID", "REPORTFILTER"); returns an invalid FieldRef when unknown.
// `names` lists every name the lookup answers, for a refusal that offers the nearest ones.
using GlobalLookup = std::function<FieldRef(std::string_view name)>;
using GlobalNames = std::function<std::vector<std::string>()>;
void setGlobalLookup(GlobalLookup lookup, GlobalNames names = {});
FieldRef findScriptGlobal(std::string_view name);  // invalid when unknown or when no lookup is set
std::vector<std::string> scriptGlobalNames();      // empty when no lookup is set

}  // namespace rt
