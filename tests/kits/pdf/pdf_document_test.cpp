/*
 * Tests the PDF document wrapper from outside: small PDFs are made from metafile pages, changed
 * through PdfDocument, written, and then inspected with independent tools such as qpdf, pdfsig and
 * PoDoFo. Every page carries a distinct label, so the text found on a page tells which source page
 * landed there. The usual path is init, readDocument, the operation under test, then
 * writeDocument; calls return 0 on success and -1 on refusal, and getLastError gives the reason.
 * Each test works in its own temporary directory, and most start from makePdf.
 */
#include "platform/kits/pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <podofo/podofo.h>

#include "platform/kits/pdf/pdf_page_document.h"
#include "tests/kits/pdf/pdf_tools.h"
#include "tests/kits/pdf/wmf_page_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kits::pdf::PdfDocument;
using kits::pdf::PdfPageDocument;
using testpages::runTool;

// A PDF of `count` letter pages reading "<label><n>", written from page files.
std::string makePdf(const support::TempDir& dir, const std::string& label, int count) {
  // The calls below use EXPECT because the function returns a string, which ASSERT does not allow;
  // a failed step is reported and the build goes on.
  PdfPageDocument doc;
  EXPECT_EQ(doc.init(true, 0), 0);
  for (int i = 1; i <= count; ++i) {
    const std::string page = dir / (label + std::to_string(i) + ".wmf");
    testpages::WmfPageBytes p(8500, 11000, 1000);
    // The text moves down by 300 units a page, so page 1 has it at 1300 and page 2 at 1600.
    p.font("Arial", 200).text(1000, static_cast<std::int16_t>(1000 + i * 300), label + std::to_string(i));
    p.writeTo(page);
    EXPECT_EQ(doc.loadImages(page), 0);
    // 612 x 792 points is 8.5 x 11 inches, the same size as the metafile's 8500 x 11000 at 1000
    // units per inch.
    EXPECT_EQ(doc.newPage(0, kits::pdf::kUnitsPoints, 612, 792, 0, 0), 0);
    // Image 1 is the one just loaded, not the first of the document: the tests below expect a
    // different label on each page although the number never changes.
    EXPECT_EQ(doc.placeImage(1, 0, 0, 612, 792), 0);
    EXPECT_EQ(doc.endPage(), 0);
  }
  const std::string out = dir / (label + ".pdf");
  EXPECT_EQ(doc.writeDocumentTo(false, 0, -1, out), 0);
  return out;
}

TEST(PdfDocumentWrapper, EncryptionAndPasswords) {
  support::TempDir dir("pdfdoc");
  const std::string plain = makePdf(dir, "Plain", 1);
  struct Case {
    long level;
    const char* revision;
  };
  // The security level decides the encryption revision that qpdf reports: level 1 gives revision 4
  // and level 3 gives revision 6.
  for (const Case c : {Case{1, "R = 4"}, Case{3, "R = 6"}}) {
    SCOPED_TRACE(c.level);
    PdfDocument doc;
    ASSERT_EQ(doc.init(true, false), 0);
    ASSERT_EQ(doc.readDocument(false, true, "", plain), 0);
    ASSERT_EQ(doc.enableSecurity(c.level, 40, 4, "owner", "user"), 0);
    const std::string out = dir / ("Secret" + std::to_string(c.level) + ".pdf");
    ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0) << doc.getLastError();
    EXPECT_NE(runTool({"qpdf", "--show-encryption", "--password=user", out}).out.find(c.revision), std::string::npos);

    PdfDocument again;
    again.init(true, false);
    // Opening without a password and opening with a wrong one both fail, but with different error
    // codes, so a caller can tell whether to ask or to ask again.
    EXPECT_EQ(again.readDocument(false, true, "", out), -1);
    EXPECT_EQ(again.getLastError(), kits::pdf::kPasswordNeeded);
    // A document that has been initialised refuses a second init, so each new attempt closes the
    // old one first.
    again.kill();
    again.init(true, false);
    EXPECT_EQ(again.readDocument(false, false, "wrong", out), -1);
    EXPECT_EQ(again.getLastError(), kits::pdf::kWrongPassword);
    again.kill();
    again.init(true, false);
    EXPECT_EQ(again.readDocument(false, false, "user", out), 0);
    EXPECT_EQ(again.getPageCount(), 1);
  }
  PdfDocument doc;
  // Before init there is no document: the count is -1, not 0, and the error says that the call was
  // refused.
  EXPECT_EQ(doc.getPageCount(), -1);
  EXPECT_EQ(doc.getLastError(), kits::pdf::kRefused);
  doc.init(true, false);
  EXPECT_EQ(doc.init(true, false), -1);
  // The refused second init leaves the document open as it was.
  EXPECT_TRUE(doc.isOpen());
  EXPECT_EQ(doc.enableSecurity(4, 0, 0, "", ""), -1);
}

}  // namespace

