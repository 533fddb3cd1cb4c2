#include "base/lead_bytes.h"

#include <cstring>

namespace hibiopen {
namespace {

constexpr LeadBytes make_cp932_lead_bytes() {
  LeadBytes table{};
  for (int byte = 0x81; byte <= 0x9F; ++byte) {
    table.lead[byte] = true;
  }
  for (int byte = 0xE0; byte <= 0xFC; ++byte) {
    table.lead[byte] = true;
  }
  return table;
}

constexpr LeadBytes kCp932LeadBytes = make_cp932_lead_bytes();
constexpr LeadBytes kNoLeadBytes{};

}  // namespace

const LeadBytes& cp932_lead_bytes() {
  return kCp932LeadBytes;
}

const LeadBytes& no_lead_bytes() {
  return kNoLeadBytes;
}

bool is_ascii(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) {
      return false;
    }
  }
  return true;
}

bool has_ascii_character(const char* text, const char* set, const LeadBytes& lead) {
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (lead.lead[byte]) {
      if (p[1] == '\0') {
        break;
      }
      ++p;  // The trail byte is part of the same character.
    } else if (byte < 0x80 && std::strchr(set, *p) != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace hibiopen
