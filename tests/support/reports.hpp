// The reports of a run as lines, for comparing with what a test expects.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/scenario.hpp"

namespace course::testing {

using Lines = std::vector<std::string>;

// The lists one after the other.
inline Lines concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The reports without the "entry" lines that open each answer line.
inline std::vector<std::string> judged(const Run& run) {
  std::vector<std::string> out;
  for (const std::string& r : run.reports) {
    if (r != "entry") out.push_back(r);
  }
  return out;
}

// Every answer has its answer line opened before it, and no line is opened without being
// judged (answers judged as a set come after their entries, in order).
inline bool every_answer_opened_once(const Run& run) {
  int open = 0;
  for (const std::string& r : run.reports) {
    if (r == "entry") ++open;
    else if ((r.rfind("answer ", 0) == 0 && --open < 0) || (r.rfind("run ", 0) == 0 && open != 0)) return false;
  }
  return open == 0;
}

}  // namespace course::testing
