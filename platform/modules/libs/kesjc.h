// KESJC, the job-cost module library: the procedures other libraries call for a job search by name.
#pragma once

namespace mods {

// FILLJOBSEARCHQ: JOBSEARCHQ := one row per job of JCHEADER in job-ID order (job ID, job name). A read
// failure shows the runtime's error text + " Reading JCHeader" and leaves the rows read so far.
void FILLJOBSEARCHQ();

// SELECTJOBBYNAME: shows the lines of RXQUEUE in a small list window placed at GLO:INCREMENT (x, with y
// in thousandths); the chosen line is left in the RXQUEUE buffer, which is blank when the user chose none.
void SELECTJOBBYNAME();

}  // namespace mods
