// A course made for a test: its pages are whatever the test passes, run by the real
// start sequence, furniture and headless platform.
#pragma once

#include <functional>
#include <string_view>

#include "screen/display.hpp"
#include "tests/support/scenario.hpp"

namespace course::testing {

// Runs `body` as the pages of a course with the given furniture, on `script`.
Run run_pages(std::function<void(Screen&)> body, std::string_view script = "", Furniture furniture = Furniture{});

}  // namespace course::testing
