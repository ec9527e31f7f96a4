// A tagged PDF of A4 pages, each a picture of the screen at the top and text under it, in
// the course's font (cairo's PDF surface). Lines are gathered per page and laid out when
// the page ends, so that a long page can be set closer instead of running over.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screen/frame.hpp"
#include "tools/handout/palette.hpp"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

namespace course::handout {

// Where the picture goes: 0.75 pt per pixel across and 1 pt down, close to the 4:3 of the
// screen (its pixels are taller than wide); at 288 dpi each pixel is 3 x 4 whole device pixels.
// The image is stored at that resolution, each pixel repeated: a viewer or printer driver that
// smooths images despite being told not to then blurs only a third of a pixel's edge.
struct PictureBox {
  static constexpr double kLeft = 57.75;
  static constexpr double kTop = 36;
  static constexpr double kPixelWidth = 0.75;
  static constexpr double kPixelHeight = 1.0;
  static constexpr int kRepeatX = 3;
  static constexpr int kRepeatY = 4;
};

class PdfDocument {
 public:
  enum class Block { kHeading, kSubheading, kParagraph, kFigure, kLabel };

  // Throws std::runtime_error if the file cannot be made.
  PdfDocument(const std::filesystem::path& path, std::string_view title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The picture of the page being made; at most one, before its text.
  void picture(const Frame& frame, Colours colours);
  // A line of text: a heading, a paragraph, a figure's description (the labels that follow
  // belong to the figure), a label. Long text wraps at a word.
  void line(Block block, std::string_view utf8);
  // Ends the page, with a bookmark of this title.
  void end_page(std::string_view bookmark);
  // Writes the file; throws std::runtime_error on a failure.
  void finish();

 private:
  struct Line {
    Block block;
    std::string text;
  };
  void begin_section();
  void lay_out();

  std::filesystem::path path_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool has_picture_ = false;
  bool in_section_ = false;
  std::vector<Line> lines_;
  int pages_ = 0;
};

}  // namespace course::handout
