#include "plot/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/arithmetic.h"
#include "plot/plot_device.h"

namespace {

inline constexpr int kXTitleShown = 8;
// Whole numbers up to 2^53 are exact in a double.
inline constexpr double kExactWhole = 9007199254740992.0;

// The label texts of an axis and their sizes on the current device, each made and
// measured once.
class AxisLabelTexts {
 public:
  explicit AxisLabelTexts(const AxisTicks& axis) : axis_(axis) {}
  struct Text {
    std::string text;
    PlotTextSize size;
  };
  const Text& at(std::int64_t i) {
    auto found = std::find_if(texts_.begin(), texts_.end(),
                              [i](const auto& entry) { return entry.first == i; });
    if (found != texts_.end()) return found->second;
    std::string text = chart_label_text(axis_.which, axis_.value(i));
    const PlotTextSize size = plot_text_size(text);
    texts_.push_back({i, {std::move(text), size}});
    return texts_.back().second;
  }

 private:
  const AxisTicks& axis_;
  std::vector<std::pair<std::int64_t, Text>> texts_;
};

using BoxOf = std::function<LabelBox(std::int64_t tick, const PlotTextSize& size)>;
using Allowed = std::function<bool(const LabelBox& box)>;

// The labels of an axis: the first label series whose labels, placed by box_of
// and kept where allowed, stand clear of one another by gap_x and gap_y.
std::vector<TickLabel> choose_labels(const AxisTicks& axis, AxisLabelTexts& texts,
                                     const BoxOf& box_of, const Allowed& allowed, double gap_x,
                                     double gap_y, LabelSeries& chosen) {
  for (const LabelSeries& series : chart_label_series(axis.step, axis.first_multiple, axis.count)) {
    chosen = series;
    std::vector<TickLabel> labels;
    bool clear = true;
    for (std::int64_t i = 0; i < axis.count && clear; ++i) {
      if (!series.has_label(i)) continue;
      const auto& text = texts.at(i);
      const LabelBox box = box_of(i, text.size);
      if (!allowed(box)) continue;
      clear = labels.empty() || !label_boxes_clash(labels.back().box, box, gap_x, gap_y);
      labels.push_back({i, text.text, box});
    }
    if (clear) return labels;
  }
  return {};
}

LabelBox text_box(double left, double top, const PlotTextSize& size) {
  return {left, top - size.height, left + size.width, top};
}

// The y labels right-aligned half a character cell left of their tick dashes, below
// the line of the y title, which stands alone at the top of the label column;
// thinned until they stand apart. The boxes are placed for an origin_x of 0.
std::vector<TickLabel> plan_y_labels(const AxisTicks& y, LabelSeries& series) {
  AxisLabelTexts texts(y);
  const double right = -1.8 * tick_length - 0.5 * char_width;
  const double title_bottom = device_height - char_height - plot_text_size(chart_y_title).height;
  const double gap_y = 0.5 * char_height;
  return choose_labels(
      y, texts,
      [&](std::int64_t i, const PlotTextSize& size) {
        return text_box(right - size.width, origin_y + y.offset(i) + 1.375 * char_height, size);
      },
      [&](const LabelBox& box) { return box.top + gap_y <= title_bottom; }, 0, gap_y, series);
}

// The x labels one character cell left of their ticks, left out where they would
// reach into the x title's place; thinned until they stand a character cell apart.
std::vector<TickLabel> plan_x_labels(const AxisTicks& x, int title_length, LabelSeries& series) {
  AxisLabelTexts texts(x);
  const double top = origin_y - tick_length - 1.25 * char_height;
  const LabelBox title =
      text_box(device_width - (title_length + 2) * char_width, top, plot_text_size(chart_x_title));
  return choose_labels(
      x, texts,
      [&](std::int64_t i, const PlotTextSize& size) {
        return text_box(origin_x + x.offset(i) - char_width, top, size);
      },
      [&](const LabelBox& box) {
        const double dx = box.left + char_width;
        return dx <= device_width - (title_length + 5) * char_width && box.right <= device_width &&
               !label_boxes_clash(box, title, char_width, 0);
      },
      char_width, 0, series);
}

}  // namespace

AxisTicks::AxisTicks(ChartAxis axis, const ChartRange& range)
    : which(axis),
      lo(range.lo),
      step(range.step),
      first_multiple(std::round(range.lo / range.step)),
      count(chart_tick_count(range.lo, range.hi, range.step)),
      scale(0) {}

double AxisTicks::value(std::int64_t i) const {
  if (std::fabs(first_multiple) < kExactWhole)
    return (first_multiple + static_cast<double>(i)) * step;
  return lo + static_cast<double>(i) * step;
}

const TickLabel* label_at(const std::vector<TickLabel>& labels, std::int64_t tick) {
  for (const TickLabel& label : labels)
    if (label.tick == tick) return &label;
  return nullptr;
}

ChartPlan plan_chart(const ChartRange& xr, const ChartRange& yr) {
  ChartPlan plan{AxisTicks(ChartAxis::X, xr), AxisTicks(ChartAxis::Y, yr), {}, {}, {}, {}, 0};
  world_scaling = 0;
  tick_length = 0.5 * char_height;
  arrow_unit = char_width;
  label_column = label_column_chars * char_width;
  origin_x = chart_label_columns * label_column + margin_x;
  origin_y = origin_rows * char_height;

  plan.x_title_length = static_cast<int>(chart_x_title.size());
  if (plan.x_title_length > kXTitleShown) chart_x_title.resize(kXTitleShown);

  // The y labels first: the label column widens when the widest of them does not
  // fit between the column's left edge and the tick dashes.
  plan.y.scale = checked_div(device_height - origin_y, yr.hi - yr.lo);
  plan.y_labels = plan_y_labels(plan.y, plan.y_series);
  const double column_left =
      origin_x - 7 * char_width - tick_length - (output_device == 1 ? 2 : 1) * char_width;
  double widest = 0;
  for (const TickLabel& label : plan.y_labels)
    widest = std::max(widest, label.box.right - label.box.left);
  origin_x = std::max(origin_x, column_left + widest + 1.8 * tick_length + 0.5 * char_width);
  for (TickLabel& label : plan.y_labels) {
    label.box.left += origin_x;
    label.box.right += origin_x;
  }

  plot_set_window(xr.lo, xr.hi, yr.lo, yr.hi);
  plan.x.scale = scale_x;
  plan.x_labels = plan_x_labels(plan.x, plan.x_title_length, plan.x_series);

  // A y label that would touch an x label is left out.
  std::erase_if(plan.y_labels, [&](const TickLabel& y_label) {
    return std::any_of(plan.x_labels.begin(), plan.x_labels.end(), [&](const TickLabel& x_label) {
      return label_boxes_clash(y_label.box, x_label.box, char_width, 0);
    });
  });
  return plan;
}
