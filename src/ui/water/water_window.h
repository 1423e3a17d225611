// The water calculator window: water temperature, flow, allowable value, k, length
// and roughness fields, the pipe and series lists, the design-criterion switch, the
// verification and the design search, the archive listings and the loss chart.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/lazy_form.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

class Tform7;
class TForm8;

class TTITH2O : public vcl::Form {
 public:
  TTITH2O();

  // The pipe and series archives the window computes with and lists; they must outlive
  // the window. Until given, an empty one.
  void set_pipe_archive(const PipeArchive& archive) { archive_ = &archive; }
  // The report viewer and the chart window the window opens; they must outlive the
  // window and be given before it is shown.
  void set_windows(vcl::LazyForm<Tform7>& viewer, vcl::LazyForm<TForm8>& chart) {
    viewer_ = &viewer;
    chart_ = &chart;
  }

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

  // Reads the six edit fields into the window's values and its water's figures; false,
  // with the message shown and nothing read, for a temperature not above absolute zero.
  bool read_water_inputs();
  // Fills the pipe list and the series list from the archive.
  void fill_water_lists();
  // The roughness of the chosen series into the water's figures and Edit6.
  void show_series_roughness();
  // The window's values and the roughness text, as the reports take them.
  WaterInputs water_inputs() const;
  // The water's figures: those read from the fields, with what the last calculation left.
  const HydraulicState& water() const { return water_; }
  // The pipe chosen in the list (code 0 when none) and the pipe in hand.
  const PipeChoice& pipe_choice() const { return pipe_; }

 private:
  // Writes `roughness` into the water's figures and into Edit6, one decimal in 10.
  void show_roughness(double roughness);

  // The figures read from the fields (flow Edit3, allowable value Edit2, k Edit4,
  // length Edit5), the series chosen and the design criterion; 0 until first read.
  WaterInputs figures_{0.0, 0.0, 0.0, 0.0, 0, PipeCriterion::none, {}};
  // The water and wall of the calculations (temperature, viscosity, density, roughness)
  // and what the last one left (Reynolds number, friction factor, relative roughness).
  HydraulicState water_;
  PipeChoice pipe_;
  const PipeArchive* archive_;
  vcl::LazyForm<Tform7>* viewer_ = nullptr;
  vcl::LazyForm<TForm8>* chart_ = nullptr;
};

// The archive listings in the report viewer.
void pipe_listing(vcl::LazyForm<Tform7>& viewer, const PipeArchive& archive);
void series_listing(vcl::LazyForm<Tform7>& viewer, const PipeArchive& archive);
