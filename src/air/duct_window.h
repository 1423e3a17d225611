// The air duct calculator window.
#pragma once

#include "platform/form.h"

class TTITUNO : public vcl::Form {
 public:
  TTITUNO();
};

extern TTITUNO* TITUNO;
