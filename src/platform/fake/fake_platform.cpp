#include "platform/fake/fake_platform.h"

#include <filesystem>
#include <system_error>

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

FileStatus find_entry(const char* path) {
  fake::State& state = fake::state();
  state.queried.emplace_back(path);
  const auto answer = state.answers.find(path);
  if (answer != state.answers.end()) {
    return answer->second;
  }
  if (!state.real_file_system) {
    return FileStatus::NotFound;
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return std::filesystem::exists(status) ? FileStatus::Found : FileStatus::NotFound;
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
  fake::state().launches.push_back({request.owner, request.verb, request.file, request.parameters,
                                    request.directory, request.show, request.application != nullptr,
                                    request.application != nullptr ? request.application : "",
                                    arguments, request.arguments_size, request.target_path,
                                    request.found});
  return fake::state().launch_status;
}

}  // namespace platform
}  // namespace hibiopen
