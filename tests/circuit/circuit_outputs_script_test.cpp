// What leaves the circuit window, driven as a person drives it: the report's pages
// with their tables' headings repeated, printed sheets filled down to the footer, the
// sections' table exported and copied.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../desktop/window_dump.h"
#include "../printing/pdf_pages.h"
#include "base/csv_records.h"
#include "support/example_folder.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kOpen = "click TForm1.BitBtn4\n";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A water circuit of `n` sections, each fed by one of the few before it, terminals with
// a radiator valve of 9000 Pa.
std::string tree_circuit(int n, unsigned draw) {
  std::mt19937 random(draw);
  std::vector<int> upstream(static_cast<std::size_t>(n) + 1, 0);
  std::vector<bool> feeds(static_cast<std::size_t>(n) + 1, false);
  for (int i = 2; i <= n; ++i) {
    upstream[i] = std::max(1, i - 1 - static_cast<int>(random() % 6));
    feeds[static_cast<std::size_t>(upstream[i])] = true;
  }
  std::string text =
      "VELNARO circuito,1\nfluido,acqua\ntemperatura,70\nserie,8\nperdita_max,150\n"
      "velocita_max,1\nmargine,10\n\n"
      "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione\n";
  for (int i = 1; i <= n; ++i) {
    const bool terminal = !feeds[static_cast<std::size_t>(i)];
    text += std::to_string(i) + "," + std::to_string(upstream[i]) + "," +
            (terminal ? "0." + std::to_string(10 + random() % 30) : "") + "," +
            std::to_string(2 + random() % 12) + ",0,CURVA90*2,0," + (terminal ? "9000" : "0") +
            ",radiatore " + std::to_string(i) + "\n";
  }
  return text;
}

// The pages the report viewer showed in its dumps, in order.
std::vector<std::vector<std::string>> viewer_pages(const ScriptRun& run) {
  std::vector<std::vector<std::string>> pages;
  for (const WindowDump& d : dumps_of(run, "Tform7")) {
    pages.emplace_back();
    for (const auto& [place, text] : d.cells("StringGrid1"))
      if (place.first == 0) pages.back().push_back(rtrim(text));
  }
  return pages;
}

// The report lines of each printed sheet (the fixed-pitch texts; the footer is not one).
std::vector<std::vector<std::string>> printed_sheets(const ScriptRun& run) {
  std::vector<std::vector<std::string>> sheets;
  for (const std::string& l : run.lines) {
    if (l.rfind("PRINT page ", 0) == 0) sheets.emplace_back();
    if (l.rfind("PRINT text ", 0) == 0 && l.find("\"COURIER NEW\"") != std::string::npos &&
        !sheets.empty())
      sheets.back().push_back(rtrim(unquote(l)));
  }
  return sheets;
}

// A row of the sections' table: the section's number right-aligned in 6 characters.
bool is_section_row(const std::string& l) {
  return l.size() > 20 && std::isdigit(static_cast<unsigned char>(l[5])) &&
         l.rfind("TRATTO", 0) != 0;
}

