// The glycol mixtures against published tables: the density, specific heat and freezing
// point of propylene glycol and water by mass fraction in the "Glycol Design Data" of the
// Airedale DeltaChill chiller manual (figures of an inhibited fluid, given to 0.1 kg/m3,
// 0.01 kJ/(kg K) and 0.1 C); the density, viscosity and freezing point of ethylene glycol
// and water by mass fraction at 20 C in the CRC Handbook of Chemistry and Physics
// ("Concentrative properties of aqueous solutions"); the three properties of both
// mixtures from -10 to 80 C in the ASHRAE Handbook - Fundamentals' glycol tables; and the
// shape of the correlations where no table has figures.
#include <gtest/gtest.h>

#include "water/glycol_properties.h"

namespace {

// Melinder fits the pure glycol; the table's inhibited fluid is denser by its additives,
// some 4 kg/m3 (0.4 %) at these fractions, and the two agree within these bounds.
constexpr double kDensityBound = 0.006;       // of the table's figure
constexpr double kSpecificHeatBound = 0.005;  // of the table's figure
constexpr double kFreezingBound = 0.6;        // C

TEST(GlycolProperties, PropyleneGlycolMeetsThePublishedTable) {
  const struct {
    double fraction, t, density, specific_heat;
  } table[] = {
      {20, 0, 1025.8, 3930},  {20, 20, 1019.0, 3970}, {20, 40, 1010.2, 4020},
      {30, 0, 1036.2, 3790},  {30, 20, 1028.4, 3850}, {30, 40, 1018.4, 3900},
      {40, 0, 1045.1, 3640},  {40, 20, 1036.2, 3700}, {40, 40, 1025.3, 3770},
      {25, 10, 1027.6, 3890}, {35, 30, 1027.3, 3810},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.fraction << " % at " << row.t << " C");
    const GlycolMixture m = glycol_mixture(Glycol::propylene, row.fraction, row.t);
    EXPECT_NEAR(m.density, row.density, row.density * kDensityBound);
    EXPECT_NEAR(m.specific_heat, row.specific_heat, row.specific_heat * kSpecificHeatBound);
  }
  const struct {
    double fraction, freezing;
  } freezing[] = {{20, -7.1}, {25, -9.6}, {30, -12.7}, {35, -16.4}, {40, -21.1}};
  for (const auto& row : freezing)
    EXPECT_NEAR(glycol_freezing_point(Glycol::propylene, row.fraction), row.freezing,
                kFreezingBound)
        << row.fraction << " %";
}

// The handbook's pure ethylene glycol, as printed: mass %, density g/cm3, the freezing
// point's depression below pure water C and viscosity mPa s, all at 20 C. Its four and
// five figures are finer than the correlations reproduce their own data; the bounds are
// the correlations' (from 10 to 60 % they meet it within 0.06 % in density, 1.7 % in
// viscosity, drifting low above 50 %, and 0.07 C in freezing point).
constexpr double kEthyleneDensityBound = 0.001;   // of the table's figure
constexpr double kEthyleneViscosityBound = 0.02;  // of the table's figure
constexpr double kEthyleneFreezingBound = 0.1;    // C

TEST(GlycolProperties, EthyleneGlycolMeetsThePublishedTable) {
  const struct {
    double fraction, density, depression, viscosity;
  } table[] = {
      {10, 1.0108, 3.37, 1.277},  {20, 1.0241, 7.93, 1.661},  {28, 1.035, 13.03, 2.047},
      {32, 1.0405, 16.23, 2.28},  {40, 1.0514, 23.84, 2.832}, {48, 1.0619, 33.3, 3.544},
      {56, 1.0719, 44.83, 4.475}, {60, 1.0765, 51.23, 5.026},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.fraction << " %");
    const GlycolMixture m = glycol_mixture(Glycol::ethylene, row.fraction, 20);
    EXPECT_NEAR(m.density, 1000 * row.density, 1000 * row.density * kEthyleneDensityBound);
    EXPECT_NEAR(m.viscosity, row.viscosity, row.viscosity * kEthyleneViscosityBound);
    EXPECT_NEAR(glycol_freezing_point(Glycol::ethylene, row.fraction), -row.depression,
                kEthyleneFreezingBound);
  }
}

