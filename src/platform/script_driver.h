// The headless script driver: plays a text script of actions (click, set,
// select, close, dump, snapshot) on the program's windows instead of a person.
#pragma once

#include <string>

namespace vcl {

// Reads the script and starts playing it from the event loop. A malformed script
// ends the program with status 2 and a message naming the line.
void start_script(const std::string& path);
// Told when a modal window opens (the next action then goes to it).
void script_modal_opened();

}  // namespace vcl