namespace {

TEST(PdfDocumentWrapper, InsertPagesRangeRules) {
  support::TempDir dir("pdfdoc");
  const std::string a = makePdf(dir, "A", 3), b = makePdf(dir, "B", 2);
  struct Case {
    // Page numbers count from one. A before of -1 appends, and a last of -1 means up to the
    // source's final page.
    long before, first, last;
    long result;
    std::vector<std::string> order;  // the labels of the pages afterwards
  };
  // The target has three pages and the source two. In the fourth case, 3, 2, -1 takes B2 alone and
  // puts it before A3. The refused cases are a first page of 0, a range that runs backwards, a
  // last page beyond the source, and a before of 0 or 4; one past the end does not count as
  // appending.
  const Case cases[] = {
      {-1, 1, -1, 0, {"A1", "A2", "A3", "B1", "B2"}},
      {-1, 2, 2, 0, {"A1", "A2", "A3", "B2"}},
      {1, 1, 2, 0, {"B1", "B2", "A1", "A2", "A3"}},
      {3, 2, -1, 0, {"A1", "A2", "B2", "A3"}},
      {-1, 0, 1, -1, {}},
      {-1, 2, 1, -1, {}},
      {-1, 1, 3, -1, {}},
      {0, 1, 1, -1, {}},
      {4, 1, 1, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.first) + " " + std::to_string(c.last));
    // Both documents are opened afresh for each case, since an insertion changes the target for
    // good.
    PdfDocument target, source;
    target.init(true, false);
    source.init(true, false);
    ASSERT_EQ(target.readDocument(false, true, "", a), 0);
    ASSERT_EQ(source.readDocument(false, true, "", b), 0);
    EXPECT_EQ(target.insertPages(source, c.before, c.first, c.last), c.result);
    if (c.result != 0) {
      // A refused insertion must not leave some of the pages behind: the target still has its
      // three.
      EXPECT_EQ(target.getPageCount(), 3);
      continue;
    }
    const std::string out = dir / "joined.pdf";
    ASSERT_EQ(target.writeDocument(false, -1, 2, 1, out), 0);
    ASSERT_EQ(target.getPageCount(), static_cast<long>(c.order.size()));
    for (std::size_t p = 0; p < c.order.size(); ++p) {
      // The text is extracted one page at a time, so a right set of pages in the wrong order
      // fails.
      const std::string text = testpages::pdfText(out, static_cast<int>(p + 1), static_cast<int>(p + 1));
      EXPECT_NE(text.find(c.order[p]), std::string::npos) << "page " << p + 1 << ": " << text;
    }
  }
}

// Pages that no node of the page tree holds more than 32 of, however many there are, each node counting
// the pages under it; the pages keep their order through the tree, reading it back and inserting into it.
void checkPageTree(const PoDoFo::PdfMemDocument& doc, const PoDoFo::PdfObject& node, long& pages, int depth) {
  // A node of type Page is a leaf and is counted; anything else is taken as an inner node with
  // Kids and Count.
  const PoDoFo::PdfObject* type = node.GetDictionary().GetKey("Type");
  if (type && type->GetName() == PoDoFo::PdfName("Page")) {
    ++pages;
    return;
  }
  const PoDoFo::PdfArray& kids = node.GetDictionary().GetKey("Kids")->GetArray();
  EXPECT_LE(kids.size(), 32u) << "depth " << depth;
  // The counter is shared by the whole recursion, so the pages below this node are the difference
  // between its value after the children and this one.
  const long before = pages;
  for (const PoDoFo::PdfObject& kid : kids) {
    const PoDoFo::PdfObject* child = doc.GetObjects().GetObject(kid.GetReference());
    // An ASSERT leaves only this call. The caller goes on with its other children, and its own
    // Count check will then probably fail too.
    ASSERT_NE(child, nullptr);
    // The link back to the parent must match the node the child was reached from, which catches
    // children moved to a new node without being updated.
    EXPECT_EQ(child->GetDictionary().GetKey("Parent")->GetReference(), node.Reference());
    checkPageTree(doc, *child, pages, depth + 1);
  }
  EXPECT_EQ(node.GetDictionary().GetKey("Count")->GetNumber(), pages - before) << "depth " << depth;
}

