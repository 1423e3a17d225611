#include "archive_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "base/text_helpers.h"
#include "base/windows1252.h"

namespace archive_tool {

namespace {

const std::vector<std::string> kSeriesColumns = {"code", "name", "density_kg_m3",
                                                 "roughness_micron"};
const std::vector<std::string> kPipeColumns = {"code", "name", "outer_mm", "inner_mm", "series"};
const std::vector<std::string> kDuctColumns = {"code",  "side_a",   "side_b",    "thickness_tenths",
                                               "spare", "material", "duct_class"};

// "pipes.csv, line 12 (code 11)": where a row's fault is.
std::string where(const char* file, const CsvRow& row) {
  return std::string(file) + ", line " + std::to_string(row.line) + " (code " + row.fields[0] + ")";
}

bool parse_int(std::string_view text, long long& value) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

long long int_field(const char* file, const CsvRow& row, std::size_t i, const char* column,
                    long long low, long long high) {
  long long value = 0;
  if (!parse_int(row.fields[i], value))
    throw ToolError(where(file, row) + ": " + column + " \"" + row.fields[i] +
                    "\" is not a whole number");
  if (value < low || value > high)
    throw ToolError(where(file, row) + ": " + column + " " + std::to_string(value) +
                    " is outside " + std::to_string(low) + ".." + std::to_string(high));
  return value;
}

double real_field(const char* file, const CsvRow& row, std::size_t i, const char* column) {
  const std::string_view text = trimmed(row.fields[i]);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    throw ToolError(where(file, row) + ": " + column + " \"" + row.fields[i] +
                    "\" is not a number");
  return value;
}

// The row's code must be its position in the table.
void check_code(const char* file, const CsvRow& row, std::size_t position) {
  long long code = 0;
  if (!parse_int(row.fields[0], code) || code != static_cast<long long>(position))
    throw ToolError(where(file, row) +
                    ": the codes must run 1, 2, 3... in order; this row needs code " +
                    std::to_string(position));
}

std::string name_field(const char* file, const CsvRow& row, std::size_t width) {
  const std::optional<std::string> name = utf8_to_ansi_exact(row.fields[1]);
  if (!name)
    throw ToolError(where(file, row) + ": the name \"" + row.fields[1] +
                    "\" is not valid UTF-8 or has a character that Windows-1252 cannot hold");
  for (unsigned char c : *name)
    if (c < 0x20 || c == 0x7F)
      throw ToolError(where(file, row) + ": the name holds a control character");
  if (name->size() > width)
    throw ToolError(where(file, row) + ": the name \"" + row.fields[1] + "\" has " +
                    std::to_string(name->size()) + " characters, the field holds " +
                    std::to_string(width));
  return *name;
}

void put_u8(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
}
void put_u16(std::string& out, unsigned v) {
  put_u8(out, v);
  put_u8(out, v >> 8);
}
void put_f64(std::string& out, double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  for (int i = 0; i < 8; ++i) put_u8(out, static_cast<unsigned>(bits >> (8 * i)));
}
void put_text(std::string& out, const std::string& text, std::size_t width) {
  put_u8(out, static_cast<unsigned>(text.size()));
  out += text;
  out.append(width - text.size(), '\0');
}

unsigned get_u8(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]);
}
double get_f64(std::string_view b, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | get_u8(b, at + i);
  return std::bit_cast<double>(bits);
}
std::string get_text(std::string_view b, std::size_t at, std::size_t width, const char* file,
                     std::size_t record) {
  const std::size_t n = get_u8(b, at);
  if (n > width)
    throw ToolError(std::string(file) + ", record " + std::to_string(record) + ": name length " +
                    std::to_string(n) + " exceeds its field of " + std::to_string(width));
  return std::string(b.substr(at + 1, n));
}

void check_record_size(std::string_view bytes, std::size_t size, const char* file) {
  if (bytes.size() % size != 0)
    throw ToolError(std::string(file) + ": " + std::to_string(bytes.size()) +
                    " bytes is not a whole number of " + std::to_string(size) + "-byte records");
}

}  // namespace

std::vector<SeriesRow> parse_series_csv(std::string_view text) {
  const char* file = "series.csv";
  std::vector<SeriesRow> out;
  for (const CsvRow& row : parse_csv(text, file, kSeriesColumns)) {
    check_code(file, row, out.size() + 1);
    SeriesRow s;
    s.name = name_field(file, row, kSeriesNameWidth);
    s.density = real_field(file, row, 2, "density_kg_m3");
    s.roughness = real_field(file, row, 3, "roughness_micron");
    // The program skips a series record that fails these checks.
    if (s.name.empty()) throw ToolError(where(file, row) + ": the name is empty");
    if (!(s.density > 0 && s.density < 11000))
      throw ToolError(where(file, row) + ": density_kg_m3 must be above 0 and below 11000");
    if (!(s.roughness >= 0 && s.roughness < 5000))
      throw ToolError(where(file, row) + ": roughness_micron must be from 0 to below 5000");
    out.push_back(s);
  }
  return out;
}

