// The balanced page tree of a document written page by page.
#include "platform/kits/pdf/page_tree.h"

namespace kits::pdf {

using namespace PoDoFo;

void PageTreeAppender::link(Node& parent, PdfObject* kid) {
  PdfDictionary& d = parent.object->GetDictionary();
  d.GetKey("Kids")->GetArray().push_back(kid->Reference());
  kid->GetDictionary().AddKey("Parent", parent.object->Reference());
  ++parent.kids;
}

void PageTreeAppender::pushRootDown(PdfDocument& doc) {
  // The root's kids go under a new node, which becomes the root's one kid and the rightmost node of the
  // level the kids had.
  Node moved;
  moved.object = doc.GetObjects()->CreateObject("Pages");
  PdfDictionary& root = root_.object->GetDictionary();
  const PdfArray kids = root.GetKey("Kids")->GetArray();
  moved.object->GetDictionary().AddKey("Kids", kids);
  moved.object->GetDictionary().AddKey("Count", PdfVariant(static_cast<pdf_int64>(root_.count)));
  for (const PdfObject& kid : kids) doc.GetObjects()->GetObject(kid.GetReference())->GetDictionary().AddKey("Parent", moved.object->Reference());
  moved.kids = root_.kids;
  moved.count = root_.count;
  root.AddKey("Kids", PdfArray());
  root_.kids = 0;
  link(root_, moved.object);
  open_.push_back(moved);
}

void PageTreeAppender::addKid(PdfDocument& doc, std::size_t level, PdfObject* kid) {
  if (level == open_.size()) {
    if (root_.kids < kFanOut) return link(root_, kid);
    pushRootDown(doc);
  }
  Node& node = open_[level];
  if (node.kids < kFanOut) return link(node, kid);
  Node fresh;
  fresh.object = doc.GetObjects()->CreateObject("Pages");
  fresh.object->GetDictionary().AddKey("Kids", PdfArray());
  fresh.object->GetDictionary().AddKey("Count", PdfVariant(static_cast<pdf_int64>(0)));
  link(fresh, kid);
  open_[level] = fresh;
  addKid(doc, level + 1, fresh.object);
}

void PageTreeAppender::append(PdfDocument& doc, PdfObject* page) {
  if (!started_) {
    started_ = true;
    root_.object = doc.GetPagesTree()->GetObject();
    const PdfObject* kids = root_.object->GetDictionary().GetKey("Kids");
    root_.kids = kids && kids->IsArray() ? kids->GetArray().size() : 0;
    root_.count = doc.GetPageCount();
  }
  addKid(doc, 0, page);
  // The page is counted on its way up: every rightmost node and the root hold it.
  for (Node& n : open_) n.object->GetDictionary().AddKey("Count", PdfVariant(static_cast<pdf_int64>(++n.count)));
  root_.object->GetDictionary().AddKey("Count", PdfVariant(static_cast<pdf_int64>(++root_.count)));
}

}  // namespace kits::pdf
