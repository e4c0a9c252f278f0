// The GLMBUDGET declaration.
#include "platform/kesdata/files/glmbudget.h"

namespace kesdata {

RT_DATA_FILE_CPP(GLMBUDGET, GLMB, "GLMBudget.tps", GLMBUDGET_FIELDS, GLMBUDGET_KEYS, "RecordID")

}  // namespace kesdata
