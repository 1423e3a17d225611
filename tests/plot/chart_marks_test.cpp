// Marks on a chart: labels thinned by round intervals, the last one always kept, no
// two kept labels overlapping.
#include "plot/chart_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// n boxes 10 wide, their left edges `pitch` apart on one line.
std::vector<LabelBox> row_of_boxes(std::size_t n, double pitch) {
  std::vector<LabelBox> boxes;
  for (std::size_t i = 0; i < n; ++i) boxes.push_back({i * pitch, 0, i * pitch + 10, 5});
  return boxes;
}

struct ThinCase {
  const char* name;
  std::size_t count;
  double pitch;
  std::vector<std::size_t> kept;
};

class ThinnedLabels : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinnedLabels, KeepsTheDensestRoundSeriesThatStandsApart) {
  const ThinCase& c = GetParam();
  const std::vector<LabelBox> boxes = row_of_boxes(c.count, c.pitch);
  const std::vector<std::size_t> kept = thinned_labels(boxes, 1, 1);
  EXPECT_EQ(kept, c.kept);
  for (std::size_t k = 1; k < kept.size(); ++k)
    EXPECT_FALSE(label_boxes_clash(boxes[kept[k - 1]], boxes[kept[k]], 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinnedLabels,
                         ::testing::Values(ThinCase{"None", 0, 20, {}}, ThinCase{"One", 1, 0, {0}},
                                           ThinCase{"AllApart", 4, 20, {0, 1, 2, 3}},
                                           ThinCase{"EverySecondFromTheLast", 5, 6, {0, 2, 4}},
                                           ThinCase{"EverySecondLastOfAnEvenCount", 4, 6, {1, 3}},
                                           ThinCase{"EveryFifth", 11, 3, {0, 5, 10}},
                                           ThinCase{"AllOnOnePointKeepOnlyTheLast", 7, 0, {6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThinnedLabelsStacked, LabelsOneAboveTheOtherStayWhenTheyDoNotTouch) {
  // A rising profile: each label higher than the one before, all at one x.
  std::vector<LabelBox> boxes;
  for (int i = 0; i < 5; ++i) boxes.push_back({0, i * 10.0, 10, i * 10.0 + 5});
  EXPECT_EQ(thinned_labels(boxes, 1, 1).size(), 5u);
}

}  // namespace
