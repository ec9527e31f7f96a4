#include "screen/screen_text.hpp"

#include <algorithm>

#include "screen/cp866.hpp"

namespace course {

namespace {

constexpr std::uint8_t kBlank = ' ';

// A cell never written shows as a blank.
char32_t unicode_of(std::uint8_t code) { return code == 0 ? U' ' : course_character(code); }

constexpr std::string_view kKindNames[] = {"heading", "text", "figure", "label", "prompt"};

}  // namespace

void ScreenText::clear() {
  cells_.fill(0);
  fresh_.reset();
  typed_.reset();
  figure_count_ = 0;
  heading_row_ = kHeadingRow;
  last_row_ = 0;
  last_col_ = 0;
  ++page_;
}

void ScreenText::write(int row, int col, std::uint8_t code, bool typed) {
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
  fresh_ >>= kColumns;
  typed_ >>= kColumns;
  int kept = 0;
  for (int i = 0; i < figure_count_; ++i) {
    FigureText f = figures_[static_cast<std::size_t>(i)];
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

char32_t ScreenText::at(int row, int col) const { return unicode_of(cells_[static_cast<std::size_t>(index(row, col))]); }

bool ScreenText::in_figure(int row, int col) const {
  for (int i = 0; i < figure_count_; ++i) {
    const FigureText& f = figures_[static_cast<std::size_t>(i)];
    if (row >= f.top && row <= f.bottom && col >= f.left && col <= f.right) return true;
  }
  return false;
}

bool ScreenText::fresh_in(const FigureText& f) const {
  for (int row = f.top; row <= f.bottom; ++row) {
    for (int col = f.left; col <= f.right; ++col) {
      const auto i = static_cast<std::size_t>(index(row, col));
      if (fresh_[i] && cells_[i] != 0 && cells_[i] != kBlank) return true;
    }
  }
  return false;
}

std::vector<ScreenText::Run> ScreenText::runs(int row, int left, int right, Look look) const {
  std::vector<Run> out;
  int blanks = 0;
  for (int col = left; col <= right; ++col) {
    const auto i = static_cast<std::size_t>(index(row, col));
    const bool blank = cells_[i] == 0 || cells_[i] == kBlank || (look.skip_typed && typed_[i]) ||
                       (look.body_only && in_figure(row, col));
    if (blank) {
      ++blanks;
      continue;
    }
    if (out.empty() || (look.body_only && blanks >= kColumnGap)) {
      out.push_back({col, {}});
    } else if (blanks > 0) {
      out.back().text.push_back(' ');
    }
    blanks = 0;
    append_utf8(out.back().text, unicode_of(cells_[i]));
    if (fresh_[i]) out.back().fresh = true;
  }
  return out;
}

std::vector<TextLine> ScreenText::lines(bool skip_typed, bool only_fresh) const {
  std::vector<TextLine> out;
  for (int row = 1; row <= kRows; ++row) {
    for (int i = 0; i < figure_count_; ++i) {
      const FigureText& f = figures_[static_cast<std::size_t>(i)];
      if (f.top != row || (only_fresh && !fresh_in(f))) continue;
      out.push_back({TextLine::kFigure, std::string(f.description), row});
      for (int r = f.top; r <= f.bottom; ++r) {
        for (Run& label : runs(r, f.left, f.right, {skip_typed, false})) {
          out.push_back({TextLine::kLabel, std::move(label.text), r});
        }
      }
    }
    std::vector<Run> body = runs(row, 1, kColumns, {skip_typed, true});
    // The prompt is the run that the last character written belongs to.
    std::size_t prompt = body.size();
    if (row == last_row_) {
      for (std::size_t k = 0; k < body.size(); ++k) {
        if (body[k].col <= last_col_) prompt = k;
      }
    }
    for (std::size_t k = 0; k < body.size(); ++k) {
      if (only_fresh && !body[k].fresh) continue;
      const TextLine::Kind kind = row == heading_row_ ? TextLine::kHeading
                                  : k == prompt       ? TextLine::kPrompt
                                                      : TextLine::kText;
      out.push_back({kind, std::move(body[k].text), row});
    }
  }
  return out;
}

std::vector<TextLine> ScreenText::reading_order() const { return lines(false, false); }

std::vector<TextLine> ScreenText::take_changes() {
  const bool new_page = page_ != announced_page_;
  std::vector<TextLine> out = lines(true, !new_page);
  fresh_.reset();
  announced_page_ = page_;
  return out;
}

std::string format_lines(const std::vector<TextLine>& lines) {
  std::string out;
  for (const TextLine& line : lines) {
    out += kKindNames[line.kind];
    out += ": ";
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace course
