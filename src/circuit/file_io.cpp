#include "circuit/file_io.h"

#include "base/input_file.h"

std::optional<std::string> read_text_file(const std::string& path, long long max_bytes,
                                          std::string& error) {
  try {
    // Only a regular file: a folder, a FIFO or a device in its place is refused at once.
    InputFile file(path);
    if (file.size() > static_cast<std::uint64_t>(max_bytes)) {
      error = "file troppo grande (piu di " + std::to_string(max_bytes / (1024 * 1024)) + " MiB)";
      return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(file.size()), '\0');
    text.resize(file.read_at(0, text.data(), text.size()));
    return text;
  } catch (const InputFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}
