// The "cabinet" dump of a run's script ({"dump": "cabinet", "name": "tree"}): the tree the open company
// gives the current user with the process's settings, its four level queues and the displayed rows, as a
// fresh cabinet window would build it (every database listed).
#include <nlohmann/json.hpp>

#include "kesm2/cabinet/cabinet_tree.h"
#include "platform/runtime/window/hooks.h"

namespace kesm2::cabinet {

namespace {

nlohmann::json levelRowJson(const LevelRow& r) {
  return {{"RecordID", r.recordId}, {"ParentID", r.parentId}, {"Description", r.description},
          {"FileName", r.fileName}, {"StringID", r.stringId}, {"NumericID", r.numericId},
          {"Attachment", r.attachment}, {"Inactive", r.inactive}, {"ClosedTerminated", r.closedTerminated},
          {"UserID", r.userId}};
}

nlohmann::json treeJson() {
  CabinetTree tree;
  tree.build(currentBuildContext());
  tree.listAll();
  nlohmann::json out;
  for (int level = 1; level <= 4; ++level) {
    nlohmann::json rows = nlohmann::json::array();
    for (const LevelRow& r : tree.level(level)) rows.push_back(levelRowJson(r));
    out["Data" + std::to_string(level) + "Q"] = std::move(rows);
  }
  nlohmann::json shown = nlohmann::json::array();
  for (const TreeRow& t : tree.display())
    shown.push_back({{"Display", t.display}, {"NormalFG", t.normalFg}, {"SelectedFG", t.selectedFg}, {"Icon", t.icon},
                     {"Level", t.level}, {"Loaded", t.loaded}, {"Position", t.position}});
  out["CabinetTreeQueue"] = std::move(shown);
  return out;
}

const bool kRegistered = [] {
  rt::setDumpProvider("cabinet", [](std::string_view name) -> std::optional<nlohmann::json> {
    if (name != "tree") return std::nullopt;
    return treeJson();
  });
  return true;
}();

}  // namespace

}  // namespace kesm2::cabinet
