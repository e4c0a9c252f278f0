// The fault VFS: every call goes to the default VFS unless a fault is set.
#include "tests/runtime/store/fault_vfs.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace storetest {

namespace {

// Wraps SQLite's default VFS so that tests can make chosen calls fail. faultVfs() builds the
// wrapper once; vOpen puts the real file's handle right behind its own, and the file functions
// reach it through real(). Writes, truncates, syncs, file creation and shared-memory mapping look
// at faults() first, which the whole process shares, and the other calls are forwarded as they
// come. A connection opened through the wrapper has to be closed before its FaultVfs is destroyed.
sqlite3_vfs* realVfs = nullptr;
std::atomic<int> lastErrno{0};  // the errno of the last fault, as the system would have left it

// SQLite knows only the sqlite3_file at the front, so base must stay the first member for the
// casts back to FaultFile to hold. SQLite keeps name valid until the file is closed; it is null
// for a temporary file.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
  const char* name;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Gives SQLITE_OK, which is 0, when no fault is set, so callers fall through to the real call. A
// full disk keeps its code; others become the caller's own: with writes at SQLITE_IOERR_WRITE, a
// truncate reports SQLITE_IOERR_TRUNCATE.
int writeFault(int otherwise) {
  int code = faults().writes;
  return code ? (code == SQLITE_FULL ? SQLITE_FULL : otherwise) : SQLITE_OK;
}

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int fWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  if (int rc = writeFault(SQLITE_IOERR_WRITE)) return rc;
  return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 s) {
  if (int rc = writeFault(SQLITE_IOERR_TRUNCATE)) return rc;
  return real(f)->pMethods->xTruncate(real(f), s);
}
int fSync(sqlite3_file* f, int flags) {
  if (faults().writes) return SQLITE_IOERR_FSYNC;
  return real(f)->pMethods->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int fLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fCheck(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int fControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int fSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
  auto* file = reinterpret_cast<FaultFile*>(f);
  // The system's VFS creates the "-shm" file inside xShmMap without passing through xOpen, so
  // vOpen cannot refuse it; for "a.db" the file looked for is "a.db-shm".
  if (faults().newFiles && file->name && !exists(std::string(file->name) + "-shm")) {
    lastErrno = EACCES;
    return SQLITE_CANTOPEN;
  }
  return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int fShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }

// Version 2 brings the shared-memory methods that WAL needs; the two nulls are the memory-mapping
// methods of version 3, which SQLite does not call at version 2.
const sqlite3_io_methods faultMethods = {2,        fClose,   fRead,     fWrite,    fTruncate,   fSync,    fFileSize,
                                         fLock,    fUnlock,  fCheck,    fControl,  fSector,     fDevice,  fShmMap,
                                         fShmLock, fShmBarrier, fShmUnmap, nullptr, nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->name = name;
  f->base.pMethods = nullptr;
  if (faults().newFiles && name && (flags & SQLITE_OPEN_CREATE) && !exists(name)) {
    lastErrno = EACCES;
    return SQLITE_CANTOPEN;
  }
  int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper's
  // methods are set exactly when the real file has its own to forward to.
  f->base.pMethods = f->real->pMethods ? &faultMethods : nullptr;
  return rc;
}
int vDelete(sqlite3_vfs*, const char* n, int s) { return realVfs->xDelete(realVfs, n, s); }
int vAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return realVfs->xAccess(realVfs, n, fl, r); }
int vFull(sqlite3_vfs*, const char* n, int size, char* out) { return realVfs->xFullPathname(realVfs, n, size, out); }
int vRandom(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int vSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int vTime(sqlite3_vfs*, double* t) { return realVfs->xCurrentTime(realVfs, t); }
int vError(sqlite3_vfs*, int n, char* s) {
  // Taken and cleared in one step, so a fault's errno is reported once and later errors come from
  // the real VFS.
  int e = lastErrno.exchange(0);
  return e ? e : realVfs->xGetLastError(realVfs, n, s);
}

sqlite3_vfs* faultVfs() {
  static sqlite3_vfs vfs = [] {
    // Looked up before the wrapper is first registered; afterwards the default would be the
    // wrapper itself, and every call would forward to itself without end.
    realVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 1;
    // SQLite allocates this many bytes for each file: the wrapper's part and the real handle
    // behind it.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
    v.mxPathname = realVfs->mxPathname;
    v.zName = "kesm2-fault";
    v.xOpen = vOpen;
    v.xDelete = vDelete;
    v.xAccess = vAccess;
    v.xFullPathname = vFull;
    v.xDlOpen = nullptr;
    v.xRandomness = vRandom;
    v.xSleep = vSleep;
    v.xCurrentTime = vTime;
    v.xGetLastError = vError;
    return v;
  }();
  return &vfs;
}

}  // namespace

Faults& faults() {
  static Faults f;
  return f;
}

FaultVfs::FaultVfs() { sqlite3_vfs_register(faultVfs(), 1); }

FaultVfs::~FaultVfs() {
  faults().writes = 0;
  faults().newFiles = false;
  sqlite3_vfs_unregister(faultVfs());
}

}  // namespace storetest
