#include "screen/display.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "screen/control.hpp"
#include "screen/font.hpp"
#include "screen/number_format.hpp"

namespace course {

namespace {

constexpr int kPlainRows = 23;  // end_line on rows 24 and 25 scrolls
constexpr int kModeLastX = 320;
constexpr int kModeLastY = 175;

bool on_screen(int x, int y) { return x >= 0 && x < Frame::kWidth && y >= 0 && y < Frame::kHeight; }

// r * 0.73 rounded to the nearest whole number, ties to even, in exact integer arithmetic.
int vertical_radius(int r) {
  const long long q = static_cast<long long>(r) * 73;
  long long whole = q / 100;
  long long rest = q % 100;
  if (rest < 0) {
    whole -= 1;
    rest += 100;
  }
  if (rest > 50 || (rest == 50 && (whole & 1) != 0)) ++whole;
  return static_cast<int>(whole);
}

int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

// A glyph row's eight bits spread into eight bytes (0xFF where the bit is set, leftmost
// pixel first in memory), so that a cell row is written with one store.
constexpr std::array<std::uint64_t, 256> make_spread() {
  std::array<std::uint64_t, 256> t{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::uint64_t v = 0;
    for (unsigned c = 0; c < 8; ++c) {
      if ((bits & (0x80u >> c)) != 0) v |= std::uint64_t{0xFF} << (8 * c);
    }
    t[bits] = v;
  }
  return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = make_spread();
static_assert(std::endian::native == std::endian::little, "kSpread puts the leftmost pixel in the lowest byte");

}  // namespace

Screen::Screen(Platform& platform, const Furniture& furniture) : platform_(platform), furniture_(furniture) {}

void Screen::set_graphics_mode() {
  if (!in_mode_) {
    in_mode_ = true;
    frame_.pixels.fill(0);
    frame_.text.clear();
    frame_.background = 0;
    frame_.changed = true;
    row_ = 1;
    col_ = 1;
  }
  fg_ = 15;
  last_x_ = kModeLastX;
  last_y_ = kModeLastY;
}

void Screen::clear_screen() {
  frame_.pixels.fill(0);
  frame_.text.clear();
  frame_.changed = true;
  row_ = 1;
  col_ = 1;
  last_x_ = kModeLastX;
  last_y_ = kModeLastY;
}

void Screen::set_color(int fg, int bg) {
  fg_ = fg & 15;
  const int background = bg & 63;
  if (background != frame_.background) {
    frame_.background = background;
    frame_.changed = true;
  }
}

void Screen::locate(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) throw ErrorStop{kErrorOutOfRange};
  row_ = row;
  col_ = col;
}

void Screen::check_break() {
  if (keys_.break_requested()) {
    keys_.clear();
    throw ProgramEnd{};
  }
}

void Screen::print_text(Text text) {
  check_break();
  write_fitted(text);
}

void Screen::print_number(double x) {
  check_break();
  write_fitted(format_number(x));
}

void Screen::write_fitted(Text text) {
  if (text.empty()) return;
  if (col_ - 1 + static_cast<long long>(text.size()) > kColumns) end_line();
  write_raw(text);
}

void Screen::write_raw(Text text) { write_cells(text, false); }

void Screen::write_typed(Text text) { write_cells(text, true); }

void Screen::write_cells(Text text, bool typed) {
  for (char c : text) {
    put_char(static_cast<std::uint8_t>(c), typed);
    if (++col_ > kColumns) end_line();
  }
}

void Screen::put_char(std::uint8_t code, bool typed) {
  frame_.text.write(row_, col_, code, typed);
  const auto& glyph = kFont[code];
  const int x0 = kCellWidth * (col_ - 1);
  const int y0 = kCellHeight * (row_ - 1);
  // Opaque: the glyph's pixels in the text colour, the rest of the cell colour 0.
  const std::uint64_t fg = static_cast<std::uint64_t>(fg_) * 0x0101010101010101ULL;
  for (int r = 0; r < kCellHeight; ++r) {
    const std::uint64_t row = kSpread[glyph[static_cast<std::size_t>(r)]] & fg;
    std::memcpy(&frame_.at(x0, y0 + r), &row, sizeof row);
  }
  frame_.changed = true;
}

void Screen::end_line() {
  col_ = 1;
  if (row_ <= kPlainRows) {
    ++row_;
    return;
  }
  row_ = kPlainRows + 1;
  scroll_up();
}

void Screen::scroll_up() {
  const std::size_t band = static_cast<std::size_t>(kCellHeight) * Frame::kWidth;
  std::memmove(frame_.pixels.data(), frame_.pixels.data() + band, frame_.pixels.size() - band);
  std::fill(frame_.pixels.end() - static_cast<std::ptrdiff_t>(band), frame_.pixels.end(), std::uint8_t{0});
  frame_.text.scroll_up();
  frame_.changed = true;
}

void Screen::print_spaces(int n) {
  const int count = ((n % kColumns) + kColumns) % kColumns;
  for (int i = 0; i < count; ++i) write_raw(" ");
}

void Screen::tab_to(int col) {
  const int t = (std::max(col, 1) - 1) % kColumns + 1;
  if (col_ > t) end_line();
  while (col_ < t) write_raw(" ");
}

void Screen::plot(int x, int y, int colour) {
  if (on_screen(x, y)) frame_.at(x, y) = static_cast<std::uint8_t>(colour);
}

// The midpoint rule, from the end point with the smaller x (the second one on a tie).
void Screen::raster_line(int x1, int y1, int x2, int y2, int colour) {
  int x = x2;
  int y = y2;
  int ex = x1;
  int ey = y1;
  if (x1 < x2) {
    x = x1;
    y = y1;
    ex = x2;
    ey = y2;
  }
  const int step_x = ex > x ? 1 : (ex < x ? -1 : 0);
  const int step_y = ey > y ? 1 : (ey < y ? -1 : 0);
  const int dx = std::abs(ex - x);
  const int dy = std::abs(ey - y);
  const bool x_major = dx >= dy;
  const int d = x_major ? dx : dy;
  const int m = x_major ? dy : dx;
  int decision = 2 * m - d;
  for (int i = 0;; ++i) {
    plot(x, y, colour);
    if (i == d) break;
    if (decision >= 0) {
      if (x_major) y += step_y;
      else x += step_x;
      decision -= 2 * d - 2 * m;
    } else {
      decision += 2 * m;
    }
    if (x_major) x += step_x;
    else y += step_y;
  }
  frame_.changed = true;
}

void Screen::draw_line(int x1, int y1, int x2, int y2, int colour) {
  colour &= 15;
  last_x_ = x2;
  last_y_ = y2;
  if (on_screen(x1, y1) && on_screen(x2, y2)) {
    raster_line(x1, y1, x2, y2, colour);
    return;
  }
  // Cut the line to the screen rectangle first (Liang-Barsky), then draw the visible piece.
  const double fx = x1;
  const double fy = y1;
  const double ddx = static_cast<double>(x2) - x1;
  const double ddy = static_cast<double>(y2) - y1;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx, Frame::kWidth - 1 - fx, fy, Frame::kHeight - 1 - fy};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return;
  }
  auto clamp_x = [](double v) { return std::clamp(round_even(v), 0, Frame::kWidth - 1); };
  auto clamp_y = [](double v) { return std::clamp(round_even(v), 0, Frame::kHeight - 1); };
  raster_line(clamp_x(fx + t0 * ddx), clamp_y(fy + t0 * ddy), clamp_x(fx + t1 * ddx), clamp_y(fy + t1 * ddy), colour);
}

