// The declarations of the equipment period totals.
#include "platform/kesdata/files/eqprior.h"

namespace kesdata {

RT_DATA_FILE_CPP(EQPRIOR, EQP, "EQPrior.tps", EQPRIOR_FIELDS, EQPRIOR_KEYS, "")
RT_DATA_FILE_CPP(EQPRIORM, EQPM, "EQPriorM.tps", EQPRIORM_FIELDS, EQPRIORM_KEYS, "")
RT_DATA_FILE_CPP(EQPRIORC, EQPC, "EQPriorC.tps", EQPRIORC_FIELDS, EQPRIORC_KEYS, "")
RT_DATA_FILE_CPP(EQPRIORCM, EQPCM, "EQPriorCM.tps", EQPRIORCM_FIELDS, EQPRIORCM_KEYS, "")

}  // namespace kesdata
