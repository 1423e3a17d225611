// The archives of the run folder, built from the shipped tables, load as the program
// reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "archive_format.h"
#include "water/pipe_archive.h"

namespace {

// Reads a shipped table whole from the source tree's data folder, in binary, so line ends reach
// the parser as stored.
std::string read_table(const char* name) {
  std::ifstream in(std::filesystem::path(VELNARO_SOURCE_DIR) / "data" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedArchives, PipesAndSeries) {
  // The archives in the run folder are checked field by field against the CSV tables, as parsed by
  // the archive tool.
  const PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  ASSERT_EQ(archive.series_count, 30);
  ASSERT_EQ(archive.pipe_count, 443);
  const auto series = archive_tool::parse_series_csv(read_table("series.csv"));
  const auto pipes = archive_tool::parse_pipes_csv(read_table("pipes.csv"));
  ASSERT_EQ(series.size(), 30u);
  ASSERT_EQ(pipes.size(), 443u);
  for (int s = 1; s <= 30; ++s) {
    SCOPED_TRACE("series " + std::to_string(s));
    EXPECT_EQ(archive.series[s].name(), series[s - 1].name);
    EXPECT_EQ(archive.series[s].density, series[s - 1].density);
    EXPECT_EQ(archive.series[s].roughness, series[s - 1].roughness);
    // Each shipped series covers at least two pipes.
    EXPECT_GT(archive.series[s].last_pipe, archive.series[s].first_pipe);
  }
  for (int r = 1; r <= 443; ++r) {
    SCOPED_TRACE("pipe " + std::to_string(r));
    const TPipeRecord& p = archive.pipes[r];
    EXPECT_EQ(p.name(), pipes[r - 1].name);
    EXPECT_EQ(p.outer_diameter, pipes[r - 1].outer);
    EXPECT_EQ(p.inner_diameter, pipes[r - 1].inner);
    EXPECT_EQ(p.series, pipes[r - 1].series);
    // Each pipe must lie inside the range rebuilt for its own series.
    const TSeriesRecord& s = archive.series[p.series];
    EXPECT_GE(r, s.first_pipe);
    EXPECT_LE(r, s.last_pipe);
  }
  EXPECT_EQ(archive.pipes[100].series, 8);
  // A 10-character name is padded with five spaces to the 15-character width.
  EXPECT_EQ(pipe_name_text(archive.pipe(100)), "DN 25 (1\")     ");
  EXPECT_EQ(archive.series[8].first_pipe, 95);
  EXPECT_EQ(archive.series[8].last_pipe, 108);
  EXPECT_EQ(archive.series[1].first_pipe, 1);
  EXPECT_EQ(archive.series[30].last_pipe, 443);
  // This is the same pipe 100 in series 8 as in the synthetic archive, and it gives the same
  // 2.407.
  EXPECT_NEAR(pipe_mass_per_metre(archive, archive.pipe(100)), 2.407, 0.001);
}

TEST(ShippedArchives, Ducts) {
  const DuctArchive archive = load_duct_archive(VELNARO_DATA_DIR);
  const auto& duct_table = archive.records;
  const std::int32_t duct_count = archive.count;
  const auto duct_label = [&archive](std::int32_t code) { return ::duct_label(archive, code); };
  ASSERT_EQ(duct_count, 631);
  for (int code = 1; code <= 631; ++code) {
    SCOPED_TRACE("duct " + std::to_string(code));
    const TDuctRecord& d = duct_table[code];
    EXPECT_GT(d.side_a, 0);
    // Codes 1–43 have no second side, matching the circular built-in range 1–43; the rest have
    // both sides.
    if (code <= 43)
      EXPECT_EQ(d.side_b, 0);
    else
      EXPECT_GT(d.side_b, 0);
    EXPECT_GT(d.thickness_tenths, 0);
    EXPECT_EQ(d.material, 1);
  }
  // Labels are 15 characters wide: a diameter for circular codes, sides A × B for the rest.
  EXPECT_EQ(duct_label(1), " D=   50       ");
  EXPECT_EQ(duct_label(44), "   100X  100   ");
  EXPECT_EQ(duct_label(631), "  1900X 1200   ");
}

}  // namespace
