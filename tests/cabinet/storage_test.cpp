// Document storage on real archives: attach, view and store back, delete, and the failures that must not
// lose a document.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "kesm2/cabinet/attachment_list.h"
#include "kesm2/cabinet/document_storage.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/runtime/files/file_stamp.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/chosen_path.h"
#include "tests/cabinet/fixture.h"
#include "tests/support/peak_memory.h"
#include "tests/runtime/store/fault_vfs.h"

namespace {

namespace fs = std::filesystem;
using namespace cabinettest;
using kesdata::IMG;
using kesm2::cabinet::Owner;

// Gives each test an open company with one customer to attach to, and helpers that look at the two
// places a document lives in: its IMAGES row and its entry in an archive.
class Storage : public Cabinet {
 protected:
  // The base class sets up first, because the customer can only be added to an open company.
  void SetUp() override {
    Cabinet::SetUp();
    add(kesdata::ARCUST_DECL, [] {
      kesdata::ARC.CustomerID = 1042;
      kesdata::ARC.CustomerName = "Ace Builders";
    });
  }

  // Names the record added in SetUp; attachFiles checks that it still exists before it stores
  // anything.
  static Owner customer() { return {"ARCust", 1042, ""}; }
  // The attachment row `id` as a list reads it.
  static rt::RecordAsRead shown(rt::ULong id) {
    // The row number alone is enough for shownRecord to give the record that deleteAttachment
    // expects.
    kesm2::cabinet::AttachmentRow row;
    row.imageId = id;
    return kesm2::cabinet::shownRecord(row);
  }

  // Makes the next attachment's number `id`.
  static void nextNumber(rt::Long id) {
    // Numbers go on from the highest one present, so a row with id - 1 is added: nextNumber(99)
    // leaves a Logo row 98, which then also shows up in imageRows.
    add(kesdata::IMAGES_DECL, [id] { IMG.RecordID = id - 1; IMG.Type = "Logo"; });
  }

  // The number only picks the archive, so any number of the same block lists the same entries: 1
  // and 42 both lead to Doc000000.tps. The archive is opened anew on each call and shows what is
  // on disk now.
  static std::vector<std::string> entries(long id) {
    kits::ZipArchive a(mods::documentArchivePath(id).string(), kits::ZipArchive::Mode::Read);
    return a.names();
  }
  // Takes the whole document into memory, so it must stay outside any stretch whose memory use is
  // measured.
  static std::string entry(long id, const std::string& name) {
    kits::ZipArchive a(mods::documentArchivePath(id).string(), kits::ZipArchive::Mode::Read);
    std::string data;
    a.read(name, data);
    return data;
  }
  // One line for each row: number, owner type, owner number, caption and document type.
  static std::string imageRows() {
    std::string out;
    for (const std::string& r : rows(kesdata::IMAGES_DECL, [] {
           return std::to_string(IMG.RecordID) + "|" + IMG.Type.clip() + "|" + std::to_string(IMG.NumericID) + "|" +
                  IMG.Caption.clip() + "|" + IMG.DocType.clip();
         }))
      out += r + "\n";
    return out;
  }
  // Only the exit status counts; with commands joined by && the first that fails decides.
  static std::string shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0 ? "ok" : "failed";
  }
};

