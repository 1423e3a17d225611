#include "report/report_viewer.h"

Tform7* form7 = nullptr;

void set_report_columns(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                        std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                        std::uint16_t) {}

Tform7::Tform7() : vcl::Form("Tform7") {}

void Tform7::prospetto(std::uint16_t, ListingRowCallback, ListingHeaderCallback) { show_modal(); }

void Tform7::prospetto2() { show_modal(); }
