// The circuit sheet's history: each act of a person as one step that undoes back to the
// sheet as it was and does again to the sheet as it became; a paste placed, numbered
// and refused; the fittings list's counts read from and written into a "pezzi" cell.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>

#include "base/clipboard_text.h"

#include "circuit/fittings_pick.h"
#include "circuit/sheet_edits.h"
#include "circuit/sheet_history.h"
#include "circuit_fixture.h"
#include "support/sanitized.h"

// The allocations the test binary makes, counted (where no sanitizer keeps its own).
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> g_allocations{0};
}  // namespace
void* operator new(std::size_t bytes) {
  ++g_allocations;
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
  throw std::bad_alloc();
}
// The compiler takes the malloc above for the library's operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace {

// 1 feeds 2 and 3; 3 feeds 4.
CircuitSheet example_sheet() {
  return table_sheet(table_of(
      circuit_text({"fluido,acqua", "serie,1", "perdita_max,150"},
                   {"1,0,,12,1.5,,0,0,collettore", "2,1,0.9,8,0,CURVA*2;TEE*1,0,10000,zona giorno",
                    "3,1,,5,2,,2,0,", "4,3,0.6,7.5,0,,0,8000,camere"})));
}

bool same(const CircuitSheet& a, const CircuitSheet& b) {
  return static_cast<const SheetSettings&>(a) == static_cast<const SheetSettings&>(b) &&
         a.rows == b.rows;
}

using Block = std::vector<std::vector<std::string>>;

struct ActCase {
  const char* name;
  std::function<SheetStep(const SheetTarget&)> act;
  std::function<void(const CircuitSheet&)> check;  // the sheet after the step
};

