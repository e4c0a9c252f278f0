// The shared window services of a procedure with its own accept loop.
#include "kesm2/frame/window_services.h"

namespace kesm2 {

WindowServices::WindowServices(rt::Window& window, std::string_view procedure)
    : window_(window), navigatorActive_(navigatorActive(procedure)), menu_(procedure) {}

void WindowServices::Start() {
  if (navigatorActive_) navigator_.Init(window_);
  menu_.Register(window_);
}

bool WindowServices::TakeEvent() { return navigator_.TakeEvent() || menu_.TakeEvent(window_); }

}  // namespace kesm2
