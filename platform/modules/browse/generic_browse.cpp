// The generic selection browse over a declared data file.
#include <stdexcept>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/modules/browse/generic.h"

namespace mods {

namespace {

constexpr int kShownFields = 4;

class BrowseWindow : public abc::WindowManager {
 public:
  using abc::WindowManager::WindowManager;
  int TakeAccepted() override {
    if (Event().on("?Close")) {
      Win().post(rt::ev::CloseWindow);
      return abc::LevelBenign;
    }
    return abc::WindowManager::TakeAccepted();
  }
};

// The file's primary key, else its first; invalid when it has none.
rt::Key sortKey(const rt::FileDecl& file) {
  rt::Key key = file.primaryKey();
  return key.valid() || file.keys.empty() ? key : rt::Key{&file, 0};
}

}  // namespace

std::string DisplayName(const rt::FileDecl& file) {
  std::string name(file.fileName);
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? std::string(file.label) : name;
}

void GenericBrowse(const rt::FileDecl& file, std::string_view procedure) {
  rt::Window window("Browse the " + DisplayName(file) + " File");
  window.add(rt::ControlKind::List, "?Browse:1");
  window.add(rt::ControlKind::Button, "?Select", "&Select");
  window.add(rt::ControlKind::Button, "?Close", "&Close");

  BrowseWindow manager(window, std::string(procedure));
  abc::BrowseClass browse(manager, "?Browse:1", file);
  int shown = 0;
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.dims != 0) continue;
    browse.AddField(f.name);
    if (++shown == kShownFields) break;
  }
  if (rt::Key key = sortKey(file); key.valid()) {
    browse.AddSortOrder(key);
    browse.AddLocator(abc::LocatorKind::Step);
  }
  browse.SetSelectControl("?Select");
  manager.AddFile(abc::relate(file));
  manager.Run();
}

}  // namespace mods