TEST(PdfDocumentWrapper, ManyPagesMakeABalancedPageTree) {
  support::TempDir dir("pdfdoc");
  constexpr int kPages = 1100;  // beyond 32 x 32: the root has been pushed down twice
  PdfPageDocument doc;
  ASSERT_EQ(doc.init(true, 0), 0);
  for (int i = 1; i <= kPages; ++i) {
    // The same file is overwritten for every page, so a page already made must not depend on what
    // the file holds later.
    const std::string page = dir / "page.wmf";
    testpages::WmfPageBytes p(8500, 11000, 1000);
    // The closing word keeps labels apart: without it, a search for Page1 would also match Page10
    // and Page1000.
    p.font("Arial", 200).text(1000, 2000, "Page" + std::to_string(i) + "end");
    p.writeTo(page);
    ASSERT_EQ(doc.loadImages(page), 0);
    ASSERT_EQ(doc.newPage(0, kits::pdf::kUnitsPoints, 612, 792, 0, 0), 0);
    ASSERT_EQ(doc.placeImage(1, 0, 0, 612, 792), 0);
    ASSERT_EQ(doc.endPage(), 0);
  }
  const std::string out = dir / "long.pdf";
  ASSERT_EQ(doc.writeDocumentTo(false, 0, -1, out), 0);
  EXPECT_EQ(runTool({"qpdf", "--check", out}).status, 0);
  EXPECT_EQ(testpages::pdfInfo(out, "Pages"), std::to_string(kPages));
  PoDoFo::PdfMemDocument read;
  read.Load(out.c_str());
  long pages = 0;
  // Starts at the root with a count of 0; afterwards the count is the number of leaves reached
  // through the tree, independent of the Count entries.
  checkPageTree(read, *read.GetPagesTree()->GetObject(), pages, 0);
  EXPECT_EQ(pages, kPages);
  // Read back and with two pages inserted before page 1000: the order holds.
  PdfDocument target, source;
  target.init(true, false);
  source.init(true, false);
  ASSERT_EQ(target.readDocument(false, true, "", out), 0);
  ASSERT_EQ(source.readDocument(false, true, "", makePdf(dir, "B", 2)), 0);
  // Both pages of B go in, so everything from page 1000 on moves up by two.
  ASSERT_EQ(target.insertPages(source, 1000, 1, -1), 0);
  const std::string joined = dir / "joined.pdf";
  ASSERT_EQ(target.writeDocument(false, -1, 2, 1, joined), 0);
  // Pages before the insertion keep their numbers; old page 1000 is now 1002, 1023 is 1025 and the
  // last, 1100, is 1102. Page 33 is the first that cannot share a full node with the 32 before it.
  const std::pair<int, std::string> expected[] = {{1, "Page1end"}, {33, "Page33end"}, {999, "Page999end"}, {1000, "B1"},
                                                  {1001, "B2"}, {1002, "Page1000end"}, {1025, "Page1023end"}, {1102, "Page1100end"}};
  for (const auto& [page, text] : expected)
    EXPECT_NE(testpages::pdfText(joined, page, page).find(text), std::string::npos) << "page " << page;
}

