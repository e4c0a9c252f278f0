/*
 * Splits a path into four parts that keep their own punctuation (colon, closing separator, leading
 * dot), so getPath can join them with nothing in between. setPath replaces all parts at once,
 * while each setter replaces one after checking its punctuation. Both update the part's bit in
 * flags_, so bits and parts agree; the wildcard bit is decided by setPath alone.
 */
#include "kesm2/pdf/file_name_parts.h"
#include "platform/runtime/core/text.h"

#include <algorithm>
#include <cctype>

namespace kesm2::pdf {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::int16_t FileNameParts::setFlag(std::int16_t flags, std::int16_t bit, bool on) {
  return static_cast<std::int16_t>(on ? (flags | bit) : (flags & ~bit));
}

void FileNameParts::clear() {
  flags_ = 0;
  drive_.clear();
  directory_.clear();
  name_.clear();
  ext_.clear();
}

std::int16_t FileNameParts::setPath(std::string_view path, bool addSeparator) {
  std::string p = rt::trim(path);
  if (p.size() > kMaxPath) p = rt::sub(p, 1, static_cast<long>(kMaxPath));
  // A separator in the style the path already uses.
  const char separator = p.find('\\') != std::string::npos && p.find('/') == std::string::npos ? '\\' : '/';
  // Without the closing separator the last folder would be read as a file: "out/v1.2" would give
  // the name "v1" and the extension ".2" instead of the directory "out/v1.2/".
  if (addSeparator && !p.empty() && !isSeparator(p.back())) p += separator;
  // p is already a copy, so `path` may view one of this object's own parts.
  clear();
  std::string_view rest = p;
  if (rest.size() >= 2 && rest[1] == ':') {
    drive_ = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  const auto lastSep = rest.find_last_of("/\\");
  if (lastSep != std::string_view::npos) {
    directory_ = std::string(rest.substr(0, lastSep + 1));
    rest.remove_prefix(lastSep + 1);
  }
  // The directory is gone by now, so a dot in a folder name cannot count. The last dot decides:
  // "a.tar.gz" gives "a.tar" and ".gz".
  const auto dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    ext_ = std::string(rest.substr(dot));
    rest = rest.substr(0, dot);
  }
  name_ = std::string(rest);
  if (!directory_.empty() && !isSeparator(directory_.back())) directory_ += separator;
  flags_ = setFlag(flags_, kDrive, !drive_.empty());
  flags_ = setFlag(flags_, kDirectory, !directory_.empty());
  flags_ = setFlag(flags_, kName, !name_.empty());
  flags_ = setFlag(flags_, kExtension, !ext_.empty());
  flags_ = setFlag(flags_, kWildcard, p.find_first_of("*?") != std::string::npos);
  return flags_;
}

std::string FileNameParts::getPath() const {
  std::string p = drive_ + directory_ + name_ + ext_;
  if (p.size() > kMaxPath - 1) p = rt::sub(p, 1, static_cast<long>(kMaxPath - 1));
  return p;
}

std::uint8_t FileNameParts::setDrive(std::string_view drive) {
  const std::string d = rt::trim(drive);
  if (!d.empty() && (d.size() < 2 || !std::isalpha(static_cast<unsigned char>(d[0])) || d[1] != ':'))
    return kRefused;
  drive_ = d.substr(0, std::min<std::size_t>(2, d.size()));
  flags_ = setFlag(flags_, kDrive, !drive_.empty());
  return kAccepted;
}

std::uint8_t FileNameParts::setDirectory(std::string_view directory) {
  const std::string d = rt::trim(directory);
  // A lone "/" passes as both first and last character; "sub/" is refused for its start and "/sub"
  // for its end.
  if (!d.empty() && ((d.front() != '.' && !isSeparator(d.front())) || !isSeparator(d.back()))) return kRefused;
  directory_ = d;
  flags_ = setFlag(flags_, kDirectory, !directory_.empty());
  return kAccepted;
}

void FileNameParts::setName(std::string_view name) {
  name_ = rt::trim(name);
  flags_ = setFlag(flags_, kName, !name_.empty());
}

std::uint8_t FileNameParts::setExtension(std::string_view ext) {
  const std::string e = rt::trim(ext);
  if (!e.empty() && e.front() != '.') return kRefused;
  ext_ = e;
  flags_ = setFlag(flags_, kExtension, !ext_.empty());
  return kAccepted;
}

}  // namespace kesm2::pdf