TEST(CircuitPages, AContinuedTableRepeatsItsHeadingsOnScreenAndOnEverySheetFilledToTheFooter) {
  TempDir dir;
  const fs::path file = dir.path() / "grande.csv";
  write_file(file, tree_circuit(200, 7));
  const ScriptRun run = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                   "\nclick TCIRCUITO.SpeedButton1\n"
                                   "dump Tform7\nclick Tform7.BitBtn5\ndump Tform7\n"
                                   "click Tform7.BitBtn1\nclick Tform7.BitBtn4\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto pages = viewer_pages(run);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string>& first = pages[0];
  const auto heading = std::find_if(first.begin(), first.end(), [](const std::string& l) {
    return l.rfind("TRATTO  MONTE", 0) == 0;
  });
  ASSERT_NE(heading, first.end());
  // Page 2 goes on with the sections: their two heading lines first, then the next row.
  EXPECT_EQ(pages[1][0], *heading);
  EXPECT_EQ(pages[1][1], *(heading + 1));
  EXPECT_TRUE(is_section_row(pages[1][2])) << pages[1][2];
  EXPECT_TRUE(is_section_row(first.back())) << first.back();

  // On paper: every sheet but the last as full as the sheet allows above the footer.
  const std::vector<std::string> begin = run.with_prefix("PRINT begin ");
  ASSERT_EQ(begin.size(), 1u);
  std::istringstream fields(
      begin[0].substr(begin[0].rfind(' ', begin[0].rfind(' ', begin[0].rfind(' ') - 1) - 1)));
  int width = 0, height = 0, dpi = 0;
  fields >> width >> height >> dpi;
  const int spacing = static_cast<int>(std::lround(79.0 * dpi / 600.0));
  const int rows = height / spacing - 2;
  EXPECT_GT(rows, 60);  // not the screen's page of 43
  const auto sheets = printed_sheets(run);
  ASSERT_GE(sheets.size(), 3u);
  // Each table's rows, read sheet after sheet; a sheet that begins inside a table
  // begins with that table's headings.
  enum class In { none, sections, terminals } in = In::none;
  const std::string terminals_heading = "TERMINALI (* = circuito piu sfavorito)";
  std::vector<std::string> section_rows;
  int continued = 0;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    if (s + 1 < sheets.size()) {
      EXPECT_EQ(static_cast<int>(sheets[s].size()), rows) << "sheet " << s + 1;
    }
    if (in != In::none) {
      ++continued;
      EXPECT_EQ(sheets[s][0], in == In::sections ? *heading : terminals_heading)
          << "sheet " << s + 1;
    }
    for (std::size_t k = 0; k < sheets[s].size(); ++k) {
      const std::string& l = sheets[s][k];
      if (l == *heading) {
        in = In::sections;
        ++k;  // its units line
      } else if (l == terminals_heading) {
        in = In::terminals;
        k += 2;
      } else if (l.empty()) {
        in = In::none;
      } else if (in == In::sections) {
        section_rows.push_back(l);
      }
    }
  }
  EXPECT_GE(continued, 2);
  // No row lost nor doubled by the repeats.
  ASSERT_EQ(section_rows.size(), 200u);
  for (std::size_t i = 0; i < section_rows.size(); ++i)
    EXPECT_EQ(std::stoi(section_rows[i].substr(0, 6)), static_cast<int>(i) + 1) << section_rows[i];
}

// The records of a comma- or tab-separated text, as the circuit files are read.
std::vector<std::vector<std::string>> records(const std::string& text, char separator) {
  std::string csv = text;
  if (separator == '\t') std::replace(csv.begin(), csv.end(), '\t', ',');
  std::vector<std::vector<std::string>> out;
  CsvRecords reader(csv);
  std::vector<CsvField> fields;
  while (reader.next(fields)) {
    out.emplace_back();
    for (const CsvField& f : fields) out.back().push_back(f.text);
  }
  EXPECT_FALSE(reader.failed());
  return out;
}

