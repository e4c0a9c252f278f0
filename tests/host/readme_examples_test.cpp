// The README's scripted examples run as written: every JSON script that follows a "kesm2 run EXPORT --data
// DIR --script NAME.json" line runs with that export against a fresh sample company and ends in success.
// The one file an example names that a test machine lacks is made in the test's folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/images.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

struct Example {
  std::string exportName;  // "FILECABINET@F"
  std::string script;      // NAME.json as the README gives it
  std::string json;        // its text
};

// The fenced blocks of the README in order: a "sh" block naming a run's script, then the "json" block of
// that script.
std::vector<Example> readmeExamples(const std::string& readme) {
  std::vector<Example> out;
  std::istringstream in(readme);
  std::string fence, block;
  bool inside = false;
  std::smatch run;
  Example pending;
  for (std::string text; std::getline(in, text);) {
    if (text.starts_with("```")) {
      if (!inside) {
        inside = true;
        fence = text.substr(3);
        block.clear();
        continue;
      }
      inside = false;
      if (fence == "json" && !pending.exportName.empty()) {
        pending.json = block;
        out.push_back(pending);
      }
      pending = {};
      if (fence == "sh" && std::regex_search(block, run, std::regex(R"(kesm2 run (\S+) --data DIR --script (\S+\.json))")))
        pending = {run[1].str(), run[2].str(), ""};
      continue;
    }
    if (inside) block += text + "\n";
  }
  return out;
}

// The owners of the company's attachments: IMG:Type and the key, "JCHeader J10001".
std::vector<std::string> attachmentOwners(const std::string& company) {
  using kesdata::IMG;
  std::vector<std::string> owners;
  kesdata::openCompany(company);
  rt::OPEN(kesdata::IMAGES_DECL);
  {
    rt::Scan rows(kesdata::IMAGES_DECL);
    while (rows.next())
      owners.push_back(IMG.Type.clip() + " " + (IMG.StringID.blank() ? std::to_string(IMG.NumericID) : IMG.StringID.clip()));
    EXPECT_FALSE(rows.failed()) << rows.message("Reading");
  }
  rt::CLOSE(kesdata::IMAGES_DECL);
  kesdata::closeCompany();
  return owners;
}

TEST(ReadmeExamples, EachScriptRunsAsWrittenOnTheSampleCompany) {
  SUPPORT_REQUIRE_HOST(host);
  const std::vector<Example> examples = readmeExamples(support::readFile(support::sourceFile("README.md")));
  std::vector<std::string> names;
  for (const Example& e : examples) names.push_back(e.script);
  EXPECT_EQ(names, (std::vector<std::string>{"landscape.json", "options.json", "attach.json", "pdf.json"}));
  for (const Example& e : examples) {
    SCOPED_TRACE(e.script + " (" + e.exportName + ")");
    const support::TempDir dir("readme");
    support::ProgramRun r = support::runProgram({host, "company", "create", dir / "co", "--sample"});
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    // The file the attach example drops: the README's path stands for a PDF file of the user's.
    std::string json = e.json;
    const std::string dropped = "/home/me/plans.pdf";
    if (const std::size_t at = json.find(dropped); at != std::string::npos) {
      support::writeFile(dir / "plans.pdf", "%PDF-1.4\n%%EOF\n");
      json.replace(at, dropped.size(), dir / "plans.pdf");
    }
    // The PDF file the print example makes: the README's path stands for a folder of the user's.
    const std::string made = "/home/me/Ledger by Job.pdf";
    if (const std::size_t at = json.find(made); at != std::string::npos) json.replace(at, made.size(), dir / "Ledger by Job.pdf");
    support::writeFile(dir / e.script, json);
    const std::vector<std::string> ownersBefore = attachmentOwners(dir / "co");  // the sample's report logo
    std::filesystem::create_directories(dir / "ini");
    std::filesystem::create_directories(dir / "tmp");
    r = support::runProgram({host, "run", e.exportName, "--data", dir / "co", "--script", dir / e.script},
                            {.environment = {"INIPATH=" + (dir / "ini"), "TMPDIR=" + (dir / "tmp")}});
    EXPECT_EQ(r.exitCode, 0) << r.transcript();
    EXPECT_NE(r.out.find(R"({"end":"success"})"), std::string::npos) << r.transcript();
    if (e.script == "pdf.json") EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Ledger by Job.pdf")) << r.transcript();
    // "A job's first document": the dropped file is stored for the first job.
    if (e.exportName == "FILECABINET@F") {
      std::vector<std::string> added = attachmentOwners(dir / "co");
      for (const std::string& owner : ownersBefore) std::erase(added, owner);
      EXPECT_EQ(added, std::vector<std::string>{"JCHeader J10001"});
    }
  }
}

}  // namespace

namespace {

// The anchor a heading of the README is reached by: its words in lower case, joined by hyphens, without
// punctuation.
std::string headingAnchor(const std::string& heading) {
  std::string anchor;
  for (const char c : heading)
    if (std::isalnum(static_cast<unsigned char>(c))) anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (c == ' ' || c == '-') anchor += '-';
  return anchor;
}

// The README's first screen, before its commands, points to the section that says what the system leaves out.
TEST(ReadmeExamples, TheFirstScreenPointsToWhatTheSystemDoesNotDo) {
  const std::string readme = support::readFile(support::sourceFile("README.md"));
  std::smatch heading;
  ASSERT_TRUE(std::regex_search(readme, heading, std::regex("\n## (What the system does not do[^\n]*)\n")));
  const std::size_t commands = readme.find("\n## Two commands\n");
  ASSERT_NE(commands, std::string::npos);
  EXPECT_NE(readme.substr(0, commands).find("](#" + headingAnchor(heading[1].str()) + ")"), std::string::npos)
      << "the first screen does not point to \"" << heading[1].str() << "\"";
}

}  // namespace
