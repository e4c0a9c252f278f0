// The hand-over queues RXQUEUE and JOBSEARCHQ.
#include "platform/modules/libs/module_queues.h"

namespace mods {

RT_RECORD_LAYOUT(RxQueueRecord, MODS_RXQUEUE_FIELDS)
RT_RECORD_LAYOUT(JobSearchRecord, MODS_JOBSEARCHQ_FIELDS)

rt::Queue<RxQueueRecord> RXQUEUE("RXQUEUE");
rt::Queue<JobSearchRecord> JOBSEARCHQ("JOBSEARCHQ");

}  // namespace mods
