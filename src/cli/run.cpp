#include "cli/run.h"

#include <string>

#include "app/messages.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::cli {
namespace {

constexpr char kTodayNotFound[] =
    // TRANSLATORS: hibiopen --days 1 found no file of today. Said as the
    // program's NotFound message, under its caption "HIBIOPEN File Not
    // Found.".
    N_("No file with today's date was found.");
constexpr char kDaysNotFound[] =
    // TRANSLATORS: hibiopen --days N found no file of today nor of the days
    // before it; %d is N, the number of days looked at, 2 to 366.
    N_("No file with a date of the last %d days, today included, was found.");

constexpr char kOutOfMemory[] =
    // TRANSLATORS: a command line so long that the memory for reading it ran
    // out; nothing was opened.
    N_("hibiopen: not enough memory to read the command line; nothing was opened.");

// Whether plan ends in NotFound after days that --days gave, which the
// program's own words then say.
bool days_not_found(const Plan& plan, int days) {
  return !plan.opens && plan.message == Message::NotFound && days > 0;
}

std::string days_not_found_text(int days) {
  namespace posix = platform::posix;
  return days == 1 ? posix::_(kTodayNotFound) : posix::formatted(posix::_(kDaysNotFound), days);
}

}  // namespace

Search search_for(int days, Lookup lookup) {
  return Search{lookup, SelectorBytes::DigitsAndSeparators, days > 0 ? days : Search().days};
}

void say_failure(std::string_view text, bool in_box) {
  if (in_box) {
    platform::posix::report_failure(text);
  } else {
    platform::posix::write_error_text(text);
  }
}

int say_out_of_memory(bool in_box) {
  say_failure(platform::posix::_(kOutOfMemory), in_box);
  return platform::kExitNothingToOpen;
}

int run_command(const char* tail, int days) {
  const PlanTexts texts(tail);
  if (!texts.made()) {
    return say_out_of_memory(true);
  }
  const Plan plan = plan_run(tail, search_for(days), texts.texts());
  int status = plan.status;
  if (days_not_found(plan, days)) {
    const MessageEntry& not_found = message_entry(Message::NotFound);
    platform::posix::report(not_found.english_caption, days_not_found_text(days), not_found.style);
  } else {
    status = act(plan);
  }
  return status;
}

void write_plan_message(const Plan& plan, int days) {
  if (days_not_found(plan, days)) {
    platform::posix::write_error_text(message_entry(Message::NotFound).english_caption);
    platform::posix::write_error_text(days_not_found_text(days).c_str());
  } else {
    platform::posix::write_message(message_entry(plan.message));
  }
}

}  // namespace hibiopen::cli
