// The data library's process-wide queues.
#include "platform/kesdata/queues.h"

namespace kesdata {

RT_RECORD_LAYOUT(RxQueueRecord, RXQUEUE_FIELDS)
RT_RECORD_LAYOUT(JobSearchRecord, JOBSEARCHQ_FIELDS)

rt::PackedQueue<RxQueueRecord>& RXQUEUE() {
  // Built on the first call, so even a caller running during static initialization gets a
  // constructed queue.
  static rt::PackedQueue<RxQueueRecord> queue("RXQUEUE");
  return queue;
}

rt::Queue<JobSearchRecord>& JOBSEARCHQ() {
  // Every call returns this same object, never a copy.
  static rt::Queue<JobSearchRecord> queue("JOBSEARCHQ");
  return queue;
}

}  // namespace kesdata
