// The course screen: 640 x 350 pixels in sixteen colours carrying an 80 x 25 text grid of
// 8 x 14 cells, the text cursor and colours, lines, boxes and arcs, and the key queue.
// Everything is drawn into a Frame; the Platform shows it and supplies the keys.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "screen/cp866.hpp"
#include "screen/frame.hpp"
#include "screen/keys.hpp"
#include "screen/platform.hpp"

namespace course {

struct Furniture;

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr int kDefaultDrawColour = 15;

class Screen {
 public:
  Screen(Platform& platform, const Furniture& furniture);

  // Mode and colours.
  void set_graphics_mode();
  void clear_screen();
  void set_color(int fg, int bg);

  // Text output.
  void locate(int row, int col);
  void print_text(Text text);
  void end_line();
  void print_spaces(int n);
  void tab_to(int col);
  void print_number(double x);

  // Drawing; a figure drawn without a colour is white.
  void draw_line(int x1, int y1, int x2, int y2, int colour = kDefaultDrawColour);
  void draw_box(int x1, int y1, int x2, int y2, int colour = kDefaultDrawColour);
  void draw_arc(int x, int y, int r, int colour, double start, double end);

  // Keys: poll_key never waits; wait_key is the prompts' polling loop, blocking in the
  // platform instead of spinning while the queue is empty.
  KeyString poll_key();
  KeyString wait_key();

  // For the line editor and error_stop: writes with the column-80 step but without the fit
  // rule, and without looking at the break request.
  void write_raw(Text text);
  // The line editor's echo of a typed key: written like write_raw, kept apart in the text.
  void write_typed(Text text);
  // The figure drawn on this page, as text for those who cannot see it.
  void describe_figure(const FigureText& figure) { frame_.text.describe(figure); }
  // Inverts every pixel of the cell at the cursor (colour n becomes 15 - n).
  void invert_cursor_cell();
  // One cell left; from column 1 to column 80 of the row above.
  void cursor_left();

  int row() const { return row_; }
  int col() const { return col_; }
  int text_colour() const { return fg_; }
  int last_x() const { return last_x_; }
  int last_y() const { return last_y_; }

  Frame& frame() { return frame_; }
  const Frame& frame() const { return frame_; }
  KeyQueue& keys() { return keys_; }
  Platform& platform() { return platform_; }
  // The line editor's last entry as typed (code page 866), for reporting the answer.
  const std::string& last_entry() const { return last_entry_; }
  void set_last_entry(std::string entry) { last_entry_ = std::move(entry); }
  const Furniture& furniture() const { return furniture_; }

 private:
  void check_break();
  void write_fitted(Text text);
  void write_cells(Text text, bool typed);
  void put_char(std::uint8_t code, bool typed);
  void plot(int x, int y, int colour);
  void raster_line(int x1, int y1, int x2, int y2, int colour);
  void scroll_up();

  Platform& platform_;
  const Furniture& furniture_;
  Frame frame_;
  KeyQueue keys_;
  bool in_mode_ = false;
  int row_ = 1;
  int col_ = 1;
  int fg_ = 15;
  int last_x_ = 320;
  int last_y_ = 175;
  std::string last_entry_;
};

}  // namespace course
