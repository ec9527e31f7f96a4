// What one screen should show, built from page tables, and the check of a frame against it:
// every expected text cell shows its glyph in its colour, every other text cell of the body
// is blank unless a figure may cross it, and every figure's end points and corners carry
// its colour (nothing written later has covered them).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "screen/frame.hpp"
#include "screen/furniture.hpp"
#include "screen/page.hpp"

namespace course::gaslaws::testing {

class PagePicture {
 public:
  // Items written in order, as the page writes them; kCurrentColour keeps the colour of the
  // item before. `text` is in code-page-866 bytes.
  PagePicture& text(int row, int col, int colour, std::string_view text);
  PagePicture& items(std::span<const TextItem> items);
  PagePicture& figures(std::span<const Figure> figures);
  // A figure along the edge (frame, rule) crosses no body cell.
  PagePicture& figure(const Figure& figure, bool crosses_body = true);

  // The mismatches, one line each; empty when the frame shows exactly this picture.
  std::vector<std::string> mismatches(const Frame& frame) const;

 private:
  struct Cell {
    std::uint8_t code = 0;
    int colour = 0;
    bool written = false;
  };
  Cell cells_[25][80]{};
  int colour_ = 15;
  std::vector<Figure> figures_;
  std::vector<Figure> crossing_;
};

// The heading, frame and rule that every page has, and the prompt that closes it.
enum class Prompt { kContinue, kBack, kNone };
PagePicture furnished_page(const Heading& heading, Prompt prompt);

}  // namespace course::gaslaws::testing
