/*
 * Keeps the duct tests' shared state in globals and wraps the air library's archive-taking
 * functions with versions that read and write that state. Each wrapper passes duct_archive,
 * air_state or duct_case to the library. Where a computation yields new air figures, they are
 * stored back into air_state, so calls within a test build on one another in order. Search results
 * live in the 1-based arrays found_rows and found_codes, which found_ducts turns back into a list
 * for the report functions.
 */
#include "duct_fixture.h"

#include "air/duct_report.h"

DuctArchive duct_archive;
// References into duct_archive, so writes through duct_table and duct_count change the archive
// itself.
std::array<TDuctRecord, DUCT_TABLE_SIZE + 1>& duct_table = duct_archive.records;
std::int32_t& duct_count = duct_archive.count;
AirState air_state;
DuctCase duct_case;
std::array<std::string, MAX_FOUND_DUCTS + 1> found_rows;
std::array<std::uint16_t, MAX_FOUND_DUCTS + 1> found_codes{};
int found_count = 0;

namespace {

FoundDucts found_ducts() {
  FoundDucts found;
  // Index 0 is skipped; entries 1..found_count become the list in search order.
  for (int i = 1; i <= found_count; ++i) found.push_back({found_codes[i], found_rows[i]});
  return found;
}

}  // namespace

void set_duct_table(std::initializer_list<std::pair<int, int>> sides) {
  duct_table.fill(TDuctRecord{});
  duct_count = 0;
  for (const auto& [a, b] : sides) {
    // Pre-increment makes the first pair code 1; each entry gets thickness 6 tenths and class 1.
    TDuctRecord& r = duct_table[++duct_count];
    r.side_a = static_cast<std::uint16_t>(a);
    r.side_b = static_cast<std::uint16_t>(b);
    r.thickness_tenths = 6;
    r.duct_class = 1;
  }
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

void set_air_properties(double temperature) {
  set_air_properties(air_state, temperature);
}

void set_series_range() {
  set_series_range(duct_archive, duct_case);
}

bool design_search() {
  // Cleared first, so a search that returns nothing leaves no stale rows behind.
  found_count = 0;
  for (const FoundDuct& f : design_search(duct_archive, air_state, duct_case)) {
    ++found_count;
    found_rows[found_count] = f.row;
    found_codes[found_count] = f.code;
  }
  return found_count > 0;
}

void append_matches_to_report(Report& report) {
  append_matches_to_report(report, found_ducts());
}

double duct_velocity(std::int32_t code, double flow) {
  return duct_velocity(duct_archive, code, flow);
}

double duct_loss_per_metre(std::int32_t code, double flow) {
  const DuctFlow f = duct_flow_in(duct_archive, air_state, code, flow);
  // air_after folds the flow's relative roughness, Reynolds number and friction factor into
  // air_state, which the next call then starts from.
  air_state = air_after(air_state, f);
  return f.loss_per_metre;
}

DuctLosses duct_losses(std::int32_t code, double flow, double length, double k) {
  const DuctLosses losses = duct_losses(duct_archive, air_state, code, flow, length, k);
  air_state = air_after(air_state, losses.flow);
  return losses;
}

void duct_friction_factor() {
  air_state.friction_factor = duct_friction_factor(air_state);
}

std::optional<Report> duct_verification_report() {
  std::optional<DuctVerification> v =
      duct_verification_report(duct_archive, air_state, duct_case, found_ducts());
  if (!v) return std::nullopt;
  // The report's updated case and air replace the globals only when a report is produced.
  duct_case = v->duct_case;
  air_state = v->air;
  return std::move(v->report);
}

std::string duct_report_title(std::int32_t code) {
  return duct_report_title(duct_archive, code);
}

std::uint16_t last_circular_duct() {
  return last_circular_duct(duct_archive);
}

std::string duct_label(std::int32_t code) {
  return duct_label(duct_archive, code);
}

double equivalent_diameter(std::int32_t code) {
  return equivalent_diameter(duct_archive, code);
}
