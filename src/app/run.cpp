#include "app/run.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/messages.h"
#include "cmdline/tokenizer.h"
#include "datefile/resolve.h"
#include "launch/launch.h"
#include "platform/platform.h"

namespace hibiopen {
namespace {

// The run's working texts. Each has room for the whole command tail and a
// terminator, which holds any token, the target (the pattern less its '*'
// plus a key as long as the selector, both tokens of the tail) and the
// parameter text.
enum Text {
  kCommandCopy,
  kSelector,
  kPattern,
  kKey,
  kTarget,
  kTestPath,
  kApplication,
  kParameters,
  kArguments,
  kTextCount
};

// The message a resolution ends the run with, and the exit status that
// goes with it; false for one that leads to a launch.
bool stop_message(Resolution resolution, Message* message, int* status) {
  switch (resolution) {
    case Resolution::Found:
    case Resolution::NoPlaceholder:
      return false;
    case Resolution::BadSelector:
      *message = Message::BadSelector;
      *status = platform::kExitUsage;
      return true;
    case Resolution::NotFound:
      *message = Message::NotFound;
      *status = platform::kExitNothingToOpen;
      return true;
    case Resolution::SearchError:
      break;
  }
  *message = Message::SearchError;
  *status = platform::kExitNothingToOpen;
  return true;
}

// Writes a token into text, terminated.
void copy_token(char* text, const TokenSpan& token) {
  std::memcpy(text, token.begin, token.size);
  text[token.size] = '\0';
}

}  // namespace

int run(const char* tail) {
  const std::size_t capacity = std::strlen(tail) + 1;
  char* block = capacity <= SIZE_MAX / kTextCount
                    ? static_cast<char*>(std::malloc(capacity * kTextCount))
                    : nullptr;
  if (block == nullptr) {
    // Without room for its texts the run can open nothing.
    return platform::kExitNothingToOpen;
  }
  char* texts[kTextCount];
  for (int i = 0; i < kTextCount; ++i) {
    texts[i] = block + capacity * static_cast<std::size_t>(i);
    texts[i][0] = '\0';
  }
  std::memcpy(texts[kCommandCopy], tail, capacity);

  // One walk over the tail finds the number of tokens, the first (the
  // selector) and the last (the pattern).
  int count = 0;
  TokenSpan first = {nullptr, 0};
  TokenSpan last = {nullptr, 0};
  const char* cursor = texts[kCommandCopy];
  for (TokenSpan token; next_token(&cursor, &token); ++count) {
    first = count == 0 ? token : first;
    last = token;
  }
  int status = platform::kExitSuccess;
  if (count == 0) {
    show_message(Message::About);
  } else if (count == 1) {
    show_message(Message::CommandLineShort);
    status = platform::kExitUsage;
  } else {
    copy_token(texts[kSelector], first);
    copy_token(texts[kPattern], last);
    const Resolution resolution =
        resolve_target(texts[kSelector], texts[kPattern],
                       ResolveTexts{texts[kKey], texts[kTarget], texts[kTestPath]});
    Message message = Message::SearchError;
    if (stop_message(resolution, &message, &status)) {
      show_message(message);
    } else {
      const bool found = resolution == Resolution::Found;
      // Without a placeholder the pattern itself is the file to open, untested.
      const char* target = found ? texts[kTarget] : texts[kPattern];
      if (!found) {
        make_test_path(texts[kTestPath], target);
      }
      status =
          launch_target(count, texts[kCommandCopy], LaunchTarget{target, texts[kTestPath], found},
                        LaunchTexts{texts[kApplication], texts[kParameters], texts[kArguments]});
    }
  }
  std::free(block);
  return status;
}

}  // namespace hibiopen
