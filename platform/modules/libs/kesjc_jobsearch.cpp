// FILLJOBSEARCHQ and SELECTJOBBYNAME: the job search by name.
#include <cmath>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesjc.h"
#include "platform/kesdata/queues.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace mods {

// Loads the job list into a queue and, separately, lets the user pick one line from a window. The
// two procedures share no state with each other: the first fills JOBSEARCHQ, the second reads
// RXQUEUE, so a caller has to put the lines into RXQUEUE itself before asking for a choice.
// JOBSEARCHQ is emptied before the file is opened, so a failed open leaves it empty.
void FILLJOBSEARCHQ() {
  kesdata::JOBSEARCHQ().free();
  const auto& decl = kesdata::JCHEADER_DECL;
  abc::FileManager& access = abc::access(decl);
  if (access.Open() != abc::LevelBenign) {
    rt::message(rt::fileErrorMessage("Opening", decl), "Job Search", rt::icon::Exclamation);
    return;
  }
  rt::Scan jobs(kesdata::JCH_Key::KeyJobID);
  while (jobs.next()) {
    kesdata::JOBSEARCHQ().clearBuffer();
    kesdata::JOBSEARCHQ().buf.JobID = kesdata::JCH.JobID;
    kesdata::JOBSEARCHQ().buf.JobName = kesdata::JCH.JobName;
    kesdata::JOBSEARCHQ().add();
  }
  // The loop ends the same way at the last job and on a read error; only this test tells them
  // apart.
  if (jobs.failed()) rt::message(jobs.message("Reading"), "Job Search", rt::icon::Exclamation);
  access.Close();
}

void SELECTJOBBYNAME() {
  // The lines are read before the buffer is used for the answer.
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= kesdata::RXQUEUE().records(); ++i) lines.push_back(kesdata::RXQUEUE().row(i).Line.clip());
  // Blank is the answer unless a line is chosen, so Cancel and closing the window need no code of
  // their own.
  kesdata::RXQUEUE().clearBuffer();

  rt::Window w("Select a Job");
  w.helpTopic = "SelectJobByName";
  double at = kesdata::GLO_INCREMENT;
  w.pos.x = static_cast<int>(std::floor(at));
  // 120.045 gives x 120 and y 45; rounding is needed because the binary fraction may fall just
  // under .045.
  w.pos.y = static_cast<int>(std::lround((at - std::floor(at)) * 1000));
  auto& list = w.add(rt::ControlKind::List, "?List");
  list.setFormat("200L(2)|~Job~@s80@");
  for (const auto& l : lines) list.rows.push_back(rt::ListRow{{rt::Cell{l}}});
  if (!lines.empty()) list.selected = 1;
  w.add(rt::ControlKind::Button, "?Select", "&Select");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");

  auto choose = [&] {
    // Rows count from 1, and an empty list has no valid row, so Select then leaves the answer
    // blank.
    int row = list.selected;
    if (row >= 1 && row <= static_cast<int>(lines.size())) kesdata::RXQUEUE().buf.Line = lines[static_cast<std::size_t>(row - 1)];
  };
  while (auto e = w.accept()) {
    if (e->is(rt::ev::Accepted) && e->on("?Select")) {
      choose();
      break;
    }
    if (e->is(rt::ev::Accepted) && e->on("?List") && e->keyCode == rt::key::MouseLeft2) {
      choose();
      break;
    }
    if (e->is(rt::ev::Accepted) && e->on("?Cancel")) break;
  }
}

}  // namespace mods
