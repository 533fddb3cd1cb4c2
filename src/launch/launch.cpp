#include "launch/launch.h"

#include <cstring>

#include "cmdline/tokenizer.h"
#include "platform/platform.h"

namespace hibiopen {

int launch_target(int token_count, const char* tail, const LaunchTarget& target,
                  const LaunchTexts& texts) {
  platform::ShellRequest request = {
      nullptr, "OPEN", target.text, "", "",          platform::kShow,
      nullptr, "",     0,           0,  target.path, target.found,
  };
  if (token_count >= 3) {
    // Token 1 is the selector and the last token the pattern; the ones in
    // between are the application and its extra arguments, which go into the
    // parameter text each followed by a space, and into the argument list each
    // followed by a terminator.
    char* parameters = texts.parameters;
    char* arguments = texts.arguments;
    TokenSpan token;
    for (int i = 1; i < token_count && next_token(&tail, &token); ++i) {
      if (i == 2) {
        std::memcpy(texts.application, token.begin, token.size);
        texts.application[token.size] = '\0';
      } else if (i >= 3) {
        std::memcpy(parameters, token.begin, token.size);
        parameters += token.size;
        *parameters++ = ' ';
        std::memcpy(arguments, token.begin, token.size);
        arguments += token.size;
        *arguments++ = '\0';
        ++request.argument_count;
      }
    }
    std::memcpy(parameters, target.text, std::strlen(target.text) + 1);
    request.file = texts.application;
    request.parameters = texts.parameters;
    request.application = texts.application;
    request.arguments = texts.arguments;
    request.arguments_size = static_cast<std::size_t>(arguments - texts.arguments);
  }
  return platform::shell_open(request);
}

}  // namespace hibiopen