// The two numbers lie on either side of a block border: 99 / 100 = 0 goes to Doc000000.tps and 100
// / 100 = 1 goes to Doc000001.tps.
TEST_F(Storage, ADroppedFileIsStoredUnderItsRowNumberInTheArchiveOfItsBlock) {
  const std::string plan = file("drawings/plan.docx", std::string(3000, 'p') + "the plan");
  const std::string notes = file("notes, first draft.txt", "a comma stays in the name");
  nextNumber(99);
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), {plan, notes}), (std::vector<rt::ULong>{99, 100}));
  // Without a caption setting the file's own name is the caption, without its folder.
  EXPECT_EQ(imageRows(), "98|Logo|0||\n99|ARCust|1042|plan.docx|DOC\n100|ARCust|1042|notes, first draft.txt|TXT\n");
  EXPECT_EQ(entries(99), std::vector<std::string>{"00000099.DOCX"});
  EXPECT_EQ(entries(100), std::vector<std::string>{"00000100.TXT"});
  EXPECT_TRUE(fs::exists(data + "/Doc000000.tps"));
  EXPECT_TRUE(fs::exists(data + "/Doc000001.tps"));
  kits::ZipArchive second((data + "/Doc000001.tps"), kits::ZipArchive::Mode::Read);
  EXPECT_EQ(second.comment(), "Do Document Images");  // after "Attached Images 100 to 199"
  // An independent reader accepts the archive and finds the document equal to its source.
  EXPECT_EQ(shell("unzip -tq " + data + "/Doc000000.tps"), "ok");
  // The entry is unpacked beside the source and compared byte by byte; cmp fails on the first
  // difference.
  EXPECT_EQ(shell("cd " + dir + " && unzip -oq " + data + "/Doc000000.tps 00000099.DOCX && cmp 00000099.DOCX drawings/plan.docx"), "ok");
  // The file's date and time, or today and now when the file has none.
  rt::OPEN(kesdata::IMAGES_DECL);
  // The key field is filled after CLEAR, which would otherwise wipe it, and GET then reads the row
  // by that key.
  rt::CLEAR(kesdata::IMAGES_DECL);
  IMG.RecordID = 99;
  rt::GET(kesdata::IMG_Key::KeyRecordID);
  EXPECT_EQ(IMG.FileDate, rt::fileDate(plan));
  EXPECT_NE(IMG.FileDate, 0);
  rt::CLOSE(kesdata::IMAGES_DECL);
}

TEST_F(Storage, TheOwnerCaptionAndTheDocumentTypes) {
  // With "O" the caption is built from the owner's kind, number and name, so all three rows below
  // read alike and differ only in number and document type.
  ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "AttachmentCaption", "O", dir + "/KSSetup.ini").ok());
  const std::string a = file("README", "r");
  const std::string b = file("report.xlsx", "x");
  const std::string c = file("photo.JPG", "j");
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), {a, b, c}).size(), 3u);
  EXPECT_EQ(imageRows(), "1|ARCust|1042|Customer (1042) Ace Builders|Other\n"
                         "2|ARCust|1042|Customer (1042) Ace Builders|XL\n"
                         "3|ARCust|1042|Customer (1042) Ace Builders|Bitmap\n");
  // The extension is looked for in the last five characters. README has no dot there, so all five,
  // EADME, become the extension, and its document type is Other.
  EXPECT_EQ(entries(1), (std::vector<std::string>{"00000001.EADME", "00000002.XLSX", "00000003.JPG"}));
}

// Whatever stands at a dropped name that is no file is named in the message; the rest of the drop goes on.
TEST_F(Storage, AFileThatCannotBeCopiedIsNotAttachedAndTheUserIsToldWhatItIs) {
  // One name for each kind of thing that is no regular file, besides the missing one. The link
  // points to a name that does not exist.
  const std::string folder = dir + "/drawings", fifo = dir + "/pipe.pdf", dangling = dir + "/gone-link.pdf";
  fs::create_directories(folder);
  // Opening a pipe to read normally waits for a writer, so its kind has to be found out before it
  // is opened, or the drop would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(dir + "/nowhere.pdf", dangling);
  struct Case {
    std::string path, why;
  };
  const Case cases[] = {
      {dir + "/missing.pdf", "there is no such file"},
      {folder, "it is a folder, not a file"},
      {fifo, "it is a pipe (FIFO), not a file"},
      {"/dev/null", "it is a device, not a file"},
      {dangling, "it is a link to nothing"},
  };
  const std::string good = file("good.pdf", "%PDF");
  std::vector<std::string> dropped;
  // One answer is queued for each bad file. The good file comes last, to show that five refusals
  // do not end the drop.
  for (const Case& c : cases) {
    dropped.push_back(c.path);
    op->answer("was not attached", 1);
  }
  dropped.push_back(good);
  // The five files that failed have each used up a number, so the good one becomes 6 although the
  // table holds no other row.
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), dropped), std::vector<rt::ULong>{6});
  EXPECT_EQ(imageRows(), "6|ARCust|1042|good.pdf|PDF\n");
  // Checked with ASSERT because the loop below indexes the dialogs by case.
  ASSERT_EQ(op->dialogs().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(op->dialogs()[i].request.text, "The file " + cases[i].path + " was not attached: " + cases[i].why + ".");
}

