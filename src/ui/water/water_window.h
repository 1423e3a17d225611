// The water calculator window: water temperature, flow, allowable value, k, length
// and roughness fields, the pipe and series lists, the design-criterion switch, the
// verification and the design search, the archive listings and the loss chart.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"
#include "water/water_reports.h"

class TTITH2O : public vcl::Form {
 public:
  TTITH2O();

  vcl::Label* Label1;
  vcl::Edit* Edit1;
  vcl::Label* Label3;
  vcl::Edit* Edit3;
  vcl::Label* Label2;
  vcl::Edit* Edit2;
  vcl::Label* Label4;
  vcl::Edit* Edit4;
  vcl::Label* Label5;
  vcl::Edit* Edit5;
  vcl::Label* Label6;
  vcl::Edit* Edit6;
  vcl::Label* Label7;
  vcl::ListBox* ListBox1;
  vcl::Label* Label11;
  vcl::ListBox* ListBox2;
  vcl::RadioGroup* RadioGroup1;
  vcl::Button* BitBtn4;
  vcl::Button* SpeedButton2;
  vcl::Button* SpeedButton1;
  vcl::Button* BitBtn1;
  vcl::Button* BitBtn3;
  vcl::Button* BitBtn2;

  // Handlers.
  void aggiusta();
  void inizia();
  void aggiornatubi();
  void aggiornaserie();
  void varia_progetto();
  void calcola();
  void progettotubi();
  void GRAFICO();
  void VEDOTUBAZIONI();
  void VEDOSERIE();
  void uscita();

  // Reads the six edit fields into the window's values and hydraulic_state; false, with
  // the message shown and nothing read, for a temperature not above absolute zero.
  bool read_water_inputs();
  // Fills the pipe list and the series list from the archive tables.
  void fill_water_lists();
  // The roughness of the chosen series into hydraulic_state and Edit6.
  void show_series_roughness();
  // The window's values and the roughness text, as the reports take them.
  TWaterInputs water_inputs() const;

 private:
  // Writes `roughness` into hydraulic_state and into Edit6, one decimal in 10.
  void show_roughness(double roughness);
};

extern TTITH2O* TITH2O;

// The window's values, 0 at program start.
extern double water_flow;        // m3/h, Edit3
extern double allowable_value;   // Edit2: Pa/m or m/s by the criterion
extern double loss_coefficient;  // k, Edit4
extern double pipe_length;       // m, Edit5
extern std::uint16_t chosen_series;
extern std::int16_t design_criterion;  // 1 allowable loss, 2 allowable velocity

// The archive listings in the report viewer.
void pipe_listing();
void series_listing();
