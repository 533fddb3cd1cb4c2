// The run of the command, as the Linux program makes it: the selector may
// hold separators, and --days N looks back over N days instead of two, with a
// NotFound message of the program's own words that says how many.
#pragma once

#include <string_view>

#include "app/run.h"
#include "datefile/resolve.h"

namespace hibiopen::cli {

// How the Linux program looks for the file of the day: lookup as given,
// separators in the selector, and days days in all (today and yesterday
// when days is 0, without --days).
Search search_for(int days, Lookup lookup = Lookup::Files);

// The working texts of a plan of tail, released at the end of their scope.
// made() is false when there was no memory for them.
class PlanTexts {
 public:
  explicit PlanTexts(const char* tail) { made_ = make_run_texts(tail, &texts_); }
  ~PlanTexts() {
    if (made_) {
      release_run_texts(&texts_);
    }
  }
  PlanTexts(const PlanTexts&) = delete;
  PlanTexts& operator=(const PlanTexts&) = delete;

  bool made() const { return made_; }
  const RunTexts& texts() const { return texts_; }

 private:
  RunTexts texts_ = {};
  bool made_ = false;
};

// Says why the command was not carried out: on standard error and, for a run
// (in_box), in a box too; a launcher or a path asked for is typed at a
// terminal, which reads it there.
void say_failure(std::string_view text, bool in_box);

// Says that there was no memory for the working texts, as say_failure does.
// Returns the exit status that goes with it.
int say_out_of_memory(bool in_box);

// A run of the command tail, as search_for(days) looks: the plan, then the
// act, which shows the message or makes the request. Returns the exit status.
int run_command(const char* tail, int days);

// Writes the message that plan ends with on standard error alone, never in a
// box: for a command typed at a terminal to make a launcher or to print a
// path. days as for run_command.
void write_plan_message(const Plan& plan, int days);

}  // namespace hibiopen::cli
