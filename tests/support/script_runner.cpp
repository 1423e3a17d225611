#include "support/script_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// Runs a shell command line with its output and errors caught in files of `tmp`.
ScriptRun run_command(std::string cmd, const TempDir& tmp) {
  cmd += " >" + shell_quote((tmp.path() / "out.txt").string()) + " 2>" +
         shell_quote((tmp.path() / "err.txt").string()) + " </dev/null";
  int raw = std::system(cmd.c_str());
  ScriptRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = read_file(tmp.path() / "out.txt");
  run.err = read_file(tmp.path() / "err.txt");
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

}  // namespace

std::vector<std::string> ScriptRun::with_prefix(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) found.push_back(l);
  return found;
}

std::string ScriptRun::value(const std::string& prefix) const {
  for (const auto& l : lines)
    if (l.rfind(prefix + " ", 0) == 0) return l.substr(prefix.size() + 1);
  return "<missing " + prefix + ">";
}

bool ScriptRun::has_line(const std::string& line) const {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

ScriptRun run_script(const std::string& script, const ScriptOptions& options) {
  TempDir tmp;
  const std::filesystem::path script_path =
      options.script_file.empty() ? tmp.write("script.txt", script) : options.script_file;
  std::filesystem::path work = options.work_dir.empty() ? VELNARO_DATA_DIR : options.work_dir;
  std::string timeout = options.timeout_seconds > 0
                            ? "timeout -k 5 " + std::to_string(options.timeout_seconds) + " "
                            : std::string();
  if (!options.display.empty() && timeout.empty()) timeout = "timeout -k 5 120 ";
  std::string cmd = "cd " + shell_quote(work.string()) + " && QT_QPA_PLATFORM=offscreen ";
  if (!options.display.empty()) cmd += "DISPLAY=" + shell_quote(options.display) + " ";
  cmd += timeout + shell_quote(VELNARO_EXE) + " --script " + shell_quote(script_path.string());
  cmd += options.display.empty() ? " --screen " + shell_quote(options.screen) : " --real-screen";
  std::filesystem::path print_dir = options.print_dir.empty() ? tmp.path() : options.print_dir;
  cmd += " --print-dir " + shell_quote(print_dir.string());
  for (const auto& a : options.extra_args) cmd += " " + shell_quote(a);
  return run_command(cmd, tmp);
}

ScriptRun run_program(const std::vector<std::string>& args, const std::string& environment) {
  TempDir tmp;
  std::string cmd = "cd " + shell_quote(VELNARO_DATA_DIR) + " && " + environment +
                    " timeout -k 5 60 " + shell_quote(VELNARO_EXE);
  for (const auto& a : args) cmd += " " + shell_quote(a);
  return run_command(cmd, tmp);
}

std::string unquote(const std::string& quoted) {
  std::string s = quoted;
  std::size_t a = s.find('"');
  if (a == std::string::npos) return s;
  std::string out;
  for (std::size_t i = a + 1; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char e = s[++i];
      if (e == 'n') {
        out += '\n';
      } else if (e == 'r') {
        out += '\r';
      } else if (e == 't') {
        out += '\t';
      } else if (e == 'x' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += e;
      }
    } else if (s[i] == '"') {
      break;
    } else {
      out += s[i];
    }
  }
  return out;
}
