// The sections' table out of the window: its default file name.
#include "circuit/sections_table.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionsTableName, TheCircuitsNameWithTratti) {
  EXPECT_EQ(sections_table_name("/case/rete.csv"), "/case/rete_tratti.csv");
  EXPECT_EQ(sections_table_name("esempio"), "esempio_tratti.csv");
  EXPECT_EQ(sections_table_name("nuovo circuito"), "nuovo circuito_tratti.csv");
  EXPECT_EQ(sections_table_name(".csv"), ".csv_tratti.csv");
}

}  // namespace
