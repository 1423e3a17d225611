// The fittings list of the circuit window ("pezzi..."): the fittings of the circuit's
// fluid from the fittings table (code, description, k, source), full screen, where the
// person writes how many of each the section has. OK writes them into the section's
// "pezzi" cell (fittings_pick.h); "annulla", the close box or Escape leave it as it was.
// The fixtures list ("apparecchi...") is the same list on the fixtures table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/fixture_table.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/string_grid.h"

class TPEZZI : public vcl::Form {
 public:
  TPEZZI() : TPEZZI("TPEZZI", "pezzi", "k", 44) {}

  vcl::Label* Label1;
  vcl::StringGrid* StringGrid1;  // numero, codice, descrizione, k (VR l/s), fonte
  vcl::Button* BitBtn1;          // "OK"
  vcl::Button* BitBtn2;          // "annulla"

  // Shows the fittings with the counts that `cell` names; returns the cell as the
  // counts chosen make it, or nothing when the list is left without OK.
  std::optional<std::string> scegli(const std::vector<const Fitting*>& fittings, CircuitFluid fluid,
                                    const std::string& cell);

  // Handlers.
  void aggiusta();
  void inizia();
  void conferma();

 protected:
  // A list of this name, of `things` (its messages' word), whose figure column has this
  // heading and design width.
  TPEZZI(const char* name, const char* things, const char* figure, int figure_width);
  // A row of the list: its code, description, figure and source as the grid shows them.
  struct Item {
    std::string code, description, figure, source;
  };
  // Shows the items with the counts that `cell` names; the cell as the counts chosen make
  // it, or nothing.
  std::optional<std::string> pick(std::vector<Item> items, const std::string& cell);

 private:
  void lay_out();
  const char* things_;
  int figure_width_;
  std::vector<Item> items_;
  std::vector<std::string> codes_;
  std::string cell_;
  std::optional<std::string> result_;
};

class TSANITARI : public TPEZZI {
 public:
  TSANITARI();
  // Shows the fixtures (code, description, design flow VR, source) with the counts that
  // `cell` names; returns the cell as the counts chosen make it, or nothing.
  std::optional<std::string> scegli(const std::vector<Fixture>& fixtures, const std::string& cell);
};
