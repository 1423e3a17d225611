#include "water/archive_listings.h"

#include <cmath>

#include "base/text_helpers.h"

namespace {

constexpr int kBlankRowLength = 146;
// What a number field shows for a value that cannot be written (an archive entry that
// is not a number, or a figure that overflows): the rest of the row stays in place.
constexpr const char* kFaultField = "errore";

// A number field of a listing: format_fixed, or the fault text right-aligned in the
// field's width.
std::string listing_number(double value, int width, int decimals) {
  if (std::isfinite(value)) return format_fixed(value, width, decimals);
  std::string text = kFaultField;
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void pipe_listing_row(const PipeArchive& archive, std::uint16_t index, std::string& text) {
  text.assign(kBlankRowLength, ' ');
  if (index > archive.pipe_count) return;
  const TPipeRecord& pipe = archive.pipe(index);
  const double de = pipe.outer_diameter;
  const double di = pipe.inner_diameter;
  const std::string name = pipe.name();
  const int series = pipe.series;
  std::string line = format_int(index, 4) + "   ";
  line += pad_cut(name, 9);
  line += listing_number(di, 9, 1);
  line += listing_number(de, 9, 2);
  line += listing_number((de - di) / 2.0, 9, 2);
  line += listing_number(pipe_mass_per_metre(archive, pipe), 9, 2);
  // The water the pipe holds, litres per metre.
  line += listing_number(0.785 * di * di / 1000.0, 9, 2);
  line += pad_cut(archive.series_of(series).name(), 40);
  text = cut_text(line, REPORT_LINE_WIDTH);
}

void pipe_listing_header(const PipeArchive& archive, std::string& title, std::string& first,
                         std::string& second) {
  title =
      cut_text("               ARCHIVIO TUBI      numero TUBI:" + format_int(archive.pipe_count, 3),
               REPORT_LINE_WIDTH);
  first = pad_cut("cod    Tubo     D int    D est    spess    peso     H2O      SERIE",
                  REPORT_LINE_WIDTH);
  second = pad_cut("                 mm      mm       mm       kg/m     litri", REPORT_LINE_WIDTH);
}

void series_listing_row(const PipeArchive& archive, std::uint16_t index, std::string& text) {
  text.assign(kBlankRowLength, ' ');
  if (index > archive.series_count) return;
  const TSeriesRecord& series = archive.series_of(index);
  std::string line = format_int(index, 3) + "   ";
  line += pad_cut(series.name(), 40);
  line += listing_number(series.density, 9, 0);
  line += listing_number(series.roughness, 9, 0);
  line += format_int(series.first_pipe, 9);
  line += format_int(series.last_pipe, 9);
  text = cut_text(line, REPORT_LINE_WIDTH) + std::string(kBlankRowLength, ' ');
}

void series_listing_header(const PipeArchive& archive, std::string& title, std::string& first,
                           std::string& second) {
  title = "               ARCHIVIO serie nr:" + format_int(archive.series_count, 3);
  first = pad_cut("cod   serie                                   massa    rugos    da       a",
                  REPORT_LINE_WIDTH);
  second = pad_cut(std::string(46, ' ') + "kg/mc    micron", REPORT_LINE_WIDTH);
}

namespace {

// The listing of `count` entries of `archive`, its rows and headings read from it.
Listing archive_listing(const std::uint16_t (&columns)[11], int count, const PipeArchive& archive,
                        void (*row)(const PipeArchive&, std::uint16_t, std::string&),
                        void (*header)(const PipeArchive&, std::string&, std::string&,
                                       std::string&)) {
  const PipeArchive* a = &archive;
  return listing_of(
      columns, count, [a, row](std::uint16_t index, std::string& text) { row(*a, index, text); },
      [a, header](std::string& title, std::string& first, std::string& second) {
        header(*a, title, first, second);
      });
}

}  // namespace

Listing pipe_archive_listing(const PipeArchive& archive) {
  return archive_listing(PIPE_LISTING_COLUMNS, archive.pipe_count, archive, pipe_listing_row,
                         pipe_listing_header);
}

Listing series_archive_listing(const PipeArchive& archive) {
  return archive_listing(SERIES_LISTING_COLUMNS, archive.series_count, archive, series_listing_row,
                         series_listing_header);
}
