// The information window: the program's name and the free text of informo.txt.
#pragma once

#include "platform/form.h"

class TAboutBox : public vcl::Form {
 public:
  TAboutBox();

  vcl::Panel* Panel1;
  vcl::Label* ProductName;
  vcl::Label* Version;
  vcl::Label* Copyright;
  vcl::Label* Comments;
  vcl::Memo* Memo1;
  vcl::Button* OKButton;

  void aggiusto_schermo();
  void inizia();
  void chiudi();
};
