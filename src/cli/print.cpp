#include "cli/print.h"

#include "app/run.h"
#include "cli/run.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/shell_open_posix.h"

namespace hibiopen::cli {

int print_file(const char* tail, int days) {
  const PlanTexts texts(tail);
  if (!texts.made()) {
    return say_out_of_memory(false);
  }
  const Plan plan = plan_run(tail, search_for(days), texts.texts());
  int status = plan.status;
  if (plan.opens) {
    const std::string path =
        platform::posix::launch_name(plan.request.target_path, plan.request.found);
    status = platform::posix::write_output_text((path + "\n").c_str());
  } else {
    write_plan_message(plan, days);
  }
  return status;
}

}  // namespace hibiopen::cli