TEST(SheetHistory, EachActUndoesToTheSheetBeforeAndRedoesToTheSheetAfter) {
  const ActCase cases[] = {
      {"typed", [](const SheetTarget& s) { return cell_text_step(s, 2, 4, "6,5"); },
       [](const CircuitSheet& s) { EXPECT_EQ(s.rows[2][4], "6,5"); }},
      {"cleared",
       [](const SheetTarget& s) {
         return cleared_cells_step(s, SheetBlock{1, 2, 3, 5});
       },
       [](const CircuitSheet& s) {
         EXPECT_EQ(s.rows[1][2], "");
         EXPECT_EQ(s.rows[3][5], "");
         EXPECT_EQ(s.rows[3][6], "");
         EXPECT_EQ(s.rows[1][6], "CURVA*2;TEE*1");
       }},
      {"inserted above row 1", [](const SheetTarget& s) { return new_row_step(s, 1); },
       [](const CircuitSheet& s) {
         ASSERT_EQ(s.rows.size(), 5u);
         EXPECT_EQ(s.rows[1], (SheetRow{{"5", "1", "", "", "", "0", "", "0", "0", ""}, {}}));
       }},
      {"inserted at the top", [](const SheetTarget& s) { return new_row_step(s, 0); },
       [](const CircuitSheet& s) { EXPECT_EQ(s.rows[0][1], "0"); }},
      {"added at the end", [](const SheetTarget& s) { return new_row_step(s, 4); },
       [](const CircuitSheet& s) { EXPECT_EQ(s.rows[4][1], "4"); }},
      {"deleted", [](const SheetTarget& s) { return deleted_rows_step(s, 1, 1).step; },
       [](const CircuitSheet& s) { EXPECT_EQ(s.rows[1][0], "3"); }},
      {"pasted over rows and past the last",
       [](const SheetTarget& s) {
         return pasted_step(s, 3, 2, Block{{"0,4", "9"}, {"0.2", "3"}, {"0.1", "4"}}).step;
       },
       [](const CircuitSheet& s) {
         ASSERT_EQ(s.rows.size(), 6u);
         EXPECT_EQ(s.rows[3][2], "0,4");
         EXPECT_EQ(s.rows[4], (SheetRow{{"5", "4", "0.2", "3", "", "0", "", "0", "0", ""}, {}}));
         EXPECT_EQ(s.rows[5], (SheetRow{{"6", "5", "0.1", "4", "", "0", "", "0", "0", ""}, {}}));
       }},
      {"pasted under a heading of other columns in another order",
       [](const SheetTarget& s) {
         return pasted_step(s, 1, 7,
                            Block{{"Descrizione", "lunghezza m"},
                                  {"nuova", "9"},
                                  {"ultima", "3"},
                                  {"terza", "2"},
                                  {"oltre \xCE\xB1", "1"}})
             .step;
       },
       [](const CircuitSheet& s) {
         ASSERT_EQ(s.rows.size(), 5u);
         EXPECT_EQ(
             s.rows[1],
             (SheetRow{{"2", "1", "0.9", "", "9", "0", "CURVA*2;TEE*1", "0", "10000", "nuova"},
                       {}}));
         EXPECT_EQ(s.rows[2][4], "3");
         EXPECT_EQ(s.rows[3][4], "2");
         EXPECT_EQ(s.rows[3][8], "8000");
         EXPECT_EQ(s.rows[4], (SheetRow{{"5", "4", "", "", "1", "0", "", "0", "0", "oltre ?"},
                                        "oltre \xCE\xB1"}));
       }},
      {"description only the file can hold",
       [](const SheetTarget& s) { return pasted_step(s, 0, 9, Block{{"pompa \xCE\xB1"}}).step; },
       [](const CircuitSheet& s) {
         EXPECT_EQ(s.rows[0][9], "pompa ?");
         EXPECT_EQ(s.rows[0].file_description, "pompa \xCE\xB1");
       }},
      {"settings",
       [](const SheetTarget& s) {
         SheetSettings after = s.settings();
         after.fluid = CircuitFluid::air;
         after.field(SettingKey::margin) = "20";
         return settings_step(s.settings(), after);
       },
       [](const CircuitSheet& s) { EXPECT_EQ(s.field(SettingKey::margin), "20"); }},
  };
  for (const ActCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CircuitSheet before = example_sheet();
    CircuitSheet sheet = before;
    SheetValue target(sheet);
    SheetHistory history;
    const SheetStep step = c.act(target);
    ASSERT_FALSE(step.empty());
    history.make(step, target);
    c.check(sheet);
    const CircuitSheet after = sheet;
    EXPECT_FALSE(history.at_saved());
    ASSERT_NE(history.undo(target), nullptr);
    EXPECT_TRUE(same(sheet, before));
    EXPECT_TRUE(history.at_saved());
    EXPECT_EQ(history.undo(target), nullptr);
    ASSERT_NE(history.redo(target), nullptr);
    EXPECT_TRUE(same(sheet, after));
    EXPECT_EQ(history.redo(target), nullptr);
  }
}

TEST(SheetHistory, KnowsWhetherTheTextsAreTheSavedOnes) {
  CircuitSheet sheet = example_sheet();
  SheetValue target(sheet);
  SheetHistory history;
  // A cell typed and typed back holds the saved texts again.
  history.make(cell_text_step(target, 0, 4, "13"), target);
  EXPECT_FALSE(history.at_saved());
  history.make(cell_text_step(target, 0, 4, "12"), target);
  EXPECT_TRUE(history.at_saved());
  // Keys typed in one field are one step; typed back to what it held, no step at all.
  SheetSettings s0 = target.settings(), s1 = s0, s2 = s0;
  s1.field(SettingKey::margin) = "1";
  s2.field(SettingKey::margin) = "15";
  history.record(settings_step(s0, s1, 3));
  history.record(settings_step(s1, s2, 3));
  EXPECT_EQ(history.size(), 3u);
  history.end_merge();
  history.mark_saved();
  EXPECT_TRUE(history.at_saved());
  // After a row added, only the saved step is the saved texts, however it is typed.
  history.make(new_row_step(target, 4), target);
  EXPECT_FALSE(history.at_saved());
  history.undo(target);
  EXPECT_TRUE(history.at_saved());
  // Undone below the saved step, then a new step: the saved texts are out of reach.
  history.undo(target);
  history.make(cell_text_step(target, 1, 4, "9"), target);
  EXPECT_FALSE(history.can_redo());
  history.undo(target);
  EXPECT_FALSE(history.at_saved());
  history.clear();
  EXPECT_TRUE(history.at_saved());
  EXPECT_FALSE(history.can_undo());
}