void Screen::draw_box(int x1, int y1, int x2, int y2, int colour) {
  draw_line(x1, y1, x2, y1, colour);
  draw_line(x2, y1, x2, y2, colour);
  draw_line(x1, y2, x2, y2, colour);
  draw_line(x1, y1, x1, y2, colour);
}

void Screen::draw_arc(int x, int y, int r, int colour, double start, double end) {
  colour &= 15;
  last_x_ = x;
  last_y_ = y;
  const double rx = r;
  const double ry = vertical_radius(r);
  auto point = [&](double angle, int& px, int& py) {
    px = x + round_even(rx * std::cos(angle));
    py = y - round_even(ry * std::sin(angle));
  };
  int end_x = 0;
  int end_y = 0;
  int px = 0;
  int py = 0;
  point(start, px, py);
  point(end, end_x, end_y);
  double sweep = end - start;
  if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;  // through angle 0
  // Steps of at most half a pixel along the ellipse keep neighbouring points connected.
  const double reach = std::max({std::abs(rx), std::abs(ry), 1.0});
  const long steps = std::max(1L, static_cast<long>(std::ceil(sweep * reach * 2.0)));
  plot(px, py, colour);
  for (long i = 1; i <= steps; ++i) {
    int nx = end_x;
    int ny = end_y;
    if (i < steps) point(start + sweep * static_cast<double>(i) / static_cast<double>(steps), nx, ny);
    if (nx == px && ny == py) continue;
    if (std::abs(nx - px) > 1 || std::abs(ny - py) > 1) raster_line(px, py, nx, ny, colour);
    plot(nx, ny, colour);
    px = nx;
    py = ny;
  }
  frame_.changed = true;
}

KeyString Screen::poll_key() { return keys_.pop(); }

KeyString Screen::wait_key() {
  for (;;) {
    const KeyString k = poll_key();
    if (!k.empty()) return k;
    platform_.wait_for_key(frame_, keys_);
  }
}

void Screen::invert_cursor_cell() {
  const int x0 = kCellWidth * (col_ - 1);
  const int y0 = kCellHeight * (row_ - 1);
  for (int r = 0; r < kCellHeight; ++r) {
    std::uint8_t* p = &frame_.at(x0, y0 + r);
    for (int c = 0; c < kCellWidth; ++c) p[c] = static_cast<std::uint8_t>(15 - p[c]);
  }
  frame_.changed = true;
}

void Screen::cursor_left() {
  if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = kColumns;
  }
}

}  // namespace course