TEST(PdfDocumentWrapper, OverlayPatterns) {
  support::TempDir dir("pdfdoc");
  const std::string five = makePdf(dir, "Doc", 5), two = makePdf(dir, "Ovl", 2), one = makePdf(dir, "One", 1);
  struct Case {
    const std::string* overlay;
    long pattern;
    std::vector<std::string> expected;  // the overlay text on pages 1..5 ("" = none)
  };
  // The pattern decides what happens when the overlay runs out of pages. With two overlay pages on
  // five, 1 repeats the last one, 2 starts again from the first, and 0 leaves pages 3 to 5 without
  // any.
  const Case cases[] = {
      {&two, 1, {"Ovl1", "Ovl2", "Ovl2", "Ovl2", "Ovl2"}},
      {&two, 2, {"Ovl1", "Ovl2", "Ovl1", "Ovl2", "Ovl1"}},
      {&two, 0, {"Ovl1", "Ovl2", "", "", ""}},
      {&one, 1, {"One1", "One1", "One1", "One1", "One1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    PdfDocument doc;
    doc.init(true, false);
    ASSERT_EQ(doc.readDocument(false, true, "", five), 0);
    ASSERT_EQ(doc.overlayFile(c.pattern, 0, "", *c.overlay), 0) << doc.getLastError();
    const std::string out = dir / "over.pdf";
    ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0);
    for (int p = 1; p <= 5; ++p) {
      const std::string text = testpages::pdfText(out, p, p);
      EXPECT_NE(text.find("Doc" + std::to_string(p)), std::string::npos);
      for (const char* label : {"Ovl1", "Ovl2", "One1"}) {
        // All three labels are tested on each page, so an overlay in the wrong place fails as well
        // as a missing one. Where none is expected, all three must be absent.
        const bool want = c.expected[static_cast<std::size_t>(p - 1)] == label;
        EXPECT_EQ(text.find(label) != std::string::npos, want) << "page " << p << " " << label;
      }
    }
  }
  PdfDocument doc;
  doc.init(true, false);
  ASSERT_EQ(doc.readDocument(false, true, "", five), 0);
  // A pattern beyond 2 and an overlay file that does not exist are both refused.
  EXPECT_EQ(doc.overlayFile(3, 0, "", two), -1);
  EXPECT_EQ(doc.overlayFile(1, 0, "", dir / "missing.pdf"), -1);
}

TEST(PdfDocumentWrapper, BookmarksBecomeATreeByLevel) {
  support::TempDir dir("pdfdoc");
  const std::string a = makePdf(dir, "A", 4);
  PdfDocument doc;
  doc.init(true, false);
  ASSERT_EQ(doc.readDocument(false, true, "", a), 0);
  std::vector<kits::pdf::BookmarkItem> items;
  // A flat list in reading order; the level alone makes the tree, so each level 2 item belongs to
  // the level 1 item before it. The last title is split because d is a hexadecimal digit and would
  // join the escape.
  const std::pair<const char*, long> marks[] = {{"North", 1}, {"North Jobs", 2}, {"North Totals", 2}, {"S\xFC" "d", 1}};
  long page = 1;
  for (auto [title, level] : marks) {
    kits::pdf::BookmarkItem i;
    i.title = title;
    i.level = level;
    // Each bookmark gets its own page, 1 to 4, so a wrong destination shows up in the checks
    // below.
    i.dest.page = page++;
    items.push_back(i);
  }
  ASSERT_EQ(doc.setBookmarks(items), 0);
  const std::string out = dir / "marks.pdf";
  ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0);
  const auto json = nlohmann::json::parse(testpages::runTool({"qpdf", "--json", "--json-key=outlines", out}).out);
  // Two top items, the first with its two children, each on its page.
  const auto& top = json.at("outlines");
  ASSERT_EQ(top.size(), 2u) << json.dump(1);
  EXPECT_EQ(top[0].at("title"), "North");
  EXPECT_EQ(top[0].at("destpageposfrom1"), 1);
  ASSERT_EQ(top[0].at("kids").size(), 2u);
  EXPECT_EQ(top[0].at("kids")[0].at("title"), "North Jobs");
  EXPECT_EQ(top[0].at("kids")[1].at("title"), "North Totals");
  // North Totals is the third item in the list and so points to page 3, whatever its depth.
  EXPECT_EQ(top[0].at("kids")[1].at("destpageposfrom1"), 3);
  EXPECT_EQ(top[1].at("title"), "S\u00fcd");  // a title stored in the Windows code page keeps its letter
  EXPECT_EQ(top[1].at("destpageposfrom1"), 4);
  EXPECT_TRUE(top[1].at("kids").empty());
}

TEST(PdfDocumentWrapper, AnnotationsLandWithTheirRectangles) {
  support::TempDir dir("pdfdoc");
  const std::string a = makePdf(dir, "A", 2);
  PdfDocument doc;
  doc.init(true, false);
  ASSERT_EQ(doc.readDocument(false, true, "", a), 0);
  const kits::pdf::AnnotationInfo info{1.0, 0xFF, 0, 1, 0, 0, 0};
  // The rectangle is given as left, top, right, bottom. PDF writes left, bottom, right, top, so it
  // must come out as 100, 690, 120, 700.
  EXPECT_EQ(doc.addTextAnnotation(1, 0, {100, 700, 120, 690}, info, "Checked", "Clerk"), 0);
  EXPECT_EQ(doc.addLink(2, {10, 20, 30, 10}, info, "https://example.com/"), 0);
  EXPECT_EQ(doc.addLineAnnotation(1, 0, 0, 0, 100, 100, 5, 0, {0, 100, 100, 0}, info, "", ""), 0);
  const double dest[4] = {0, 0, 0, 0};
  EXPECT_EQ(doc.addGotoAction(1, 2, 2, dest, {0, 50, 50, 0}, info), 0);
  EXPECT_EQ(doc.addLaunchAction(1, false, 0, {0, 50, 50, 0}, info, "-x", "other.pdf"), 0);
  // The document has two pages, so an annotation on page 3 is refused, as is a jump to page 9 in
  // the next call.
  EXPECT_EQ(doc.addTextAnnotation(3, 0, {0, 0, 1, 1}, info, "", ""), -1);
  EXPECT_EQ(doc.addGotoAction(1, 9, 2, dest, {0, 50, 50, 0}, info), -1);
  const std::string out = dir / "notes.pdf";
  ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0);
  EXPECT_EQ(testpages::qpdfCheck(out), 0);
  const auto json = nlohmann::json::parse(testpages::runTool({"qpdf", "--json=1", "--json-key=objects", out}).out);
  std::map<std::string, nlohmann::json> bySubtype;
  // Fonts and images have a Subtype too, so a Rect is also required to pick out annotations. The
  // map keeps one object per subtype, the last one met, and so shows presence but not number.
  for (const auto& [id, object] : json.at("objects").items())
    if (object.is_object() && object.contains("/Subtype") && object.contains("/Rect"))
      bySubtype[object.at("/Subtype").get<std::string>()] = object;
  ASSERT_TRUE(bySubtype.count("/Text")) << json.dump(1);
  EXPECT_EQ(bySubtype["/Text"].at("/Rect"), nlohmann::json::parse("[100, 690, 120, 700]"));
  EXPECT_TRUE(bySubtype.count("/Line"));
  EXPECT_TRUE(bySubtype.count("/Link"));
}

