// Keys as Qt's key events carry them, both ways: a key stroke pressed as a keyboard
// presses it, and a key event read back as a key stroke. Internal to the platform.
#pragma once

#include <qnamespace.h>
#include <QString>
#include <optional>

#include "platform/key_names.h"

class QKeyEvent;
class QWidget;

namespace vcl {

// What a keyboard hands Qt for a key stroke: the key code, the modifiers and the text
// typed ("a" for a, "A" with shift for A, "\r" for Return, none for a chord with ctrl
// or alt).
struct QtKey {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
QtKey qt_key(const KeyStroke& stroke);

// The key stroke of a key event; nothing for a key that has no name here (a modifier
// pressed alone, a media key).
std::optional<KeyStroke> key_stroke(const QKeyEvent& event);

// Presses and releases the key in `window` as a keyboard does: each event goes through
// Qt's event system to the widget that has the window's keyboard focus at that moment
// (the window itself when none has), whose own key handling, its window's shortcuts
// and the widgets it lies on take it as they take a person's key.
void press_key(QWidget* window, const KeyStroke& stroke);

}  // namespace vcl