// After a block of 20,000 cells emptied, each later edit's unsaved mark looks at what
// that edit changed only: it takes no memory (it once made a table of every cell
// changed since the save, each time it was asked).
TEST(SheetHistory, TheUnsavedMarkCostsTheSameWhateverWasChangedBefore) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
  CircuitSheet sheet = example_sheet();
  while (sheet.rows.size() < 2000) sheet.rows.push_back(sheet.rows[sheet.rows.size() % 4]);
  SheetValue target(sheet);
  SheetHistory history;
  history.make(cleared_cells_step(target, SheetBlock{0, 0, 1999, 9}), target);
  for (int edit = 0; edit < 20; ++edit) {
    history.make(cell_text_step(target, edit, 4, std::to_string(edit + 100)), target);
    const long before = g_allocations;
    EXPECT_FALSE(history.at_saved());
    EXPECT_EQ(g_allocations - before, 0) << edit;
  }
  // Back on the saved texts by undoing all but the first edit and typing it back.
  for (int edit = 0; edit < 19; ++edit) history.undo(target);
  history.undo(target);
  EXPECT_FALSE(history.at_saved());  // the cells emptied
  history.make(cell_text_step(target, 0, 4, "12"), target);
  history.undo(target);
  history.undo(target);
  EXPECT_TRUE(history.at_saved());
  // Steps on both sides of the saved one: typed, saved, typed back.
  history.make(cell_text_step(target, 1, 4, "x"), target);
  history.mark_saved();
  history.make(cell_text_step(target, 1, 4, "8"), target);
  EXPECT_FALSE(history.at_saved());
  history.undo(target);
  history.undo(target);
  EXPECT_FALSE(history.at_saved());
  history.redo(target);
  EXPECT_TRUE(history.at_saved());
#endif
}

TEST(SheetEdits, APasteOfTheSectionTableWithItsHeadingReproducesIt) {
  CircuitSheet whole = example_sheet();
  Block block = {{"tratto", "monte", "portata mc/h", "potenza W", "lunghezza m", "k", "pezzi",
                  "misura", "apparecchio Pa", "descrizione"}};
  for (const SheetRow& r : whole.rows) block.emplace_back(r.cells.begin(), r.cells.end());
  CircuitSheet sheet = new_sheet();
  SheetValue target(sheet);
  const SheetEdit edit = pasted_step(target, 0, 0, block);
  ASSERT_FALSE(edit.refusal) << *edit.refusal;
  apply_step(edit.step, target, false);
  EXPECT_EQ(sheet.rows, whole.rows);
  EXPECT_EQ(edit.step.place, (SheetBlock{0, 0, 3, 9}));
}

TEST(SheetEdits, APasteThatCannotBePlacedChangesNothingAndSaysWhy) {
  const struct {
    int col;
    Block block;
    const char* refusal;  // nothing: pasted
  } cases[] = {
      {kSheetColumns - 2,
       {{"1", "2", "3"}},
       "impossibile incollare 3 colonne dalla colonna apparecchi: ce ne sono 2 fino "
       "all'ultima (nulla e stato incollato)"},
      {kSheetColumns - 2, {{"1", "2", ""}, {"3", "4", ""}}, nullptr},  // empty columns beyond the last dropped
      {0,
       {{"tratto", "monte"}},
       "negli appunti ci sono solo i nomi delle colonne: nulla da incollare"},
      {0, {}, "gli appunti non contengono testo da incollare"},
      // A single name is text, not a heading.
      {9, {{"descrizione"}}, nullptr},
  };
  for (const auto& c : cases) {
    CircuitSheet sheet = example_sheet();
    SheetValue target(sheet);
    const SheetEdit edit = pasted_step(target, 0, c.col, c.block);
    EXPECT_EQ(edit.refusal.value_or(""), c.refusal ? c.refusal : "") << c.col;
    if (c.refusal) {
      EXPECT_TRUE(edit.step.empty());
    }
  }
}

