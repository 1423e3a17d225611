// Velocity, friction factor and losses of the archive's ducts.
#include <gtest/gtest.h>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "duct_fixture.h"
#include "water/colebrook.h"

namespace {

class DuctFlow : public testing::Test {
 protected:
  void SetUp() override {
    // Codes 1 and 2 are circular 200 and rectangular 300 x 200; codes 3 and 4 have a zero diameter
    // or side A and serve the error cases.
    set_duct_table({{200, 0}, {300, 200}, {0, 0}, {0, 400}});
    set_standard_air();
  }
};

// Expected figures for one duct at 500 m3/h; name labels the instance.
struct FlowCase {
  const char* name;
  int code;
  double velocity, reynolds, relative_roughness, friction, loss_per_metre;
};
// Lets gtest print the case's name instead of its raw bytes in messages and test names.
void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.name;
}

class DuctFlowFigures : public DuctFlow, public testing::WithParamInterface<FlowCase> {};

TEST_P(DuctFlowFigures, At500CubicMetresPerHour) {
  const FlowCase& c = GetParam();
  EXPECT_NEAR(duct_velocity(c.code, 500.0), c.velocity, 0.0005);
  // Velocity is checked before this call because duct_loss_per_metre also writes air_state, whose
  // Reynolds number, relative roughness and friction factor are read next.
  double j = duct_loss_per_metre(c.code, 500.0);
  EXPECT_NEAR(air_state.reynolds, c.reynolds, 0.5);
  EXPECT_NEAR(air_state.relative_roughness, c.relative_roughness, 0.000005);
  EXPECT_NEAR(air_state.friction_factor, c.friction, 0.00005);
  EXPECT_NEAR(j, c.loss_per_metre, 0.0005);
}

// For the 300 x 200 duct the velocity is that of the equivalent circular duct
// (266.4 mm), 2.492 m/s, not the 2.315 of the flow over the real section.
INSTANTIATE_TEST_SUITE_P(
    Ducts, DuctFlowFigures,
    testing::Values(FlowCase{"Circular200", 1, 4.421, 59121, 0.00125, 0.0242, 1.425},
                    FlowCase{"Rectangular300x200", 2, 2.492, 44384, 0.000938, 0.0243, 0.341}),
    [](const auto& info) { return info.param.name; });

TEST_F(DuctFlow, LossesSplitIntoDistributedAndConcentrated) {
  // Circular 200 at 500 m3/h over 10 m with k 2: the distributed loss is ten times the per-metre
  // loss of about 1.4246, and the total must equal the exact sum of both parts.
  DuctLosses l = duct_losses(1, 500.0, 10.0, 2.0);
  EXPECT_NEAR(l.distributed, 14.246, 0.0005);
  EXPECT_NEAR(l.concentrated, 23.547, 0.0005);
  EXPECT_DOUBLE_EQ(l.total, l.distributed + l.concentrated);
  EXPECT_NEAR(l.total, 37.794, 0.0005);
}

TEST_F(DuctFlow, LaminarUpToReynolds2100ColebrookAbove) {
  // Reynolds 2100 still counts as laminar, 64/Re. Just above it, the factor comes from
  // colebrook_bisection and is more than 30% higher, a jump at the boundary.
  air_state.relative_roughness = 0.001;
  air_state.reynolds = 2100.0;
  duct_friction_factor();
  EXPECT_DOUBLE_EQ(air_state.friction_factor, 64.0 / 2100.0);

  air_state.reynolds = 2100.5;
  duct_friction_factor();
  EXPECT_DOUBLE_EQ(air_state.friction_factor, colebrook_bisection(2100.5, 0.001));
  EXPECT_GT(air_state.friction_factor, 64.0 / 2100.0 * 1.3);
}

TEST_F(DuctFlow, ZeroFlowKeepsTheEarlierFrictionFactor) {
  // A real flow first sets a friction factor. Two zero flows then follow, and each must leave
  // Reynolds 0, loss 0 and that factor unchanged.
  duct_loss_per_metre(1, 500.0);
  const double earlier = air_state.friction_factor;
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(duct_loss_per_metre(1, 0.0), 0.0);
    EXPECT_EQ(air_state.reynolds, 0.0);
    EXPECT_EQ(air_state.friction_factor, earlier);
  }
  DuctLosses l = duct_losses(1, 0.0, 10.0, 2.0);
  EXPECT_EQ(l.total, 0.0);
}

TEST_F(DuctFlow, BadCodesAndDiameterZeroRaiseTheirMessages) {
  // Runs a call and returns the DuctError message, or a marker when nothing is thrown; other
  // exception types escape and fail the test.
  auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const DuctError& e) {
      return e.what();
    }
    return "<no error>";
  };
  // Zero and negative codes give the same message.
  EXPECT_EQ(message([] { duct_velocity(0, 500.0); }), "calcolo velocita :codice <1! nel ramo:  0");
  EXPECT_EQ(message([] { duct_velocity(-3, 500.0); }), "calcolo velocita :codice <1! nel ramo:  0");
  EXPECT_EQ(message([] { duct_loss_per_metre(0, 500.0); }),
            "errore nel calcolo:codice <1! nel ramo  0");
  EXPECT_EQ(message([] { duct_losses(0, 500.0, 10.0, 2.0); }),
            "errore nel calcolo:codice <1! nel ramo  0");
  // A duct of diameter 0, circular or with side A 0, never gets as far as a division.
  for (int code : {3, 4}) {
    // For codes 3 and 4 each entry point reports the zero diameter, not a division fault.
    EXPECT_EQ(message([=] { duct_velocity(code, 500.0); }), "velocita:diametro=0!");
    EXPECT_EQ(message([=] { duct_loss_per_metre(code, 500.0); }), "velocita:diametro=0!");
    EXPECT_EQ(message([=] { duct_losses(code, 500.0, 10.0, 2.0); }), "velocita:diametro=0!");
  }
}

TEST_F(DuctFlow, ZeroViscosityIsAnArithmeticFaultNotInfinity) {
  // Zero viscosity would make the Reynolds number infinite; the loss call must throw
  // ArithmeticError instead.
  air_state.kinematic_viscosity = 0.0;
  EXPECT_THROW(duct_loss_per_metre(1, 500.0), ArithmeticError);
}

}  // namespace
