#include "air/duct_chart.h"

void show_duct_chart(std::uint16_t) {}
