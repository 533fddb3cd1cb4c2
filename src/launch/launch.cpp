#include "launch/launch.h"

#include <cstring>

#include "cmdline/tokenizer.h"

namespace hibiopen {

platform::ShellRequest launch_request(int token_count, const char* tail, const LaunchTarget& target,
                                      const LaunchTexts& texts) {
  platform::ShellRequest request = {nullptr,     texts.arguments, 0,
                                    target.text, target.path,     target.found};
  texts.arguments[0] = '\0';
  if (token_count >= 3) {
    // Token 1 is the selector and the last token the pattern; the ones in
    // between are the application and its extra arguments, which go into the
    // argument list each followed by a terminator.
    char* arguments = texts.arguments;
    TokenSpan token;
    for (int i = 1; i < token_count && next_token(&tail, &token); ++i) {
      if (i == 2) {
        std::memcpy(texts.application, token.begin, token.size);
        texts.application[token.size] = '\0';
      } else if (i >= 3) {
        std::memcpy(arguments, token.begin, token.size);
        arguments += token.size;
        *arguments++ = '\0';
        ++request.argument_count;
      }
    }
    request.application = texts.application;
  }
  return request;
}

int launch_target(const platform::ShellRequest& request) {
  return platform::shell_open(request);
}

}  // namespace hibiopen
