// An option window described only as data, for the frame's tests and the test host: two tabs with their
// help pages, a choice group, a drop list whose texts stand for numbers, an enabling rule over a group,
// a value kept in KSSetup.ini, and the change log of each.
#pragma once
#include "kesm2/setup/options/option_form.h"

namespace setup_test {

const kesm2::OptionWindow& sampleOptionWindow();
// SAMPLEOPTIONS@F: the window run as an export (the test host registers it).
void registerSampleOptionWindow();

}  // namespace setup_test
