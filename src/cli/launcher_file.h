// A launcher's file in the current user's applications folder: where it
// goes, and its writing, whole or not at all, beside the launchers of other
// names and the files that hibiopen did not write.
#pragma once

#include <optional>
#include <string>

namespace hibiopen::cli {

// The folder of the current user's launchers, from the values of
// XDG_DATA_HOME and HOME (nullptr when unset): XDG_DATA_HOME/applications
// when it is an absolute path, else HOME/.local/share/applications. Nothing
// when HOME is not absolute either (unset, empty, relative).
std::optional<std::string> applications_folder(const char* xdg_data_home, const char* home);

enum class LauncherOutcome {
  Written,       // a new launcher
  Replaced,      // the one that hibiopen wrote for the same name, updated
  NotOurs,       // refused: a file of that name that hibiopen did not write
                 // (or one it cannot read) is in the way, and stays as it is
  OtherName,     // refused: hibiopen wrote that file for another name
  FolderFailed,  // a folder could not be made (error)
  WriteFailed,   // the launcher could not be written (error); nothing of the
                 // attempt is left, and a launcher it was to replace stays
  Contended,     // other hibiopen runs kept taking and removing its place
};

struct LauncherResult {
  LauncherOutcome outcome;
  int error;               // errno, with FolderFailed and WriteFailed
  std::string path;        // the launcher's path: the one written, or the file
                           // in the way
  std::string other_name;  // with OtherName: the name that file is for
  std::string folder;      // with FolderFailed: the folder that could not be
                           // made, or that is no folder
};

// Writes text, the entry of the launcher called name (UTF-8), into folder as
// launcher_file_name(name), making the folder and each missing folder above
// it with mode 0700, as the user's data folders are made. The entry is written
// beside under a temporary name, flushed to disk, given the mode that the
// umask leaves of 0666 and then renamed into place, so that a reader never
// sees part of it; a new launcher never takes the place of a file that
// appears meanwhile. A file in the way is replaced only when hibiopen wrote
// it for the same name, another hibiopen run making the same launcher at the
// same time among them.
LauncherResult write_launcher(const std::string& folder, const std::string& name,
                              const std::string& text);

}  // namespace hibiopen::cli
