// Pages as data: text items and figures written in table order by one routine each.
#pragma once

#include <span>

#include "screen/cp866.hpp"
#include "screen/screen_text.hpp"

namespace course {

class Screen;

// Colour of an item written without its own set_color: the current text colour stays.
inline constexpr int kCurrentColour = -1;

// What follows an item's text: a line end (the usual case), nothing (the next piece
// continues on the same row), or blanks up to a column (tab_to, no line end).
struct After {
  enum Kind { kEndLine, kNothing, kTabTo } kind = kEndLine;
  int col = 0;
};
inline constexpr After kEndLine{After::kEndLine, 0};
inline constexpr After kNoLineEnd{After::kNothing, 0};
constexpr After tab_to_column(int col) { return {After::kTabTo, col}; }

// locate (row, col), set_color (colour, 9) unless kCurrentColour, print_text, then `after`.
struct TextItem {
  int row;
  int col;
  int colour;
  Text text;
  After after = kEndLine;
};

struct Figure {
  enum Kind { kLine, kBox, kArc } kind;
  int x1, y1, x2, y2;  // line/box: the two points; arc: centre (x1, y1), radius x2
  int colour;
  double start = 0, end = 0;  // arc angles, radians
};
constexpr Figure line(int x1, int y1, int x2, int y2, int colour = 15) {
  return {Figure::kLine, x1, y1, x2, y2, colour};
}
constexpr Figure box(int x1, int y1, int x2, int y2, int colour = 15) { return {Figure::kBox, x1, y1, x2, y2, colour}; }
constexpr Figure arc(int x, int y, int r, int colour, double start, double end) {
  return {Figure::kArc, x, y, r, 0, colour, start, end};
}

void write_item(Screen& screen, const TextItem& item);
void write_table(Screen& screen, std::span<const TextItem> items);
void draw_figures(Screen& screen, std::span<const Figure> figures);

}  // namespace course
