// The valve list of the circuit window ("valvola..."): the valves of the valve table
// (code, description, positions, source), full screen, with "nessuna valvola" first.
// OK gives the code of the row chosen, empty for none, for the terminal's "valvola"
// cell; "annulla", the close box or Escape leave the cell as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/valve_table.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/string_grid.h"

class TVALVOLE : public vcl::Form {
 public:
  TVALVOLE();

  vcl::Label* Label1;
  vcl::StringGrid* StringGrid1;  // codice, descrizione, posizioni, fonte
  vcl::Button* BitBtn1;          // "OK"
  vcl::Button* BitBtn2;          // "annulla"

  // Shows the valves, the one `cell` names selected (else "nessuna valvola"); returns
  // the code chosen (empty: none), or nothing when the list is left without OK.
  std::optional<std::string> scegli(const std::vector<Valve>& valves, const std::string& cell);

  // Handlers.
  void aggiusta();
  void inizia();
  void conferma();

 private:
  void lay_out();
  const std::vector<Valve>* valves_ = nullptr;
  std::optional<std::string> result_;
};
