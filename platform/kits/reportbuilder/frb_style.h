// The report-builder kit's style class (CFRBStyle), the kit's desktop object that its text editor is given,
// and the kit's process-wide globals FRB::STYLECLASS (style object for the kit's windows) and
// FRB::PROCEDITTEXT (procedure the kit calls to edit a text object). The base operations do nothing
// beyond recording; a library derives its own style and installs it.
#pragma once
#include <string>
#include <string_view>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/window/window.h"

namespace kits {

// The kit's desktop: the report form being designed. Only what the text editor's signature needs.
class CDesktop {
 public:
  virtual ~CDesktop() = default;
};

class CFRBStyle {
 public:
  CFRBStyle();           // recorded as "Construct"
  virtual ~CFRBStyle();  // recorded as "Destruct"

  // The style's fields, in the kit's order.
  rt::Long FRBICONS = 0;
  rt::Long ENTRYCONTROLSCOLOR = 0;  // 0x00BBGGRR
  rt::Long LISTCONTROLSCOLOR = 0;
  std::string APPFRAMEBACKIMAGE;    // STRING(128)
  std::string OTHERWINBACKIMAGE;    // STRING(128)
  rt::Long INITIALIZED = 0;

  // Virtual operations in slot order. The base versions only record the call; TakeEvent answers 0
  // (event processing goes on).
  virtual void Init();
  virtual void SetupWindow(std::string_view procedureName, rt::Window& window);
  virtual rt::Byte TakeEvent(std::string_view procedureName);
  virtual void Kill(std::string_view procedureName);
};

// The kit's text-object editor: the text (by reference) and the desktop it belongs to.
using ProcEditText = void (*)(std::string& text, CDesktop& desktop);

namespace FRB {
// Set by the library at load, cleared at unload; the kit reads them when it opens its windows.
inline CFRBStyle* STYLECLASS = nullptr;
inline ProcEditText PROCEDITTEXT = nullptr;
}  // namespace FRB

// "Construct", "Init", "SetupWindow" (name, window title), "TakeEvent" (name), "Kill" (name), "Destruct"
// of every style object.
KitLog& reportBuilderLog();

}  // namespace kits