std::vector<PipeRow> parse_pipes_csv(std::string_view text) {
  const char* file = "pipes.csv";
  std::vector<PipeRow> out;
  for (const CsvRow& row : parse_csv(text, file, kPipeColumns)) {
    check_code(file, row, out.size() + 1);
    PipeRow p;
    p.name = name_field(file, row, kPipeNameWidth);
    p.outer = real_field(file, row, 2, "outer_mm");
    p.inner = real_field(file, row, 3, "inner_mm");
    p.series = static_cast<int>(int_field(file, row, 4, "series", 0, kMaxSeriesCode));
    // The program divides by the inner diameter and by its powers: below 1 mm its
    // figures and charts lose their meaning.
    if (!(p.inner >= kMinPipeDiameter && p.inner <= p.outer))
      throw ToolError(where(file, row) + ": inner_mm " + row.fields[3] +
                      " must be at least 1 (mm) and not above outer_mm");
    out.push_back(p);
  }
  return out;
}

std::vector<DuctRow> parse_ducts_csv(std::string_view text) {
  const char* file = "ducts.csv";
  std::vector<DuctRow> out;
  for (const CsvRow& row : parse_csv(text, file, kDuctColumns)) {
    check_code(file, row, out.size() + 1);
    DuctRow d;
    d.side_a = static_cast<int>(int_field(file, row, 1, "side_a", 0, 65535));
    d.side_b = static_cast<int>(int_field(file, row, 2, "side_b", 0, 65535));
    d.thickness_tenths =
        static_cast<int>(int_field(file, row, 3, "thickness_tenths", -32768, 32767));
    d.spare = static_cast<int>(int_field(file, row, 4, "spare", -32768, 32767));
    d.material = static_cast<int>(int_field(file, row, 5, "material", 0, 255));
    d.duct_class = static_cast<int>(int_field(file, row, 6, "duct_class", 0, 255));
    out.push_back(d);
  }
  return out;
}

void check_catalogue(const std::vector<SeriesRow>& series, const std::vector<PipeRow>& pipes,
                     const std::vector<DuctRow>& ducts) {
  if (series.size() != kSeriesCount)
    throw ToolError("series.csv: " + std::to_string(series.size()) +
                    " series; the program reads exactly " + std::to_string(kSeriesCount));
  if (pipes.size() != kPipeCount)
    throw ToolError("pipes.csv: " + std::to_string(pipes.size()) +
                    " pipes; the program reads exactly " + std::to_string(kPipeCount));
  if (ducts.size() > kMaxDucts)
    throw ToolError("ducts.csv: " + std::to_string(ducts.size()) +
                    " ducts; the program holds at most " + std::to_string(kMaxDucts));
  if (pipes.front().series != 1)
    throw ToolError("pipes.csv, code 1: the first pipe must be in series 1");
  std::set<int> finished;   // series whose run has ended
  std::map<int, int> runs;  // series -> number of pipes
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    const int s = pipes[i].series;
    const std::string at = "pipes.csv, code " + std::to_string(i + 1) + ": ";
    const bool builtin = s == kBuiltinSeries[0] || s == kBuiltinSeries[1];
    if (s == 0) throw ToolError(at + "every pipe needs a series");
    if (!builtin && s > static_cast<int>(series.size()))
      throw ToolError(at + "series " + std::to_string(s) + " is not in series.csv");
    if (finished.count(s))
      throw ToolError(at + "the pipes of series " + std::to_string(s) +
                      " must be one run of consecutive codes");
    if (i > 0 && pipes[i - 1].series != s) finished.insert(pipes[i - 1].series);
    ++runs[s];
  }
  for (const auto& [s, n] : runs)
    if (n < 2)
      throw ToolError("pipes.csv: series " + std::to_string(s) +
                      " has a single pipe; the program needs at least two in a series");
}

std::string encode_series(const std::vector<SeriesRow>& series, const std::vector<PipeRow>& pipes) {
  std::string out;
  for (std::size_t k = 0; k < series.size(); ++k) {
    unsigned first = 0, last = 0;
    for (std::size_t i = 0; i < pipes.size(); ++i)
      if (pipes[i].series == static_cast<int>(k + 1)) {
        if (first == 0) first = static_cast<unsigned>(i + 1);
        last = static_cast<unsigned>(i + 1);
      }
    put_text(out, series[k].name, kSeriesNameWidth);
    out.append(7, '\0');
    put_f64(out, series[k].density);
    put_f64(out, series[k].roughness);
    put_u16(out, first);
    put_u16(out, last);
    out.append(4, '\0');
  }
  return out;
}

