// The application object, the screen, message boxes and the default handling of
// errors raised inside event handlers.
#pragma once

#include <functional>
#include <string>

namespace vcl {

class Form;

struct Options {
  std::string script;    // --script FILE: run headless, actions from FILE
  int screen_width = 0;  // --screen WIDTHxHEIGHT (headless only)
  int screen_height = 0;
  std::string print_dir;        // --print-dir DIR: folder of the PDF files of print jobs
  bool system_printer = false;  // --system-printer: print on the system's default printer

  // --real-screen: the script plays on the X display of $DISPLAY, with its window
  // manager, instead of the offscreen screen (for tests of the real desktop).
  bool real_screen = false;
};

// Initialises the windowing system with the options read from the command line:
// headless, on an offscreen screen, when a script is given. A windowing system that
// cannot start ends the program with a message and status 1.
void initialise(const Options& options, const char* program_name);
// Starts the application object on the offscreen platform for printing without a
// window (velnaro --circuit --pdf), the environment left as it is; does nothing when
// the application has started.
void initialise_offscreen(const char* program_name);
const Options& options();
bool headless();
// True when the windows are on a real display (an X server, perhaps with a window
// manager), false on the offscreen screen of the headless driver.
bool real_screen();

void set_title(const std::string& title);
const std::string& title();

int screen_width();
int screen_height();

// The part of the screen that windows may take: the screen less the desktop's panels.
struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
};
ScreenArea work_area();

// The simple message box with an OK button (Windows-1252 text).
void show_message(const std::string& text);
// The default error report of the application: a message box with the text.
void show_error(const std::string& text);
// Runs a handler; an exception that escapes it is reported by show_error and the
// program goes on.
void guard(const std::function<void()>& handler);

// Creates a form of class T once, runs its OnCreate, and keeps it for the run.
template <class T>
void create_form(T*& ref) {
  ref = new T();
  ref->run_create();
}

// The makers of the windows made when first needed (vcl::LazyForm): the one list, for
// the run, through which a script that names a window not made yet has it made.
// `make` runs at most once, by make_form_now(ref) or for the script.
void create_form_later(const void* ref, const char* name, std::function<void()> make);
// Runs the maker registered for `ref`, if any is still waiting; true if it ran.
bool make_form_now(const void* ref);
// Drops the maker registered for `ref`, if any is still waiting.
void forget_form_later(const void* ref);
// Whether a window of the class named (as scripts name it) has been made.
bool form_made(const std::string& name);

// Shows the main form and runs the event loop until it closes. In headless mode
// the script's actions are played instead of a person's. Returns the exit status.
[[noreturn]] int run(Form& main_form);

// Ends the program at once with the status.
[[noreturn]] void terminate_program(int status);

}  // namespace vcl
