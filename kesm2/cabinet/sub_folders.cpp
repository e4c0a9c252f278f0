// Sub-folder rows and the placement of record rows under them.
#include "kesm2/cabinet/sub_folders.h"

#include <cctype>
#include <string>

namespace kesm2::cabinet {

namespace {

struct Range {
  const char* name;
  const char* characters;
};
// Order matters: the last range built becomes the fallback folder for characters that no range
// lists.
constexpr Range kRanges[] = {
    {"0-9", "0123456789"}, {"A-F", "ABCDEF"}, {"G-L", "GHIJKL"}, {"M-R", "MNOPQR"}, {"S-Z", "STUVWXYZ"},
};

LevelRow folderRow(rt::ULong parent, std::string name, const std::string& user) {
  LevelRow r;
  r.parentId = parent;
  r.description = std::move(name);
  r.userId = user;
  return r;
}

}  // namespace

// With the defaults 50 and 200, 50 records get no folders, 51 get one level and 201 get two. With
// thresholds 300 and 200, 250 records get none.
FolderLevels folderLevels(const CabinetSettings& s, long long count) {
  FolderLevels f;
  f.one = s.subFolders == 1 && count > s.cutOff1;
  f.two = f.one && count > s.cutOff2;
  return f;
}

void SubFolders::buildInitial(CabinetTree& tree, rt::ULong database, bool twoLevels, const std::string& user) {
  *this = {};
  for (const Range& range : kRanges) {
    const rt::ULong folder = tree.addRow(2, folderRow(database, range.name, user));
    lastLevel2_ = folder;
    for (const char* c = range.characters; *c; ++c) {
      ranges_[*c] = folder;
      // Ends on the "Z" folder. With one level only, characters_ stays empty and lastLevel3_ stays
      // 0, so level 4 must not be asked for.
      if (twoLevels) lastLevel3_ = characters_[*c] = tree.addRow(3, folderRow(folder, std::string(1, *c), user));
    }
  }
}

void SubFolders::buildDigits(CabinetTree& tree, rt::ULong database, int accountDigits, const std::string& user) {
  *this = {};
  byDigit_ = true;
  for (char d = '0'; d <= '9'; ++d) {
    std::string name(1, d);
    // Four digits turn '1' into "1000" and '0' into "0000"; one digit or fewer adds no zeros.
    name.append(static_cast<std::size_t>(accountDigits > 1 ? accountDigits - 1 : 0), '0');
    lastLevel2_ = digits_[d] = tree.addRow(2, folderRow(database, name, user));
  }
}

rt::ULong SubFolders::parent(int level, char first, rt::ULong database) const {
  // The cast matters: toupper is undefined for a negative char, such as an accented letter may be.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
  if (level == 2) return database;
  if (level == 4) {
    auto it = characters_.find(c);
    return it != characters_.end() ? it->second : lastLevel3_;
  }
  // "#" finds no folder and goes under "S-Z", or under the 9 folder after buildDigits.
  const auto& folders = byDigit_ ? digits_ : ranges_;
  auto it = folders.find(c);
  return it != folders.end() ? it->second : lastLevel2_;
}

}  // namespace kesm2::cabinet
