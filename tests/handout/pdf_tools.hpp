// The handouts written by course-handout into a scratch folder, and poppler's tools to read
// them back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screen/frame.hpp"

namespace course::handout::testing {

// Runs course-handout for `program` (with `option` if not empty) into a folder of its own;
// returns the folder. Fails the test on a non-zero exit.
std::filesystem::path write_handouts(std::string_view program, std::string_view option = "");

// The standard output of a command line; the test fails if it does not exit with 0.
std::string command_output(const std::string& command);

int page_count(const std::filesystem::path& pdf);
// The text of page `page` (from 1) in content order, white space run together.
std::string page_words(const std::filesystem::path& pdf, int page);
// Lines joined by one blank, white space run together, as page_words gives it.
std::string words(const std::vector<std::string>& lines);

// The colour at the centre of each source pixel of the picture on page `page`, rendered at
// the resolution where each source pixel is 3 x 4 whole device pixels.
std::vector<Rgb> picture_pixels(const std::filesystem::path& pdf, int page);

}  // namespace course::handout::testing