std::string encode_pipes(const std::vector<PipeRow>& pipes) {
  std::string out(kPipeRecordSize, '\0');
  for (const PipeRow& p : pipes) {
    put_text(out, p.name, kPipeNameWidth);
    put_f64(out, p.outer);
    put_f64(out, p.inner);
    put_u8(out, static_cast<unsigned>(p.series));
    out.append(7, '\0');
  }
  return out;
}

std::string encode_ducts(const std::vector<DuctRow>& ducts) {
  std::string out;
  for (const DuctRow& d : ducts)
    for (int v : {d.side_a, d.side_b, d.thickness_tenths, d.spare, d.material, d.duct_class})
      out += std::to_string(v) + '\n';
  return out;
}

std::vector<SeriesRow> decode_series(std::string_view bytes) {
  check_record_size(bytes, kSeriesRecordSize, "nserie6.dat");
  std::vector<SeriesRow> out;
  for (std::size_t at = 0; at < bytes.size(); at += kSeriesRecordSize) {
    SeriesRow s;
    s.name = get_text(bytes, at, kSeriesNameWidth, "nserie6.dat", out.size());
    s.density = get_f64(bytes, at + 48);
    s.roughness = get_f64(bytes, at + 56);
    out.push_back(s);
  }
  return out;
}

std::vector<PipeRow> decode_pipes(std::string_view bytes) {
  check_record_size(bytes, kPipeRecordSize, "tubi.dat");
  std::vector<PipeRow> out;
  for (std::size_t at = kPipeRecordSize; at < bytes.size(); at += kPipeRecordSize) {
    PipeRow p;
    p.name = get_text(bytes, at, kPipeNameWidth, "tubi.dat", out.size() + 1);
    p.outer = get_f64(bytes, at + 16);
    p.inner = get_f64(bytes, at + 24);
    p.series = static_cast<int>(get_u8(bytes, at + 32));
    out.push_back(p);
  }
  return out;
}

std::vector<DuctRow> decode_ducts(std::string_view text) {
  struct Field {
    int DuctRow::*member;
    long long low, high;
  };
  static const Field kFields[6] = {{&DuctRow::side_a, 0, 65535},
                                   {&DuctRow::side_b, 0, 65535},
                                   {&DuctRow::thickness_tenths, -32768, 32767},
                                   {&DuctRow::spare, -32768, 32767},
                                   {&DuctRow::material, 0, 255},
                                   {&DuctRow::duct_class, 0, 255}};
  std::vector<DuctRow> out;
  int line = 0;
  DuctRow d;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view s = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    const Field& f = kFields[line % 6];
    ++line;
    long long value = 0;
    if (!parse_int(s, value) || value < f.low || value > f.high)
      throw ToolError("canali.txt, line " + std::to_string(line) + ": \"" + std::string(s) +
                      "\" is not a whole number from " + std::to_string(f.low) + " to " +
                      std::to_string(f.high));
    d.*f.member = static_cast<int>(value);
    if (line % 6 == 0) out.push_back(d);
  }
  if (line % 6 != 0)
    throw ToolError("canali.txt: " + std::to_string(line) +
                    " lines, not a whole number of six-line records");
  return out;
}

std::string series_csv(const std::vector<SeriesRow>& series) {
  std::string out = csv_line(kSeriesColumns);
  for (std::size_t k = 0; k < series.size(); ++k)
    out += csv_line({std::to_string(k + 1), ansi_to_utf8(series[k].name),
                     exact_number(series[k].density), exact_number(series[k].roughness)});
  return out;
}

std::string pipes_csv(const std::vector<PipeRow>& pipes) {
  std::string out = csv_line(kPipeColumns);
  for (std::size_t i = 0; i < pipes.size(); ++i)
    out +=
        csv_line({std::to_string(i + 1), ansi_to_utf8(pipes[i].name), exact_number(pipes[i].outer),
                  exact_number(pipes[i].inner), std::to_string(pipes[i].series)});
  return out;
}

std::string ducts_csv(const std::vector<DuctRow>& ducts) {
  std::string out = csv_line(kDuctColumns);
  for (std::size_t i = 0; i < ducts.size(); ++i) {
    const DuctRow& d = ducts[i];
    out += csv_line({std::to_string(i + 1), std::to_string(d.side_a), std::to_string(d.side_b),
                     std::to_string(d.thickness_tenths), std::to_string(d.spare),
                     std::to_string(d.material), std::to_string(d.duct_class)});
  }
  return out;
}

}  // namespace archive_tool
