// Conversions between the platform's values and Qt's, used inside the platform.
#pragma once

#include <QFont>
#include <string>

#include "base/font.h"

namespace vcl {

// value * num / den rounded half away from zero.
int mul_div(int value, int num, int den);
QFont to_qfont(const FontSpec& wanted);
std::string font_text(const FontSpec& wanted);

}  // namespace vcl
