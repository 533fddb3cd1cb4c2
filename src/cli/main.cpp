// hibiopen's main: the Linux program's front end. Linux hands the arguments
// over already split; the options come first, then the command, which is
// joined into the command line that the run reads, checked that it gives
// every argument back as typed and bears no trace of a pattern that the
// shell expanded, and then run, made into a launcher, or asked for the path
// it would open. (HIBIOPEN.EXE's main is src/app/main_win32.cpp.)
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "cli/command_line.h"
#include "cli/help.h"
#include "cli/launcher.h"
#include "cli/options.h"
#include "cli/print.h"
#include "cli/run.h"
#include "cmdline/startup.h"
#include "platform/platform.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/process_posix.h"
#include "platform/posix/translation_posix.h"

namespace {

namespace cli = hibiopen::cli;
namespace platform = hibiopen::platform;
namespace posix = hibiopen::platform::posix;

constexpr char kBadDays[] =
    // TRANSLATORS: --days was given without a number of days that it
    // takes; the two %d are the fewest and the most.
    N_("hibiopen: --days takes a number of days from %d to %d, today included.");

}  // namespace

int main(int argc, char** argv) {
  posix::prepare_to_wait_for_programs();
  const cli::Options options = cli::read_options(argc, argv);
  switch (options.use) {
    case cli::Use::Help:
      return posix::write_output_text(posix::_(cli::kUsage));
    case cli::Use::Version:
      return posix::write_output_text("hibiopen " HIBIOPEN_VERSION "\n");
    case cli::Use::Launcher:
    case cli::Use::Print:
      if (options.too_few) {
        posix::write_error_text(
            posix::_(options.use == cli::Use::Launcher ? cli::kLauncherUsage : cli::kPrintUsage));
        return platform::kExitUsage;
      }
      break;
    case cli::Use::Run:
      break;
  }
  const bool in_box = options.use == cli::Use::Run;
  if (options.days < 0) {
    cli::say_failure(posix::formatted(posix::_(kBadDays), cli::kFewestDays, cli::kMostDays),
                     in_box);
    return platform::kExitUsage;
  }
  // The command: the program's name, then the arguments after the options.
  std::vector<char*> command = {argv[0]};
  command.insert(command.end(), argv + options.first, argv + argc);
  const int count = static_cast<int>(command.size());
  bool any_quote = false;
  const std::string line = cli::join_command_line(count, command.data(), &any_quote);
  const bool launcher = options.use == cli::Use::Launcher;
  const std::string refusal =
      cli::refusal_of(count, command.data(), line, any_quote, std::span<char* const>(argv, argc),
                      cli::search_for(options.days), launcher);
  if (!refusal.empty()) {
    cli::say_failure(refusal, in_box);
    return platform::kExitUsage;
  }
  const char* tail = hibiopen::skip_program_name(line.c_str(), platform::lead_bytes());
  switch (options.use) {
    case cli::Use::Launcher:
      // The launcher runs the command with the options that follow its name.
      return cli::make_launcher(options.launcher_name,
                                std::vector<std::string>(argv + 3, argv + argc), tail,
                                options.days);
    case cli::Use::Print:
      return cli::print_file(tail, options.days);
    default:
      return cli::run_command(tail, options.days);
  }
}
