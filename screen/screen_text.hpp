// The text that the picture shows, kept beside its pixels: the character last written in
// each cell of the 80 x 25 grid, the figures of the page with their descriptions, and what
// changed since the last look. Platforms read it (a screen reader's text layer, the replay's
// text files); none keeps text of its own.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace course {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A figure of a page as text: what it shows, and the cells of its labels (axis names, point
// names), which are read inside the figure after the description, not as body text.
struct FigureText {
  std::string_view description;  // UTF-8, one or two sentences
  int top, left, bottom, right;  // the label cells, inclusive, in text rows and columns
};

// One line of the text in reading order. A figure's labels follow it, one line per row.
struct TextLine {
  enum Kind { kHeading, kText, kFigure, kLabel, kPrompt };
  Kind kind;
  std::string text;  // UTF-8, blanks run together, none at either end

  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// A line as it is handed over: its text lives only as long as the call that hands it.
struct LineView {
  TextLine::Kind kind;
  std::string_view text;
};

class ScreenText {
 public:
  static constexpr int kHeadingRow = 2;  // where page_title writes the heading
  static constexpr int kMaxFigures = 4;
  // This many blanks or more between two texts on a row part them into two lines: the page
  // is laid out in columns there (an entry beside its options, a scheme beside its notes).
  static constexpr int kColumnGap = 11;

  // Every cell blank and no figures: a new page.
  void clear();
  // A character written into a cell; `typed` for the echo of the student's own keys.
  void write(int row, int col, std::uint8_t code, bool typed = false);
  // The rows move up by one, as the picture does; the last row comes in blank.
  void scroll_up();
  void describe(const FigureText& figure);

  // The character that the cell shows (a blank for a cell never written).
  char32_t at(int row, int col) const;
  // Counts the clears: a frame with another number than the one before shows a new page.
  long page() const { return page_; }

  // The whole screen in reading order: row by row, and on a row column by column; the
  // heading as a heading, the text that the last character was written into as the prompt,
  // each figure at its top row before that row's other text. Each line goes to `sink`
  // (called with a const LineView&); nothing is allocated on the way.
  template <class Sink>
  void read(Sink&& sink) const {
    visit(false, false, sink);
  }
  // What is new since the last call, to `sink` likewise: the whole page when the page is new,
  // else the lines with a character written since then, each line whole but for the
  // student's own typing, which the reader echoes itself. Then everything counts as seen.
  template <class Sink>
  void take_changes(Sink&& sink) {
    visit(true, page_ == announced_page_, sink);
    fresh_.reset();
    announced_page_ = page_;
  }
  std::vector<TextLine> reading_order() const;
  std::vector<TextLine> take_changes();

 private:
  static constexpr int kCells = kRows * kColumns;
  static int index(int row, int col) { return (row - 1) * kColumns + (col - 1); }
  struct Look {
    bool skip_typed;  // the student's typing counts as blank
    bool body_only;   // figures' cells count as blank, and a wide gap parts two columns
  };
  // The stretches of text on one row, their UTF-8 back to back; blanks inside a stretch
  // shrink to one.
  struct Runs {
    struct Run {
      int col;
      std::size_t begin, end;
      bool fresh;  // holds a character written since the last take_changes
    };
    std::array<char, std::size_t{kColumns} * 4> bytes;
    std::array<Run, kColumns / 2 + 1> runs;
    int count = 0;
    std::string_view text(int i) const {
      const Run& r = runs[static_cast<std::size_t>(i)];
      return {bytes.data() + r.begin, r.end - r.begin};
    }
  };
  bool in_figure(int row, int col) const noexcept;
  bool fresh_in(const FigureText& figure) const noexcept;
  void find_runs(int row, int left, int right, Look look, Runs& out) const noexcept;
  // Which body run of `row` is the prompt: -1 if none.
  int prompt_run(int row, const Runs& runs) const noexcept;

  template <class Sink>
  void visit(bool skip_typed, bool only_fresh, Sink& sink) const {
    Runs runs;
    for (int row = 1; row <= kRows; ++row) {
      for (int i = 0; i < figure_count_; ++i) {
        const FigureText& f = figures_[static_cast<std::size_t>(i)];
        if (f.top != row || (only_fresh && !fresh_in(f))) continue;
        sink(LineView{TextLine::kFigure, f.description});
        for (int r = f.top; r <= f.bottom; ++r) {
          find_runs(r, f.left, f.right, {skip_typed, false}, runs);
          for (int k = 0; k < runs.count; ++k) sink(LineView{TextLine::kLabel, runs.text(k)});
        }
      }
      find_runs(row, 1, kColumns, {skip_typed, true}, runs);
      const int prompt = prompt_run(row, runs);
      for (int k = 0; k < runs.count; ++k) {
        if (only_fresh && !runs.runs[static_cast<std::size_t>(k)].fresh) continue;
        const TextLine::Kind kind = row == heading_row_ ? TextLine::kHeading
                                    : k == prompt       ? TextLine::kPrompt
                                                        : TextLine::kText;
        sink(LineView{kind, runs.text(k)});
      }
    }
  }

  std::array<std::uint8_t, kCells> cells_{};
  std::bitset<kCells> fresh_;  // written since the last take_changes
  std::bitset<kCells> typed_;  // holds the echo of a typed key
  std::array<FigureText, kMaxFigures> figures_{};
  int figure_count_ = 0;
  int heading_row_ = kHeadingRow;
  int last_row_ = 0;
  int last_col_ = 0;
  long page_ = 0;  // counts the clears
  long announced_page_ = -1;
};

// The lines as text, one per line: "heading: ...", "text: ...", "figure: ...", "label: ...",
// "prompt: ...". The replay writes it; the browser page builds its text layer from it.
constexpr std::string_view kind_name(TextLine::Kind kind) {
  constexpr std::string_view kNames[] = {"heading", "text", "figure", "label", "prompt"};
  return kNames[kind];
}
std::string format_lines(const std::vector<TextLine>& lines);

// Formatted lines in a buffer of fixed size, for a platform that hands them on while the
// program waits: nothing allocated, nothing thrown. A line that does not fit is left out.
// The lines stay readable one by one (`lines`), to be made into their spoken form.
class LineBuffer {
 public:
  static constexpr std::size_t kCapacity = 16384;  // a full page of Cyrillic takes under half
  static constexpr std::size_t kMaxLines = 128;    // a page has at most 25 rows and 4 figures
  LineBuffer() = default;
  LineBuffer(const LineBuffer&) = delete;  // its lines point into its own bytes
  LineBuffer& operator=(const LineBuffer&) = delete;
  ~LineBuffer() = default;
  void clear() noexcept {
    size_ = 0;
    count_ = 0;
  }
  void add(const LineView& line) noexcept;
  const char* data() const noexcept { return bytes_.data(); }
  std::size_t size() const noexcept { return size_; }
  std::span<const LineView> lines() const noexcept { return {views_.data(), count_}; }

 private:
  std::array<char, kCapacity> bytes_;
  std::size_t size_ = 0;
  std::array<LineView, kMaxLines> views_;
  std::size_t count_ = 0;
};

}  // namespace course
