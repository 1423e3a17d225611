// The fittings list of the circuit window ("pezzi..."): the fittings of the circuit's
// fluid from the fittings table (code, description, k, source), full screen, where the
// person writes how many of each the section has. OK writes them into the section's
// "pezzi" cell (fittings_pick.h); "annulla", the close box or Escape leave it as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/string_grid.h"

class TPEZZI : public vcl::Form {
 public:
  TPEZZI();

  vcl::Label* Label1;
  vcl::StringGrid* StringGrid1;  // numero, codice, descrizione, k, fonte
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

 private:
  void lay_out();
  std::vector<const Fitting*> fittings_;
  std::string cell_;
  std::optional<std::string> result_;
};
