#include "platform/posix/translation_posix.h"

#include <gtest/gtest.h>
#include <limits.h>

#include <optional>
#include <string>

namespace hibiopen::platform::posix {
namespace {

TEST(CatalogueFolder, ShareLocaleUnderThePrefixOfTheProgramsFolder) {
  const struct {
    const char* program;
    const char* folder;  // nullptr: none
  } cases[] = {
      {"/usr/bin/hibiopen", "/usr/share/locale"},
      {"/usr/local/bin/hibiopen", "/usr/local/share/locale"},
      {"/tmp/prefix with space/bin/hibiopen", "/tmp/prefix with space/share/locale"},
      // Installed straight under the root's bin/: the prefix is the root.
      {"/bin/hibiopen", "/share/locale"},
      // A program in the root folder has no prefix above its folder.
      {"/hibiopen", nullptr},
      {"hibiopen", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue_folder(c.program),
              c.folder != nullptr ? std::optional<std::string>(c.folder) : std::nullopt)
        << c.program;
  }
}

// A folder that no system call could open is not bound: gettext's default
// folder is used instead.
TEST(CatalogueFolder, RefusesAFolderLongerThanAPathCanBe) {
  // "/share/locale" takes 13 bytes after the prefix, the terminator one.
  const std::string fits = "/" + std::string(PATH_MAX - 15, 'p');
  EXPECT_EQ(catalogue_folder(fits + "/bin/hibiopen"), fits + "/share/locale");
  EXPECT_EQ(catalogue_folder(fits + "p/bin/hibiopen"), std::nullopt);
}

}  // namespace
}  // namespace hibiopen::platform::posix
