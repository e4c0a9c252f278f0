// FilesInUse: open through the file managers for one action, close what was opened.
#include "platform/classlib/window/files_in_use.h"

#include "platform/classlib/window/globals.h"
#include "platform/runtime/store/statements.h"

namespace abc {

FilesInUse::FilesInUse(std::initializer_list<const rt::FileDecl*> files) {
  for (const rt::FileDecl* f : files) {
    FileManager& fm = access(*f);
    if (!fm.Errors()) fm.SetErrors(&ErrorsInForce());
    if (rt::isOpen(*f) && !fm.Opened()) continue;
    if (fm.Open() != LevelBenign) {
      ok_ = false;
      return;
    }
    opened_.push_back(&fm);
  }
}

FilesInUse::~FilesInUse() {
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
}

}  // namespace abc
