// Random sessions for the script driver: thousands of clicks, list and radio
// selections, field and grid cell texts and answers to the circuit window's questions
// and file dialogs, across all windows, generated from a fixed key.
//
// The driver takes actions only on the active window and its visible controls, so the
// generator keeps a model of the windows. Most actions have a known effect. A few
// depend on the numbers typed (a verification may end with an arithmetic error instead
// of a report, a duct search may find nothing): after each of these the script dumps
// the report viewer, the chart window and the calculator window (a probe), the
// generator goes on with the outcome that the same computation in this process
// predicts, and the run tells which outcome really came. When a prediction was wrong, the session
// is generated again from the same key with the outcomes learned so far; the part before the wrong
// prediction comes out the same, since the program and the generator are deterministic.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class Window { Main, Water, Duct, About, Viewer, Chart, Circuit };

// What the windows look like after an action whose effect depends on the numbers.
struct Outcome {
  Window active = Window::Main;  // the window that takes the next actions
  bool viewer_paging = false;    // the viewer shows "AVANTI" and "INDIETRO"
  bool duct_results = false;     // the duct window shows its search results (ListBox2)
  bool operator==(const Outcome&) const = default;
};

// One action with an uncertain effect, and the dumps that show its outcome.
struct Probe {
  int first_dump = 0;   // index, among the script's dumps, of the probe's first dump
  Window calculator{};  // the window the action was taken in
  Outcome assumed;      // the outcome the rest of the script was generated for
  std::string action;   // the action itself, for messages
};

struct Session {
  std::string script;
  std::vector<Probe> probes;
  int actions = 0;  // actions other than dumps
};

// Generates a session of `actions` actions from `key`, for the program run on the
// archives of `folder`. `learned` holds the real outcome of the uncertain actions
// already run (by their index among the session's uncertain actions); the others are
// predicted (session_oracle.h, circuit_oracle.h). The circuit window saves and opens
// files in `files`, a folder that holds only kDamagedCircuit when each run starts.
Session generate_session(std::uint64_t key, int actions, const std::map<int, Outcome>& learned,
                         const std::string& folder, const std::string& files);

// The damaged circuit file that the folder of the circuit files holds at the start.
inline constexpr const char* kDamagedCircuit = "rotto.csv";

// The dumps in a run's standard output, in order: each is the window's name and its
// lines.
struct Dump {
  std::string window;
  std::vector<std::string> lines;
};
std::vector<Dump> dumps_of(const std::vector<std::string>& lines);

// The outcome that the three dumps of a probe show, or false when the run did not
// reach them.
bool outcome_of(const std::vector<Dump>& dumps, const Probe& probe, Outcome& outcome);

// The first line that shows a number that is not finite ("inf", "nan", in any case,
// as a word), or an empty text.
std::string first_non_finite(const std::vector<std::string>& lines);

const char* window_name(Window w);