// A heading names the columns its block goes to, whatever the column selected: the
// sheet's other columns keep their texts, new rows are numbered after the block's own
// numbers, and a heading the sheet cannot follow refuses the whole paste.
TEST(SheetEdits, APastedHeadingSendsEachColumnToTheColumnItNames) {
  CircuitSheet sheet = example_sheet();
  SheetValue target(sheet);
  const SheetEdit edit = pasted_step(
      target, 3, 9, Block{{"lunghezza", " TRATTO ", "k", ""}, {"3", "10", ""}, {"4", "12"}});
  ASSERT_FALSE(edit.refusal) << *edit.refusal;
  apply_step(edit.step, target, false);
  ASSERT_EQ(sheet.rows.size(), 5u);
  EXPECT_EQ(sheet.rows[3],
            (SheetRow{{"10", "3", "0.6", "", "3", "", "", "0", "8000", "camere"}, {}}));
  EXPECT_EQ(sheet.rows[4], (SheetRow{{"12", "10", "", "", "4", "", "", "0", "0", ""}, {}}));
  EXPECT_EQ(sheet.rows[2], example_sheet().rows[2]);
  EXPECT_EQ(edit.step.place, (SheetBlock{3, 0, 4, 5}));

  const struct {
    Block block;
    const char* refusal;
  } refused[] = {
      {{{"lunghezza", "xyz"}, {"1", "2"}}, "colonna sconosciuta: xyz (nulla e stato incollato)"},
      {{{"portata", "Portata mc/h"}, {"1", "2"}},
       "colonna ripetuta: Portata mc/h (nulla e stato incollato)"},
      {{{"lunghezza", "", "k"}, {"1", "2", "3"}},
       "colonna senza nome: la 2 degli appunti (nulla e stato incollato)"},
      {{{"lunghezza"}, {"1", "", "", "x"}},
       "colonna senza nome: la 4 degli appunti (nulla e stato incollato)"},
      {{{"monte", "pezzi"}}, "negli appunti ci sono solo i nomi delle colonne: nulla da incollare"},
  };
  for (const auto& c : refused) {
    const SheetEdit e = pasted_step(target, 0, 0, c.block);
    EXPECT_EQ(e.refusal.value_or(""), c.refusal);
    EXPECT_TRUE(e.step.empty());
  }
  // A first row with a number is no heading: pasted where it lands.
  const SheetEdit e = pasted_step(target, 0, 4, Block{{"k", "2"}, {"pezzi", "1"}});
  ASSERT_FALSE(e.refusal) << *e.refusal;
  apply_step(e.step, target, false);
  EXPECT_EQ(sheet.rows[0][4], "k");
  EXPECT_EQ(sheet.rows[1][4], "pezzi");
}

// The valve column, last, is named by a heading like the others, whatever its case.
TEST(SheetEdits, APastedHeadingNamesTheValveColumn) {
  CircuitSheet sheet = example_sheet();
  SheetValue target(sheet);
  const SheetEdit edit =
      pasted_step(target, 1, 0, Block{{"VALVOLA", "descrizione"}, {"BIL_DN15", "radiatore"}});
  ASSERT_FALSE(edit.refusal) << *edit.refusal;
  apply_step(edit.step, target, false);
  EXPECT_EQ(sheet.rows[1][static_cast<std::size_t>(SectionField::valve)], "BIL_DN15");
  EXPECT_EQ(sheet.rows[1][static_cast<std::size_t>(SectionField::description)], "radiatore");
  EXPECT_EQ(sheet.rows[1][0], example_sheet().rows[1][0]);
  EXPECT_EQ(edit.step.place, (SheetBlock{1, 9, 1, 10}));
}

