// The data library's process-wide queues: RXQUEUE (lines of text handed between procedures) and
// JOBSEARCHQ (job IDs with their names, for finding a job by name).
#pragma once
#include "platform/runtime/core/record.h"
#include "platform/runtime/queue/queue.h"

namespace kesdata {

// A line of 2000 characters: a longer one is cut here. The printed view's export does not read its lines
// from here but from the print's own uncut copy, so no export line is ever cut.
#define RXQUEUE_FIELDS(X) X(STRING, Line, 2000, 0, 0)
RT_RECORD(RxQueueRecord, RXQUEUE_FIELDS);

#define JOBSEARCHQ_FIELDS(X)   \
  X(STRING, JobID, 10, 0, 0)   \
  X(STRING, JobName, 60, 0, 0)
RT_RECORD(JobSearchRecord, JOBSEARCHQ_FIELDS);

// Kept packed: a line holds the bytes of its text, not 2000 (a printed report's export has a line a row).
rt::PackedQueue<RxQueueRecord>& RXQUEUE();
rt::Queue<JobSearchRecord>& JOBSEARCHQ();

}  // namespace kesdata
