#include "cli/print.h"

#include "app/run.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/shell_open_posix.h"

namespace hibiopen::cli {

int print_file(const char* tail) {
  RunTexts texts;
  if (!make_run_texts(tail, &texts)) {
    return platform::kExitNothingToOpen;
  }
  const Plan plan = plan_run(tail, Lookup::Files, texts);
  int status = plan.status;
  if (plan.opens) {
    const std::string path =
        platform::posix::launch_name(plan.request.target_path, plan.request.found);
    status = platform::posix::write_output_text((path + "\n").c_str());
  } else {
    platform::posix::write_message(message_entry(plan.message));
  }
  release_run_texts(&texts);
  return status;
}

}  // namespace hibiopen::cli
