// "kesm2 company create DIR [--sample] [--scale N] [--user ID]": makes a company data set.
#include <iostream>
#include <string>

#include "host/command.h"
#include "host/sample_logo.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace host {

namespace {

// Adds the company's first user with every right: an empty company has no users, and a run needs one.
// Answers the store's failure when the record cannot be added.
rt::Status addFirstUser(const std::string& id) {
  using kesdata::USR;
  // USERFILE may already be open when this runs, so that one error is let through; another error
  // returns before the record buffer is touched.
  rt::OPEN(kesdata::USERFILE_DECL);
  if (rt::ErrorCode() && rt::ErrorCode() != rt::kFileAlreadyOpen) return rt::fileFailure("Opening", kesdata::USERFILE_DECL);
  // The buffer is shared by the whole program, so it is cleared first: values left from an earlier
  // record would otherwise go into the new user.
  rt::CLEAR(kesdata::USERFILE_DECL);
  USR.UserID = id;
  USR.UserName = id;
  // The rights are found through the file's layout, not by name: a BYTE field whose name starts
  // with "Right" is set to 1, so a right added to the layout under that pattern is granted without
  // a change here.
  for (const rt::FieldInfo& f : kesdata::USERFILE_DECL.layout.fields())
    if (f.type == rt::TypeCode::BYTE && f.name.substr(0, 5) == "Right")
      rt::FieldRef(f, kesdata::USERFILE_DECL.buffer()).setNumber(rt::Decimal(1));
  rt::ADD(kesdata::USERFILE_DECL);
  // The outcome is taken before CLOSE, because a later file statement can replace the error code
  // that ADD left.
  const rt::Status added = rt::ErrorCode() ? rt::fileFailure("Inserting", kesdata::USERFILE_DECL) : rt::Status::success();
  rt::CLOSE(kesdata::USERFILE_DECL);
  return added;
}

// Arguments are checked in full before the disk is touched: a wrong one throws UsageError, while a
// failure during the making is printed and gives exit code 1.
int createCommand(const std::vector<std::string>& args) {
  std::string dir;
  kesdata::CompanyOptions options;
  bool scaleGiven = false;
  std::string user;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sample") {
      options.sample = true;
    } else if (args[i] == "--scale") {
      if (i + 1 >= args.size()) throw UsageError{"--scale needs a number"};
      try {
        std::size_t used = 0;
        // stoll stops at the first character that is not part of a number: "12x" gives 12 with
        // used at 2 against a size of 3, and is refused. The throw below lands in the same catch
        // as stoll's own errors, and i has already moved on, so the message quotes the value.
        options.scale = std::stoll(args[++i], &used);
        if (used != args[i].size() || options.scale < 0) throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw UsageError{"--scale needs a whole number, not '" + args[i] + "'"};
      }
      scaleGiven = true;
    } else if (args[i] == "--user") {
      if (i + 1 >= args.size()) throw UsageError{"--user needs a user ID"};
      user = args[++i];
      if (user.empty() || user.size() > kesdata::USR.UserID.width || user.find(' ') != std::string::npos)
        throw UsageError{"a user ID is one to three letters or digits, not '" + user + "'"};
    } else if (!args[i].empty() && args[i][0] == '-') {
      throw UsageError{"unknown option " + args[i]};
    } else if (dir.empty()) {
      dir = args[i];
    } else {
      throw UsageError{"only one folder may be given"};
    }
  }
  if (dir.empty()) throw UsageError{"no folder given"};
  // The scale sizes the sample company's ledger; an empty company has no ledger to size.
  if (scaleGiven && !options.sample) throw UsageError{"--scale sizes the sample company: give --sample with it"};
  try {
    kesdata::createCompany(dir, options);
    // Both results are kept and reported only after closeCompany, so a failed logo or user still
    // leaves the company closed. A failed logo does not stop the user from being added.
    const rt::Status logo = options.sample ? addSampleLogo(dir) : rt::Status::success();
    const rt::Status added = user.empty() ? rt::Status::success() : addFirstUser(user);
    kesdata::closeCompany();
    if (!logo.ok()) {
      std::cerr << "kesm2: the company data set " << dir << " was made, but not its report logo: " << logo.message << "\n";
      return 1;
    }
    if (!added.ok()) {
      std::cerr << "kesm2: the company data set " << dir << " was made, but not its user " << user << ": " << added.message << "\n";
      return 1;
    }
  } catch (const kesdata::CompanyError& e) {
    std::cerr << "kesm2: " << e.what() << "\n";
    return 1;
  }
  std::cout << "created company data set " << dir << (options.sample ? " with the sample company" : "")
            << (user.empty() ? "" : " and its user " + user) << "\n";
  return 0;
}

const CommandRegistrar registrar{Command{"company create", "DIR [--sample] [--scale N] [--user ID]",
                                         "make a company data set (with the sample company and its users ADM, PAY, VEW; N ledger transactions;"
                                         " ID: a user with every right)",
                                         createCommand}};

}  // namespace

}  // namespace host
