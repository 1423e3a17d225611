#include "plot/chart_marks.h"

#include <algorithm>

#include "plot/plot_device.h"

namespace {

// A kept label is checked against this many labels kept before it: the marks run
// from left to right, so a label further back lies clear of it.
constexpr std::size_t kLabelsCheckedBack = 8;

// The 1, 2, 5 series of intervals, up to one that keeps a single label of n.
std::vector<std::size_t> label_intervals(std::size_t n) {
  std::vector<std::size_t> every;
  for (std::size_t decade = 1;; decade *= 10) {
    for (std::size_t k : {1, 2, 5}) {
      every.push_back(k * decade);
      if (k * decade >= n) return every;
    }
  }
}

// The device point of a world point, y upward.
double device_x(const WorldWindow& w, double x) {
  return (x - w.x_min) * w.scale_x + w.origin_x;
}
double device_y(const WorldWindow& w, double y) {
  return (y - w.y_min) * w.scale_y + w.origin_y;
}

}  // namespace

std::vector<std::size_t> thinned_labels(const std::vector<LabelBox>& boxes, double gap_x,
                                        double gap_y) {
  const std::size_t n = boxes.size();
  if (n == 0) return {};
  for (std::size_t every : label_intervals(n)) {
    std::vector<std::size_t> kept;
    bool clear = true;
    for (std::size_t i = (n - 1) % every; i < n && clear; i += every) {
      const std::size_t from =
          kept.size() > kLabelsCheckedBack ? kept.size() - kLabelsCheckedBack : 0;
      for (std::size_t k = from; k < kept.size() && clear; ++k)
        clear = !label_boxes_clash(boxes[kept[k]], boxes[i], gap_x, gap_y);
      kept.push_back(i);
    }
    if (clear) return kept;
  }
  return {n - 1};
}

void chart_marks(const PlotContext& ctx, const WorldWindow& window,
                 const std::vector<ChartMark>& marks) {
  const double half = 0.4 * ctx.char_width;
  const double gap = 0.3 * ctx.char_width;
  std::vector<LabelBox> boxes;
  boxes.reserve(marks.size());
  for (const ChartMark& m : marks) {
    const double x = device_x(window, m.x), y = device_y(window, m.y);
    plot_move(ctx, x - half, y - half);
    plot_line_to(ctx, x + half, y - half);
    plot_line_to(ctx, x + half, y + half);
    plot_line_to(ctx, x - half, y + half);
    plot_line_to(ctx, x - half, y - half);
    const PlotTextSize size = plot_text_size(ctx, m.label);
    const double right = x - gap, bottom = y + gap;
    boxes.push_back({right - size.width, bottom, right, bottom + size.height});
  }
  for (std::size_t i : thinned_labels(boxes, 0.5 * ctx.char_width, 0.2 * ctx.char_height)) {
    const LabelBox& b = boxes[i];
    plot_text(ctx, marks[i].label, b.left, b.top);
  }
}