// A drop on a record another station deleted meanwhile (the tree still shows it) is said, and nothing is
// stored under an owner no tree reaches.
TEST_F(Storage, ADropOnARecordAnotherStationDeletedStoresNothing) {
  sqlite3* other = nullptr;
  // A second connection stands in for the other station. It waits up to 5000 ms for a lock, so a
  // short hold by the open company does not fail the delete.
  ASSERT_EQ(sqlite3_open_v2(rt::storeDatabasePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(other, 5000);
  ASSERT_EQ(sqlite3_exec(other, "DELETE FROM ARCUST WHERE CustomerID = 1042", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  const std::string before = imageRows();
  op->answer("This record was deleted by another station.", 1);
  // The owner is looked up again at the drop, so the customer that the caller still names is found
  // to be gone.
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), {file("late.pdf", "%PDF")}), std::vector<rt::ULong>{});
  EXPECT_EQ(op->dialogs().back().request.caption, "Record Was Not Updated");
  EXPECT_EQ(imageRows(), before);
  // No archive was made either; the number 6 serves only to name the first block.
  EXPECT_EQ(entries(6), std::vector<std::string>{});
}

// IMG:FileName holds 250 characters: a dropped file whose path it cannot hold whole is refused before
// anything is read (its cut names another file), and the other files of the drop are attached.
TEST_F(Storage, ADroppedFileWhosePathTheRowCannotHoldIsRefused) {
  // The length is split between folder and file name, because file systems commonly limit a single
  // name to 255 bytes.
  const std::string longName = file(std::string(120, 'd') + "/" + std::string(140, 'l') + ".pdf", "the long one");
  ASSERT_GT(longName.size(), 250u);
  // A real file stands at the first 250 characters, so an attach that cut the path would succeed
  // with the wrong contents and not merely fail.
  support::writeFile(longName.substr(0, 250), "what the cut names");
  const std::string good = file("good.pdf", "%PDF");
  op->answer("characters it can have here", 1);
  // The good file gets number 1: the refusal comes before a number is taken, unlike a copy that
  // fails.
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), {longName, good}), std::vector<rt::ULong>{1});
  EXPECT_EQ(imageRows(), "1|ARCust|1042|good.pdf|PDF\n");
  EXPECT_EQ(entries(1), std::vector<std::string>{"00000001.PDF"});
  ASSERT_FALSE(op->dialogs().empty());
  EXPECT_EQ(op->dialogs()[0].request.text, rt::pathTooLongText(longName, 250));
  EXPECT_EQ(op->dialogs()[0].request.caption, "Attach Document");
}

