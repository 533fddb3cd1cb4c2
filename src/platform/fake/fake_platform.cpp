#include "platform/fake/fake_platform.h"

#include "cmdline/parameters.h"

namespace hibiopen {
namespace fake {

State& state() {
  static State current;
  return current;
}

void reset() {
  state() = State();
}

}  // namespace fake

namespace platform {

const LeadBytes& lead_bytes() {
  return fake::state().shift_jis ? cp932_lead_bytes() : no_lead_bytes();
}

bool local_today(CivilDate* today) {
  fake::State& state = fake::state();
  ++state.clock_reads;
  if (!state.clock_works) {
    return false;
  }
  *today = state.today;
  return true;
}

const char* command_line() {
  return fake::state().command_line.c_str();
}

FileStatus find_entry(const char* path) {
  fake::State& state = fake::state();
  state.queried.emplace_back(path);
  const auto answer = state.answers.find(path);
  return answer != state.answers.end() ? answer->second : FileStatus::NotFound;
}

void show_message_box(const MessageTexts& message) {
  fake::state().messages.push_back({message.text, message.caption, message.style,
                                    message.english_text, message.english_caption, message.about});
}

int shell_open(const ShellRequest& request) {
  std::vector<std::string> arguments;
  const char* argument = request.arguments;
  for (int i = 0; i < request.argument_count; ++i) {
    arguments.emplace_back(argument);
    argument += arguments.back().size() + 1;
  }
  const bool has_application = request.application != nullptr;
  std::string parameters;
  if (has_application) {
    parameters.resize(
        parameter_text_size(request.arguments, request.argument_count, request.target) - 1);
    write_parameter_text(parameters.data(), request.arguments, request.argument_count,
                         request.target);
  }
  fake::state().launches.push_back({has_application, has_application ? request.application : "",
                                    arguments, request.target, request.target_path, request.found,
                                    has_application ? request.application : request.target,
                                    parameters});
  return fake::state().launch_status;
}

}  // namespace platform
}  // namespace hibiopen
