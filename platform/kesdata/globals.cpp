// The data library's globals and their lookup by name.
#include "platform/kesdata/globals.h"

#include <array>
#include <vector>

namespace kesdata {

// Pastes the row's scope onto the macro name to choose the definition: a process row becomes a
// plain variable, a thread row a thread_local one, and a window row nothing, since abc already
// owns that variable.
#define KESDATA_GLOBAL_DEFINE_(scope, text, name, kind, width, places) \
  KESDATA_GLOBAL_DEFINE_##scope(name, kind, width, places)
#define KESDATA_GLOBAL_DEFINE_process(name, kind, width, places) KESDATA_GLOBAL_TYPE_(kind, width, places) name{};
#define KESDATA_GLOBAL_DEFINE_thread(name, kind, width, places) \
  thread_local KESDATA_GLOBAL_TYPE_(kind, width, places) name{};
#define KESDATA_GLOBAL_DEFINE_window(name, kind, width, places)
KESDATA_GLOBALS(KESDATA_GLOBAL_DEFINE_)
std::array<rt::Byte, 3> ACCNUMLEN{};

namespace {

struct GlobalRow {
  std::string_view name;
  // A function, not a stored reference: a thread_local has its own address in each thread, so the
  // lookup must run in the calling thread.
  rt::FieldRef (*ref)();
};

#define KESDATA_GLOBAL_ROW_(scope, text, name, kind, width, places) \
  GlobalRow{text, []() { return ::rt::ref(name); }},
// Names count from 1 and the array from 0, so "ACCNUMLEN[3]" refers to ACCNUMLEN[2].
#define KESDATA_SEGMENT_ROW_(n) GlobalRow{"ACCNUMLEN[" #n "]", []() { return rt::FieldRef(rt::TypeCode::BYTE, &ACCNUMLEN[n - 1]); }},
const GlobalRow kGlobals[] = {KESDATA_GLOBALS(KESDATA_GLOBAL_ROW_) KESDATA_SEGMENT_ROW_(1) KESDATA_SEGMENT_ROW_(2)
                                  KESDATA_SEGMENT_ROW_(3)};


}  // namespace

rt::FieldRef findGlobal(std::string_view name) {
  for (const GlobalRow& g : kGlobals)
    if (rt::equalNoCase(g.name, name)) return g.ref();
  return {};
}

std::vector<std::string_view> globalNames() {
  std::vector<std::string_view> names;
  for (const GlobalRow& g : kGlobals) names.push_back(g.name);
  return names;
}

void clearGlobals() {
  // Window rows are in the table too, so this also resets the abc variables.
  for (const GlobalRow& g : kGlobals) g.ref().setText("");
}

}  // namespace kesdata
