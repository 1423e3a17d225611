// The properties of air by temperature and altitude.
#include "air/air_properties.h"

#include <gtest/gtest.h>

#include "base/arithmetic.h"

namespace {

// The air the tests set, as the duct window keeps it.
AirState air_state;

// Takes the altitude from the shared air_state rather than from an argument, so each test sets
// air_state.altitude before calling and puts it back to 0 afterwards for the tests that follow.
double air_density(double temperature) {
  return air_density_at(temperature, air_state.altitude);
}

void set_air_properties(double temperature) {
  set_air_properties(air_state, temperature);
}

TEST(AirProperties, BarometricPressure) {
  const struct {
    double altitude, pressure;
  } cases[] = {{0, 760},    {1000, 677}, {2250, 586}, {-500, 782},   {3500, 536},    {-250, 782},
               {-125, 771}, {3000, 536}, {125, 749},  {2750, 552.5}, {1999, 603.068}};
  for (const auto& c : cases)
    EXPECT_NEAR(barometric_pressure(c.altitude), c.pressure, 1e-9) << c.altitude;
}

TEST(AirProperties, DensityUsesTheAltitudeOfTheAirState) {
  air_state.altitude = 0;
  // At altitude 0 the density is 353 over the absolute temperature: 20 degrees gives 353/293,
  // about 1.2048.
  EXPECT_DOUBLE_EQ(air_density(20), 353.0 / 293.0);
  EXPECT_NEAR(air_density(20), 1.2048, 0.00005);
  air_state.altitude = 1000;
  // At 1000 the same figure is scaled by the pressure ratio 677/760, the value BarometricPressure
  // expects at that altitude.
  EXPECT_DOUBLE_EQ(air_density(20), 353.0 * (677.0 / 760.0) / 293.0);
  air_state.altitude = 0;
}

TEST(AirProperties, DensityAtOrBelowAbsoluteZeroIsRefused) {
  air_state.altitude = 0;
  // -273 itself is refused as well as anything below it, while -272.9 still gives a positive
  // density.
  EXPECT_THROW(air_density(-273), ArithmeticError);
  EXPECT_THROW(air_density(-300), ArithmeticError);
  EXPECT_GT(air_density(-272.9), 0.0);
}

TEST(AirProperties, Viscosity) {
  EXPECT_NEAR(air_viscosity(20), 14.956, 0.0005);
  EXPECT_NEAR(air_viscosity(-10), 12.255, 0.0005);
  EXPECT_DOUBLE_EQ(air_viscosity(0), 13.136);
  EXPECT_THROW(air_viscosity(1e200), ArithmeticError);
}

TEST(AirProperties, SetAirPropertiesKeepsTheTemperature) {
  // A default AirState clears what earlier tests left; the temperature 55 shows that
  // set_air_properties fills density and viscosity without overwriting the stored temperature.
  air_state = AirState{};
  air_state.temperature = 55;
  set_air_properties(20);
  // The stored kinematic viscosity is air_viscosity scaled down by 1e6, and the expected density
  // is the altitude-0 value.
  EXPECT_DOUBLE_EQ(air_state.kinematic_viscosity, air_viscosity(20) / 1e6);
  EXPECT_DOUBLE_EQ(air_state.density, 353.0 / 293.0);
  EXPECT_EQ(air_state.temperature, 55.0);
}

}  // namespace
