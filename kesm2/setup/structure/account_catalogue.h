// The account rewrite catalogue (platform/kesdata/structure_catalogues.h: the steps of the lengthening in
// their order, as data), and the run's constants. One pass routine (account_rewrite.h) reads it.
#pragma once
#include "platform/kesdata/structure_catalogues.h"

namespace kesm2 {

using kesdata::AccessFile;
using kesdata::accessTestFiles;
using kesdata::AccountField;
using kesdata::accountCatalogue;
using kesdata::catalogueFiles;
using kesdata::CatalogueStep;
using kesdata::RowRule;
using kesdata::RowTest;
using kesdata::StepFile;
using kesdata::StepPass;

inline constexpr int kChunkRecords = 5000;
// The constant of the whole-run step: 100 / ((GLTRANS + PRDETAIL records) / 5000 + 65).
inline constexpr int kWholeRunSteps = 65;

}  // namespace kesm2
