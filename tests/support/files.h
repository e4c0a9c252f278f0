// Whole files as bytes, for tests that write inputs and compare outputs.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace support {

// The bytes of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);
// Writes `bytes` as the whole file.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// Every regular file directly in a folder, by name, with its bytes.
std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir);

}  // namespace support
