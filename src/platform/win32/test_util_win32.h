// Helpers of the tests that run on Windows (Wine): temporary files and the start of this
// test program as a child with a command line of its own.
#pragma once

#include <string>

namespace hibiopen::win32_test {

// The environment variable that turns this test program into the child of the
// command-line tests: it names the file to write the command line to.
inline constexpr char kLineFileVariable[] = "HIBIOPEN_TEST_LINE_FILE";

// Writes the command line of this process, as the platform layer gives it, to
// path. Returns the exit code of the child.
int write_command_line(const char* path);

// Starts this test program with command_line as its raw command line and
// waits for it. On success, seen receives the command line the child got.
bool line_seen_by_child(const std::string& command_line, std::string* seen);

// The whole content of a file; ok tells whether it could be opened, which
// fails while a writer holds it open without sharing.
std::string read_file(const std::string& path, bool* ok);

// A new empty folder under the system's temporary folder; its path has no
// trailing backslash.
std::string make_temp_folder();

// Removes a folder and everything in it.
void remove_tree(const std::string& path);

// Creates a file holding one byte; returns false when it cannot.
bool create_file(const std::string& path);

}  // namespace hibiopen::win32_test
