// What a run of an exported procedure needs from the data library: opening and closing the company, the
// globals by name, dumps of queues, data files and globals, and the check of who is working.
#pragma once

namespace host {

void installRunHooks();

}  // namespace host
