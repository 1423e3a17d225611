// The program's eleven windows, made by its start and kept for the run: the main window
// and the windows it opens, each made the first time it is needed (by the window that
// opens it, or by a script that names it) and given then the archives it reads and the
// windows it opens in turn.
#pragma once

#include "platform/lazy_form.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "ui/air/duct_window.h"
#include "ui/circuit/circuit_window.h"
#include "ui/circuit/fittings_window.h"
#include "ui/circuit/schema_window.h"
#include "ui/circuit/valves_window.h"
#include "ui/plot/chart_window.h"
#include "ui/report/report_viewer.h"
#include "ui/water/water_window.h"

// Each window keeps its script name (TForm1, TTITH2O, ...). The archives must outlive
// the windows; the windows live until the program ends.
struct Windows {
  explicit Windows(const StartedArchives& archives);
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  vcl::LazyForm<TForm1> main;
  vcl::LazyForm<TTITH2O> water;
  vcl::LazyForm<TTITUNO> ducts;
  vcl::LazyForm<TCIRCUITO> circuits;
  vcl::LazyForm<TAboutBox> about;
  vcl::LazyForm<Tform7> viewer;
  vcl::LazyForm<TForm8> chart;
  vcl::LazyForm<TSCHEMA> schema;
  vcl::LazyForm<TPEZZI> fittings;
  vcl::LazyForm<TVALVOLE> valves;
  vcl::LazyForm<TSANITARI> fixtures;
};
