// The data library's hand-over queues that the module procedures fill and read: RXQUEUE (lines of text
// passed between procedures: export lines, job search results, the chosen line) and JOBSEARCHQ (the jobs
// for a search by name). Process-wide, as the data library's globals are, and not locked.
#pragma once
#include "platform/runtime/core/record.h"
#include "platform/runtime/queue/queue.h"

namespace mods {

#define MODS_RXQUEUE_FIELDS(X) X(STRING, Line, 2000, 0, 0)
RT_RECORD(RxQueueRecord, MODS_RXQUEUE_FIELDS);

#define MODS_JOBSEARCHQ_FIELDS(X) \
  X(STRING, JobID, 10, 0, 0)      \
  X(STRING, JobName, 60, 0, 0)
RT_RECORD(JobSearchRecord, MODS_JOBSEARCHQ_FIELDS);

extern rt::Queue<RxQueueRecord> RXQUEUE;
extern rt::Queue<JobSearchRecord> JOBSEARCHQ;

}  // namespace mods
