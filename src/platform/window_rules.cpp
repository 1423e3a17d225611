#include "platform/window_rules.h"

#include "platform/application.h"
#include "platform/form.h"

void apply_scaling_rule(vcl::Form& form) {
  int w = vcl::screen_width();
  if (w <= 640) form.scale_by(100, 100);
  if (w >= 800) form.scale_by(120, 100);
  if (w >= 1024) form.scale_by(135, 100);
}

void place_full_screen(vcl::Form& form) {
  form.set_top(0);
  form.set_left(0);
  form.set_height(vcl::screen_height());
  form.set_width(vcl::screen_width());
}
