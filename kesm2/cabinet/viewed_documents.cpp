// The viewed documents and their store back.
#include "kesm2/cabinet/viewed_documents.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

namespace fs = std::filesystem;

std::mutex queueMutex;
std::vector<ViewedDocument> queue;
// One store back at a time in the process: two cabinets never zip back the same copy twice.
std::mutex storeBackMutex;

bool sameEntry(const ViewedDocument& a, const ViewedDocument& b) {
  return a.imageId == b.imageId && a.fileName == b.fileName && a.dataFolder == b.dataFolder;
}

void dropEntry(const ViewedDocument& entry) {
  std::lock_guard lock(queueMutex);
  auto it = std::find_if(queue.begin(), queue.end(), [&](const ViewedDocument& e) { return sameEntry(e, entry); });
  if (it != queue.end()) queue.erase(it);
}

// Whether the row's archive holds exactly the bytes of the copy now on disk: a write that only seemed to
// succeed must not cost the copy.
bool storedAsCopy(const fs::path& archivePath, const fs::path& copy) {
  kits::ZipArchive check(archivePath.string(), kits::ZipArchive::Mode::Read);
  return check.ok() && check.sameAsFile(copy.filename().string(), copy.string());
}

// 1 the row exists, 0 it does not, -1 it could not be read.
int rowExists(rt::ULong id) {
  const rt::OpenFiles opened{&kesdata::IMAGES_DECL};
  rt::CLEAR(kesdata::IMAGES_DECL);
  kesdata::IMG.RecordID = static_cast<rt::Long>(id);
  rt::GET(kesdata::IMG_Key::KeyRecordID);
  const int code = rt::ErrorCode();
  return code == 0 ? 1 : code == rt::kRecordNotFound ? 0 : -1;
}

// Adds the copy to the row's archive and checks it there; true when the archive holds exactly the copy as
// it is on disk now. The copy is streamed into the archive and compared piece by piece: a large document
// is never held in memory whole.
bool zipBack(rt::ULong id, const fs::path& copy) {
  const fs::path archivePath = mods::documentArchivePath(id);
  const std::string entry = copy.filename().string();
  mods::ArchiveLock lock(archivePath);
  if (!lock.ok()) return false;
  {
    kits::ZipArchive archive(archivePath.string(), kits::ZipArchive::Mode::Change);
    if (!archive.ok() || !archive.addFile(entry, copy.string()) || !archive.setComment(mods::archiveRangeComment(id)) ||
        !archive.setComment(mods::archiveNameComment(id)) || !archive.commit())
      return false;
  }
  return storedAsCopy(archivePath, copy);
}

}  // namespace

void addViewedDocument(ViewedDocument entry) {
  std::lock_guard lock(queueMutex);
  queue.push_back(std::move(entry));
}

std::vector<ViewedDocument> viewedDocuments() {
  std::lock_guard lock(queueMutex);
  return queue;
}

void forgetViewedDocument(rt::ULong imageId) {
  const std::string folder = kesdata::DATAPATH.clip();
  std::lock_guard lock(queueMutex);
  std::erase_if(queue, [&](const ViewedDocument& e) { return e.imageId == imageId && e.dataFolder == folder; });
}

std::string pendingCopy(rt::ULong imageId) {
  const std::string folder = kesdata::DATAPATH.clip();
  std::lock_guard lock(queueMutex);
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    std::error_code ec;
    if (it->imageId == imageId && it->dataFolder == folder && fs::is_regular_file(it->fileName, ec))
      return it->fileName;
  }
  return {};
}

void clearViewedDocuments() {
  std::lock_guard lock(queueMutex);
  queue.clear();
}

int StoreBackViewedDocuments() {
  std::lock_guard serial(storeBackMutex);
  const std::string folder = kesdata::DATAPATH.clip();
  std::vector<ViewedDocument> entries = viewedDocuments();
  int stayed = 0;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const ViewedDocument& entry = *it;
    if (entry.dataFolder != folder) continue;  // another company's copy: its own cabinet stores it
    const int exists = rowExists(entry.imageId);
    if (exists == 0) {
      dropEntry(entry);
      continue;
    }
    std::error_code ec;
    const fs::path copy = entry.fileName;
    if (!fs::exists(copy, ec)) continue;
    // The copy goes only when the archive holds exactly what is on disk after the write: when the viewing
    // program saved again meanwhile, the copy holds a newer edit and stays for the next store back.
    if (exists < 0 || !zipBack(entry.imageId, copy) || !fs::remove(copy, ec)) ++stayed;
  }
  return stayed;
}

}  // namespace kesm2::cabinet
