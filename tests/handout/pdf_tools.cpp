/*
 * Runs the handout tool and poppler's programs as shell commands and turns their output into
 * values a test can compare. A test first has the PDFs written into a scratch folder, then hands a
 * file from it to the functions that read the page count, a page's words or its picture. Those all
 * go through command_output, which starts a new process for each call, so nothing is kept in
 * memory between calls. A command that fails marks the test as failed, but the function still
 * returns, and its caller has to cope with an empty or odd result.
 */
#include "tests/handout/pdf_tools.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/handout/pdf_document.hpp"

namespace course::handout::testing {

namespace {

// Single quotes keep the shell from splitting a path at blanks; the path must not contain a single
// quote itself.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

constexpr int kDpi = 288;   // 4 device pixels per point
// Both scales must be whole numbers at kDpi, because picture_pixels steps through the rendered
// image by them.
constexpr int kScaleX = 3;  // device pixels per source pixel at kDpi: 0.75 pt and 1 pt
constexpr int kScaleY = 4;

}  // namespace

std::filesystem::path write_handouts(std::string_view program, std::string_view option) {
  // The process id, program and option in the name keep test processes and variants apart. A
  // second call with the same arguments in one process clears and rewrites the same folder.
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("handouts-" + std::to_string(::getpid()) + "-" + std::string(program) + std::string(option));
  std::filesystem::remove_all(dir);
  std::string command = std::string(COURSE_HANDOUT_TOOL) + " " + std::string(program) + " " + quoted(dir);
  if (!option.empty()) command += " " + std::string(option);
  // EXPECT rather than ASSERT, which GoogleTest allows only in functions that return void.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir;
}

// Reads to the end of the pipe before closing it, and appends by byte count, so binary output with
// zero bytes arrives whole.
std::string command_output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string out;
  std::array<char, 65536> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

int page_count(const std::filesystem::path& pdf) {
  const std::string info = command_output(std::string(PDFINFO) + " " + quoted(pdf));
  const std::size_t at = info.find("Pages:");
  // The 6 skips "Pages:"; stoi then passes over the blanks and stops after the digits. Without
  // that line the result is -1, which equals no real count.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string words(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string w;
    while (in >> w) out += (out.empty() ? "" : " ") + w;
  }
  return out;
}

std::string page_words(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  // -raw: the content's own order, and no joining of words hyphenated at a line end (the
  // screen's rows keep theirs).
  std::istringstream text(
      command_output(std::string(PDFTOTEXT) + " -raw -f " + p + " -l " + p + " " + quoted(pdf) + " -"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return words(lines);
}

// Renders just the picture's rectangle and takes one sample per source pixel, row by row from the
// top. On an unexpected header the result is empty, so callers check the size before they index
// it.
std::vector<Rgb> picture_pixels(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  const int left = static_cast<int>(PictureBox::kLeft * kDpi / 72);
  const int top = static_cast<int>(PictureBox::kTop * kDpi / 72);
  const int width = Frame::kWidth * kScaleX;
  const int height = Frame::kHeight * kScaleY;
  const std::string ppm = command_output(std::string(PDFTOPPM) + " -r " + std::to_string(kDpi) + " -f " + p + " -l " +
                                         p + " -x " + std::to_string(left) + " -y " + std::to_string(top) + " -W " +
                                         std::to_string(width) + " -H " + std::to_string(height) + " " + quoted(pdf));
  // P6, width, height, 255, then the RGB bytes.
  std::istringstream in(ppm);
  std::string magic;
  int w = 0;
  int h = 0;
  int max = 0;
  in >> magic >> w >> h >> max;
  // Takes exactly the one white-space byte after 255. Skipping more could swallow pixel bytes that
  // happen to equal a blank or a line end.
  in.get();
  std::vector<Rgb> out;
  if (magic != "P6" || w != width || h != height || max != 255) {
    ADD_FAILURE() << "pdftoppm gave " << magic << " " << w << " x " << h;
    return out;
  }
  const std::size_t header = static_cast<std::size_t>(in.tellg());
  out.reserve(static_cast<std::size_t>(Frame::kWidth) * Frame::kHeight);
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      // Half a scale moves the sample to the middle of the block: source pixel (0, 0) is read at
      // device pixel (1, 2), and (1, 0) at (4, 2). Each device pixel takes 3 bytes.
      const std::size_t at =
          header + 3 * (static_cast<std::size_t>(y * kScaleY + kScaleY / 2) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x * kScaleX + kScaleX / 2));
      out.push_back({static_cast<std::uint8_t>(ppm[at]), static_cast<std::uint8_t>(ppm[at + 1]),
                     static_cast<std::uint8_t>(ppm[at + 2])});
    }
  }
  return out;
}

}  // namespace course::handout::testing
