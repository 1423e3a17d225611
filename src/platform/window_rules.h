// The two placement rules that the program's windows share.
#pragma once

namespace vcl {
class Form;
}

// Scaling rule, run once when a window is created: by 120/100 on a screen at least
// 800 pixels wide, and once more by 135/100 when it is at least 1024 wide.
void apply_scaling_rule(vcl::Form& form);
// Full-screen placement, run each time a window is shown: top 0, left 0, height and
// width of the screen.
void place_full_screen(vcl::Form& form);
