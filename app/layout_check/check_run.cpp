// The walk of one row: reach the screen, probe it with the banner's strip kept free, then
// Escape, which must close a panel.
#include "app/layout_check/check_run.h"

#include "app/layout_check/measuring_renderer.h"
#include "app/layout_check/screen_tour.h"
#include "platform/headless/layout_probes.h"
#include "screens/type_scale.h"

namespace layout_check {
namespace {

// A laid-out text on one line, " | " where it breaks.
std::string LinesOf(std::string lines) {
  // Each pass searches from the front again; it ends because " | " holds no line break itself.
  // "Play\nnow" comes out as "Play | now".
  for (std::size_t at; (at = lines.find('\n')) != std::string::npos;) lines.replace(at, 1, " | ");
  return lines;
}

}  // namespace

// The detail stays out of the key, so a known finding still matches when only its figures change.
// The list is split at blanks, so a kind or element needs to be one word to be named there.
std::string Finding::Key() const {
  return row + " " + language + " " + ads + " " + kind + " " + element;
}

std::string Finding::Line() const { return detail.empty() ? Key() : Key() + ": " + detail; }

const char* AdsName(bool adsFill) { return adsFill ? "ads" : "no-ads"; }

std::vector<Finding> CheckRow(const ScreenRow& row, const TourSettings& settings,
                              const eng::Assets& assets, eng::sdl::FontLibrary& fonts,
                              std::ostream* texts) {
  std::vector<Finding> findings;
  auto add = [&](std::string kind, std::string element, std::string detail) {
    findings.push_back({row.name, LanguageCode(settings.language), AdsName(settings.adsFill),
                        std::move(kind), std::move(element), std::move(detail)});
  };
  // The tour owns the renderer, which keeps a reference to `fonts`; the library has to outlive
  // this call's tour.
  ScreenTour tour(settings, std::make_unique<MeasuringRenderer>(&assets, fonts));
  row.reach(tour);
  // Stops before the probes, whose faults would otherwise be booked to this row while another
  // screen is in front.
  if (!tour.Shows(row.shows)) {
    add(kScreenNotReached, row.shows, "the way there no longer leads to it");
    return findings;
  }
  if (texts) {
    for (const eng::headless::ShownText& t :
         eng::headless::TakeSnapshot(tour.world(), &tour.renderer()).texts) {
      *texts << row.name << " " << LanguageCode(settings.language) << " "
             << AdsName(settings.adsFill) << " text " << t.path << ": " << t.size << " px (asked "
             << t.nominal << ") " << t.laidOut.x << "x" << t.laidOut.y << " in "
             << t.boxSize.x << "x" << t.boxSize.y << " \"" << LinesOf(t.lines) << "\"\n";
    }
  }
  eng::headless::LayoutRules rules;
  rules.sizeFloor = row.sizeFloor;
  rules.shrinkLimit = type_scale::kShrinkLimit;
  // With no banner this is empty and keepFreeOwner is left untouched.
  rules.keepFree = tour.BannerStrip(&rules.keepFreeOwner);
  for (eng::headless::LayoutFault& fault :
       eng::headless::ProbeLayout(tour.world(), &tour.renderer(), rules)) {
    add(std::move(fault.kind), std::move(fault.element), std::move(fault.detail));
  }
  // Escape comes last because it changes the screen that the texts and probes are taken from. A
  // row without closedByEscape gets no key press at all.
  if (row.closedByEscape) {
    tour.Key("Escape", 1.0);
    if (tour.Shows(row.closedByEscape)) add(kEscapeKeepsPanel, row.closedByEscape, "still shown");
  }
  return findings;
}

}  // namespace layout_check
