#include "circuit/circuit_quantities.h"

#include <map>
#include <numbers>

#include "base/csv_records.h"
#include "circuit/circuit_text.h"

CircuitQuantities circuit_quantities(const Circuit& circuit, const CircuitResult& result,
                                     const Catalogue& catalogue) {
  CircuitQuantities out;
  const CircuitFluid fluid = circuit.settings.fluid;
  out.water = fluid == CircuitFluid::water;
  std::map<int, SizeQuantity> sizes;
  std::map<std::string, long long> fittings;
  for (std::size_t i = 0; i < result.sections.size() && i < circuit.sections.size(); ++i) {
    const SectionResult& r = result.sections[i];
    SizeQuantity& q = sizes[r.size];
    q.code = r.size;
    q.name = r.name;
    q.length += r.length;
    out.length += r.length;
    for (const FittingCount& f : circuit.sections[i].fittings) fittings[f.code] += f.count;
  }
  for (auto& [code, q] : sizes) {
    if (out.water) {
      const double d = catalogue.pipes[static_cast<std::size_t>(code)].inner_diameter / 1000.0;
      q.water = std::numbers::pi * d * d / 4.0 * q.length * 1000.0;
      out.water_volume += q.water;
    } else {
      const CatalogueDuct& duct = catalogue.ducts[static_cast<std::size_t>(code)];
      const double perimeter = duct.side_b > 0 ? 2.0 * (duct.side_a + duct.side_b) / 1000.0
                                               : std::numbers::pi * duct.side_a / 1000.0;
      q.sheet = perimeter * q.length;
      out.sheet += q.sheet;
    }
    out.sizes.push_back(std::move(q));
  }
  for (const auto& [code, count] : fittings) {
    const Fitting* f = catalogue.fitting(code, fluid);
    out.fittings.push_back({code, count, f ? f->description : std::string()});
  }
  return out;
}

std::string quantities_csv_text(const CircuitQuantities& q) {
  std::string out = kQuantitiesCsvHeader;
  out += '\n';
  const auto amounts = [&](double water, double sheet) {
    return (q.water ? exact_number(water) + "," : "," + exact_number(sheet)) + ",";
  };
  for (const SizeQuantity& s : q.sizes)
    out += "misura," + std::to_string(s.code) + "," + csv_field(ansi_to_utf8(s.name)) + "," +
           exact_number(s.length) + "," + amounts(s.water, s.sheet) + "\n";
  out += "totale,,," + exact_number(q.length) + "," + amounts(q.water_volume, q.sheet) + "\n";
  for (const FittingQuantity& f : q.fittings)
    out += "pezzo," + csv_field(f.code) + "," + csv_field(f.description) + ",,,," +
           std::to_string(f.count) + "\n";
  return out;
}
