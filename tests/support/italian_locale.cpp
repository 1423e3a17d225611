#include "support/italian_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

ItalianLocale::ItalianLocale() {
  std::string make = "localedef -i it_IT -f UTF-8 '" + (folder_.path() / "it_IT.UTF-8").string() +
                     "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) {
    why_ = "no Italian locale can be made here";
    return;
  }
  setenv("LOCPATH", folder_.path().c_str(), 1);
  char buf[16] = "";
  if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr)
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  std::setlocale(LC_NUMERIC, "C");
  if (std::string(buf) != "1,5") {
    unsetenv("LOCPATH");
    why_ = "the Italian locale does not load";
    return;
  }
  if (const char* all = std::getenv("LC_ALL")) old_all_ = all;
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  set_ = true;
}

ItalianLocale::~ItalianLocale() {
  if (!set_) return;
  if (old_all_)
    setenv("LC_ALL", old_all_->c_str(), 1);
  else
    unsetenv("LC_ALL");
  unsetenv("LOCPATH");
}
