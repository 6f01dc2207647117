#ifndef ORVANE_RUN_RUNSAVES_H
#define ORVANE_RUN_RUNSAVES_H

#include <string>

// The saves a run starts with and the ones it leaves: the files of its working folder, by their
// paths there, subfolders included.

// Copies the files of `folder` and of its subfolders into the working directory. False with the
// reason when the folder cannot be read, a file cannot be copied, or the folder holds a package
// where the run keeps the game's.
bool SeedSaves(const std::string& folder, std::string& error);

// Writes the files of `runFolder` into `folder`, made when missing, each replaced whole (a file
// there that the run did not write stays as it was); the run's own package is left out when
// `leavePackage`. False with the reason at the first file that cannot be written.
bool KeepSaves(const std::string& runFolder, const std::string& folder, bool leavePackage, std::string& error);

#endif
