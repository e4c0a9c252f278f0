// Registers the sample option window in the test host.
#include "tests/setup/options/sample_option_window.h"

namespace {

struct Registrar {
  Registrar() { setup_test::registerSampleOptionWindow(); }
};
const Registrar registrar;

}  // namespace
