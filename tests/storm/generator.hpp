// Seeded key scripts for the storms. A run is one of three styles:
//  - careful: follows the route, mostly right answers, stray keys that it takes back;
//  - noisy:   follows the route with many wrong answers, long entries and odd number forms,
//             and models where they lead (retries, shown answers, failure notices);
//  - chaos:   keys drawn by weight alone, with whole right answers in route order now and then.
// Every style brings in ESC, the break key and overflowing entries, rarely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/storm/routes.hpp"

namespace course::storm {

struct KeyScript {
  std::vector<std::string> keys;  // one script token per key, as course-replay reads them
  std::string_view style;
  // A guided run that stopped where the program must end (ESC at a prompt, an overflowing
  // entry): a program that still waits for keys there has left its route.
  bool must_end = false;
};

// Between `min_keys` and `max_keys` keys, fewer when the run is known to end earlier.
KeyScript make_script(const Route& route, std::uint64_t seed, int min_keys = 200, int max_keys = 400);

// The keys as script text: a token per key, several to a line. `ends`, when given, gets the
// text's length after each key, so that any prefix can be cut from the text.
std::string script_text(const std::vector<std::string>& keys, std::vector<std::size_t>* ends = nullptr);

}  // namespace course::storm
