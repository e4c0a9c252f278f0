// The report-builder kit's style base class.
#include "platform/kits/reportbuilder/frb_style.h"

namespace kits {

// The base style turns each call into an entry of one shared log that is created on first use.
KitLog& reportBuilderLog() {
  static KitLog log;
  return log;
}

CFRBStyle::CFRBStyle() { reportBuilderLog().add("Construct"); }

CFRBStyle::~CFRBStyle() { reportBuilderLog().add("Destruct"); }

// An override of this or the later operations leaves no entry unless it calls the base version;
// the constructor and destructor record regardless.
void CFRBStyle::Init() { reportBuilderLog().add("Init"); }

void CFRBStyle::SetupWindow(std::string_view procedureName, rt::Window& window) {
  reportBuilderLog().add("SetupWindow", {std::string(procedureName), window.title});
}

rt::Byte CFRBStyle::TakeEvent(std::string_view procedureName) {
  reportBuilderLog().add("TakeEvent", {std::string(procedureName)});
  return 0;
}

void CFRBStyle::Kill(std::string_view procedureName) { reportBuilderLog().add("Kill", {std::string(procedureName)}); }

}  // namespace kits
