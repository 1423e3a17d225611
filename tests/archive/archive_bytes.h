// Archive records written byte by byte for the tests, independently of the program's
// record types and of the archive tool.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace archive_bytes {

inline void put_u16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void put_f64(std::string& out, double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline void put_text(std::string& out, const std::string& text, std::size_t width) {
  out += static_cast<char>(text.size());
  out += text;
  out.append(width - text.size(), '\0');
}

// A 72-byte series record; first and last are what the file holds in the range fields.
inline std::string series_record(const std::string& name, double density, double roughness,
                                 unsigned first = 0, unsigned last = 0) {
  std::string r;
  put_text(r, name, 40);
  r.append(7, '\0');
  put_f64(r, density);
  put_f64(r, roughness);
  put_u16(r, first);
  put_u16(r, last);
  r.append(4, '\0');
  return r;
}

// A 40-byte pipe record.
inline std::string pipe_record(const std::string& name, double outer, double inner,
                               unsigned series) {
  std::string r;
  put_text(r, name, 15);
  put_f64(r, outer);
  put_f64(r, inner);
  r += static_cast<char>(series);
  r.append(7, '\0');
  return r;
}

}  // namespace archive_bytes
