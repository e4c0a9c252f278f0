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

const kesdata::KeyDecl* primaryKey(const kesdata::FileDecl& file) {
  for (const auto& k : file.keys)
    if (k.flags & kesdata::kPrimary) return &k;
  return file.keys.empty() ? nullptr : &file.keys.front();
}

}  // namespace

std::string DisplayName(const kesdata::FileDecl& file) {
  std::string name(file.fileName);
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? std::string(file.label) : name;
}

void GenericBrowse(const kesdata::FileDecl& file, std::string_view procedure) {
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
  if (const kesdata::KeyDecl* key = primaryKey(file)) {
    browse.AddSortOrder(key->name);
    browse.AddLocator(abc::LocatorKind::Step);
  }
  browse.SetSelectControl("?Select");
  manager.AddFile(abc::relate(file));
  manager.Run();
}

}  // namespace mods
