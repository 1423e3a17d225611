// The schematic window: the sized circuit drawn as a tree (schema_layout.h), full
// screen as the chart window, sheet by sheet when it takes more than one, and printed
// by "STAMPA" on as many sheets as it needs, each with the footer of every printed
// sheet.
#pragma once

#include <string>

#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"
#include "circuit/schema_layout.h"
#include "platform/controls.h"
#include "platform/form.h"

class TSCHEMA : public vcl::Form {
 public:
  TSCHEMA();
  // Keeps the circuit and its result and shows the window modally; returns when it
  // closes. `name` names the circuit in the caption.
  void visualizza(Circuit circuit, CircuitResult result, const std::string& name);
  // Keeps them without showing the window.
  void imposta(Circuit circuit, CircuitResult result, const std::string& name);

  // OnActivate: full-screen placement, button places, the first sheet on screen.
  void inizia();
  // "continua": closes the window.
  void termina();
  // "STAMPA": prints every sheet; the window stays open.
  void stampaschema();
  // "AVANTI", "INDIETRO": the next or the previous sheet on screen.
  void avanti();
  void indietro();

  vcl::Button* Button1;  // "continua"
  vcl::Button* BitBtn2;  // "STAMPA"
  vcl::Button* BitBtn5;  // "AVANTI"
  vcl::Button* BitBtn6;  // "INDIETRO"

 private:
  void draw_screen();

  Circuit circuit_;
  CircuitResult result_;
  std::string name_;
  SchemaLayout screen_;
  std::size_t sheet_ = 0;
};
