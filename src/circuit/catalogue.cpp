#include "circuit/catalogue.h"

#include <algorithm>
#include <unordered_set>

#include "base/text_helpers.h"
#include "circuit/circuit_text.h"
#include "circuit/file_io.h"
#include "water/pipe_archive.h"

FittingsTable::FittingsTable(std::vector<Fitting> rows) : rows_(std::move(rows)) {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    first_[rows_[i].fluid == CircuitFluid::water ? 0 : 1].emplace(rows_[i].code, i);
}

const Fitting* FittingsTable::find(std::string_view code, CircuitFluid fluid) const {
  const auto& first = first_[fluid == CircuitFluid::water ? 0 : 1];
  const auto it = first.find(upper(code));
  return it == first.end() ? nullptr : &rows_[it->second];
}

std::vector<const Fitting*> FittingsTable::of_fluid(CircuitFluid fluid) const {
  std::vector<const Fitting*> out;
  for (const Fitting& f : rows_)
    if (f.fluid == fluid && find(f.code, fluid) == &f) out.push_back(&f);
  return out;
}

std::vector<std::string> FittingsTable::nearest(std::string_view code, CircuitFluid fluid,
                                                std::size_t n) const {
  // A code of the table has at most 15 characters: more of a longer one changes nothing.
  const std::string wanted = upper(code.substr(0, 32));
  // Edit distance, one row of the table at a time.
  const auto distance = [&wanted](const std::string& other) {
    std::vector<std::size_t> row(other.size() + 1);
    for (std::size_t j = 0; j <= other.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= wanted.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= other.size(); ++j) {
        const std::size_t above = row[j];
        row[j] = std::min(
            {above + 1, row[j - 1] + 1, diagonal + (wanted[i - 1] == other[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[other.size()];
  };
  std::vector<std::pair<std::size_t, const Fitting*>> ranked;
  for (const Fitting* f : of_fluid(fluid)) ranked.emplace_back(distance(f->code), f);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (std::size_t i = 0; i < ranked.size() && i < n; ++i) out.push_back(ranked[i].second->code);
  return out;
}

bool Catalogue::usable_pipe(long long code) const {
  if (code < 1 || code >= static_cast<long long>(pipes.size())) return false;
  const CataloguePipe& p = pipes[static_cast<std::size_t>(code)];
  return p.series > 0 && p.inner_diameter > 0;
}

bool Catalogue::usable_duct(long long code) const {
  if (code < 1 || code >= static_cast<long long>(ducts.size())) return false;
  return ducts[static_cast<std::size_t>(code)].side_a > 0;
}

std::string Catalogue::size_name(CircuitFluid fluid, int code) const {
  if (fluid == CircuitFluid::water)
    return code >= 1 && code < static_cast<int>(pipes.size()) ? pipes[code].name : std::string();
  return code >= 1 && code < static_cast<int>(ducts.size()) ? ducts[code].name : std::string();
}

Catalogue catalogue_from_archives(const PipeArchive& pipe_archive, const DuctArchive& ducts,
                                  std::vector<Fitting> fittings) {
  Catalogue c;
  c.pipes.resize(static_cast<std::size_t>(pipe_archive.pipe_count) + 1);
  for (int code = 1; code <= pipe_archive.pipe_count; ++code) {
    const TPipeRecord& r = pipe_archive.pipe(code);
    c.pipes[code] = {r.name(), r.inner_diameter, r.series};
  }
  c.series.resize(static_cast<std::size_t>(pipe_archive.series_count) + 1);
  for (int code = 1; code <= pipe_archive.series_count; ++code) {
    const TSeriesRecord& r = pipe_archive.series_of(code);
    c.series[code] = {r.name(), r.roughness, r.first_pipe, r.last_pipe};
  }
  c.ducts.resize(static_cast<std::size_t>(ducts.count) + 1);
  for (int code = 1; code <= ducts.count; ++code) {
    const TDuctRecord& r = ducts.duct(code);
    c.ducts[code] = {r.side_a, r.side_b, std::string(trimmed(duct_label(ducts, code), " "))};
  }
  // The circular series, as the duct window has it.
  c.last_circular_duct = last_circular_duct(ducts);
  c.fittings = FittingsTable(std::move(fittings));
  return c;
}

FittingsRead parse_fittings_table(std::string_view text, const std::string& file_name) {
  FittingsRead out;
  auto fail = [&](std::size_t offset, std::string message) {
    const TextPosition at = text_position(text, offset);
    out.error = CircuitError{file_name, at.line, at.column, std::move(message)};
    out.fittings.clear();
    return out;
  };
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return fail(bad, "il testo non e UTF-8");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // A line holds five fields: the others are only counted.
  CsvRecords records(text, 0, 5);
  std::vector<CsvField> fields;
  bool header = true;
  std::unordered_set<std::string> codes;
  while (records.next(fields)) {
    bool blank = records.filled_beyond() == static_cast<std::size_t>(-1);
    for (const CsvField& f : fields) blank = blank && f.text.empty();
    if (header) {
      const char* names[] = {"codice", "descrizione", "fluido", "k", "fonte"};
      bool ok = records.field_count() == 5;
      for (std::size_t i = 0; ok && i < 5; ++i) ok = fields[i].text == names[i];
      if (!ok)
        return fail(records.record_offset(),
                    "intestazione attesa: codice,descrizione,fluido,k,fonte");
      header = false;
      continue;
    }
    if (blank) continue;
    if (records.field_count() != 5)
      return fail(records.record_offset(),
                  "attesi 5 campi, trovati " + std::to_string(records.field_count()));
    Fitting f;
    f.code = upper(fields[0].text);
    if (!is_code(f.code))
      return fail(fields[0].offset, "codice non valido (lettere, cifre e _, al piu 15)");
    if (!codes.insert(f.code).second) return fail(fields[0].offset, "codice ripetuto " + f.code);
    f.description = fields[1].text;
    if (fields[2].text == "acqua")
      f.fluid = CircuitFluid::water;
    else if (fields[2].text == "aria")
      f.fluid = CircuitFluid::air;
    else
      return fail(fields[2].offset, "fluido atteso: acqua o aria");
    const std::optional<double> k = parse_decimal(fields[3].text);
    if (!k || *k < 0) return fail(fields[3].offset, "coefficiente non valido");
    f.coefficient = *k;
    f.source = fields[4].text;
    out.fittings.push_back(std::move(f));
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (header) return fail(0, "file vuoto");
  return out;
}

FittingsRead read_fittings_table(const std::string& path) {
  std::string error;
  const std::optional<std::string> text = read_text_file(path, 1024 * 1024, error);
  if (!text) {
    FittingsRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return parse_fittings_table(*text, path);
}
