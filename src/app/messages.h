// The five messages of the program: Japanese texts and captions as code page
// 932 bytes, with the style of the box that shows them, and the same messages
// in plain English words for a system that cannot draw Japanese.
#pragma once

#include "platform/platform.h"

namespace hibiopen {

enum class Message { About, CommandLineShort, BadSelector, NotFound, SearchError };

// A message's Japanese text and caption, its style, and its English words:
// the same lines and line feeds, in ASCII, which every code page spells
// alike, and the same caption where the caption holds no Japanese.
using MessageEntry = platform::MessageTexts;

const MessageEntry& message_entry(Message message);

// Shows the message as a modal box and returns when it has been dismissed.
void show_message(Message message);

}  // namespace hibiopen
