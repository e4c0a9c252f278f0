// The sample company's report logo: a picture of a ridge, written into the data folder as
// "Kestrel Ridge Logo.bmp" and stored as the logo of the stored view "Ledger by Job", placed left, so that
// the view's printed pages show what a logo looks like.
#pragma once
#include <string>

#include "platform/runtime/core/status.h"

namespace host {

inline constexpr const char* kSampleLogoFile = "Kestrel Ridge Logo.bmp";
inline constexpr const char* kSampleLogoView = "Ledger by Job";

// With the sample company open. Answers success or why the logo could not be stored.
rt::Status addSampleLogo(const std::string& dataFolder);

}  // namespace host
