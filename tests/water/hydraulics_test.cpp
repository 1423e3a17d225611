// Water properties, the friction factor and the loss per metre.
#include <gtest/gtest.h>

#include <cmath>

#include "base/arithmetic.h"
#include "water/colebrook.h"
#include "water/water_hydraulics.h"
#include "water_fixture.h"

namespace {

TEST(WaterProperties, PolynomialsAtZeroAndTwenty) {
  EXPECT_DOUBLE_EQ(water_viscosity(0.0), 1.82339);
  EXPECT_DOUBLE_EQ(water_density(0.0), 1000.196);
  EXPECT_NEAR(water_viscosity(20.0), 0.99598, 0.000005);
  EXPECT_NEAR(water_density(20.0), 998.142, 0.0005);

  const HydraulicState water = at_water_temperature({}, 20.0);
  EXPECT_DOUBLE_EQ(water.viscosity, water_viscosity(20.0));
  EXPECT_DOUBLE_EQ(water.density, water_density(20.0));
}

struct FrictionCase {
  const char* name;
  double reynolds;
  double relative_roughness;
  double expected;
  double tolerance;
};

class Friction : public testing::TestWithParam<FrictionCase> {};

TEST_P(Friction, FactorForReynoldsAndRoughness) {
  const FrictionCase& c = GetParam();
  EXPECT_NEAR(darcy_friction_factor(c.reynolds, c.relative_roughness, -1.0), c.expected,
              c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Friction,
    testing::Values(FrictionCase{"laminar_at_2100", 2100.0, 0.01, 64.0 / 2100.0, 1e-15},
                    FrictionCase{"laminar_low", 100.0, 0.01, 0.64, 1e-15},
                    FrictionCase{"smooth_1e5", 100000.0, 0.0, 0.0179871, 5e-8},
                    FrictionCase{"rough_1e5", 100000.0, 0.0001, 0.0185201, 5e-8},
                    // Roots outside [0.001, 0.5]: the 16th midpoint next to the end.
                    FrictionCase{"root_below_range", 1e30, 0.0, 0.001 + 0.499 / 65536.0, 1e-15},
                    FrictionCase{"root_above_range", 3000.0, 1e6, 0.5 - 0.499 / 65536.0, 1e-15},
                    FrictionCase{"zero_keeps_previous", 0.0, 0.01, -1.0, 0.0},
                    FrictionCase{"negative_keeps_previous", -5.0, 0.01, -1.0, 0.0}),
    [](const testing::TestParamInfo<FrictionCase>& info) { return info.param.name; });

TEST(Friction, JustAboveTheLaminarLimitIsColebrook) {
  double f = darcy_friction_factor(2100.001, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(f, colebrook_bisection(2100.001, 0.0));
  EXPECT_GT(std::fabs(f - 64.0 / 2100.001), 0.01);
}

TEST(Friction, ReturnsTheLastMidpointNotTheIntervalMidpoint) {
  // Replaying the halvings: the result is the 16th midpoint, and the interval
  // after it is at most 0.00001 wide with the result at one of its ends.
  double re = 100000.0, eps = 0.0;
  double upper = 0.5, lower = 0.001, mid = 0.0;
  int passes = 0;
  do {
    mid = (upper + lower) / 2.0;
    double g = 1.0 / std::sqrt(mid) + 2.0 * std::log10(2.51 / (std::sqrt(mid) * re) + eps / 3.7);
    (g < 0 ? upper : lower) = mid;
    ++passes;
  } while (upper - lower > 0.00001);
  EXPECT_EQ(passes, 16);
  EXPECT_NEAR(colebrook_bisection(re, eps), mid, 1e-15);
  EXPECT_NE(colebrook_bisection(re, eps), (upper + lower) / 2.0);
}

TEST(Friction, NegativeLogarithmArgumentIsAnArithmeticFault) {
  EXPECT_THROW(colebrook_bisection(100000.0, -1.0), ArithmeticError);
}

class PipeLoss : public testing::Test {
 protected:
  void SetUp() override {
    clear_archive_tables(archive, 3, 2);
    archive.series[1] = make_series("ACCIAIO", 7850, 45, 1, 3);
    archive.pipes[1] = make_pipe("DN 20", 26.9, 20.0, 1);
    archive.pipes[2] = make_pipe("NO SERIES", 26.9, 20.0, 0);
    archive.pipes[3] = make_pipe("EMPTY", 0.0, 0.0, 1);
    water = at_water_temperature({}, 20.0);
    water.roughness = 250.0;
  }
  // The loss per metre of flow Q in pipe `code`; the state after it into `water`.
  double loss_per_metre(std::int32_t code, double q) {
    const PipeFlowResult flow = pipe_flow(archive.pipe(code), q, water);
    water = flow.state;
    return flow.loss_per_metre;
  }
  double pipe_velocity(std::int32_t code, double q) const {
    return ::pipe_velocity(archive.pipe(code), q);
  }
  PipeArchive archive;
  HydraulicState water;
};

TEST_F(PipeLoss, VelocityUsesTheProgramsConstant) {
  archive.pipes[1].inner_diameter = 1.0;
  EXPECT_DOUBLE_EQ(pipe_velocity(1, 1.0), 353.677);
}

TEST_F(PipeLoss, FullCaseHalfCubicMetrePerHourInTwentyMillimetres) {
  EXPECT_NEAR(pipe_velocity(1, 0.5), 0.442096, 5e-7);
  double loss = loss_per_metre(1, 0.5);
  EXPECT_NEAR(water.reynolds, 8877.6, 0.05);
  EXPECT_DOUBLE_EQ(water.relative_roughness, 0.0125);
  EXPECT_NEAR(water.friction_factor, 0.046114, 5e-6);
  EXPECT_NEAR(loss, 224.90, 0.005);
}

TEST_F(PipeLoss, ZeroFlowKeepsTheFrictionFactor) {
  water.friction_factor = 0.0321;
  EXPECT_EQ(loss_per_metre(1, 0.0), 0.0);
  EXPECT_EQ(pipe_velocity(1, 0.0), 0.0);
  EXPECT_EQ(water.reynolds, 0.0);
  EXPECT_EQ(water.friction_factor, 0.0321);
}

TEST_F(PipeLoss, EarlyReturnsLeaveTheStateUntouched) {
  water.reynolds = 1234.0;
  water.friction_factor = 0.0321;
  water.relative_roughness = 0.5;
  for (int code : {0, -3, 2}) {
    EXPECT_EQ(loss_per_metre(code, 0.5), 0.0) << code;
    EXPECT_EQ(water.reynolds, 1234.0) << code;
    EXPECT_EQ(water.friction_factor, 0.0321) << code;
    EXPECT_EQ(water.relative_roughness, 0.5) << code;
  }
}

TEST_F(PipeLoss, ZeroDiameterOrViscosityIsAnArithmeticFault) {
  EXPECT_THROW(pipe_velocity(3, 0.5), ArithmeticError);
  EXPECT_THROW(loss_per_metre(3, 0.5), ArithmeticError);
  EXPECT_THROW(loss_per_metre(3, 0.0), ArithmeticError);
  water.viscosity = 0.0;
  EXPECT_THROW(loss_per_metre(1, 0.5), ArithmeticError);
}

}  // namespace