// Runs `work` in a child process that may take at most `mib` MiB of address space more
// than this one holds now; whether it ran to the end.
bool runs_within(long mib, const std::function<void()>& work) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlim_t bytes = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (mib << 20));
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    try {
      work();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A clipboard of ragged rows, "x" then 6,000 tabs and 6,000 line ends (12,001 bytes), is
// read and pasted in memory in proportion to its text: its rows are not padded to the
// widest (that took 2.3 GB). Under the sanitizers the address space is theirs.
TEST(SheetEdits, APasteOfRaggedRowsTakesMemoryInProportionToItsText) {
  const std::string text = "x" + std::string(6000, '\t') + std::string(6000, '\n');
  bool pasted = false;
  const auto paste = [&] {
    const TextBlock block = clipboard_cells(text);
    CircuitSheet sheet = example_sheet();
    SheetValue target(sheet);
    const SheetEdit edit = pasted_step(target, 0, 0, block);
    pasted = !edit.refusal && edit.step.place == SheetBlock{0, 0, 5999, kSheetColumns - 1};
    if (!pasted) throw std::logic_error(edit.refusal.value_or("placed elsewhere"));
    apply_step(edit.step, target, false);
    if (sheet.rows.size() != 6000u || sheet.rows[0][0] != "x" || sheet.rows[1][9] != "")
      throw std::logic_error("pasted wrong");
  };
  if (kSanitized) {
    paste();
    EXPECT_TRUE(pasted);
  } else {
    EXPECT_TRUE(runs_within(200, paste));
  }
}

// A paste that would make more sections than a circuit may hold is refused before any
// section is made.
TEST(SheetEdits, APastePastTheMostSectionsIsRefused) {
  CircuitSheet sheet = example_sheet();
  SheetValue target(sheet);
  const Block block(kMaxCircuitSections - 2, std::vector<std::string>{"0.5"});
  const SheetEdit edit = pasted_step(target, 3, 2, block);
  EXPECT_EQ(edit.refusal.value_or(""),
            "impossibile incollare 199998 righe dalla riga 4: il circuito avrebbe piu di 200000 "
            "tratti, il massimo che il programma accetta (nulla e stato incollato)");
  EXPECT_TRUE(edit.step.empty());
}

TEST(SheetEdits, RowsThatFeedOthersAreNotDeleted) {
  CircuitSheet sheet = example_sheet();
  SheetValue target(sheet);
  EXPECT_EQ(deleted_rows_step(target, 2, 1).refusal.value_or(""),
            "il tratto 3 alimenta il tratto 4: eliminare prima quelli o cambiarne il tratto a "
            "monte");
  EXPECT_EQ(deleted_rows_step(target, 0, 4).refusal.value_or(""),
            "il circuito deve avere almeno un tratto");
  // 3 and the 4 it feeds go together.
  const SheetEdit both = deleted_rows_step(target, 2, 2);
  EXPECT_FALSE(both.refusal);
  EXPECT_FALSE(both.step.empty());
}

TEST(FittingsPick, CountsTheCellsFittingsAndWritesTheChosenCountsBack) {
  const Fitting curva{"CURVA", "curva", CircuitFluid::water, 0.5, ""};
  const Fitting tee{"TEE", "ti", CircuitFluid::water, 1, ""};
  const std::vector<const Fitting*> list = {&curva, &tee};
  const struct {
    const char* cell;
    std::vector<int> counts;  // read from the cell
    std::vector<int> chosen;
    const char* written;
  } cases[] = {
      {"", {0, 0}, {2, 1}, "CURVA*2;TEE*1"},
      {"curva*2; tee ;CURVA*1", {3, 1}, {3, 0}, "CURVA*3"},
      // Items that are not the list's stay where they were.
      {"VALVOLA*2;CURVA*1;CURVA*x", {1, 0}, {1, 4}, "VALVOLA*2;CURVA*1;CURVA*x;TEE*4"},
      {"TEE*2;SARAC", {0, 2}, {1, 2}, "TEE*2;SARAC;CURVA*1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fitting_counts(c.cell, list), c.counts) << c.cell;
    EXPECT_EQ(merged_fittings(c.cell, list, c.chosen), c.written) << c.cell;
  }
}

}  // namespace
