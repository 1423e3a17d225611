#include "ui/circuit/valves_window.h"

#include <algorithm>

#include "circuit/circuit_text.h"
#include "platform/window_rules.h"

namespace {

constexpr const char* kFontName = "Times New Roman";
enum Column { kCode, kDescription, kPositions, kSource, kColumns };
// Design widths of the columns; the source takes what the grid leaves.
constexpr int kColumnWidths[kColumns] = {96, 250, 150, 0};
constexpr const char* kHeadings[kColumns] = {"codice", "descrizione", "posizioni", "fonte"};

vcl::FontSpec font_of(int height, bool bold = false, vcl::Color color = vcl::clBlack) {
  return vcl::FontSpec{kFontName, height, bold, false, color};
}

// The positions of a valve as the table lists them: NAME=KV separated by ';'.
std::string positions_text(const Valve& valve) {
  std::string out;
  for (const ValvePosition& p : valve.positions)
    out += (out.empty() ? "" : ";") + p.name + "=" + exact_number(p.kv);
  return out;
}

}  // namespace

TVALVOLE::TVALVOLE() : vcl::Form("TVALVOLE") {
  set_caption("VALVOLE");
  set_color(vcl::clBtnFace);
  set_font(font_of(15));
  set_client_size(640, 461);

  Label1 = add<vcl::Label>("Label1");
  Label1->set_bounds(8, 8, 624, 20);
  Label1->set_font(font_of(13, true, vcl::clBlue));
  Label1->set_caption("valvola del terminale: scegliere una riga, poi OK");

  // A grid for editing, none of its columns typed into: its rows are chosen.
  StringGrid1 = add<vcl::StringGrid>("StringGrid1", nullptr, vcl::GridMode::edit);
  StringGrid1->set_bounds(8, 32, 624, 368);
  StringGrid1->set_font(font_of(13));
  StringGrid1->set_hint("la valvola del terminale; la prima riga: nessuna valvola");
  StringGrid1->set_col_count(kColumns);
  StringGrid1->set_row_count(2);
  StringGrid1->set_fixed(0, 1);
  for (int c = 0; c < kColumns; ++c) {
    StringGrid1->set_cell(c, 0, kHeadings[c]);
    StringGrid1->set_col_read_only(c, true);
  }

  BitBtn1 = vcl::add_button(this, "BitBtn1", vcl::ButtonKind::Bit, "OK", vcl::Glyph::Ok, 388, 408,
                            120, 41);
  BitBtn1->on_click = [this] { conferma(); };
  BitBtn2 = vcl::add_button(this, "BitBtn2", vcl::ButtonKind::Bit, "annulla", vcl::Glyph::Close,
                            512, 408, 120, 41);
  BitBtn2->on_click = [this] { close(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { inizia(); };
  on_key_down = [this](const vcl::KeyStroke& k) {
    if (k.key != vcl::KeyName::enter || k.ctrl || k.alt || k.shift) return false;
    conferma();
    return true;
  };
}

void TVALVOLE::aggiusta() {
  apply_scaling_rule(*this);
}

void TVALVOLE::inizia() {
  place_full_screen(*this);
  lay_out();
}

void TVALVOLE::lay_out() {
  // The grid takes the client area above the buttons, which lie at the bottom right.
  const int margin = StringGrid1->left();
  const int width = client_width(), height = client_height();
  const int buttons_top = height - margin - BitBtn1->height();
  BitBtn2->set_bounds(width - margin - BitBtn2->width(), buttons_top, BitBtn2->width(),
                      BitBtn2->height());
  BitBtn1->set_bounds(BitBtn2->left() - margin - BitBtn1->width(), buttons_top, BitBtn1->width(),
                      BitBtn1->height());
  Label1->set_width(std::max(1, width - 2 * margin));
  StringGrid1->set_bounds(margin, StringGrid1->top(), std::max(1, width - 2 * margin),
                          std::max(1, buttons_top - margin - StringGrid1->top()));
  StringGrid1->set_default_row_height(StringGrid1->font().height * 4 / 3 + 2);
  const int design_font = 13;
  int used = 0;
  for (int c = 0; c < kSource; ++c) {
    const int w = kColumnWidths[c] * StringGrid1->font().height / design_font;
    StringGrid1->set_col_width(c, w);
    used += w;
  }
  StringGrid1->set_col_width(
      kSource, std::max(40, StringGrid1->width() - used - StringGrid1->row_heading_width() -
                                StringGrid1->font().height - 8));
}

std::optional<std::string> TVALVOLE::scegli(const std::vector<Valve>& valves,
                                            const std::string& cell) {
  valves_ = &valves;
  result_.reset();
  StringGrid1->set_row_count(static_cast<int>(valves.size()) + 2);
  StringGrid1->set_cell(kCode, 1, "");
  StringGrid1->set_cell(kDescription, 1, "nessuna valvola");
  StringGrid1->set_cell(kPositions, 1, "");
  StringGrid1->set_cell(kSource, 1, "");
  for (std::size_t i = 0; i < valves.size(); ++i) {
    const Valve& v = valves[i];
    const int row = static_cast<int>(i) + 2;
    StringGrid1->set_cell(kCode, row, v.code);
    StringGrid1->set_cell(kDescription, row, utf8_to_ansi(v.description));
    StringGrid1->set_cell(kPositions, row, positions_text(v));
    StringGrid1->set_cell(kSource, row, utf8_to_ansi(v.source));
  }
  const Valve* named = find_valve(valves, trimmed(cell));
  StringGrid1->focus_cell(kCode, named ? static_cast<int>(named - valves.data()) + 2 : 1);
  show_modal();
  return result_;
}

void TVALVOLE::conferma() {
  const int row = StringGrid1->row();
  const std::size_t at = row >= 2 ? static_cast<std::size_t>(row - 2) : valves_->size();
  result_ = at < valves_->size() ? (*valves_)[at].code : std::string();
  close();
}
