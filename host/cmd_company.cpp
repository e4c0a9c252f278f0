// "kesm2 company create DIR [--sample] [--scale N]": makes a company data set.
#include <iostream>
#include <string>

#include "host/command.h"
#include "platform/kesdata/company.h"

namespace host {

namespace {

int createCommand(const std::vector<std::string>& args) {
  std::string dir;
  kesdata::CompanyOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sample") {
      options.sample = true;
    } else if (args[i] == "--scale") {
      if (i + 1 >= args.size()) throw UsageError{"--scale needs a number"};
      try {
        std::size_t used = 0;
        options.scale = std::stoll(args[++i], &used);
        if (used != args[i].size() || options.scale < 0) throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw UsageError{"--scale needs a whole number, not '" + args[i] + "'"};
      }
      options.sample = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      throw UsageError{"unknown option " + args[i]};
    } else if (dir.empty()) {
      dir = args[i];
    } else {
      throw UsageError{"only one folder may be given"};
    }
  }
  if (dir.empty()) throw UsageError{"no folder given"};
  try {
    kesdata::createCompany(dir, options);
    kesdata::closeCompany();
  } catch (const kesdata::CompanyError& e) {
    std::cerr << "kesm2: " << e.what() << "\n";
    return 1;
  }
  std::cout << "created company data set " << dir << (options.sample ? " with the sample company" : "") << "\n";
  return 0;
}

const CommandRegistrar registrar{Command{"company create", "DIR [--sample] [--scale N]",
                                         "make a company data set (with the sample company; N ledger transactions)",
                                         createCommand}};

}  // namespace

}  // namespace host