// A large document goes into its working copy and its archive piece by piece: the memory the attach
// holds at once stays far below the document's size, and the archive gives the document back whole.
TEST_F(Storage, ALargeDocumentIsStreamedIntoItsArchive) {
  std::string block;
  // The pattern of letters repeats, but neighbouring bytes differ, so a shifted or misplaced piece
  // would show in the comparison.
  for (int i = 0; i < 4096; ++i) block += static_cast<char>('a' + (i * 7) % 26);
  const std::string big = dir + "/plans.pdf";
  {
    std::ofstream out(big, std::ios::binary);
    // 8192 blocks of 4096 bytes are 33,554,432 bytes.
    for (int i = 0; i < 8192; ++i) out << block;  // 32 MB
  }
  const long long size = static_cast<long long>(fs::file_size(big));
  std::vector<rt::ULong> stored;
  const long long peak = support::peakHeapDuring([&] { stored = kesm2::cabinet::attachFiles(customer(), {big}); });
  // A negative peak means that this build cannot count allocations, and the test has nothing to
  // judge.
  if (peak < 0) GTEST_SKIP() << "no sanitizer allocator to count with";
  ASSERT_EQ(stored, std::vector<rt::ULong>{1});
  // The limit is an eighth of the size, 4,194,304 bytes; holding the document in memory even once
  // would go far past it.
  EXPECT_LT(peak, size / 8) << "bytes held at once for a document of " << size;
  const std::string back = entry(1, "00000001.PDF");
  EXPECT_EQ(static_cast<long long>(back.size()), size);
  EXPECT_EQ(back.substr(0, block.size()), block);
  // Edited in the viewer and stored back: piece by piece as well.
  fs::remove(big);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  const fs::path copy = kesm2::cabinet::viewedDocuments()[0].fileName;
  {
    std::ofstream out(copy, std::ios::binary | std::ios::app);
    out << "appended page";
  }
  // Starts at a value that is no count of copies, so the 0 expected below must come from the call.
  int stayed = -1;
  const long long storeBackPeak = support::peakHeapDuring([&] { stayed = kesm2::cabinet::StoreBackViewedDocuments(); });
  EXPECT_EQ(stayed, 0);
  EXPECT_LT(storeBackPeak, size / 8) << "bytes held at once storing back a document of " << size;
  EXPECT_FALSE(fs::exists(copy));
  const std::string edited = entry(1, "00000001.PDF");
  // "appended page" has 13 characters; the rest of the document must still be there in front of
  // them.
  EXPECT_EQ(static_cast<long long>(edited.size()), size + 13);
  EXPECT_EQ(edited.substr(edited.size() - 13), "appended page");
}

// The archive is written before the row is inserted, so a failure leaves no row that points to a
// document never stored.
TEST_F(Storage, AFailedArchiveWriteInsertsNoRowAndLeavesTheArchive) {
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {file("first.pdf", "first")}).size(), 1u);
  support::writeFile(data + "/Doc000000.tps", "a damaged archive");
  op->answer("could not be stored", 1);
  EXPECT_TRUE(kesm2::cabinet::attachFiles(customer(), {file("second.pdf", "second")}).empty());
  EXPECT_EQ(imageRows(), "1|ARCust|1042|first.pdf|PDF\n");
  // The unreadable archive is not replaced by a new one, since that would discard whatever could
  // still be recovered from it.
  EXPECT_EQ(support::readFile(data + "/Doc000000.tps"), "a damaged archive");
}

TEST_F(Storage, ARowNumberAboveEightDigitsIsRefused) {
  // Entry names have eight digits, so 99999999 is the last number that fits. The helper puts that
  // very number in the table, and the next one is refused.
  nextNumber(100000000);
  op->answer("above 99,999,999", 1);
  EXPECT_TRUE(kesm2::cabinet::attachFiles(customer(), {file("a.pdf", "a")}).empty());
  EXPECT_EQ(imageRows(), "99999999|Logo|0||\n");
}

TEST_F(Storage, ANameWithSeparatorsInItsLastCharactersWritesOnlyIntoTheWorkingCopyFolder) {
  // The last five characters of this path are ".d/ab", so a separator stands between the dot and
  // the end. Taken as it is, "d/ab" would lead into another folder; only AB may become the
  // extension.
  const std::string odd = file("my.d/ab", "odd");
  const auto before = support::folderBytes(dir);
  EXPECT_EQ(kesm2::cabinet::attachFiles(customer(), {odd}), std::vector<rt::ULong>{1});
  EXPECT_EQ(entries(1), std::vector<std::string>{"00000001.AB"});
  EXPECT_EQ(support::folderBytes(dir), before);
  std::vector<std::string> copies;
  // The walk goes through all folders below, so a copy put in an unexpected place would be listed
  // too.
  for (const auto& e : fs::recursive_directory_iterator(dir + "/appdata"))
    if (e.is_regular_file()) copies.push_back(e.path().filename().string());
  EXPECT_EQ(copies, std::vector<std::string>{"00000001.AB"});
}

