// Whole files as bytes, for tests that write inputs and compare outputs.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// The bytes of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);
// Writes `bytes` as the whole file.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// Every regular file directly in a folder, by name, with its bytes.
std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir);
// The entries a document archive of a data folder holds for an IMAGES row, as unzip lists them: the archive
// is "Doc" + the row number's first six of eight digits + ".tps", each of the row's entries its number in
// eight digits, "." and an extension ("00000123.BMP"). None when the archive is not there.
std::vector<std::string> archivedDocuments(const std::filesystem::path& dataFolder, long long row);

}  // namespace support
