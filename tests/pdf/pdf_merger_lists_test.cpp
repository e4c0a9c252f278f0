/*
 * Covers putting finished PDFs together and the lists of bookmarks, watermarks and annotations
 * that a report carries. The merger and the lists are first used directly; then whole reports are
 * generated from pages whose text holds markers, so that the page parser fills the lists and names
 * the files. Written files are read back through qpdf's JSON and the poppler tools. The merger
 * needs start before addFile, and at least one listed file before merge.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kesm2/pdf/pdf_annotation_list.h"
#include "kesm2/pdf/pdf_bookmarks.h"
#include "kesm2/pdf/pdf_file_merger.h"
#include "kesm2/pdf/pdf_watermarks.h"
#include "tests/pdf/pdf_fixture.h"

namespace {

using namespace kesm2::pdf;
using testpages::pdfInfo;
using testpages::runTool;

class MergerAndLists : public pdftest::PdfFixture {
 protected:
  // A PDF of `count` pages made by the writer.
  std::string pdf(const std::string& name, int count) {
    // The callers need real PDFs as input, so the writer makes them. A failure is noted with
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    PdfReport r;
    setUp(r, path(name));
    EXPECT_TRUE(r.generate(pages(count, 2000, 2000), false, 0, 0));
    return path(name);
  }
  // Counts annotations of subtype /Text, the note icons of a PDF, over the objects of the whole
  // file. Some objects are plain arrays, strings or numbers, on which value() would throw, hence
  // the is_object test first.
  static int textNotes(const std::string& file) {
    const auto json = nlohmann::json::parse(runTool({"qpdf", "--json=1", "--json-key=objects", file}).out);
    int n = 0;
    for (const auto& [id, object] : json.at("objects").items())
      if (object.is_object() && object.value("/Subtype", "") == "/Text") ++n;
    return n;
  }
  // The top-level bookmarks, with the title and the target page counted from 1; an empty array
  // when the file has none.
  static nlohmann::json outlines(const std::string& file) {
    return nlohmann::json::parse(runTool({"qpdf", "--json", "--json-key=outlines", file}).out).at("outlines");
  }
};

TEST_F(MergerAndLists, MergedFilesAreMarkedOnTheirFirstPages) {
  const std::string a = pdf("A.pdf", 3), b = pdf("B.pdf", 2), c = pdf("C.pdf", 1);
  PdfFileMerger m;
  EXPECT_EQ(m.addFile(true, false, "A", "", a), -1);  // not started
  EXPECT_EQ(m.merge(path("out.pdf")), -1);
  m.start(true);
  EXPECT_EQ(m.merge(path("out.pdf")), -1);  // nothing listed
  // A file that cannot be read is refused when it is added, not at the merge, and does not stay on
  // the list.
  EXPECT_EQ(m.addFile(true, false, "A", "", path("missing.pdf")), -1);
  EXPECT_TRUE(m.inputs().empty());
  ASSERT_EQ(m.addFile(true, false, "A", "", a), 0);
  ASSERT_EQ(m.addFile(true, false, "", "", c), 0);  // no title: no bookmark, but its page counts
  // A has 3 pages and C has 1, so B begins on page 3 + 1 + 1 = 5, the page its bookmark must lead
  // to.
  ASSERT_EQ(m.addFile(true, false, "B", "", b), 0);
  EXPECT_EQ(m.inputs()[0].pageCount, 3);
  ASSERT_EQ(m.merge(path("out.pdf")), 0);
  // A successful merge empties the list, so the same object can be started again, as happens
  // below.
  EXPECT_TRUE(m.inputs().empty());
  m.finish(true);
  EXPECT_TRUE(std::filesystem::exists(a));  // only listed files are deleted, and none is left listed
  EXPECT_EQ(pdfInfo(path("out.pdf"), "Pages"), "6");
  const auto marks = outlines(path("out.pdf"));
  ASSERT_EQ(marks.size(), 2u) << marks.dump(1);
  EXPECT_EQ(marks[0].at("title"), "A");
  EXPECT_EQ(marks[0].at("destpageposfrom1"), 1);
  EXPECT_EQ(marks[1].at("title"), "B");
  EXPECT_EQ(marks[1].at("destpageposfrom1"), 5);

  // A PDF heading with no objects or page tree behind it: the file exists, but its pages cannot be
  // counted.
  std::ofstream(path("broken.pdf")) << "%PDF-1.4 nothing else";
  m.start(false);
  EXPECT_LT(m.addFile(true, true, "", "", path("broken.pdf")), 0);
  EXPECT_TRUE(m.inputs().empty());
}

TEST_F(MergerAndLists, ListsTakePlacementsAsTheirContractSays) {
  PdfBookmarks marks;
  marks.setDestination(2, 0, 0, 0, 0, 0);
  marks.add(0, 1, "  Totals  ");
  // Entries are numbered from 1. The first marker fills entry 1 itself, giving it the page.
  marks.setFromMarker(1, 4, false, "Totals North");
  // A further marker for an entry already placed adds one more, here for page 7. With true as the
  // third argument the passed text is not used, and the title is the one set by the marker before.
  marks.setFromMarker(1, 7, true, "ignored");
  marks.setFromMarker(5, 1, false, "none");
  ASSERT_EQ(marks.count(), 2);
  EXPECT_EQ(marks.items()[0].dest.page, 4);
  EXPECT_EQ(marks.items()[0].dest.mask, 62);
  EXPECT_EQ(marks.items()[1].dest.page, 7);
  EXPECT_EQ(marks.items()[1].title, "Totals North");

  PdfWatermarks water;
  WatermarkDef onePage;
  onePage.placeType = PdfWatermarks::kOnePage;
  // Definitions are numbered from 1 in the order they come, so this is 1, the default one below is
  // 2, and 3 names nothing. Of the three placements only the first counts.
  water.define(onePage);
  water.define(WatermarkDef{});
  water.placeOnPage(1, 3);
  water.placeOnPage(2, 3);  // not a one-page watermark
  water.placeOnPage(3, 3);  // no such definition
  ASSERT_EQ(water.placements().size(), 1u);
  EXPECT_EQ(water.placements()[0].page, 3);

  PdfAnnotationList notes;
  AnnotationDef note;
  note.rect = {0, 0, 20, 10};  // placed: 20 wide, 10 high
  notes.add(note);
  // Page 0 is no page and there is no second annotation, so this call and the next add nothing;
  // the two after them do.
  notes.placeOnPage(1, 0, 100, 700);
  notes.placeOnPage(2, 1, 100, 700);
  notes.placeOnPage(1, 2, 100, 700);
  notes.placeOnPage(1, 3, 0, 50);
  ASSERT_EQ(notes.placements().size(), 2u);
  const auto r = notes.placedRect(notes.placements()[0]);
  // The point given is the top left corner, and PDF heights count upwards: right is 100 + 20 = 120
  // and bottom is 700 - 10 = 690.
  EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(100.0, 700.0, 120.0, 690.0));
  EXPECT_EQ(notes.placedRect(notes.placements()[1]).left, 0);  // x 0 keeps the annotation's own left
  // Opacity is passed as 0 to 255 and kept as a fraction, so 255 becomes 1.0.
  notes.setStyle(255, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(notes.style().opacity, 1.0);
}

TEST_F(MergerAndLists, MarkersPlaceListEntriesInTheirOwnFileOnly) {
  // Four pages split two to a file; the bookmark marker is on page 2 and the annotation marker on
  // page 1 of the first file only.
  std::vector<std::string> files;
  for (int i = 1; i <= 4; ++i) {
    testpages::WmfPageBytes p(8500, 11000, 1000);
    p.font("Arial", 200).text(1000, 1000, "Body " + std::to_string(i));
    if (i == 2) p.text(1000, 2000, "@BM North Totals");
    if (i == 1) p.text(1000, 3000, "@AN");
    files.push_back(path("m" + std::to_string(i) + ".wmf"));
    p.writeTo(files.back());
  }
  PdfReport r;
  setUp(r, path("Marked.pdf"));
  // Ties a text on the page to entry 1 of a list. What follows "@BM" becomes the bookmark's title
  // in place of "placeholder", with its leading blank kept.
  r.wpar->addMarker(WmfMarkerParser::kBookmark, 1, "@BM");
  r.wpar->addMarker(WmfMarkerParser::kAnnotation, 1, "@AN");
  r.bookmarks->setDestination(2, 0, 0, 0, 0, 0);
  r.bookmarks->add(0, 1, "placeholder");
  AnnotationDef note;
  note.contents = "Checked";
  note.rect = {0, 0, 20, 10};
  r.annotations->add(note);
  ASSERT_TRUE(r.generate(files, false, 0, 2));
  const auto first = outlines(path("Marked_1.pdf"));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].at("title"), " North Totals");
  EXPECT_EQ(first[0].at("destpageposfrom1"), 2);
  // Pages 3 and 4 carry no marker, so nothing placed in the first file may carry over into the
  // second.
  EXPECT_TRUE(outlines(path("Marked_2.pdf")).empty());
  EXPECT_EQ(r.bookmarks->items()[0].dest.page, 0);  // the definition is the caller's again
  EXPECT_EQ(textNotes(path("Marked_1.pdf")), 1);
  EXPECT_EQ(textNotes(path("Marked_2.pdf")), 0);
  // The marker texts are gone from the pages.
  EXPECT_EQ(testpages::pdfText(path("Marked_1.pdf")).find("@BM"), std::string::npos);
  EXPECT_NE(testpages::pdfText(path("Marked_1.pdf")).find("Body 2"), std::string::npos);
}

// The name follows "##F" on the page. Neighbouring pages with the same name share a file, so North
// gets two pages and South one. A name holding a slash or backslash fails the whole run: in the
// second case even the valid North is not written.
TEST_F(MergerAndLists, EmbeddedNamesSplitTheOutputAndMustBePlainNames) {
  struct Case {
    std::vector<std::string> names;
    bool result;
    std::vector<std::pair<std::string, int>> files;
  };
  const Case cases[] = {
      {{"FNorth", "FNorth", "FSouth"}, true, {{"North.pdf", 2}, {"South.pdf", 1}}},
      {{"FNorth", "F../South"}, false, {}},
      {{"Fsub/South"}, false, {}},
      {{"Fa\\b"}, false, {}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.back());
    // A folder for each case, so that counting its entries tells exactly what that run wrote. The
    // page files go outside it.
    const std::string folder = path("names" + std::to_string(++run));
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (const auto& n : c.names) {
      testpages::WmfPageBytes p(8500, 11000, 1000);
      p.font("Arial", 200).text(1000, 1000, "Body").text(1000, 2000, "##" + n);
      files.push_back(path("n" + std::to_string(run) + "_" + std::to_string(files.size()) + ".wmf"));
      p.writeTo(files.back());
    }
    PdfReport r;
    setUp(r, folder + "/Report.pdf");
    r.embedFileNames = 1;
    r.wpar->addMarker(WmfMarkerParser::kFileName, 0, "##");
    EXPECT_EQ(r.generate(files, false, 0, 0), c.result);
    for (const auto& [name, count] : c.files) EXPECT_EQ(pdfInfo(folder + "/" + name, "Pages"), std::to_string(count));
    std::size_t written = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++written;
    // Also catches output under an unexpected name, which the checks by name above would miss.
    EXPECT_EQ(written, c.files.size());
    // This is where "../South" would land, one level above the output folder.
    EXPECT_FALSE(std::filesystem::exists(path("South.pdf")));
  }
}

}  // namespace