TEST_F(Storage, AnEditOfAViewedCopyReachesTheArchiveAtTheNextActionAndTheCopyGoes) {
  const std::string plan = file("plan.docx", "first version");
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  // Removing the source proves that the text read below was extracted from the archive.
  fs::remove(plan);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  auto viewed = kesm2::cabinet::viewedDocuments();
  ASSERT_EQ(viewed.size(), 1u);
  const fs::path copy = viewed[0].fileName;
  EXPECT_EQ(support::readFile(copy), "first version");
  // The copy may hold private papers, so only its owner may read or write it.
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  support::writeFile(copy, "edited in the viewer");
  // The return value is the number of copies that could not be stored back; 0 means none is
  // waiting.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 0);
  EXPECT_EQ(entry(1, "00000001.DOCX"), "edited in the viewer");
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(kesm2::cabinet::viewedDocuments().size(), 1u);  // passed over from now on
  EXPECT_EQ(shell("unzip -tq " + data + "/Doc000000.tps"), "ok");
}

TEST_F(Storage, ACopyThatCannotBeStoredBackStaysUntilTheArchiveCanBeWritten) {
  const std::string plan = file("plan.docx", "first version");
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  const fs::path copy = kesm2::cabinet::viewedDocuments()[0].fileName;
  support::writeFile(copy, "edited");
  // The archive cannot be changed: its lock cannot be made (as in a folder the user cannot write to).
  fs::remove(data + "/Doc000000.tps.lock");
  fs::create_directory(data + "/Doc000000.tps.lock");
  // One copy is waiting: the edit stays in the copy and the archive keeps the first version.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 1);
  EXPECT_EQ(support::readFile(copy), "edited");
  EXPECT_EQ(entry(1, "00000001.DOCX"), "first version");
  // Viewed again meanwhile: the waiting copy is opened as it is, not extracted over.
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  EXPECT_EQ(support::readFile(copy), "edited");
  // Viewing again uses the entry already in the list; a second entry for the same copy would store
  // it twice.
  EXPECT_EQ(kesm2::cabinet::viewedDocuments().size(), 1u);
  fs::remove(data + "/Doc000000.tps.lock");
  // The archive itself is damaged: libzip cannot open it, so nothing is written and the copy stays.
  const std::string good = support::readFile(data + "/Doc000000.tps");
  support::writeFile(data + "/Doc000000.tps", "not a zip archive");
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 1);
  EXPECT_EQ(support::readFile(copy), "edited");
  support::writeFile(data + "/Doc000000.tps", good);
  // Writable again: the next action stores it.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 0);
  EXPECT_EQ(entry(1, "00000001.DOCX"), "edited");
  EXPECT_FALSE(fs::exists(copy));
}

TEST_F(Storage, ViewingADocumentMissingFromItsArchiveStoresItAgainFromItsFile) {
  const std::string plan = file("plan.pdf", "the plan");
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  // The row still names the source file, so viewing can store the document in a new archive and
  // open it from there.
  fs::remove(data + "/Doc000000.tps");
  EXPECT_TRUE(kesm2::cabinet::viewDocument(1));
  EXPECT_EQ(entries(1), std::vector<std::string>{"00000001.PDF"});
  // This has to come before the second half: a copy still waiting would be opened as it is, and
  // the missing archive would not be noticed.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 0);  // the opened copy goes back, and is gone
  fs::remove(plan);
  fs::remove(data + "/Doc000000.tps");
  op->answer("Unable to view this file.", 1);
  // Archive and source are both gone now, so there is nothing left to show and the user is told.
  EXPECT_FALSE(kesm2::cabinet::viewDocument(1));
  EXPECT_EQ(op->dialogs().back().request.caption, "Error");
}

