#include "platform/posix/encoding_posix.h"

#include <errno.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>

namespace hibiopen::platform::posix {

char* cp932_to_utf8(const char* text) {
  // A code page 932 character is one or two bytes and never more than three
  // bytes of UTF-8.
  const std::size_t size = std::strlen(text);
  char* out = static_cast<char*>(std::malloc(size * 3 + 1));
  if (out == nullptr) {
    return nullptr;
  }
  char* in = const_cast<char*>(text);
  std::size_t in_left = size;
  char* put = out;
  std::size_t out_left = size * 3;
  const iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter != reinterpret_cast<iconv_t>(-1)) {
    while (in_left > 0 &&
           iconv(converter, &in, &in_left, &put, &out_left) == static_cast<std::size_t>(-1)) {
      if (errno != EILSEQ && errno != EINVAL) {
        break;
      }
      // A byte the converter does not know goes through as it is.
      *put++ = *in++;
      --in_left;
      --out_left;
    }
    iconv_close(converter);
  }
  std::memcpy(put, in, in_left);  // Whatever could not be converted at all.
  put[in_left] = '\0';
  return out;
}

char* convert_text(const char* text, const char* from, const char* to) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return nullptr;
  }
  // Any code set the system knows takes at most four bytes for a character
  // of one input byte or more; the output grows when that is not enough.
  const std::size_t size = std::strlen(text);
  std::size_t room = size * 4 + 16;
  char* out = static_cast<char*>(std::malloc(room));
  char* in = const_cast<char*>(text);
  std::size_t in_left = size;
  char* put = out;
  std::size_t out_left = room - 1;
  bool done = out != nullptr;
  while (done && in_left > 0 &&
         iconv(converter, &in, &in_left, &put, &out_left) == static_cast<std::size_t>(-1)) {
    if (errno != E2BIG) {
      done = false;  // a character the target cannot hold, or a broken one
      break;
    }
    const std::size_t used = static_cast<std::size_t>(put - out);
    char* grown = static_cast<char*>(std::malloc(room * 2));
    if (grown == nullptr) {
      done = false;
      break;
    }
    std::memcpy(grown, out, used);
    std::free(out);
    out = grown;
    put = out + used;
    out_left += room;
    room *= 2;
  }
  // Ends a stateful encoding in its initial shift state.
  if (done && iconv(converter, nullptr, nullptr, &put, &out_left) == static_cast<std::size_t>(-1)) {
    done = false;
  }
  iconv_close(converter);
  if (!done) {
    std::free(out);
    return nullptr;
  }
  *put = '\0';
  return out;
}

}  // namespace hibiopen::platform::posix
