// Internal: a document's pages kept in a balanced page tree as they are added. PoDoFo's own page insertion
// keeps every page in the root's one list and looks the last page up by walking that list, so adding
// pages one after the other grows with the square of their number; here each page goes into the
// rightmost node of a tree of at most kFanOut kids a node, and only the counts along that edge change.
// The root stays the catalog's /Pages; when it is full its kids move one level down under a new node.
#pragma once
#include <podofo/podofo.h>

#include <cstdint>
#include <vector>

namespace kits::pdf {

class PageTreeAppender {
 public:
  static constexpr std::size_t kFanOut = 32;
  // `page` is a page object of `doc` that no tree holds yet.
  void append(PoDoFo::PdfDocument& doc, PoDoFo::PdfObject* page);

 private:
  struct Node {
    PoDoFo::PdfObject* object = nullptr;
    std::size_t kids = 0;
    std::int64_t count = 0;
  };
  void addKid(PoDoFo::PdfDocument& doc, std::size_t level, PoDoFo::PdfObject* kid);
  void pushRootDown(PoDoFo::PdfDocument& doc);
  static void link(Node& parent, PoDoFo::PdfObject* kid);

  bool started_ = false;
  Node root_;
  std::vector<Node> open_;  // the rightmost node of each level below the root; [0] holds pages
};

}  // namespace kits::pdf
