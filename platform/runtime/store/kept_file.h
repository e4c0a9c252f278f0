// Internal: a descriptor of the database file that the process keeps open for as long as anything of it may
// use the file (the open data set, each connection to it): the stations lock their bytes on it
// (stations.h), and opening the data set reads the file's header through it.
//
// Closing any descriptor of a file lets go of every POSIX lock the process holds on that file, SQLite's
// among them (its locks on the database say to other processes that this one reads or writes it). So no
// descriptor of the database is closed while a connection of the process may be open on it: there is one
// per file (by device and inode), however often the file is opened, and it is closed when the last
// KeptFile of that file goes. Whoever keeps a KeptFile keeps it until its connections are closed.
#pragma once
#include <string>

namespace rt::store {

class KeptFile {
 public:
  // The file at `path`: the descriptor kept already for that file, else one opened now, for reading and
  // writing where this process may write the file (as SQLite opens it), else for reading alone. When it
  // cannot be opened, fd() is -1 and error() says why (errno).
  explicit KeptFile(const std::string& path);
  ~KeptFile();
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  int fd() const { return fd_; }
  bool writable() const { return writable_; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  bool writable_ = false;
  int error_ = 0;
  unsigned long long device_ = 0, inode_ = 0;
};

}  // namespace rt::store