TEST(CircuitTables, ExportWritesTheCommandLinesCsvAndCopyTheSameTableTabSeparated) {
  TempDir dir;
  const fs::path file = dir.path() / "rete.csv";
  write_file(file, tree_circuit(30, 3));
  const fs::path target = dir.path() / "tabella.csv";
  write_file(target, "vecchio\n");
  ::chmod(target.c_str(), 0640);
  const fs::path link = dir.path() / "collegamento.csv";
  fs::create_symlink(target, link);
  const std::string before = file_text(file);
  const ScriptRun run = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                   "\nclick TCIRCUITO.BitBtn10\nfile " + link.string() +
                                   "\nclick TCIRCUITO.BitBtn11\n"
                                   "click TCIRCUITO.BitBtn10\nfile " +
                                   file.string() + "\nclick TCIRCUITO.BitBtn10\ncancel\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.with_prefix("FILEDIALOG save: esporta la tabella dei tratti").size(), 3u);

  // The file: what --csv writes, through the link into its target, the mode kept.
  const ScriptRun command = run_program({"--circuit", file.string(), "--csv", "-"});
  ASSERT_EQ(command.status, 0) << command.err;
  EXPECT_TRUE(fs::is_symlink(link));
  const std::string exported = file_text(target);
  EXPECT_EQ(exported, command.out);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto table = records(exported, ',');
  ASSERT_EQ(table.size(), 31u);
  EXPECT_EQ(table[0][0], "tratto");
  EXPECT_EQ(table[30][0], "30");

  // The clipboard: the same table, cell for cell, tab-separated.
  const std::vector<std::string> copied = run.with_prefix("CLIPBOARD ");
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(records(unquote(copied[0]), '\t'), table);

  // Never over the circuit's own file.
  const std::vector<std::string> messages = run.with_prefix("MESSAGE: ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("impossibile esportare la tabella"), std::string::npos);
  EXPECT_EQ(file_text(file), before);
}

// The texts a dump's drawing holds ("WINDOW draw text X Y "text" ...").
std::vector<std::string> drawn_texts(const ScriptRun& run, const std::string& window) {
  std::vector<std::string> texts;
  for (const std::string& l : run.with_prefix(window + " draw text ")) texts.push_back(unquote(l));
  return texts;
}

TEST(CircuitSchema, TheExampleOnOneSheetTheIndexCircuitInRedAndALargeOneOnSeveralSheets) {
  const ScriptRun run = run_script(kOpen +
                                   "click TCIRCUITO.SpeedButton3\ndump TSCHEMA\n"
                                   "click TSCHEMA.BitBtn2\nclick TSCHEMA.Button1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<WindowDump> dumps = dumps_of(run, "TSCHEMA");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(unquote(dumps[0].value("caption")), "SCHEMA CIRCUITO - esempio");
  EXPECT_EQ(unquote(dumps[0].value("BitBtn2 text")), "STAMPA");
  EXPECT_EQ(dumps[0].value("BitBtn5 visible"), "0");
  const std::vector<std::string> texts = drawn_texts(run, "TSCHEMA");
  // Every section with its size, the pump with its head, every terminal with its surplus.
  for (int n = 1; n <= 7; ++n)
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [n](const std::string& t) {
      return t.rfind(std::to_string(n) + " - DN ", 0) == 0;
    })) << n;
  EXPECT_EQ(texts.front(), "POMPA");
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("eccesso ", 0) == 0; }),
            4);
  // The index circuit in red and thicker, the rest in black.
  const std::vector<std::string> red = run.with_prefix("TSCHEMA draw lineto ");
  EXPECT_TRUE(std::any_of(red.begin(), red.end(), [](const std::string& l) {
    return l.find("#ff0000 3") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(red.begin(), red.end(), [](const std::string& l) {
    return l.find("#000000 1") != std::string::npos;
  }));
  EXPECT_EQ(run.with_prefix("PRINT end ").size(), 1u);
  EXPECT_NE(run.out.find("pages 1\n"), std::string::npos);

  TempDir dir;
  const fs::path file = dir.path() / "grande.csv";
  write_file(file, tree_circuit(200, 11));
  const ScriptRun large = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                     "\nclick TCIRCUITO.SpeedButton3\nclick TSCHEMA.BitBtn5\n"
                                     "dump TSCHEMA\nclick TSCHEMA.BitBtn2\n");
  ASSERT_EQ(large.status, 0) << large.err;
  const std::vector<std::string> end = large.with_prefix("PRINT end ");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_GT(std::stoi(end[0].substr(end[0].rfind(' ') + 1)), 1) << end[0];
  const WindowDump second = dumps_of(large, "TSCHEMA").at(0);
  EXPECT_NE(unquote(second.value("caption")).find("foglio 2 di "), std::string::npos);
  const std::vector<std::string> from = drawn_texts(large, "TSCHEMA");
  ASSERT_FALSE(from.empty());
  EXPECT_EQ(from.front().rfind("dal tratto ", 0), 0u) << from.front();
}

// The pages of a PDF document: its page objects.
int pdf_pages(const std::string& pdf) {
  int pages = 0;
  const std::string mark = "/Type /Page";
  for (std::size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1))
    if (at + mark.size() < pdf.size() && pdf[at + mark.size()] != 's') ++pages;
  return pages;
}

// The pages of the print job ended by a "PRINT end TARGET pages N" line.
int printed_pages(const std::string& end) {
  return std::stoi(end.substr(end.rfind(' ') + 1));
}

