// An Italian locale (decimal comma) for the program started by run_script: built
// with localedef into a temporary folder and selected through LC_ALL and LOCPATH
// while the object lives; the environment is restored when it goes.
#pragma once

#include <optional>
#include <string>

#include "support/temp_dir.h"

class ItalianLocale {
 public:
  ItalianLocale();
  ~ItalianLocale();
  ItalianLocale(const ItalianLocale&) = delete;
  ItalianLocale& operator=(const ItalianLocale&) = delete;
  // Empty when the locale is in force; otherwise why it could not be made.
  const std::string& unavailable() const { return why_; }

 private:
  TempDir folder_;
  std::string why_;
  std::optional<std::string> old_all_;
  bool set_ = false;
};
