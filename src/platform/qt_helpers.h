// Conversions between the platform's values and Qt's, used inside the platform.
#pragma once

#include <QFont>
#include <string>

#include "base/font.h"

class QAbstractScrollArea;

namespace vcl {

// value * num / den rounded half away from zero.
int mul_div(int value, int num, int den);
QFont to_qfont(const FontSpec& wanted);
std::string font_text(const FontSpec& wanted);
// The fixed-pitch face of the same weight and slant as a control's font.
QFont fixed_pitch_font(const FontSpec& wanted);
// "H V": 1 for each scroll bar that the area shows (or would show when its window is
// on the screen), 0 for each it does not.
std::string scroll_bars_shown(QAbstractScrollArea* area);

}  // namespace vcl
