// Operations that the system does on data files as files ("CRHeader.tps", "crheader.tmp", a template
// "JCCode (Standard CSI).tpl" copied over "jccode.tps"), done on tables of the data set, each atomically.
//
// A path names a data file when its folder is the open data set's folder and its name, without the
// extension, is a declared file's name (case-insensitive): "<name>.tps" is the file's table, any other
// extension a table of the same layout set aside under that extension ("CRHEADER$tmp"). A copy's source
// may also be a data file of another data set (a folder with company.db) or an SQLite file holding a
// table named after the file's label (a template). Errors are posted as the runtime's (2 when the source
// is missing, 40 when the copied rows repeat a unique key, 90 for others) and nothing is changed then. A
// file guarded for the keepers of its rules is removed, copied over, renamed or given its name by none but
// them (guarded_writes.h): 5 otherwise.
#pragma once
#include <string>

namespace rt {

bool dataFileExists(const std::string& path);
void removeDataFile(const std::string& path);
void renameDataFile(const std::string& from, const std::string& to);
void copyDataFile(const std::string& from, const std::string& to);

}  // namespace rt
