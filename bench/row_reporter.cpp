/*
 * Turns benchmark results into tab-separated table rows on stdout. ReportRuns picks one result per
 * benchmark, splits its name at the first slash into a kind and the rest, and lets the kind decide
 * the group, unit and target. The names and counters set at registration are therefore a contract
 * with this code, and a kind it does not know becomes a plain row in microseconds. Software answer
 * checks also look up the hardware time stored by an earlier result, so the hardware variant has
 * to be reported first.
 */
#include "bench/row_reporter.hpp"

#include <cstdio>
#include <iostream>
#include <string>

namespace course::bench {

namespace {

// Target in the row's unit; 0: none.
void row(const std::string& group, const std::string& item, double value, const char* unit, double target,
         const char* target_text) {
  // The comparison is strict and uses the value before rounding: exactly 100 against a target of
  // 100 is a miss.
  const char* verdict = target <= 0 ? "" : value < target ? "met" : "MISSED";
  char text[32];
  // Fewer decimals as the value grows: 9.876 prints as 9.88, 45.67 as 45.7 and 123.4 as 123.
  std::snprintf(text, sizeof text, value < 10 ? "%.2f" : value < 100 ? "%.1f" : "%.0f", value);
  std::cout << "ROW\t" << group << '\t' << item << '\t' << text << '\t' << unit << '\t' << target_text << '\t'
            << verdict << '\n';
}

// Adjusted times come in the unit the benchmark was registered with, so they are brought to
// microseconds before any row uses them: 2.5 in milliseconds becomes 2500.
double in_microseconds(double t, const benchmark::BenchmarkReporter::Run& run) {
  switch (run.time_unit) {
    case benchmark::kNanosecond: return t / 1e3;
    case benchmark::kMicrosecond: return t;
    case benchmark::kMillisecond: return t * 1e3;
    case benchmark::kSecond: return t * 1e6;
  }
  return t;
}

double microseconds(const benchmark::BenchmarkReporter::Run& run) {
  return in_microseconds(run.GetAdjustedRealTime(), run);
}

// The part of a present spent in this process; the rest is the X server's.
std::string own_cpu(const benchmark::BenchmarkReporter::Run& run) {
  char text[64];
  std::snprintf(text, sizeof text, " (%.2f ms of it CPU in the program)",
                in_microseconds(run.GetAdjustedCPUTime(), run) / 1e3);
  return text;
}

}  // namespace

// The context goes to stderr so that it does not mix with the rows on stdout.
bool RowReporter::ReportContext(const Context& context) {
  PrintBasicContext(&std::cerr, context);
  return true;
}

void RowReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // With repetitions the median aggregate stands for the benchmark, and the single repetitions
    // and other aggregates are dropped; without them the one plain run is taken.
    const bool wanted = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
    if (!wanted) continue;
    const std::string name = run.run_name.str();
    // "answer_check/cylinder pressures/software" gives the kind "answer_check" and the rest
    // "cylinder pressures/software". A name without a slash is all kind.
    const auto slash = name.find('/');
    const std::string kind = name.substr(0, slash);
    const std::string what = slash == std::string::npos ? "" : name.substr(slash + 1);
    if (run.error_occurred) {
      // The row keeps all seven fields, with "-" as the value and the last three empty, so the
      // columns still line up.
      std::cout << "ROW\t" << kind << '\t' << what << " (not run: " << run.error_message << ")\t-\t\t\t\n";
      continue;
    }
    if (kind == "pages") {
      for (const auto& [counter, value] : run.counters) {
        // The leading p tells page counters from slowest_step, restart_first_page and steps. The
        // counters are kept sorted by name, so the two-digit page number also puts the rows in
        // page order. Their values are already in microseconds and need no conversion.
        if (counter.size() > 4 && counter[0] == 'p') {
          // "p04_boyle_mariotte" -> "gaslaws 04 boyle_mariotte"
          // The first page's step begins at the start: the screen set up and cleared, then the page.
          const std::string note = counter.starts_with("p01_") ? " (from the start)" : "";
          row("draw page into frame", what + " " + counter.substr(1, 2) + " " + counter.substr(4) + note, value, "us",
              100, "< 100 us");
        }
      }
      const auto again = run.counters.find("restart_first_page");
      if (again != run.counters.end()) {
        row("draw page into frame", what + " 01 again, after a restart (ESC at a back prompt)", again->second, "us",
            100, "< 100 us");
      }
      const auto slowest = run.counters.find("slowest_step");
      if (slowest != run.counters.end()) {
        row("draw page into frame", what + ": slowest step of the run (any key)", slowest->second, "us", 0, "");
      }
    } else if (kind == "scale") {
      row("frame to window pixels", "scaler, " + what, microseconds(run), "us", 0, "");
    } else if (kind == "present" && what == "one_cell") {
      row("frame to window pixels", "present of one changed text cell in the window, 1280x960" + own_cpu(run),
          microseconds(run) / 1e3, "ms", 0, "");
    } else if (kind == "present") {
      row("frame to window pixels", "repaint + present of a new page in the window, " + what + own_cpu(run),
          microseconds(run) / 1e3, "ms", 2, "< 2 ms");
    } else if (kind == "bare_window") {
      const std::string item = what == "fill_and_present"
                                   ? "bare SDL window, no course code: fill + present, 1280 x 960"
                               : what == "present_only" ? "bare SDL window: present of an unchanged 1280 x 960 surface"
                                                        : "bare SDL window: present of one text cell (16 x 38)";
      row("frame to window pixels", item + own_cpu(run), microseconds(run) / 1e3, "ms", 0, "(baseline)");
    } else if (kind == "main_path") {
      const auto keys = run.counters.find("keys");
      const std::string count =
          keys == run.counters.end() ? "" : ", " + std::to_string(static_cast<int>(keys->second)) + " keys";
      row("main path headless", what + ": whole right-answer run" + count, microseconds(run), "us", 0, "");
    } else if (kind == "answer_check") {
      // "cylinder pressures/software": the check, then the arithmetic it ran on.
      const auto type_slash = what.rfind('/');
      // Split at the last slash, so that both variants of a check yield the same key for the map.
      const std::string check = what.substr(0, type_slash);
      const std::string type = what.substr(type_slash + 1);
      const double ns = microseconds(run) * 1e3;
      if (type == "hardware") {
        hardware_check_ns_[check] = ns;
        row("answer check", check + ", x87 unit", ns, "ns", 0, "");
      } else {
        // Where the hardware variant was not registered or not run there is no entry, and the row
        // goes out without a ratio. With 80 ns stored, a software time of 640 ns reads as 8.0 x.
        const auto hw = hardware_check_ns_.find(check);
        std::string ratio;
        if (hw != hardware_check_ns_.end() && hw->second > 0) {
          char text[48];
          std::snprintf(text, sizeof text, " (%.1f x the x87 unit)", ns / hw->second);
          ratio = text;
        }
        row("answer check", check + ", software" + ratio, ns, "ns", 1000, "< 1000 ns");
      }
    } else {
      row(kind, what, microseconds(run), "us", 0, "");
    }
  }
}

}  // namespace course::bench
