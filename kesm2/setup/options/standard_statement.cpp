// The standard financial statement of a company that starts to keep several designs.
#include "kesm2/setup/options/standard_statement.h"

#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using namespace kesdata;

bool statementFailed(std::string_view suffix) {
  rt::message(rt::Error() + std::string(suffix));
  return false;
}

// A write through the file manager that failed: said here unless the manager refused it in its own words.
bool statementFailed(const abc::FileManager& fm, std::string_view suffix) {
  return fm.Refused() ? false : statementFailed(suffix);
}

bool scanFailed(const rt::Scan& scan) {
  rt::message(scan.message("Reading"));
  return false;
}

}  // namespace

bool CreateStandardStatement() {
  rt::Scan designs(GLSTMT_DECL);
  while (designs.next())
    if (GLS.MultiCompany == 0) return true;
  if (designs.failed()) return scanFailed(designs);

  rt::CLEAR(GLSTMT_DECL);
  rt::AUTOINC(GLSTMT_DECL);
  if (rt::ErrorCode()) return statementFailed(" Autoincrementing GLStmt");
  GLS.Description = "Standard Financial Statement";
  GLS.UserID = USERID.view();
  GLS.OverviewGroup = SYS.OverviewGroup;
  abc::FileManager& statements = abc::access(GLSTMT_DECL);
  if (statements.TryInsert() != abc::LevelBenign) return statementFailed(statements, " Inserting GLStmt");
  const rt::UShort statement = GLS.StatementID;
  if (statement == 1) return true;

  rt::CLEAR(GLGROUP_DECL);
  GLG.StatementID = statement;
  {
    rt::Scan own(GLG_Key::KeyStatementID, 1);
    if (own.next()) return true;
    if (own.failed()) return scanFailed(own);
  }
  rt::Scan items(GLGROUP_DECL);
  while (items.next()) {
    if (GLG.StatementID != 1) continue;
    GLG.StatementID = statement;
    abc::FileManager& groups = abc::access(GLGROUP_DECL);
    if (groups.TryUpdate() != abc::LevelBenign) return statementFailed(groups, " Saving GLGroup");
  }
  return items.failed() ? scanFailed(items) : true;
}

}  // namespace kesm2