TEST(CircuitPdf, TheCommandLineWritesTheReportThenTheSchematicAsTheWindowsPrintThem) {
  TempDir dir;
  const fs::path file = dir.path() / "grande.csv";
  write_file(file, tree_circuit(120, 5));
  const fs::path out = dir.path() / "rete.pdf";
  const ScriptRun command = run_program({"--circuit", file.string(), "--pdf", out.string()},
                                        "env -u DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM");
  ASSERT_EQ(command.status, 0) << command.err;
  EXPECT_EQ(command.out.rfind("CIRCUITO ", 0), 0u);  // the report still on standard output
  EXPECT_EQ(command.err, "");  // nothing but the program's own lines, and it has none here
  const std::string pdf = file_text(out);
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);

  const ScriptRun window = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                      "\nclick TCIRCUITO.SpeedButton1\nclick Tform7.BitBtn1\n"
                                      "click Tform7.BitBtn4\nclick TCIRCUITO.SpeedButton3\n"
                                      "click TSCHEMA.BitBtn2\n");
  ASSERT_EQ(window.status, 0) << window.err;
  const std::vector<std::string> ends = window.with_prefix("PRINT end ");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_GT(printed_pages(ends[0]), 1);
  EXPECT_GT(printed_pages(ends[1]), 1);
  // Then the chart's one sheet (the circuit gives no title block: no title sheet).
  EXPECT_EQ(pdf_pages(pdf), printed_pages(ends[0]) + printed_pages(ends[1]) + 1);

  // Never over the circuit it reads.
  const std::string before = file_text(file);
  const ScriptRun refused =
      run_program({"--circuit", file.string(), "--pdf", file.string()}, "env -u DISPLAY");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("e il file letto come circuito"), std::string::npos) << refused.err;
  EXPECT_EQ(file_text(file), before);
}

// "relazione" writes the document `--pdf` writes, with the revision typed in
// its field on the title sheet, to the file chosen in the save dialog, through a link
// into its target; a cancelled dialog writes nothing, and the circuit's own file is
// never replaced.
TEST(CircuitPdf, TheWholeDocumentButtonWritesWhatTheCommandLineWrites) {
  TempDir dir;
  const fs::path file = dir.path() / "grande.csv";
  write_file(file, tree_circuit(40, 7));
  const fs::path target = dir.path() / "documento.pdf";
  write_file(target, "vecchio\n");
  const fs::path link = dir.path() / "collegamento.pdf";
  fs::create_symlink(target, link);
  const std::string before = file_text(file);
  const ScriptRun run =
      run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                 "\nset TCIRCUITO.Edit15 B\nclick TCIRCUITO.BitBtn5\n"
                 "click TCIRCUITO.BitBtn12\ncancel\n"
                 "click TCIRCUITO.BitBtn12\nfile " +
                 link.string() + "\nclick TCIRCUITO.BitBtn12\nfile " + file.string() + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> dialogs =
      run.with_prefix("FILEDIALOG save: salva la relazione completa");
  ASSERT_EQ(dialogs.size(), 3u);
  const std::vector<std::string> messages = run.with_prefix("MESSAGE: ");
  ASSERT_EQ(messages.size(), 1u) << run.out;
  EXPECT_NE(messages[0].find("impossibile salvare la relazione completa"), std::string::npos);
  EXPECT_NE(file_text(file), before);  // the revision saved, and nothing else over it
  EXPECT_NE(file_text(file).find("\nrevisione,B\n"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(link));

  const fs::path out = dir.path() / "riga.pdf";
  const ScriptRun command = run_program({"--circuit", file.string(), "--pdf", out.string()},
                                        "env -u DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM");
  ASSERT_EQ(command.status, 0) << command.err;
  const int pages = pdf_page_count(out);
  ASSERT_EQ(pdf_page_count(target), pages);
  for (int page = 1; page <= pages; ++page)
    EXPECT_EQ(pdf_page_lines(target, page), pdf_page_lines(out, page)) << page;
  const std::vector<std::string> title = pdf_page_lines(target, 1);
  EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](const std::string& l) {
    return l.find("REVISIONE") != std::string::npos && l.find(" B") != std::string::npos;
  })) << title.front();
}

// The worked example of valves and a pump's curve, copied into `dir`.
fs::path valves_example(const TempDir& dir) {
  const fs::path file = dir.path() / "circuito_valvole.csv";
  fs::copy_file(fs::path(VELNARO_SOURCE_DIR) / "docs" / "circuito_valvole.csv", file);
  return file;
}

