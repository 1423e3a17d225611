#include "ui/circuit/fittings_window.h"

#include <algorithm>

#include "circuit/circuit_text.h"
#include "circuit/fittings_pick.h"
#include "platform/application.h"
#include "platform/window_rules.h"

namespace {

constexpr const char* kFontName = "Times New Roman";
enum Column { kCount, kCode, kDescription, kCoefficient, kSource, kColumns };
// Design widths of the columns; the figure's is the list's own, the source takes what
// the grid leaves.
constexpr int kColumnWidths[kColumns] = {56, 96, 250, 0, 0};
constexpr const char* kHeadings[kColumns] = {"numero", "codice", "descrizione", "", "fonte"};

vcl::FontSpec font_of(int height, bool bold = false, vcl::Color color = vcl::clBlack) {
  return vcl::FontSpec{kFontName, height, bold, false, color};
}

}  // namespace

TPEZZI::TPEZZI(const char* name, const char* things, const char* figure, int figure_width)
    : vcl::Form(name), things_(things), figure_width_(figure_width) {
  set_caption("PEZZI SPECIALI");
  set_color(vcl::clBtnFace);
  set_font(font_of(15));
  set_client_size(640, 461);

  Label1 = add<vcl::Label>("Label1");
  Label1->set_bounds(8, 8, 624, 20);
  Label1->set_font(font_of(13, true, vcl::clBlue));

  StringGrid1 = add<vcl::StringGrid>("StringGrid1", nullptr, vcl::GridMode::edit);
  StringGrid1->set_bounds(8, 32, 624, 368);
  StringGrid1->set_font(font_of(13));
  StringGrid1->set_hint("scrivere nella colonna numero quanti pezzi di ciascun tipo ha il tratto");
  StringGrid1->set_col_count(kColumns);
  StringGrid1->set_row_count(2);
  StringGrid1->set_fixed(0, 1);
  for (int c = 0; c < kColumns; ++c) {
    StringGrid1->set_cell(c, 0, c == kCoefficient ? figure : kHeadings[c]);
    StringGrid1->set_col_read_only(c, c != kCount);
  }

  BitBtn1 = vcl::add_button(this, "BitBtn1", vcl::ButtonKind::Bit, "OK", vcl::Glyph::Ok, 388, 408,
                            120, 41);
  BitBtn1->on_click = [this] { conferma(); };
  BitBtn2 = vcl::add_button(this, "BitBtn2", vcl::ButtonKind::Bit, "annulla", vcl::Glyph::Close,
                            512, 408, 120, 41);
  BitBtn2->on_click = [this] { close(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { inizia(); };
  // Enter on the list (not in a cell being typed into) is OK.
  on_key_down = [this](const vcl::KeyStroke& k) {
    if (k.key != vcl::KeyName::enter || k.ctrl || k.alt || k.shift) return false;
    conferma();
    return true;
  };
}

void TPEZZI::aggiusta() {
  apply_scaling_rule(*this);
}

void TPEZZI::inizia() {
  place_full_screen(*this);
  lay_out();
}

void TPEZZI::lay_out() {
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
  // The design widths grow with the font; the source takes the rest.
  const int design_font = 13;
  int used = 0;
  for (int c = 0; c < kSource; ++c) {
    const int w = (c == kCoefficient ? figure_width_ : kColumnWidths[c]) *
                  StringGrid1->font().height / design_font;
    StringGrid1->set_col_width(c, w);
    used += w;
  }
  StringGrid1->set_col_width(
      kSource, std::max(40, StringGrid1->width() - used - StringGrid1->row_heading_width() -
                                StringGrid1->font().height - 8));
}

std::optional<std::string> TPEZZI::scegli(const std::vector<const Fitting*>& fittings,
                                          CircuitFluid fluid, const std::string& cell) {
  const std::string fluid_name = fluid == CircuitFluid::water ? "acqua" : "aria";
  set_caption("PEZZI SPECIALI - " + fluid_name);
  Label1->set_caption("pezzi speciali per " + fluid_name +
                      ": scrivere nella colonna \"numero\" quanti ne ha il tratto, poi OK");
  std::vector<Item> items;
  for (const Fitting* f : fittings)
    items.push_back({f->code, utf8_to_ansi(f->description), exact_number(f->coefficient),
                     utf8_to_ansi(f->source)});
  return pick(std::move(items), cell);
}

TSANITARI::TSANITARI() : TPEZZI("TSANITARI", "apparecchi", "VR l/s", 56) {
  set_caption("APPARECCHI SANITARI");
  Label1->set_caption(
      "apparecchi del terminale: scrivere nella colonna \"numero\" quanti ne serve, poi OK");
  StringGrid1->set_hint(
      "scrivere nella colonna numero quanti apparecchi di ciascun tipo serve il terminale");
}

std::optional<std::string> TSANITARI::scegli(const std::vector<Fixture>& fixtures,
                                             const std::string& cell) {
  std::vector<Item> items;
  for (const Fixture& f : fixtures)
    items.push_back(
        {f.code, utf8_to_ansi(f.description), exact_number(f.flow), utf8_to_ansi(f.source)});
  return pick(std::move(items), cell);
}

std::optional<std::string> TPEZZI::pick(std::vector<Item> items, const std::string& cell) {
  items_ = std::move(items);
  codes_.clear();
  for (const Item& item : items_) codes_.push_back(item.code);
  cell_ = cell;
  result_.reset();
  const std::vector<int> counts = code_counts(cell, codes_);
  StringGrid1->set_row_count(std::max<int>(2, static_cast<int>(items_.size()) + 1));
  int first = -1;  // the first item the cell names, or else the first of the list
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    const int row = static_cast<int>(i) + 1;
    StringGrid1->set_cell(kCount, row, counts[i] > 0 ? std::to_string(counts[i]) : "");
    StringGrid1->set_cell(kCode, row, item.code);
    StringGrid1->set_cell(kDescription, row, item.description);
    StringGrid1->set_cell(kCoefficient, row, item.figure);
    StringGrid1->set_cell(kSource, row, item.source);
    if (counts[i] > 0 && first < 0) first = row;
  }
  StringGrid1->focus_cell(kCount, std::max(first, 1));
  show_modal();
  return result_;
}

void TPEZZI::conferma() {
  StringGrid1->commit_edit();
  std::vector<int> counts;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string& text = StringGrid1->cell(kCount, row);
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    const std::optional<long long> n = blank ? 0 : parse_whole(text, 0, 9999);
    if (!n) {
      StringGrid1->focus_cell(kCount, row);
      vcl::show_message("numero di " + std::string(things_) + " " + items_[i].code +
                        " non valido: scrivere un numero intero da 0 a 9999");
      return;
    }
    counts.push_back(static_cast<int>(*n));
  }
  result_ = merged_codes(cell_, codes_, counts);
  close();
}
