#include "plot/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/arithmetic.h"
#include "plot/line_chart.h"

namespace {

inline constexpr int kXTitleShown = 8;
// Whole numbers up to 2^53 are exact in a double.
inline constexpr double kExactWhole = 9007199254740992.0;

// The label texts of an axis and their sizes on the device, each made and measured
// once.
class AxisLabelTexts {
 public:
  AxisLabelTexts(const PlotContext& ctx, const AxisTicks& axis) : ctx_(ctx), axis_(axis) {}
  struct Text {
    std::string text;
    PlotTextSize size;
  };
  const Text& at(std::int64_t i) {
    auto found = std::find_if(texts_.begin(), texts_.end(),
                              [i](const auto& entry) { return entry.first == i; });
    if (found != texts_.end()) return found->second;
    std::string text = chart_label_text(axis_.step, axis_.value(i));
    const PlotTextSize size = plot_text_size(ctx_, text);
    texts_.push_back({i, {std::move(text), size}});
    return texts_.back().second;
  }

 private:
  const PlotContext& ctx_;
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
std::vector<TickLabel> plan_y_labels(const PlotContext& ctx, const ChartLayout& chart,
                                     LabelSeries& series) {
  const AxisTicks& y = chart.y;
  const double char_width = ctx.char_width, char_height = ctx.char_height;
  const double origin_y = chart.window.origin_y;
  AxisLabelTexts texts(ctx, y);
  const double right = -1.8 * chart.tick_length - 0.5 * char_width;
  const double title_bottom =
      ctx.device_height - char_height - plot_text_size(ctx, chart.y_title).height;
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
std::vector<TickLabel> plan_x_labels(const PlotContext& ctx, const ChartLayout& chart,
                                     LabelSeries& series) {
  const AxisTicks& x = chart.x;
  const int title_length = chart.x_title_length;
  const double char_width = ctx.char_width;
  const double device_width = ctx.device_width;
  const double origin_x = chart.window.origin_x;
  AxisLabelTexts texts(ctx, x);
  const double top = chart.window.origin_y - chart.tick_length - 1.25 * ctx.char_height;
  const LabelBox title = text_box(device_width - (title_length + 2) * char_width, top,
                                  plot_text_size(ctx, chart.x_title));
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

ChartLayout plan_chart(const PlotContext& ctx, const ChartAxes& axes, const ChartRange& xr,
                       const ChartRange& yr) {
  const double char_width = ctx.char_width, char_height = ctx.char_height;
  ChartLayout chart{AxisTicks(ChartAxis::X, xr),
                    AxisTicks(ChartAxis::Y, yr),
                    {},
                    {},
                    {},
                    {},
                    axes.x_title,
                    axes.y_title,
                    0,
                    0.5 * char_height,
                    char_width,
                    axes.label_column_chars * char_width,
                    {}};
  double origin_x = axes.label_columns * chart.label_column + ctx.margin_x;
  chart.window.origin_y = axes.origin_rows * char_height;

  chart.x_title_length = static_cast<int>(chart.x_title.size());
  if (chart.x_title_length > kXTitleShown) chart.x_title.resize(kXTitleShown);

  // The y labels first: the label column widens when the widest of them does not
  // fit between the column's left edge and the tick dashes.
  chart.y.scale = checked_div(ctx.device_height - chart.window.origin_y, yr.hi - yr.lo);
  chart.y_labels = plan_y_labels(ctx, chart, chart.y_series);
  const double column_left =
      origin_x - 7 * char_width - chart.tick_length - ctx.label_column_slack * char_width;
  double widest = 0;
  for (const TickLabel& label : chart.y_labels)
    widest = std::max(widest, label.box.right - label.box.left);
  origin_x = std::max(origin_x, column_left + widest + 1.8 * chart.tick_length + 0.5 * char_width);
  for (TickLabel& label : chart.y_labels) {
    label.box.left += origin_x;
    label.box.right += origin_x;
  }

  chart.window = plot_window(ctx, origin_x, chart.window.origin_y, xr.lo, xr.hi, yr.lo, yr.hi);
  chart.x.scale = chart.window.scale_x;
  chart.x_labels = plan_x_labels(ctx, chart, chart.x_series);

  // A y label that would touch an x label is left out.
  std::erase_if(chart.y_labels, [&](const TickLabel& y_label) {
    return std::any_of(chart.x_labels.begin(), chart.x_labels.end(), [&](const TickLabel& x_label) {
      return label_boxes_clash(y_label.box, x_label.box, char_width, 0);
    });
  });
  return chart;
}