TEST_F(Storage, DeletingARowWhoseCopyIsQueuedDropsTheEntryAndTouchesNoArchive) {
  const std::string plan = file("plan.pdf", "the plan");
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  // The same file attached twice gives two rows in one archive, so there is still an entry to look
  // at once the first is deleted.
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  const fs::path copy = kesm2::cabinet::viewedDocuments()[0].fileName;
  // The edit makes the copy one that the next store-back would write to the archive.
  support::writeFile(copy, "edited, then deleted");
  EXPECT_EQ(kesm2::cabinet::deleteAttachment(shown(1), {}), abc::RowDelete::Deleted);
  EXPECT_TRUE(kesm2::cabinet::viewedDocuments().empty());
  // Nothing is waiting and the edit is not written: were the entry still queued, document 1 would
  // return to the archive without a row.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 0);
  EXPECT_EQ(entries(1), std::vector<std::string>{"00000002.PDF"});
  EXPECT_EQ(imageRows(), "2|ARCust|1042|plan.pdf|PDF\n");
}

TEST_F(Storage, AFailedRowDeleteLeavesTheRowAndItsDocument) {
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {file("plan.pdf", "the plan")}).size(), 1u);
  // As the files are reached through the VFS in force when they are opened, the company is closed
  // here and opened again under the fault VFS.
  kesdata::closeCompany();
  {
    storetest::FaultVfs vfs;
    kesdata::openCompany(data);
    storetest::faults().writes = SQLITE_IOERR_WRITE;
    // The row is read as the list shows it before the delete is tried; reads still work while
    // writes fail.
    const rt::RecordAsRead row = shown(1);
    op->answer("Deleting Images", 1);
    EXPECT_EQ(kesm2::cabinet::deleteAttachment(row, {}), abc::RowDelete::Refused);
    storetest::faults().writes = 0;
    kesdata::closeCompany();
  }
  kesdata::openCompany(data);
  EXPECT_EQ(imageRows(), "1|ARCust|1042|plan.pdf|PDF\n");
  // The document is taken out of the archive only once its row is gone, so the refused delete
  // leaves both in place.
  EXPECT_EQ(entry(1, "00000001.PDF"), "the plan");
}

TEST_F(Storage, TwoCompaniesKeepTheirCopiesApartAndNeitherDropsTheOthersPendingCopy) {
  const std::string plan = file("plan.pdf", "first company");
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {plan}).size(), 1u);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));
  const fs::path firstCopy = kesm2::cabinet::viewedDocuments()[0].fileName;
  support::writeFile(firstCopy, "first company, edited");
  // The first company is closed with its edit still waiting, and the list of viewed copies lives
  // on into the next company.
  kesdata::closeCompany();
  kesdata::createCompany(dir + "/other");
  // Same customer number, and the first attachment is number 1 again, so both companies have a
  // 00000001.PDF. Only separate folders keep the two copies from overwriting each other.
  add(kesdata::ARCUST_DECL, [] { kesdata::ARC.CustomerID = 1042; kesdata::ARC.CustomerName = "Other"; });
  ASSERT_EQ(kesm2::cabinet::attachFiles(customer(), {file("other.pdf", "second company")}).size(), 1u);
  ASSERT_TRUE(kesm2::cabinet::viewDocument(1));  // stores back its own company's copies only
  auto viewed = kesm2::cabinet::viewedDocuments();
  ASSERT_EQ(viewed.size(), 2u);
  EXPECT_NE(fs::path(viewed[1].fileName).parent_path(), firstCopy.parent_path());
  EXPECT_EQ(support::readFile(firstCopy), "first company, edited");
  EXPECT_EQ(entry(1, "00000001.PDF"), "second company");
  kesdata::closeCompany();
  kesdata::openCompany(data);
  // With the first company open again its archive is the one in reach, and the edit that waited is
  // stored there.
  EXPECT_EQ(kesm2::cabinet::StoreBackViewedDocuments(), 0);
  EXPECT_EQ(entry(1, "00000001.PDF"), "first company, edited");
}

}  // namespace
