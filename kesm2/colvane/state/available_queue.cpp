// The catalogue queue's storage and record layout.
#include "kesm2/colvane/state/available_queue.h"

namespace kesm2 {

RT_RECORD_LAYOUT(AvailableQueueRecord, KESM2_AVAILABLEQUEUE_FIELDS)

void setListColours(AvailableQueueRecord& record) {
  record.AVFieldName_NFG = -1;
  record.AVFieldName_NBG = -1;
  record.AVFieldName_SFG = -1;
  record.AVFieldName_SBG = -1;
}

thread_local AvailableQueueType AvailableQueue{"AvailableQueue"};
thread_local rt::Str<50> ReportTypeName;

}  // namespace kesm2
