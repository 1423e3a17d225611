#include "ui/air/duct_window.h"

#include <optional>
#include <utility>

#include "air/air_limits.h"
#include "air/duct_listing.h"
#include "air/duct_report.h"
#include "base/number_field.h"
#include "base/text_helpers.h"
#include "platform/application.h"
#include "platform/window_rules.h"
#include "report/input_checks.h"
#include "ui/air/duct_chart.h"
#include "ui/common/form_parts.h"
#include "ui/report/report_viewer.h"

namespace {

// The archive of a window that has not been given one.
const DuctArchive kNoArchive{};

constexpr int kFontHeight = 13;

// The search results and the chart carry no report lines: the warnings of a temperature
// or altitude outside the air formulas' ranges are told once for each, and they go on.
void warn_air_range(const AirState& air) {
  std::string text;
  for (const std::string& line : air_range_warnings(air.temperature, air.altitude))
    text += (text.empty() ? "" : "\n") + line;
  if (!text.empty()) vcl::show_message(text);
}

}  // namespace

TTITUNO::TTITUNO() : vcl::Form("TTITUNO"), archive_(&kNoArchive) {
  set_caption("CALCOLO CANALI");
  set_font(font_of(kFontHeight));
  set_client_size(640, 461);

  const vcl::FontSpec caption = font_of(kFontHeight, true, true);
  Label1 = caption_label(this, "Label1", "temperatura aria['C]", caption, 0, 8, 137, 19);
  Edit1 = entry(this, "Edit1", font(), 160, 8, 137, 29, "20");
  Label3 = caption_label(this, "Label3", "portata mc/h", caption, 58, 41, 84, 19);
  Edit3 = entry(this, "Edit3", font(), 160, 41, 137, 29, "500");
  Label2 = caption_label(this, "Label2", "PERD AMM [PA/M]", caption, 13, 74, 137, 19);
  Edit2 = entry(this, "Edit2", font(), 160, 74, 137, 29, "1");
  Label4 = caption_label(this, "Label4", "k(perdite concentrate) ", caption, 23, 107, 134, 17);
  Edit4 = entry(this, "Edit4", font(), 160, 107, 137, 29, "2");
  Label5 = caption_label(this, "Label5", "LUNGHEZZA[M]", caption, 27, 141, 123, 19);
  Edit5 = entry(this, "Edit5", font(), 160, 141, 137, 29, "10");
  Label6 = caption_label(this, "Label6", "rugosita[micron]", caption, 38, 174, 112, 19);
  Edit6 = entry(this, "Edit6", font(), 160, 174, 137, 27, "250");
  Label8 = caption_label(this, "Label8", "tolleranza %", caption, 72, 207, 77, 18);
  Edit7 = entry(this, "Edit7", font(), 160, 207, 137, 26, "50");
  Label9 = caption_label(this, "Label9", "altezza SLM [m]", caption, 48, 240, 103, 18);
  Edit8 = entry(this, "Edit8", font(), 160, 240, 137, 26, "0");

  // The list title lies beneath the duct list, as labels lie beneath list boxes.
  Label7 = add<vcl::Label>("Label7");
  Label7->set_bounds(400, 8, 39, 19);
  Label7->set_font(font_of(kFontHeight, false, true, vcl::clRed));
  Label7->set_caption("canali");

  ListBox1 = add<vcl::ListBox>("ListBox1");
  ListBox1->set_bounds(312, 8, 313, 257);
  ListBox1->on_click = [this] { choose_listed_duct(); };

  RadioGroup2 = add<vcl::RadioGroup>("RadioGroup2");
  RadioGroup2->set_bounds(392, 272, 225, 65);
  RadioGroup2->set_caption("SERIE");
  RadioGroup2->set_items({"circolari", "rettangolari"});
  RadioGroup2->on_click = [this] { scegliserie(); };

  RadioGroup1 = add<vcl::RadioGroup>("RadioGroup1");
  RadioGroup1->set_bounds(8, 328, 177, 113);
  RadioGroup1->set_caption("scelta progetto");
  RadioGroup1->set_items({"perdita ammissibile", "velocita ammissibile", "recupero statica"});
  RadioGroup1->on_click = [this] { varia_progetto(); };

  BitBtn1 = vcl::add_button(this, "BitBtn1", vcl::ButtonKind::Bit, "TUBAZIONI", vcl::Glyph::List,
                            200, 344, 89, 41);
  BitBtn1->on_click = [this] { duct_listing(); };
  SpeedButton2 = vcl::add_button(this, "SpeedButton2", vcl::ButtonKind::Speed, "GRAFICO ",
                                 vcl::Glyph::Chart, 296, 344, 97, 41);
  SpeedButton2->on_click = [this] { GRAFICO(); };
  BitBtn4 = vcl::add_button(this, "BitBtn4", vcl::ButtonKind::Bit, "progetto", vcl::Glyph::Search,
                            400, 344, 97, 41);
  BitBtn4->on_click = [this] { search_ducts(); };
  SpeedButton1 = vcl::add_button(this, "SpeedButton1", vcl::ButtonKind::Speed, "verifica",
                                 vcl::Glyph::Calculate, 504, 344, 97, 41);
  SpeedButton1->on_click = [this] { calcola(); };
  BitBtn2 = vcl::add_button(this, "BitBtn2", vcl::ButtonKind::Bit, "&FINE", vcl::Glyph::Close, 344,
                            392, 161, 49);
  BitBtn2->on_click = [this] { uscita(); };

  // The search results cover the duct list while they are shown. Their columns of
  // figures line up in the fixed-pitch face, as in the report grid.
  ListBox2 = add<vcl::ListBox>("ListBox2");
  ListBox2->set_bounds(288, 8, 337, 321);
  ListBox2->set_fixed_pitch(true);
  ListBox2->on_click = [this] { open_found_duct(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { inizia(); };
}

void TTITUNO::aggiusta() {
  apply_scaling_rule(*this);
}

void TTITUNO::inizia() {
  place_full_screen(*this);
  case_.selected_duct = 10;
  RadioGroup1->set_item_index(0);  // varia_progetto runs when this changes the choice
  case_.criterion = DuctCriterion::allowable_loss;
  ListBox2->hide();
  case_.series = DuctSeries::rectangular;
  RadioGroup2->set_item_index(1);  // scegliserie runs when this changes the choice
  set_series_range(archive(), case_);
  fill_duct_list();
  air_.roughness = 250.0;
  case_.verify_mode = false;
}

void TTITUNO::fill_duct_list() {
  ListBox1->clear();
  set_series_range(archive(), case_);
  for (std::int32_t code = case_.first_code; code <= case_.last_code; ++code)
    ListBox1->add(duct_label(archive(), code));
  // The list shows the duct that "verifica" and "GRAFICO " take. A list that does not
  // hold it (the start duct, or the duct of the other series after a switch) takes its
  // first duct, as a click on it would.
  const int selected = case_.selected_duct;
  if (selected < case_.first_code || selected > case_.last_code)
    case_.selected_duct = case_.first_code;
  show_selected_duct();
}

void TTITUNO::show_selected_duct() {
  ListBox1->set_item_index(case_.selected_duct == 0 ? -1 : case_.selected_duct - case_.first_code);
}

void TTITUNO::choose_listed_duct() {
  const int i = ListBox1->item_index();
  // A click that leaves no duct highlighted leaves none chosen, as the list shows:
  // "verifica" and "GRAFICO " then do nothing.
  if (i < 0) {
    case_.selected_duct = 0;
    return;
  }
  case_.selected_duct = static_cast<std::uint16_t>(case_.first_code + i);
}

void TTITUNO::scegliserie() {
  int i = RadioGroup2->item_index();
  if (i < 0) return;
  case_.series = static_cast<DuctSeries>(i + 1);
  set_series_range(archive(), case_);
  fill_duct_list();
  case_.flow = case_.series == DuctSeries::circular ? 250.0 : 500.0;
  Edit3->set_text(format_fixed(case_.flow, 10, 1));
}

void TTITUNO::varia_progetto() {
  int i = RadioGroup1->item_index();
  if (i < 0) return;
  case_.criterion = static_cast<DuctCriterion>(i + 1);
  switch (case_.criterion) {
    case DuctCriterion::allowable_loss:
      Label2->set_caption("Perd amm[pa/m]");
      Edit2->set_text("1.2");
      break;
    case DuctCriterion::allowable_velocity:
      Label2->set_caption("vel amm[m/s]");
      Edit2->set_text("2.5");
      break;
    case DuctCriterion::static_regain:
    default:
      Label2->set_caption("veloc canale prec");
      Edit2->set_text(format_fixed(5.0, 7, 1));
      break;
  }
}

bool TTITUNO::read_duct_inputs() {
  const double temperature = read_number(Edit1->text());
  if (!temperature_accepted(temperature)) {
    vcl::show_message(TEMPERATURE_NOT_ABOVE_ABSOLUTE_ZERO_MESSAGE);
    return false;
  }
  air_.temperature = temperature;
  air_.altitude = read_number(Edit8->text());
  set_air_properties(air_, air_.temperature);
  case_.flow = read_number(Edit3->text());
  if (case_.criterion == DuctCriterion::static_regain)
    case_.previous_velocity = read_number(Edit2->text());
  else
    case_.design_value = read_number(Edit2->text());
  case_.k_factor = read_number(Edit4->text());
  case_.length = read_number(Edit5->text());
  case_.roughness_text = Edit6->text();
  air_.roughness = read_number(case_.roughness_text);
  case_.tolerance = read_number(Edit7->text());
  set_series_range(archive(), case_);
  return true;
}

void TTITUNO::calcola() {
  case_.verify_mode = true;
  if (!read_duct_inputs()) return;
  if (case_.selected_duct != 0 && !flow_accepted(case_.flow)) {
    vcl::show_message(FLOW_NOT_POSITIVE_MESSAGE);
    return;
  }
  duct_report();
}

void TTITUNO::search_ducts() {
  case_.verify_mode = false;
  if (!read_duct_inputs()) return;
  if (!flow_accepted(case_.flow)) {
    vcl::show_message(FLOW_NOT_POSITIVE_MESSAGE);
    return;
  }
  warn_air_range(air_);
  case_.selected_duct = 0;
  show_selected_duct();
  found_.clear();
  set_series_range(archive(), case_);
  found_ = design_search(archive(), air_, case_);
  if (found_.empty()) {
    vcl::show_message("nessuna tubazione secondo i criteri assegnati!");
    return;
  }
  ListBox2->show();
  ListBox2->clear();
  ListBox2->add("SCEGLI IL CANALE CLICCANDO SULLA RIGA ");
  ListBox2->add(search_header(case_.criterion));
  for (const FoundDuct& f : found_) ListBox2->add(f.row);
}

void TTITUNO::open_found_duct() {
  int k = ListBox2->item_index() - 1;  // the first result row is item 2
  if (k < 1 || k > static_cast<int>(found_.size())) return;
  // The rows of an earlier search open their duct with the inputs last read, which a
  // refused search or verification may have left with a flow that is not positive.
  if (!flow_accepted(case_.flow)) {
    vcl::show_message(FLOW_NOT_POSITIVE_MESSAGE);
    return;
  }
  case_.selected_duct = found_[static_cast<std::size_t>(k - 1)].code;
  show_selected_duct();
  ListBox2->hide();
  duct_report();
}

void TTITUNO::GRAFICO() {
  if (case_.selected_duct == 0) return;
  // The chart is computed at 20 C at sea level with the roughness last read; the
  // warning is that of the air of the last verification or search.
  warn_air_range(air_);
  show_duct_chart(*chart_, archive(), air_.roughness, case_.selected_duct);
}

void TTITUNO::uscita() {
  close();
}

void TTITUNO::duct_report() {
  std::optional<DuctVerification> v = duct_verification_report(archive(), air_, case_, found_);
  if (!v) return;
  case_ = v->duct_case;
  air_ = v->air;
  viewer_->get().show(std::move(v->report));
}

void TTITUNO::duct_listing() {
  viewer_->get().show(duct_archive_listing(archive()));
}
