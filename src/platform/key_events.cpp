#include "platform/key_events.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>

namespace vcl {
namespace {

constexpr std::pair<KeyName, Qt::Key> kQtKeys[] = {
    {KeyName::up, Qt::Key_Up},          {KeyName::down, Qt::Key_Down},
    {KeyName::left, Qt::Key_Left},      {KeyName::right, Qt::Key_Right},
    {KeyName::home, Qt::Key_Home},      {KeyName::end, Qt::Key_End},
    {KeyName::page_up, Qt::Key_PageUp}, {KeyName::page_down, Qt::Key_PageDown},
    {KeyName::enter, Qt::Key_Return},   {KeyName::escape, Qt::Key_Escape},
    {KeyName::tab, Qt::Key_Tab},        {KeyName::backspace, Qt::Key_Backspace},
    {KeyName::del, Qt::Key_Delete},     {KeyName::insert, Qt::Key_Insert},
    {KeyName::space, Qt::Key_Space},    {KeyName::f1, Qt::Key_F1},
    {KeyName::f2, Qt::Key_F2},          {KeyName::f3, Qt::Key_F3},
    {KeyName::f4, Qt::Key_F4},          {KeyName::f5, Qt::Key_F5},
    {KeyName::f6, Qt::Key_F6},          {KeyName::f7, Qt::Key_F7},
    {KeyName::f8, Qt::Key_F8},          {KeyName::f9, Qt::Key_F9},
    {KeyName::f10, Qt::Key_F10},        {KeyName::f11, Qt::Key_F11},
    {KeyName::f12, Qt::Key_F12},
};

// The text a keyboard gives with a named key.
QString text_of(KeyName key) {
  switch (key) {
    case KeyName::enter:
      return QStringLiteral("\r");
    case KeyName::escape:
      return QStringLiteral("\x1b");
    case KeyName::tab:
      return QStringLiteral("\t");
    case KeyName::backspace:
      return QStringLiteral("\b");
    case KeyName::del:
      return QStringLiteral("\x7f");
    case KeyName::space:
      return QStringLiteral(" ");
    default:
      return {};
  }
}

}  // namespace

QtKey qt_key(const KeyStroke& stroke) {
  QtKey k;
  if (stroke.ctrl) k.modifiers |= Qt::ControlModifier;
  if (stroke.shift) k.modifiers |= Qt::ShiftModifier;
  if (stroke.alt) k.modifiers |= Qt::AltModifier;
  if (stroke.key == KeyName::character) {
    QString text = QString::fromUcs4(&stroke.character, 1);
    if (stroke.shift) text = text.toUpper();
    // A letter's key is its capital; a capital letter is typed with shift.
    const QString capital = text.toUpper();
    k.key = capital.size() == 1 ? capital[0].unicode() : static_cast<int>(stroke.character);
    if (text != text.toLower()) k.modifiers |= Qt::ShiftModifier;
    if (!stroke.ctrl && !stroke.alt) k.text = text;
    return k;
  }
  const auto* named = std::find_if(std::begin(kQtKeys), std::end(kQtKeys),
                                   [&](const auto& q) { return q.first == stroke.key; });
  k.key = named->second;
  // Shift and Tab is the back tab, as a keyboard sends it.
  if (stroke.key == KeyName::tab && stroke.shift) k.key = Qt::Key_Backtab;
  if (!stroke.ctrl && !stroke.alt) k.text = text_of(stroke.key);
  return k;
}

std::optional<KeyStroke> key_stroke(const QKeyEvent& event) {
  KeyStroke stroke;
  const Qt::KeyboardModifiers mods = event.modifiers();
  stroke.ctrl = mods.testFlag(Qt::ControlModifier);
  stroke.shift = mods.testFlag(Qt::ShiftModifier);
  stroke.alt = mods.testFlag(Qt::AltModifier);
  const int key = event.key() == Qt::Key_Backtab ? Qt::Key_Tab : event.key();
  for (const auto& [name, qt] : kQtKeys) {
    if (qt != key) continue;
    stroke.key = name;
    return stroke;
  }
  // A character key: what it types, or with ctrl or alt (which type nothing, or a
  // control character) the character of its key.
  const QString text = event.text();
  if (text.size() == 1 && text[0].isPrint()) {
    stroke.character = text[0].unicode();
    return stroke;
  }
  if (key < 0x20 || key > 0xffff || !QChar(key).isPrint()) return std::nullopt;
  stroke.character = stroke.shift ? QChar(key).unicode() : QChar(key).toLower().unicode();
  return stroke;
}

void press_key(QWidget* window, const KeyStroke& stroke) {
  const QtKey k = qt_key(stroke);
  const QPointer<QWidget> host = window;
  const auto focused = [&host]() -> QWidget* {
    if (host.isNull()) return nullptr;
    QWidget* w = host->focusWidget();
    return w != nullptr ? w : host.data();
  };
  if (QWidget* target = focused()) {
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(target, &press);
  }
  if (QWidget* target = focused()) {
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(target, &release);
  }
}

}  // namespace vcl
