// Conversion between UTF-8 and the single-byte Windows-1252 texts of the archives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace archive_tool {

// The UTF-8 text in Windows-1252, or nothing when the text is not valid UTF-8 or holds
// a character that Windows-1252 cannot hold. The five bytes that Windows-1252 leaves
// unassigned (81, 8D, 8F, 90, 9D) stand for the control characters of the same codes.
std::optional<std::string> utf8_to_cp1252(std::string_view utf8);
// The Windows-1252 text in UTF-8.
std::string cp1252_to_utf8(std::string_view text);

}  // namespace archive_tool
