#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <iostream>

#include "platform/ansi.h"
#include "platform/application.h"

namespace vcl {

void copy_to_clipboard(const std::string& utf8_text) {
  const QString text =
      QString::fromUtf8(utf8_text.data(), static_cast<qsizetype>(utf8_text.size()));
  QGuiApplication::clipboard()->setText(text);
  if (headless()) std::cout << "CLIPBOARD " << quoted(to_ansi(text)) << std::endl;
}

}  // namespace vcl
