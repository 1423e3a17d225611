// Random sessions of actions through the script driver, on the shipped archives and
// on a damaged copy (a circular and a rectangular duct of side 0 in canali.txt, two
// pipes of inner diameter 0 in tubi.dat). Each session must end with status 0 and the
// driver's END line, within a time limit, with no sanitizer report and no "inf" or
// "nan" in any dump, message, error or printed line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "random_session.h"
#include "support/sanitized.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A run longer than this is a hang.
constexpr int kTimeLimitSeconds = kSanitized ? 600 : 120;
// Runs of one session before giving up on learning its outcomes.
constexpr int kMaxRuns = 400;

// Actions of a session: fewer under the sanitizers, which make every run slower.
// VELNARO_RANDOM_ACTIONS sets another number (for a longer run by hand),
// VELNARO_RANDOM_SEED other sessions, and
// VELNARO_RANDOM_KEEP keeps each session's last script and output beside the test and
// tells each prediction that the run proved wrong.
int session_actions(int normal) {
  if (const char* env = std::getenv("VELNARO_RANDOM_ACTIONS")) return std::atoi(env);
  return kSanitized ? normal / 3 : normal;
}

// The key of a session; VELNARO_RANDOM_SEED added to it gives other sessions.
std::uint64_t session_key(std::uint64_t key) {
  if (const char* env = std::getenv("VELNARO_RANDOM_SEED"))
    return key + std::strtoull(env, nullptr, 10);
  return key;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Run {
  int status = -1;
  std::vector<std::string> lines;
  std::string err;
};

// Runs the program on the script in `work`, under a time limit (status 124 when it
// is reached).
Run run_program(const fs::path& work, const std::string& script, const std::string& screen) {
  TempDir tmp;
  const fs::path script_path = tmp.write("script.txt", script);
  const fs::path prints = tmp.path() / "prints";
  fs::create_directory(prints);
  const std::string cmd =
      "cd " + shell_quote(work.string()) + " && QT_QPA_PLATFORM=offscreen timeout -k 10 " +
      std::to_string(kTimeLimitSeconds) + " " + shell_quote(VELNARO_EXE) + " --script " +
      shell_quote(script_path.string()) + " --screen " + screen + " --print-dir " +
      shell_quote(prints.string()) + " >" + shell_quote((tmp.path() / "out.txt").string()) + " 2>" +
      shell_quote((tmp.path() / "err.txt").string()) + " </dev/null";
  const int raw = std::system(cmd.c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::istringstream out(read_file(tmp.path() / "out.txt"));
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  run.err = read_file(tmp.path() / "err.txt");
  return run;
}

// A copy of the shipped archives with faults a hand-edited archive may hold.
class DamagedArchives {
 public:
  // Ducts of side_a 0: a circular one and a rectangular one.
  static constexpr int kCircularDuct = 5;
  static constexpr int kRectangularDuct = 100;
  // Pipes of inner diameter 0: the pipe the water window starts with, and another.
  static constexpr int kStartPipe = 100;
  static constexpr int kOtherPipe = 20;

  DamagedArchives() {
    for (const char* name : {"nserie6.dat", "tubi.dat", "canali.txt", "informo.txt", "pezzi.csv",
                             "circuito_esempio.csv"})
      fs::copy_file(fs::path(VELNARO_DATA_DIR) / name, dir_.path() / name);
    std::vector<std::string> lines;
    std::istringstream in(read_file(dir_.path() / "canali.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (int code : {kCircularDuct, kRectangularDuct})
      lines.at(static_cast<std::size_t>(code - 1) * 6) = "0";
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    write_file(dir_.path() / "canali.txt", text);
    std::string pipes = read_file(dir_.path() / "tubi.dat");
    const double zero = 0.0;
    for (int code : {kStartPipe, kOtherPipe})
      std::memcpy(pipes.data() + 40 * code + 24, &zero, sizeof zero);
    write_file(dir_.path() / "tubi.dat", pipes);
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// Keeps a session's script and output beside the test (for a failure, to reproduce
// it); returns the script's path.
std::string keep_run(const std::string& stem, const Session& s, const Run& r) {
  const fs::path base = fs::path(ROBUSTNESS_OUT_DIR) / stem;
  write_file(base.string() + ".script", s.script);
  std::string out;
  for (const std::string& l : r.lines) out += l + "\n";
  write_file(base.string() + ".out", out + "--- stderr\n" + r.err);
  return base.string() + ".script";
}

bool sanitizer_report(const std::string& err) {
  return err.find("AddressSanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos ||
         err.find("LeakSanitizer") != std::string::npos;
}

std::string describe(const Outcome& o) {
  return std::string(window_name(o.active)) + (o.viewer_paging ? " with pages" : "") +
         (o.duct_results ? " with duct results" : "");
}

struct SessionCase {
  const char* name;
  std::uint64_t key;
  bool damaged;
  const char* screen;
  int actions;  // in a normal build
};
void PrintTo(const SessionCase& c, std::ostream* os) {
  *os << c.name;
}

// Plays one session, learning the outcomes of its uncertain actions run by run.
void play(const SessionCase& c) {
  DamagedArchives damaged;
  const fs::path work = c.damaged ? damaged.path() : fs::path(VELNARO_DATA_DIR);
  const int actions = session_actions(c.actions);
  const std::string failed = std::string("failed-") + c.name;
  // The circuit files the session saves and opens, in a folder that each run starts
  // with only a damaged circuit file in it.
  const fs::path files = fs::path(ROBUSTNESS_OUT_DIR) / (std::string(c.name) + "-files");
  std::map<int, Outcome> learned;
  int runs = 0;
  for (; runs < kMaxRuns; ++runs) {
    const Session s =
        generate_session(session_key(c.key), actions, learned, work.string(), files.string());
    fs::remove_all(files);
    fs::create_directories(files);
    write_file(files / kDamagedCircuit,
               "VELNARO circuito,1\nfluido,acqua\n\n"
               "tratto,monte,portata\n1,0,0.5\n");
    const Run r = run_program(work, s.script, c.screen);
    ASSERT_NE(r.status, 124) << "no end within " << kTimeLimitSeconds
                             << " s (a hang): " << keep_run(failed, s, r);
    ASSERT_FALSE(sanitizer_report(r.err)) << keep_run(failed, s, r) << "\n" << r.err;
    ASSERT_TRUE(r.status == 0 || r.status == 2)
        << "status " << r.status << ": " << keep_run(failed, s, r) << "\n"
        << r.err;
    const std::string bad = first_non_finite(r.lines);
    ASSERT_EQ(bad, "") << keep_run(failed, s, r);
    // Compare what the probes show with what the script was generated for.
    const std::vector<Dump> dumps = dumps_of(r.lines);
    bool wrong = false;
    for (std::size_t i = 0; i < s.probes.size() && !wrong; ++i) {
      Outcome actual;
      if (!outcome_of(dumps, s.probes[i], actual)) break;
      wrong = !(actual == s.probes[i].assumed);
      learned[static_cast<int>(i)] = actual;
      if (wrong && std::getenv("VELNARO_RANDOM_KEEP"))
        std::cout << "action " << s.probes[i].action << ": predicted "
                  << describe(s.probes[i].assumed) << ", shown " << describe(actual) << "\n";
    }
    if (wrong) continue;
    ASSERT_EQ(r.status, 0) << "the script went wrong where no outcome differed: "
                           << keep_run(failed, s, r) << "\n"
                           << r.err;
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), "END") << keep_run(failed, s, r);
    if (std::getenv("VELNARO_RANDOM_KEEP"))
      keep_run(std::string("last-") + c.name, s, r);
    else
      fs::remove_all(files);
    testing::Test::RecordProperty("runs", runs + 1);
    testing::Test::RecordProperty("actions", s.actions);
    std::cout << c.name << ": " << s.actions << " actions, " << s.probes.size()
              << " with an outcome learned from the run, " << runs + 1 << " runs\n";
    return;
  }
  FAIL() << "the session's outcomes were not all learned in " << kMaxRuns << " runs";
}

class RandomActions : public testing::TestWithParam<SessionCase> {};

TEST_P(RandomActions, NoCrashNoHangNoNonFiniteNumber) {
  play(GetParam());
}

// Six sessions of about a thousand actions: the shipped and the damaged archives on
// each screen size, every kind of action in every window. A wrong prediction plays the
// session again from its start, so the oracles must foresee what the windows do for the
// sessions to stay quick (each "runs" above 1 is one to teach them). A longer search by
// hand: VELNARO_RANDOM_ACTIONS and VELNARO_RANDOM_SEED.
const SessionCase kSessions[] = {
    {"shipped_session1_1024", 1, false, "1024x768", 1000},
    {"shipped_session2_800", 2, false, "800x600", 1000},
    {"shipped_session3_640", 3, false, "640x480", 800},
    {"damaged_session4_1024", 4, true, "1024x768", 1000},
    {"damaged_session5_800", 5, true, "800x600", 800},
    {"damaged_session6_640", 6, true, "640x480", 800},
};

INSTANTIATE_TEST_SUITE_P(Robustness, RandomActions, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<SessionCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
