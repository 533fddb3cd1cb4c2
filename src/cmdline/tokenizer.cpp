#include "cmdline/tokenizer.h"

#include <cstring>

namespace hibiopen {

int count_tokens(const char* tail) {
  int count = 0;
  TokenSpan token;
  while (next_token(&tail, &token)) {
    ++count;
  }
  return count;
}

char* extract_token(char* dest, int n, const char* tail) {
  if (n < 1) {
    return dest;
  }
  TokenSpan token;
  for (int i = 1; next_token(&tail, &token); ++i) {
    if (i == n) {
      std::memcpy(dest, token.begin, token.size);
      dest[token.size] = '\0';
      break;
    }
  }
  return dest;
}

}  // namespace hibiopen
