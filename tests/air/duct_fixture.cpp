#include "duct_fixture.h"

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_search.h"

void set_duct_table(std::initializer_list<std::pair<int, int>> sides) {
  duct_table.fill(TDuctRecord{});
  duct_count = 0;
  for (const auto& [a, b] : sides) {
    TDuctRecord& r = duct_table[++duct_count];
    r.side_a = static_cast<std::uint16_t>(a);
    r.side_b = static_cast<std::uint16_t>(b);
    r.thickness_tenths = 6;
    r.duct_class = 1;
  }
  current_duct = TDuctRecord{};
}

void set_standard_air() {
  air_state = AirState{};
  air_state.temperature = 20.0;
  air_state.altitude = 0.0;
  set_air_properties(20.0);
  air_state.roughness = 250.0;
}

void set_standard_case() {
  duct_case = DuctCase{};
  duct_case.flow = 500.0;
  duct_case.length = 10.0;
  duct_case.k_factor = 2.0;
  duct_case.roughness_text = "250";
  found_count = 0;
}
