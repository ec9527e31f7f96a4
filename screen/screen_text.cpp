/*
 * Keeps the character cells of the page with two flags per cell, fresh and typed, and turns them
 * into lines of text. Writes and scrolls change the cells, flags, figures and last written
 * position together; the header's visit then goes down the rows, has find_runs cut each into
 * stretches and prompt_run pick the prompt. Taking the changes clears the fresh flags, while a
 * plain read leaves them alone.
 */
#include "screen/screen_text.hpp"

#include <algorithm>
#include <cstring>

#include "screen/cp866.hpp"

namespace course {

namespace {

constexpr std::uint8_t kBlank = ' ';

// A cell never written shows as a blank.
char32_t unicode_of(std::uint8_t code) { return code == 0 ? U' ' : course_character(code); }

}  // namespace

void ScreenText::clear() {
  cells_.fill(0);
  fresh_.reset();
  typed_.reset();
  figure_count_ = 0;
  heading_row_ = kHeadingRow;
  last_row_ = 0;
  last_col_ = 0;
  // A number other than announced_page_ makes the next take_changes give the whole page, not just
  // its fresh lines.
  ++page_;
}

void ScreenText::write(int row, int col, std::uint8_t code, bool typed) {
  // Rows and columns count from 1 and are not checked: row 2, column 3 is cell 82.
  const int i = index(row, col);
  cells_[static_cast<std::size_t>(i)] = code;
  // The echo of a key is never news: the reader has spoken the key already.
  fresh_[static_cast<std::size_t>(i)] = !typed;
  typed_[static_cast<std::size_t>(i)] = typed;
  last_row_ = row;
  last_col_ = col;
}

void ScreenText::scroll_up() {
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), std::uint8_t{0});
  // Bit 0 is the top left cell, so a right shift by 80 moves each flag up one row along with its
  // character.
  fresh_ >>= kColumns;
  typed_ >>= kColumns;
  int kept = 0;
  for (int i = 0; i < figure_count_; ++i) {
    FigureText f = figures_[static_cast<std::size_t>(i)];
    // A figure goes once its last label row leaves the top; one partly gone keeps top at 1, so
    // rows 1 to 3 become 1 to 2.
    if (--f.bottom < 1) continue;
    f.top = f.top > 1 ? f.top - 1 : 1;
    figures_[static_cast<std::size_t>(kept++)] = f;
  }
  figure_count_ = kept;
  --heading_row_;
  if (last_row_ > 0) --last_row_;
  if (last_row_ == 0) last_col_ = 0;
}

void ScreenText::describe(const FigureText& figure) {
  if (figure_count_ < kMaxFigures) figures_[static_cast<std::size_t>(figure_count_++)] = figure;
}

char32_t ScreenText::at(int row, int col) const {
  return unicode_of(cells_[static_cast<std::size_t>(index(row, col))]);
}

bool ScreenText::in_figure(int row, int col) const noexcept {
  for (int i = 0; i < figure_count_; ++i) {
    const FigureText& f = figures_[static_cast<std::size_t>(i)];
    if (row >= f.top && row <= f.bottom && col >= f.left && col <= f.right) return true;
  }
  return false;
}

bool ScreenText::fresh_in(const FigureText& f) const noexcept {
  for (int row = f.top; row <= f.bottom; ++row) {
    for (int col = f.left; col <= f.right; ++col) {
      const auto i = static_cast<std::size_t>(index(row, col));
      // A blank written over a label is not news, so erasing alone does not announce the figure
      // again.
      if (fresh_[i] && cells_[i] != 0 && cells_[i] != kBlank) return true;
    }
  }
  return false;
}

void ScreenText::find_runs(int row, int left, int right, Look look, Runs& out) const noexcept {
  out.count = 0;
  std::size_t size = 0;
  int blanks = 0;
  for (int col = left; col <= right; ++col) {
    const auto i = static_cast<std::size_t>(index(row, col));
    const bool blank = cells_[i] == 0 || cells_[i] == kBlank || (look.skip_typed && typed_[i]) ||
                       (look.body_only && in_figure(row, col));
    if (blank) {
      ++blanks;
      continue;
    }
    // In body text, a stretch ending at column 20 and another starting at 32 have 11 blanks
    // between them and become two runs; starting at 31 they join with one blank.
    if (out.count == 0 || (look.body_only && blanks >= kColumnGap)) {
      out.runs[static_cast<std::size_t>(out.count++)] = {col, size, size, false};
    } else if (blanks > 0) {
      out.bytes[size++] = ' ';
    }
    blanks = 0;
    size += static_cast<std::size_t>(encode_utf8(unicode_of(cells_[i]), out.bytes.data() + size));
    auto& run = out.runs[static_cast<std::size_t>(out.count - 1)];
    run.end = size;
    if (fresh_[i]) run.fresh = true;
  }
}

// The prompt is the run that the last character written belongs to.
int ScreenText::prompt_run(int row, const Runs& runs) const noexcept {
  if (row != last_row_) return -1;
  int prompt = -1;
  for (int k = 0; k < runs.count; ++k) {
    // The last run starting at or before the last written column wins, so the prompt is found even
    // when the typing after it was skipped as blank.
    if (runs.runs[static_cast<std::size_t>(k)].col <= last_col_) prompt = k;
  }
  return prompt;
}

namespace {

// Collects the lines as values, for the replay and the tests.
struct Collect {
  std::vector<TextLine>& out;
  // The text must be copied, since visit reuses its buffer for the next row.
  void operator()(const LineView& l) const { out.push_back({l.kind, std::string(l.text)}); }
};

template <class Out>
void append_line(Out& out, const LineView& line) {
  out.append(kind_name(line.kind));
  out.append(": ");
  out.append(line.text);
  out.append("\n");
}

}  // namespace

std::vector<TextLine> ScreenText::reading_order() const {
  std::vector<TextLine> out;
  read(Collect{out});
  return out;
}

std::vector<TextLine> ScreenText::take_changes() {
  std::vector<TextLine> out;
  take_changes(Collect{out});
  return out;
}

std::string format_lines(const std::vector<TextLine>& lines) {
  std::string out;
  for (const TextLine& line : lines) append_line(out, {line.kind, line.text});
  return out;
}

void LineBuffer::add(const LineView& line) noexcept {
  const std::size_t need = kind_name(line.kind).size() + 2 + line.text.size() + 1;
  if (need > kCapacity - size_ || count_ == kMaxLines) return;
  // The view is set before the bytes are written: for "text: ab" need is 9, and the text starts 6
  // bytes past size_.
  views_[count_++] = {line.kind, {bytes_.data() + size_ + need - 1 - line.text.size(), line.text.size()}};
  struct Into {
    LineBuffer& b;
    void append(std::string_view s) noexcept {
      std::memcpy(b.bytes_.data() + b.size_, s.data(), s.size());
      b.size_ += s.size();
    }
  } into{*this};
  append_line(into, line);
}

}  // namespace course
