// The main window: the launcher of the two calculators, of the circuit window and of
// the information window.
#pragma once

#include "platform/form.h"

struct Windows;

class TForm1 : public vcl::Form {
 public:
  TForm1();

  // The program's windows, which the main window opens; they must outlive it and be
  // given before it is shown.
  void set_windows(Windows& windows) { windows_ = &windows; }

  vcl::Button* BitBtn1;
  vcl::Button* BitBtn2;
  vcl::Button* BitBtn3;
  vcl::Button* BitBtn4;
  vcl::Button* SpeedButton1;

  void aggiusta();
  void INIZIA();
  void vai_acqua();
  void vai_aria();
  void vai_circuiti();
  void vai_help();
  void finisci();

 private:
  Windows* windows_ = nullptr;
};

// The caption of the main window: the program title and the credit line.
extern const char* const kMainCaption;
