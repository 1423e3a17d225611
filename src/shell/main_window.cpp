#include "shell/main_window.h"

#include "platform/window_rules.h"
#include "shell/windows.h"

const char* const kMainCaption = "VELNARO  -  calcolo perdite di carico, edizione dicembre 2026";

TForm1::TForm1() : vcl::Form("TForm1") {
  set_client_size(652, 492);
  set_color(vcl::clBtnFace);
  set_font({"MS Sans Serif", 11, false, false, vcl::clBlack});
  const vcl::FontSpec big{"MS Sans Serif", 19, false, false, vcl::clBlack};

  // The circuit window's button goes above the two calculators', alike in size and font,
  // so that the designed controls keep their places.
  BitBtn4 = add<vcl::Button>("BitBtn4", vcl::ButtonKind::Bit);
  BitBtn4->set_bounds(192, 72, 273, 49);
  BitBtn4->set_font(big);
  BitBtn4->set_caption("CIRCUITI");
  BitBtn4->on_click = [this] { vai_circuiti(); };

  BitBtn1 = add<vcl::Button>("BitBtn1", vcl::ButtonKind::Bit);
  BitBtn1->set_bounds(192, 128, 273, 49);
  BitBtn1->set_font(big);
  BitBtn1->set_caption("TUBAZIONI ACQUA");
  BitBtn1->on_click = [this] { vai_acqua(); };

  BitBtn2 = add<vcl::Button>("BitBtn2", vcl::ButtonKind::Bit);
  BitBtn2->set_bounds(192, 184, 273, 49);
  BitBtn2->set_font(big);
  BitBtn2->set_caption("CANALI ARIA");
  BitBtn2->on_click = [this] { vai_aria(); };

  BitBtn3 = add<vcl::Button>("BitBtn3", vcl::ButtonKind::Bit);
  BitBtn3->set_bounds(192, 240, 273, 57);
  BitBtn3->set_font(big);
  BitBtn3->set_caption("&FINE");
  BitBtn3->set_glyph(vcl::Glyph::Close);
  BitBtn3->on_click = [this] { finisci(); };

  SpeedButton1 = add<vcl::Button>("SpeedButton1", vcl::ButtonKind::Speed);
  SpeedButton1->set_bounds(194, 310, 91, 71);
  SpeedButton1->set_glyph(vcl::Glyph::Help);
  SpeedButton1->set_hint("Informazioni");
  SpeedButton1->on_click = [this] { vai_help(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { INIZIA(); };
}

void TForm1::aggiusta() {
  apply_scaling_rule(*this);
}

void TForm1::INIZIA() {
  place_full_screen(*this);
  set_caption(kMainCaption);
}

void TForm1::vai_acqua() {
  windows_->water.get().show_modal();
}
void TForm1::vai_aria() {
  windows_->ducts.get().show_modal();
}
void TForm1::vai_circuiti() {
  windows_->circuits.get().visualizza();
}
void TForm1::vai_help() {
  windows_->about.get().show_modal();
}
void TForm1::finisci() {
  close();
}