// The SI glycol tables of the ASHRAE Handbook - Fundamentals (Dow's inhibited glycols, by
// mass, as the open EnergyPlus source reprints them), as printed: density kg/m3 (0.01),
// viscosity mPa s (0.01) and specific heat J/(kg K) (1), from -10 to 80 C. They give
// what the two tables above lack: the viscosities, ethylene glycol's specific heat and
// the figures away from 20 C. The correlations do not meet them within that precision:
// the inhibited fluids are denser, and their viscosities and ethylene glycol's specific
// heat come from another fit, so the bounds are the agreement docs/accuracy.md shows
// (largest differences there: density -0.6 and -1.1 %, viscosity +6.5 and -7.8 %,
// specific heat +0.3 and +2.4 %), not the tables' precision.
TEST(GlycolProperties, MeetsTheHandbookTablesFromMinusTenToEightyDegrees) {
  const struct {
    Glycol glycol;
    double fraction, t, density, viscosity, specific_heat;
  } table[] = {
      {Glycol::propylene, 20, 0, 1025.84, 4.05, 3929},
      {Glycol::propylene, 20, 20, 1019.01, 2.02, 3973},
      {Glycol::propylene, 20, 40, 1010.16, 1.18, 4016},
      {Glycol::propylene, 20, 80, 986.44, 0.56, 4104},
      {Glycol::propylene, 30, -10, 1039.42, 11.87, 3765},
      {Glycol::propylene, 30, 0, 1036.24, 7.08, 3793},
      {Glycol::propylene, 30, 20, 1028.35, 3.06, 3848},
      {Glycol::propylene, 30, 40, 1018.42, 1.63, 3903},
      {Glycol::propylene, 30, 80, 992.42, 0.70, 4013},
      {Glycol::propylene, 40, -10, 1048.79, 23.27, 3603},
      {Glycol::propylene, 40, 0, 1045.12, 12.37, 3636},
      {Glycol::propylene, 40, 20, 1036.24, 4.57, 3702},
      {Glycol::propylene, 40, 40, 1025.30, 2.21, 3768},
      {Glycol::propylene, 40, 80, 997.25, 0.88, 3900},
      {Glycol::ethylene, 20, 0, 1035.67, 3.02, 3769},
      {Glycol::ethylene, 20, 20, 1029.72, 1.65, 3815},
      {Glycol::ethylene, 20, 40, 1021.83, 1.06, 3861},
      {Glycol::ethylene, 20, 80, 1000.21, 0.55, 3953},
      {Glycol::ethylene, 30, -10, 1054.31, 6.19, 3560},
      {Glycol::ethylene, 30, 0, 1051.78, 4.15, 3589},
      {Glycol::ethylene, 30, 20, 1045.25, 2.20, 3645},
      {Glycol::ethylene, 30, 40, 1036.78, 1.34, 3702},
      {Glycol::ethylene, 30, 80, 1014.00, 0.65, 3816},
      {Glycol::ethylene, 40, -10, 1069.63, 9.06, 3367},
      {Glycol::ethylene, 40, 0, 1066.80, 5.83, 3401},
      {Glycol::ethylene, 40, 20, 1059.68, 2.96, 3468},
      {Glycol::ethylene, 40, 40, 1050.62, 1.77, 3535},
      {Glycol::ethylene, 40, 80, 1026.65, 0.82, 3669},
  };
  // Fractions of the table's figure: density, viscosity, specific heat.
  const struct {
    double density, viscosity, specific_heat;
  } propylene_bound{0.007, 0.07, 0.005}, ethylene_bound{0.012, 0.085, 0.026};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message()
                 << (row.glycol == Glycol::ethylene ? "etilenico " : "propilenico ") << row.fraction
                 << " % at " << row.t << " C");
    const auto& bound = row.glycol == Glycol::ethylene ? ethylene_bound : propylene_bound;
    const GlycolMixture m = glycol_mixture(row.glycol, row.fraction, row.t);
    EXPECT_NEAR(m.density, row.density, row.density * bound.density);
    EXPECT_NEAR(m.viscosity, row.viscosity, row.viscosity * bound.viscosity);
    EXPECT_NEAR(m.specific_heat, row.specific_heat, row.specific_heat * bound.specific_heat);
    // The inhibitors weigh: the table's fluid is the denser at every point.
    EXPECT_LT(m.density, row.density);
  }
}

// What the tables do not give, the physics does: more glycol freezes lower, weighs more,
// holds less heat and flows thicker; warmer, the mixture is lighter and thinner; and
// ethylene glycol, the lighter molecule, lowers the freezing point more than propylene
// at the same fraction and thickens the water less.
TEST(GlycolProperties, PropertiesMoveAsTheMixtureDoes) {
  for (const Glycol g : {Glycol::ethylene, Glycol::propylene}) {
    SCOPED_TRACE(g == Glycol::ethylene ? "etilenico" : "propilenico");
    double last_freezing = 0.5;
    for (const double x : {10.0, 20.0, 30.0, 40.0, 50.0, 55.0}) {
      const double f = glycol_freezing_point(g, x);
      EXPECT_LT(f, last_freezing) << x;
      last_freezing = f;
      const GlycolMixture m = glycol_mixture(g, x, 20), more = glycol_mixture(g, x + 5, 20),
                          warm = glycol_mixture(g, x, 60);
      EXPECT_GT(more.density, m.density) << x;
      EXPECT_LT(more.specific_heat, m.specific_heat) << x;
      EXPECT_GT(more.viscosity, m.viscosity) << x;
      EXPECT_LT(warm.density, m.density) << x;
      EXPECT_LT(warm.viscosity, m.viscosity) << x;
    }
  }
  for (const double x : {20.0, 30.0, 40.0}) {
    EXPECT_LT(glycol_freezing_point(Glycol::ethylene, x),
              glycol_freezing_point(Glycol::propylene, x));
    EXPECT_LT(glycol_mixture(Glycol::ethylene, x, 0).viscosity,
              glycol_mixture(Glycol::propylene, x, 0).viscosity);
  }
  // Without glycol the fits give water: 1.79 mPa s and 999.8 kg/m3 at 0 C, 0.47 mPa s
  // at 60 C, within the fits' own accuracy.
  for (const Glycol g : {Glycol::ethylene, Glycol::propylene}) {
    EXPECT_NEAR(glycol_mixture(g, 0, 0).viscosity, 1.79, 0.1);
    EXPECT_NEAR(glycol_mixture(g, 0, 60).viscosity, 0.47, 0.05);
    EXPECT_NEAR(glycol_mixture(g, 0, 0).density, 999.8, 3);
    EXPECT_NEAR(glycol_freezing_point(g, 0), 0.0, 0.5);
  }
}

}  // namespace
