// A small duct table written straight into the archive table, and the standard air
// of the duct tests (20 C at sea level, roughness 250 micron).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

// Fills duct_table with the given (side_a, side_b) pairs as codes 1, 2, ... and sets
// duct_count; every other entry is emptied.
void set_duct_table(std::initializer_list<std::pair<int, int>> sides);
// air_state at 20 C, altitude 0, roughness 250, friction factor etc. cleared.
void set_standard_air();
// duct_case cleared, then flow 500, length 10, k 2, roughness text "250".
void set_standard_case();