// Whether any of the lines holds `text`.
bool holds(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The document of a circuit with a pump's curve: the report, the schematic naming each
// terminal's valve and position, the curves' chart, then the profile chart, numbered
// through.
TEST(CircuitPdf, ACircuitWithACurveHasItsChartAfterTheSchematic) {
  TempDir dir;
  const fs::path file = valves_example(dir);
  const fs::path out = dir.path() / "valvole.pdf";
  const ScriptRun command = run_program({"--circuit", file.string(), "--pdf", out.string()},
                                        "env -u DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM");
  ASSERT_EQ(command.status, 0) << command.err;
  const int pages = pdf_page_count(out);
  ASSERT_GE(pages, 4);
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(holds(pdf_page_lines(out, page),
                      "pagina " + std::to_string(page) + " di " + std::to_string(pages)))
        << page;
  const std::vector<std::string> schema = pdf_page_lines(out, pages - 2);
  EXPECT_TRUE(holds(schema, "POMPA")) << schema.front();
  EXPECT_TRUE(holds(schema, "VK8_DN15 pos. ")) << schema.front();
  const std::vector<std::string> curves = pdf_page_lines(out, pages - 1);
  EXPECT_TRUE(holds(curves, "CURVE POMPA E CIRCUITO")) << curves.front();
  EXPECT_TRUE(holds(curves, "punto di lavoro: portata [mc/h]=0.525"));
  EXPECT_TRUE(holds(curves, "prevalenza [kPa]=34.115"));
  EXPECT_TRUE(holds(curves, "H [kPa]"));
  EXPECT_TRUE(holds(pdf_page_lines(out, pages), "CIRCUITO PIU SFAVORITO"));
  for (int page = 1; page < pages - 2; ++page)
    EXPECT_FALSE(holds(pdf_page_lines(out, page), "CURVE POMPA")) << page;
}

// "CURVE" shows the chart of the circuit's curve in the chart window, and prints it; a
// circuit without a curve gets a message and no chart.
TEST(CircuitCurves, TheButtonShowsThePumpsCurveOrSaysItIsMissing) {
  TempDir dir;
  // The window keeps no valves yet: the example without them, its curve kept.
  const fs::path file = dir.path() / "curva.csv";
  std::string text = file_text(valves_example(dir));
  for (std::size_t at = text.find(",VK8_DN15"); at != std::string::npos;
       at = text.find(",VK8_DN15"))
    text.erase(at + 1, 8);
  write_file(file, text);
  // The window opens on the example given by heat output, which has no curve.
  const HeatExampleFolder folder;
  ScriptOptions options;
  options.work_dir = folder.path();
  const ScriptRun run = run_script(
      kOpen + "click TCIRCUITO.SpeedButton4\nclick TCIRCUITO.BitBtn4\nfile " + file.string() +
          "\nclick TCIRCUITO.SpeedButton4\ndump TForm8\nclick TForm8.BitBtn2\n"
          "click TForm8.Button1\n",
      options);
  ASSERT_EQ(run.status, 0) << run.err;
  // The example has no curve: the message, before the printed chart's own.
  const std::vector<std::string> messages = run.with_prefix("MESSAGE: ");
  ASSERT_EQ(messages.size(), 2u) << run.out;
  EXPECT_EQ(messages[0], "MESSAGE: manca la curva della pompa (curva_pompa)");
  EXPECT_NE(messages[1].find("Stampa salvata nel file"), std::string::npos) << messages[1];
  const std::vector<WindowDump> dumps = dumps_of(run, "TForm8");
  ASSERT_EQ(dumps.size(), 1u) << run.out;
  EXPECT_EQ(unquote(dumps[0].value("caption")).rfind("CURVE POMPA E CIRCUITO  punto di lavoro", 0),
            0u);
  // The printed sheet: both axes' titles and the working point's mark.
  const std::vector<std::string> printed = run.with_prefix("PRINT text ");
  for (const char* text : {"\" Q [mc/h]\"", "\" H [kPa]\"", "\" P\""})
    EXPECT_TRUE(holds(printed, text)) << text;
  EXPECT_EQ(run.with_prefix("PRINT end ").size(), 1u);
}

}  // namespace
