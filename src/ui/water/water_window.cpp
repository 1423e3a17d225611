#include "ui/water/water_window.h"

#include <string>
#include <utility>
#include <vector>

#include "base/arithmetic.h"
#include "base/number_field.h"
#include "base/text_helpers.h"
#include "platform/application.h"
#include "platform/window_rules.h"
#include "report/input_checks.h"
#include "ui/common/form_parts.h"
#include "ui/report/report_viewer.h"
#include "ui/water/pipe_chart.h"
#include "water/archive_listings.h"
#include "water/pipe_chart_points.h"
#include "water/water_limits.h"

namespace {

constexpr int kStartPipe = 100;
constexpr std::uint16_t kStartSeries = 8;
constexpr int kListNameWidth = 30;

// Outside the range of the water properties (water_limits.h) the user is told, and
// the calculation goes on.
constexpr const char* kWaterTemperatureMessage =
    "proprieta dell'acqua valide solo da 0 a 100 C: risultati non attendibili!";

// Shows the message once for the action that computes at temperature t outside the range.
void warn_water_temperature(double t) {
  if (!water_temperature_in_range(t)) vcl::show_message(kWaterTemperatureMessage);
}

// What typing finds a pipe's item by: the series' name it starts with, the pipe's size
// after it, and a nominal size's figures alone ("25" for "DN 25 (1")").
std::vector<std::string> find_pipe_by(const std::string& item, const std::string& size) {
  std::vector<std::string> by{item, size};
  const std::size_t start = size.find_first_not_of(' ');
  if (start != std::string::npos && size.compare(start, 2, "DN") == 0)
    by.push_back(size.substr(start + 2));
  return by;
}

}  // namespace

void pipe_listing(vcl::LazyForm<Tform7>& viewer, const PipeArchive& archive) {
  viewer.get().show(pipe_archive_listing(archive));
}

void series_listing(vcl::LazyForm<Tform7>& viewer, const PipeArchive& archive) {
  viewer.get().show(series_archive_listing(archive));
}

