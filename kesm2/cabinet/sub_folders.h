// Sub-folders of a large database: range folders ("0-9", "A-F", "G-L", "M-R", "S-Z") above MOD:CUTOFF1,
// with single-character folders under them above MOD:CUTOFF2, or, for GL accounts listed by number, ten
// digit folders ("1000" ...). Comparisons are strict. A second level applies only when the first does, so
// that a MOD:CUTOFF2 below MOD:CUTOFF1 never puts records at level 4 without folders of their own.
#pragma once
#include <map>
#include <string_view>

#include "kesm2/cabinet/cabinet_tree.h"

namespace kesm2::cabinet {

struct FolderLevels {
  bool one = false;  // records at level 3 under range (or digit) folders
  bool two = false;  // records at level 4 under character folders
};
FolderLevels folderLevels(const CabinetSettings& settings, long long count);

// The folders of the database being built, and where a record goes.
class SubFolders {
 public:
  // BuildInitialFolders under the database row `database`.
  void buildInitial(CabinetTree& tree, rt::ULong database, bool twoLevels, const std::string& user);
  // BuildDigitFolders: "d" + (digits - 1) zeros for d = 0 .. 9.
  void buildDigits(CabinetTree& tree, rt::ULong database, int accountDigits, const std::string& user);
  // The parent of a record row at `level` (2, 3 or 4) whose sort text begins with `first`; characters
  // outside 0-9 and A-Z go into the last folder.
  rt::ULong parent(int level, char first, rt::ULong database) const;

 private:
  std::map<char, rt::ULong> ranges_;      // first character of a range -> its level-2 folder
  std::map<char, rt::ULong> characters_;  // character -> its level-3 folder
  std::map<char, rt::ULong> digits_;      // digit -> its level-2 folder
  rt::ULong lastLevel2_ = 0, lastLevel3_ = 0;
  bool byDigit_ = false;
};

}  // namespace kesm2::cabinet
