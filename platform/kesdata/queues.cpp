// The data library's process-wide queues.
#include "platform/kesdata/queues.h"

namespace kesdata {

RT_RECORD_LAYOUT(RxQueueRecord, RXQUEUE_FIELDS)
RT_RECORD_LAYOUT(JobSearchRecord, JOBSEARCHQ_FIELDS)

rt::Queue<RxQueueRecord>& RXQUEUE() {
  static rt::Queue<RxQueueRecord> queue("RXQUEUE");
  return queue;
}

rt::Queue<JobSearchRecord>& JOBSEARCHQ() {
  static rt::Queue<JobSearchRecord> queue("JOBSEARCHQ");
  return queue;
}

}  // namespace kesdata