TTITH2O::TTITH2O() : vcl::Form("TTITH2O"), archive_(&empty_pipe_archive()) {
  set_caption("CALCOLO tubi acqua");
  set_color(vcl::clBtnFace);
  set_font(font_of(15));
  set_client_size(640, 461);

  const vcl::FontSpec caption = font_of(16, true, true);
  const vcl::FontSpec figures = font_of(19);
  Label1 = caption_label(this, "Label1", "temperatura acqua['C]", caption, 0, 8, 150, 19);
  Edit1 = entry(this, "Edit1", figures, 160, 8, 137, 29, "20");
  Label3 = caption_label(this, "Label3", "portata mc/h", caption, 66, 44, 84, 19);
  Edit3 = entry(this, "Edit3", figures, 160, 50, 137, 29, "0.5");
  Label2 = caption_label(this, "Label2", "PERD AMM [PA/M]", caption, 13, 96, 137, 19);
  Edit2 = entry(this, "Edit2", figures, 160, 92, 137, 29, "300");
  // Three labels are a little wider than designed, so that their whole text shows
  // with the metric-compatible serif faces: Label4 keeps its right edge.
  Label4 = caption_label(this, "Label4", "k(perdite concentrate) ", caption, 0, 140, 149, 17);
  Edit4 = entry(this, "Edit4", figures, 160, 134, 137, 29, "0");
  Label5 = caption_label(this, "Label5", "LUNGHEZZA[M]", caption, 27, 184, 123, 19);
  Edit5 = entry(this, "Edit5", figures, 160, 176, 137, 29, "1");
  Label6 = caption_label(this, "Label6", "rugosita[micron]", caption, 38, 216, 112, 19);
  Edit6 = entry(this, "Edit6", caption, 160, 216, 137, 27);

  Label7 = caption_label(this, "Label7", "tubazioni", font_of(16, true, true, vcl::clRed), 400, 8,
                         70, 19);
  ListBox1 = add<vcl::ListBox>("ListBox1");
  ListBox1->set_bounds(312, 32, 313, 185);
  ListBox1->set_font(font());
  ListBox1->on_click = [this] { aggiornatubi(); };

  Label11 = caption_label(this, "Label11", "SERIE TUBI", font_of(16, true, true, vcl::clBlue), 448,
                          232, 100, 17);
  ListBox2 = add<vcl::ListBox>("ListBox2");
  ListBox2->set_bounds(400, 264, 209, 177);
  ListBox2->set_font(font());
  ListBox2->on_click = [this] { aggiornaserie(); };

  RadioGroup1 = add<vcl::RadioGroup>("RadioGroup1");
  RadioGroup1->set_bounds(8, 264, 177, 113);
  RadioGroup1->set_font(font());
  RadioGroup1->set_caption("scelta progetto");
  RadioGroup1->set_items({"perdita ammissibile", "velocita ammissibile"});
  RadioGroup1->on_click = [this] { varia_progetto(); };

  BitBtn4 = vcl::add_button(this, "BitBtn4", vcl::ButtonKind::Bit, "progetto", vcl::Glyph::Search,
                            296, 248, 97, 41);
  BitBtn4->on_click = [this] { progettotubi(); };
  SpeedButton2 = vcl::add_button(this, "SpeedButton2", vcl::ButtonKind::Speed, "GRAFICO ",
                                 vcl::Glyph::Chart, 200, 296, 89, 41);
  SpeedButton2->on_click = [this] { GRAFICO(); };
  SpeedButton1 = vcl::add_button(this, "SpeedButton1", vcl::ButtonKind::Speed, "verifica",
                                 vcl::Glyph::Calculate, 296, 296, 97, 41);
  SpeedButton1->on_click = [this] { calcola(); };
  BitBtn1 = vcl::add_button(this, "BitBtn1", vcl::ButtonKind::Bit, "TUBAZIONI", vcl::Glyph::None,
                            200, 344, 89, 33);
  BitBtn1->on_click = [this] { VEDOTUBAZIONI(); };
  BitBtn3 = vcl::add_button(this, "BitBtn3", vcl::ButtonKind::Bit, "SERIE", vcl::Glyph::None, 296,
                            344, 97, 33);
  BitBtn3->on_click = [this] { VEDOSERIE(); };
  BitBtn2 = vcl::add_button(this, "BitBtn2", vcl::ButtonKind::Bit, "&FINE", vcl::Glyph::Close, 224,
                            392, 161, 49);
  BitBtn2->on_click = [this] { uscita(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { inizia(); };
}

void TTITH2O::aggiusta() {
  apply_scaling_rule(*this);
}

void TTITH2O::inizia() {
  place_full_screen(*this);
  fill_water_lists();
  pipe_ = choose_pipe(*archive_, kStartPipe, pipe_);
  figures_.chosen_series = kStartSeries;
  // The lists show the pipe and the series the window starts with, which "verifica"
  // and "progetto" take until the user picks others.
  ListBox1->set_item_index(pipe_.code - 1);
  ListBox2->set_item_index(figures_.chosen_series - 1);
  show_series_roughness();
  RadioGroup1->set_item_index(0);  // runs varia_progetto when the choice changes
  figures_.design_criterion = static_cast<PipeCriterion>(RadioGroup1->item_index() + 1);
}

void TTITH2O::fill_water_lists() {
  ListBox1->clear();
  ListBox2->clear();
  const PipeArchive& archive = *archive_;
  for (int code = 1; code <= archive.pipe_count; ++code) {
    const TPipeRecord& pipe = archive.pipe(code);
    const std::string item =
        cut_text(archive.series_of(pipe.series).name(), kListNameWidth) + "  diam=" + pipe.name();
    ListBox1->add(item, find_pipe_by(item, pipe.name()));
  }
  for (int code = 1; code <= archive.series_count; ++code)
    ListBox2->add(archive.series_of(code).name());
}

void TTITH2O::show_roughness(double roughness) {
  water_.roughness = roughness;
  Edit6->set_text(format_fixed(roughness, 10, 1));
}

void TTITH2O::show_series_roughness() {
  show_roughness(archive_->series_of(figures_.chosen_series).roughness);
}

void TTITH2O::aggiornatubi() {
  pipe_ = choose_pipe(*archive_, ListBox1->item_index() + 1, pipe_);
  // With none chosen, the pipe in hand stays, and so does its series' roughness.
  show_roughness(archive_->series_of(pipe_.pipe.series).roughness);
}

void TTITH2O::aggiornaserie() {
  figures_.chosen_series = static_cast<std::uint16_t>(ListBox2->item_index() + 1);
  show_roughness(archive_->series_of(figures_.chosen_series).roughness);
}

void TTITH2O::varia_progetto() {
  figures_.design_criterion = static_cast<PipeCriterion>(RadioGroup1->item_index() + 1);
  if (figures_.design_criterion == PipeCriterion::allowable_loss) {
    Label2->set_caption("Perd amm[pa/m]");
    Edit2->set_text("300");
    figures_.allowable_value = 300.0;
  }
  if (figures_.design_criterion == PipeCriterion::allowable_velocity) {
    Label2->set_caption("vel amm[m/s]");
    Edit2->set_text("1");
    figures_.allowable_value = 1.0;
  }
}

bool TTITH2O::read_water_inputs() {
  const double temperature = read_number(Edit1->text());
  if (!temperature_accepted(temperature)) {
    vcl::show_message(TEMPERATURE_NOT_ABOVE_ABSOLUTE_ZERO_MESSAGE);
    return false;
  }
  water_ = at_water_temperature(water_, temperature);
  figures_.water_flow = read_number(Edit3->text());
  figures_.allowable_value = read_number(Edit2->text());
  figures_.loss_coefficient = read_number(Edit4->text());
  figures_.pipe_length = read_number(Edit5->text());
  water_.roughness = read_number(Edit6->text());
  return true;
}

WaterInputs TTITH2O::water_inputs() const {
  WaterInputs in = figures_;
  in.roughness_text = Edit6->text();
  return in;
}

void TTITH2O::calcola() {
  if (!read_water_inputs()) return;
  if (!flow_accepted(figures_.water_flow)) {
    vcl::show_message(FLOW_NOT_POSITIVE_MESSAGE);
    return;
  }
  warn_water_temperature(water_.temperature);
  PipeVerification verification = verification_report(*archive_, pipe_, water_inputs(), water_);
  water_ = verification.state;
  viewer_->get().show(std::move(verification.report));
}

void TTITH2O::progettotubi() {
  if (!read_water_inputs()) return;
  if (!flow_accepted(figures_.water_flow)) {
    vcl::show_message(FLOW_NOT_POSITIVE_MESSAGE);
    return;
  }
  warn_water_temperature(water_.temperature);
  DesignOutcome outcome = run_design_search(*archive_, water_inputs(), water_);
  water_ = outcome.state;
  if (outcome.found > 0) pipe_.pipe = archive_->pipe(outcome.found);
  switch (outcome.result) {
    case DesignResult::reported:
      viewer_->get().show(std::move(outcome.report));
      break;
    case DesignResult::no_report:
      break;
    default:
      vcl::show_message(design_message(outcome.result));
  }
}

void TTITH2O::GRAFICO() {
  if (pipe_.code <= 0) return;
  // The chart is computed at the temperature of the last verification or search.
  warn_water_temperature(water_.temperature);
  // The chart's flows are the window's last calculation.
  water_ = pipe_chart_show(*chart_, *archive_, pipe_.code, water_);
}

void TTITH2O::VEDOTUBAZIONI() {
  pipe_listing(*viewer_, *archive_);
}

void TTITH2O::VEDOSERIE() {
  series_listing(*viewer_, *archive_);
}

void TTITH2O::uscita() {
  close();
}
