#include "app/run.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cmdline/tokenizer.h"
#include "launch/launch.h"

namespace hibiopen {
namespace {

enum Text { kSelector, kPattern, kKey, kTarget, kTestPath, kApplication, kArguments, kTextCount };

char* text(const RunTexts& texts, Text which) {
  return texts.block + texts.capacity * static_cast<std::size_t>(which);
}

Plan message_plan(Message message, int status) {
  return Plan{false, message, status, {}};
}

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

// Writes a token into out, terminated.
void copy_token(char* out, const TokenSpan& token) {
  std::memcpy(out, token.begin, token.size);
  out[token.size] = '\0';
}

}  // namespace

bool make_run_texts(const char* tail, RunTexts* texts) {
  const std::size_t capacity = std::strlen(tail) + 1;
  char* block = capacity <= SIZE_MAX / kTextCount
                    ? static_cast<char*>(std::malloc(capacity * kTextCount))
                    : nullptr;
  *texts = {block, capacity};
  if (block == nullptr) {
    return false;
  }
  for (int i = 0; i < kTextCount; ++i) {
    text(*texts, static_cast<Text>(i))[0] = '\0';
  }
  return true;
}

void release_run_texts(RunTexts* texts) {
  std::free(texts->block);
  texts->block = nullptr;
}

Plan plan_run(const char* tail, const Search& search, const RunTexts& texts) {
  // One walk over the tail finds the number of tokens, the first (the
  // selector) and the last (the pattern).
  int count = 0;
  TokenSpan first = {nullptr, 0};
  TokenSpan last = {nullptr, 0};
  const char* cursor = tail;
  for (TokenSpan token; next_token(&cursor, &token); ++count) {
    first = count == 0 ? token : first;
    last = token;
  }
  if (count == 0) {
    return message_plan(Message::About, platform::kExitSuccess);
  }
  if (count == 1) {
    return message_plan(Message::CommandLineShort, platform::kExitUsage);
  }
  copy_token(text(texts, kSelector), first);
  copy_token(text(texts, kPattern), last);
  const Resolution resolution = resolve_target(
      text(texts, kSelector), text(texts, kPattern),
      ResolveTexts{text(texts, kKey), text(texts, kTarget), text(texts, kTestPath)}, search);
  Message message = Message::SearchError;
  int status = platform::kExitSuccess;
  if (stop_message(resolution, &message, &status)) {
    return message_plan(message, status);
  }
  const bool found = resolution == Resolution::Found;
  // Without a placeholder the pattern itself is the file to open, untested.
  const char* target = found ? text(texts, kTarget) : text(texts, kPattern);
  if (!found) {
    make_test_path(text(texts, kTestPath), target);
  }
  return Plan{true, Message::About, platform::kExitSuccess,
              launch_request(count, tail, LaunchTarget{target, text(texts, kTestPath), found},
                             LaunchTexts{text(texts, kApplication), text(texts, kArguments)})};
}

int act(const Plan& plan) {
  if (plan.opens) {
    return launch_target(plan.request);
  }
  show_message(plan.message);
  return plan.status;
}

int run(const char* tail, const Search& search) {
  RunTexts texts;
  if (!make_run_texts(tail, &texts)) {
    // Without room for its texts the run can open nothing.
    return platform::kExitNothingToOpen;
  }
  const int status = act(plan_run(tail, search, texts));
  release_run_texts(&texts);
  return status;
}

}  // namespace hibiopen
