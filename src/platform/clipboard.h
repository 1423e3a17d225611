// The desktop's clipboard, written as a person's "copy" writes it.
#pragma once

#include <string>

namespace vcl {

// Puts the text (UTF-8) on the clipboard. Headless, the driver also writes
// `CLIPBOARD "text"` (a dump string) so that a script sees what was copied.
void copy_to_clipboard(const std::string& utf8_text);

}  // namespace vcl
