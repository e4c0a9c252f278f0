// The cosmetic objects every window owns: resizer, toolbar, font object, spell checker and help object.
// Headless windows have no size to keep, no toolbar to draw and no help viewer, so these keep what they
// are told and do nothing more; window procedures call them as they call the class library's.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Window;
}

namespace abc {

// Resize strategies (AppStrategy:*) and control positional strategies (Resize:*), as flags.
namespace resize {
constexpr int Resize = 0, Spread = 1, Surface = 2, NoResize = 3;
constexpr int FixLeft = 0x01, FixRight = 0x02, FixTop = 0x04, FixBottom = 0x08, FixXCenter = 0x10, FixYCenter = 0x20;
constexpr int LockWidth = 0x100, LockHeight = 0x200, ConstantRight = 0x400, ConstantBottom = 0x800;
}  // namespace resize

class WindowResizeClass {
 public:
  virtual ~WindowResizeClass() = default;
  void Init(int appStrategy = resize::Spread, bool setWindowMinSize = false, bool setWindowMaxSize = false);
  void SetStrategy(std::string_view control, int position, int size);
  void SetParentDefaults() {}
  void Resize() {}
  void Reset() {}
  void Kill() { strategies_.clear(); }
  int AppStrategy() const { return appStrategy_; }
  struct Strategy {
    std::string control;
    int position = 0;
    int size = 0;
  };
  const std::vector<Strategy>& Strategies() const { return strategies_; }

 private:
  int appStrategy_ = resize::Spread;
  std::vector<Strategy> strategies_;
};

class ToolbarClass {
 public:
  virtual ~ToolbarClass() = default;
  void Init() {}
  void AddTarget(std::string_view control) { targets_.emplace_back(control); }
  void SetTarget(std::string_view control) { target_ = std::string(control); }
  const std::string& Target() const { return target_; }
  void Kill() { targets_.clear(), target_.clear(); }

 private:
  std::vector<std::string> targets_;
  std::string target_;
};

// The user's font applied to a window (when fonts are not disabled); kept for the window's life.
class FontClass {
 public:
  virtual ~FontClass() = default;
  void Init(rt::Window& window, std::string_view procedure);
  void Kill() { window_ = nullptr; }
  const std::string& Procedure() const { return procedure_; }

 private:
  rt::Window* window_ = nullptr;
  std::string procedure_;
};

// The spell checker of a window: checks a control's text (nothing to correct here) and says whether the
// check ran.
class SpellCheckClass {
 public:
  virtual ~SpellCheckClass() = default;
  void Init(rt::Window& window) { window_ = &window; }
  virtual bool CheckControl(std::string_view /*control*/) { return window_ != nullptr; }
  void Kill() { window_ = nullptr; }

 private:
  rt::Window* window_ = nullptr;
};

// The help object: the window's help topic.
class HelpClass {
 public:
  virtual ~HelpClass() = default;
  void Init(rt::Window& window, std::string_view topic);
  const std::string& Topic() const { return topic_; }
  void Kill() {}

 private:
  std::string topic_;
};

}  // namespace abc
