// The standard financial statement of a company that starts to keep several designs.
#include "kesm2/setup/options/standard_statement.h"

#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

namespace {

using namespace kesdata;

// A statement that failed: the runtime's error text and what was done.
rt::Status statementFailed(std::string_view suffix) {
  return rt::Status::failure(rt::ErrorCode(), rt::Error() + std::string(suffix));
}

// A write through the file manager that failed: the caller's to say unless the manager refused it in its
// own words (said as the transaction ends).
rt::Status statementFailed(const abc::FileManager& fm, std::string_view suffix) {
  return fm.Refused() ? rt::Status::alreadySaid() : statementFailed(suffix);
}

}  // namespace

rt::Status CreateStandardStatement() {
  rt::Scan designs(GLSTMT_DECL);
  while (designs.next())
    if (GLS.MultiCompany == 0) return rt::Status::success();
  if (designs.failed()) return designs.status("Reading");

  rt::CLEAR(GLSTMT_DECL);
  rt::AUTOINC(GLSTMT_DECL);
  if (rt::ErrorCode()) return statementFailed(" Autoincrementing GLStmt");
  GLS.Description = "Standard Financial Statement";
  GLS.UserID = USERID.view();
  GLS.OverviewGroup = SYS.OverviewGroup;
  abc::FileManager& statements = abc::access(GLSTMT_DECL);
  if (statements.TryInsert() != abc::LevelBenign) return statementFailed(statements, " Inserting GLStmt");
  const rt::UShort statement = GLS.StatementID;
  if (statement == 1) return rt::Status::success();

  rt::CLEAR(GLGROUP_DECL);
  GLG.StatementID = statement;
  {
    rt::Scan own(GLG_Key::KeyStatementID, 1);
    if (own.next()) return rt::Status::success();
    if (own.failed()) return own.status("Reading");
  }
  rt::Scan items(GLGROUP_DECL);
  while (items.next()) {
    if (GLG.StatementID != 1) continue;
    GLG.StatementID = statement;
    abc::FileManager& groups = abc::access(GLGROUP_DECL);
    if (groups.TryUpdate() != abc::LevelBenign) return statementFailed(groups, " Saving GLGroup");
  }
  return items.status("Reading");
}

}  // namespace kesm2
