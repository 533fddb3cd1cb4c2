#include "platform/posix/encoding_posix.h"

#include <errno.h>
#include <iconv.h>

namespace hibiopen::platform::posix {
namespace {

// A converter of the system's, closed when it goes.
class Converter {
 public:
  Converter(const char* from, const char* to) : converter_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) {
      iconv_close(converter_);
    }
  }
  bool ok() const { return converter_ != reinterpret_cast<iconv_t>(-1); }
  // Converts what is left of the input at *in (*in_left bytes) into the room
  // at *out (*out_left bytes), as iconv: the count of characters converted
  // irreversibly, or -1 with errno. With in nullptr, the output is put back
  // into its initial shift state.
  std::size_t convert(char** in, std::size_t* in_left, char** out, std::size_t* out_left) {
    return iconv(converter_, in, in_left, out, out_left);
  }

 private:
  iconv_t converter_;
};

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

}  // namespace

std::string cp932_to_utf8(std::string_view text) {
  // A code page 932 character is one or two bytes and never more than three
  // bytes of UTF-8.
  std::string out(text.size() * 3, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  Converter converter("CP932", "UTF-8");
  if (converter.ok()) {
    while (in_left > 0 && converter.convert(&in, &in_left, &put, &out_left) == kFailed) {
      if (errno != EILSEQ && errno != EINVAL) {
        break;
      }
      // A byte the converter does not know goes through as it is.
      *put++ = *in++;
      --in_left;
      --out_left;
    }
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
  out.append(in, in_left);  // Whatever could not be converted at all.
  return out;
}

std::optional<std::string> convert_text(std::string_view text, const char* from, const char* to) {
  Converter converter(from, to);
  if (!converter.ok()) {
    return std::nullopt;
  }
  // Any code set the system knows takes at most four bytes for a character
  // of one input byte or more; the output grows when that is not enough.
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  std::size_t used = 0;
  for (;;) {
    char* put = out.data() + used;
    std::size_t out_left = out.size() - used;
    // The input, then the end of a stateful encoding in its initial shift
    // state.
    const bool done =
        (in_left == 0 || converter.convert(&in, &in_left, &put, &out_left) != kFailed) &&
        converter.convert(nullptr, nullptr, &put, &out_left) != kFailed;
    used = static_cast<std::size_t>(put - out.data());
    if (done) {
      break;
    }
    if (errno != E2BIG) {
      return std::nullopt;  // a character the target cannot hold, or a broken one
    }
    out.resize(out.size() * 2);
  }
  out.resize(used);
  return out;
}

}  // namespace hibiopen::platform::posix
