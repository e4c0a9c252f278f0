// The report-builder kit's style class (CFRBStyle), the kit's desktop object that its text editor is given,
// and the kit's process-wide globals FRB::STYLECLASS (style object for the kit's windows) and
// FRB::PROCEDITTEXT (procedure the kit calls to edit a text object). The base operations do nothing
// beyond recording; a library derives its own style and installs it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/common/kit_log.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/window/window.h"

namespace kits {

// A font as the kit's getters give it: name, size, colour (0x00BBGGRR), style (weight, +0x1000 italic) and
// character set.
struct KitFont {
  std::string name;
  rt::Long size = 0;
  rt::Long color = 0;
  rt::Long style = 0;
  rt::Long charset = 0;
};

// What has a font in a form: its five getters (GETFONTNAME@F11CTEXTOBJECT ..., GETFONTNAME@F5CBAND ...).
class KitFontGetters {
 public:
  virtual ~KitFontGetters() = default;
  KitFont font;
  virtual std::string GetFontName() const { return font.name; }
  virtual rt::Long GetFontSize() const { return font.size; }
  virtual rt::Long GetFontColor() const { return font.color; }
  virtual rt::Long GetFontStyle() const { return font.style; }
  virtual rt::Long GetFontCharset() const { return font.charset; }
};

// A text object of a form, and a band of a form.
class CTextObject : public KitFontGetters {};
class CBand : public KitFontGetters {};

// The kit's desktop: the report form being designed, the kind of object being edited (1 a text object,
// 2 a band, else none), its current text object and band, and its name search, which records what it was
// asked (the text and the number of the control it came from).
class CDesktop {
 public:
  virtual ~CDesktop() = default;
  rt::Long EditedKind = 0;
  CTextObject TextObject;
  CBand Band;

  struct NameSearch {
    std::string text;
    int control = 0;
    bool operator==(const NameSearch&) const = default;
  };
  virtual void SearchName(const std::string& text, int control) { searches.push_back({text, control}); }
  std::vector<NameSearch> searches;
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
