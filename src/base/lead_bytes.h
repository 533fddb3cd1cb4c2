// Lead bytes of double-byte code pages, and the scans that step over the
// second byte of a double-byte character. Shared by the program's logic and
// by the platform layers, which tell it which code page is in use.
#pragma once

namespace hibiopen {

// Which byte values lead a double-byte character in a code page.
struct LeadBytes {
  bool lead[256];
};

// The lead bytes of code page 932 (Shift_JIS): 0x81-0x9F and 0xE0-0xFC.
const LeadBytes& cp932_lead_bytes();

// No lead bytes at all: a single-byte code page, or UTF-8, whose multi-byte
// characters hold no ASCII byte.
const LeadBytes& no_lead_bytes();

// Whether every byte of text is ASCII (below 0x80). No code page has a lead
// byte there, so such a text reads the same under every one of them.
bool is_ascii(const char* text);

// Whether text holds one of the ASCII characters of set as a character of its
// own: the byte after a lead byte belongs to the same double-byte character
// and is never taken for one of them.
bool has_ascii_character(const char* text, const char* set, const LeadBytes& lead);

}  // namespace hibiopen