TEST(PdfDocumentWrapper, StandardFontNames) {
  // The numbers 0 to 13 select a standard font and any other number falls back to Arial. Text that
  // is not wholly a number, such as 9a, is taken as a font name and returned unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"9", "Times New Roman Bold"}, {"0", "Courier New"}, {"13", "Zapf Dingbats"}, {"14", "Arial"},
      {"-1", "Arial"},               {"Arial Narrow", "Arial Narrow"},              {"9a", "9a"}};
  for (auto [in, out] : cases) EXPECT_EQ(kits::pdf::standardFontName(in), out) << in;
}

}  // namespace

namespace {

TEST(PdfDocumentWrapper, SigningWithACertificateFile) {
  support::TempDir dir("pdfsign");
  const std::string a = makePdf(dir, "A", 2);
  const std::string key = dir / "key.pem", cert = dir / "cert.pem", pfx = dir / "signer.pfx";
  // Makes a self-signed certificate with an unencrypted key on the spot, valid for 30 days, so the
  // test does not depend on a stored one that would expire.
  ASSERT_EQ(runTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                     "30", "-subj", "/CN=Marrowell Accounts"})
                .status,
            0);
  // Packs the key and the certificate into one password-protected file, the form that signWithPfx
  // reads.
  ASSERT_EQ(runTool({"openssl", "pkcs12", "-export", "-inkey", key, "-in", cert, "-out", pfx, "-passout", "pass:secret"})
                .status,
            0);
  PdfDocument doc;
  doc.init(true, false);
  ASSERT_EQ(doc.readDocument(false, true, "", a), 0);
  // The refused attempts come first and on the same document: a wrong password, a missing file, a
  // page beyond the two there are, and an unusable certificate choice. The signing that follows
  // shows that they leave the document usable.
  EXPECT_EQ(doc.signWithPfx(-1, {400, 100, 550, 50}, 0, "", "", "", "", "wrong", pfx), -1);
  EXPECT_EQ(doc.getLastError(), kits::pdf::kWrongPassword);
  EXPECT_EQ(doc.signWithPfx(1, {400, 100, 550, 50}, 0, "", "", "", "", "secret", dir / "none.pfx"), -1);
  EXPECT_EQ(doc.signWithPfx(3, {400, 100, 550, 50}, 0, "", "", "", "", "secret", pfx), -1);
  EXPECT_EQ(doc.signWithCertificate(7, 1, {0, 0, 1, 1}, 0, "", "", "", ""), -1);
  ASSERT_EQ(doc.signWithPfx(-1, {400, 100, 550, 50}, 0, "", "accounts@example.com", "Springfield", "Approved", "secret",
                            pfx),
            0);
  const std::string out = dir / "signed.pdf";
  // A PDF signature covers the bytes of the finished file, so it can be judged only after the
  // document is written.
  ASSERT_EQ(doc.writeDocument(false, -1, 2, 1, out), 0) << doc.getLastError();
  EXPECT_EQ(testpages::qpdfCheck(out), 0);
  const std::string shown = runTool({"pdfsig", out}).out;
  EXPECT_NE(shown.find("Signer Certificate Common Name: Marrowell Accounts"), std::string::npos) << shown;
  // pdfsig recomputes the digest from the file, so this fails if any signed byte changed after
  // signing; the next check demands that the signature covers the whole file.
  EXPECT_NE(shown.find("Signature Validation: Signature is Valid."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Total document signed"), std::string::npos) << shown;
}

}  // namespace
