// The duct window driven through the program's script driver.
#include <gtest/gtest.h>

#include "support/script_runner.h"
