#include "shell/about_box.h"

#include "base/data_files.h"
#include "platform/window_rules.h"

TAboutBox::TAboutBox() : vcl::Form("TAboutBox") {
  set_caption("Informazioni");
  set_client_size(640, 433);
  set_color(vcl::clBtnFace);
  set_font({"System", 13, false, false, vcl::clBlack});

  Panel1 = add<vcl::Panel>("Panel1");
  Panel1->set_bounds(10, 0, 621, 391);

  ProductName = add<vcl::Label>("ProductName", Panel1);
  ProductName->set_bounds(16, 16, 260, 24);
  ProductName->set_font({"MS Sans Serif", 16, true, true, vcl::clRed});
  ProductName->set_caption("PROGRAMMA VELNARO");

  Version = add<vcl::Label>("Version", Panel1);
  Version->set_bounds(300, 18, 300, 20);
  Version->set_caption("versione 1.0 - dicembre 2026");

  Memo1 = add<vcl::Memo>("Memo1", Panel1);
  Memo1->set_bounds(48, 96, 497, 161);
  Memo1->set_lines({"Memo1"});

  Copyright = add<vcl::Label>("Copyright", Panel1);
  Copyright->set_bounds(48, 280, 520, 20);
  Copyright->set_caption("Perdite di carico di acqua nelle tubazioni e di aria nei canali");

  Comments = add<vcl::Label>("Comments", Panel1);
  Comments->set_bounds(48, 310, 520, 20);
  Comments->set_caption("Archivi: nserie6.dat, tubi.dat, canali.txt");

  OKButton = add<vcl::Button>("OKButton", vcl::ButtonKind::Ok);
  OKButton->set_bounds(193, 398, 238, 27);
  OKButton->set_font({"MS Sans Serif", 11, true, false, vcl::clBlack});
  OKButton->on_click = [this] { chiudi(); };

  on_create = [this] { aggiusto_schermo(); };
  on_activate = [this] { inizia(); };
}

void TAboutBox::aggiusto_schermo() {
  apply_scaling_rule(*this);
}

void TAboutBox::inizia() {
  place_full_screen(*this);
  Memo1->load_from_file(data_file("informo.txt"));
}

// The OK button closes the window itself.
void TAboutBox::chiudi() {}
