// The water calculator window.
#pragma once

#include "platform/form.h"

class TTITH2O : public vcl::Form {
 public:
  TTITH2O();
};

extern TTITH2O* TITH2O;
