#include "platform/posix/dialog_posix.h"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

namespace hibiopen::platform::posix {
namespace {

// Writes name and value as one text at out; returns the byte after its
// terminator.
char* put_option(char* out, const char* name, const char* value) {
  const std::size_t name_size = std::strlen(name);
  const std::size_t value_size = std::strlen(value);
  std::memcpy(out, name, name_size);
  std::memcpy(out + name_size, value, value_size + 1);
  return out + name_size + value_size + 1;
}

}  // namespace

bool dialog_argv(DialogProgram program, const char* text, const char* caption, unsigned style,
                 const char* (&argv)[kDialogArgvSize], char** storage) {
  const bool stop = style == kStyleIconHand;
  int n = 0;
  *storage = nullptr;
  switch (program) {
    case DialogProgram::Zenity: {
      // Options with their values joined, so that a text starting with '-' is
      // never read as an option. An empty icon name shows no icon.
      *storage = static_cast<char*>(
          std::malloc(std::strlen(caption) + std::strlen(text) + sizeof("--title=--text=") + 1));
      if (*storage == nullptr) {
        return false;
      }
      char* const title = *storage;
      char* const body = put_option(title, "--title=", caption);
      put_option(body, "--text=", text);
      argv[n++] = "zenity";
      argv[n++] = stop ? "--error" : "--info";
      if (!stop) {
        argv[n++] = "--icon-name=";
      }
      argv[n++] = "--no-markup";
      argv[n++] = "--no-wrap";
      argv[n++] = title;
      argv[n++] = body;
      break;
    }
    case DialogProgram::Kdialog:
      argv[n++] = "kdialog";
      argv[n++] = "--title";
      argv[n++] = caption;
      argv[n++] = stop ? "--error" : "--msgbox";
      argv[n++] = text;
      break;
    case DialogProgram::Xmessage:
      argv[n++] = "xmessage";
      argv[n++] = "-title";
      argv[n++] = caption;
      argv[n++] = "-buttons";
      argv[n++] = "OK:0";
      argv[n++] = "-default";
      argv[n++] = "OK";
      argv[n++] = "-center";
      argv[n++] = text;
      break;
  }
  argv[n] = nullptr;
  return true;
}

bool dialog_shown(DialogProgram program, int wait_status, const char* errors) {
  if (!WIFEXITED(wait_status)) {
    return false;
  }
  const int status = WEXITSTATUS(wait_status);
  if (program == DialogProgram::Xmessage || status != 1) {
    return status == 0;
  }
  // GTK's and Qt's words for a display they cannot reach.
  for (const char* no_display :
       {"cannot open display", "could not connect to display", "cannot connect to X server"}) {
    if (std::strstr(errors, no_display) != nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace hibiopen::platform::posix
