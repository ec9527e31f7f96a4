// The text that the picture shows, kept beside its pixels: the character last written in
// each cell of the 80 x 25 grid, the figures of the page with their descriptions, and what
// changed since the last look. Platforms read it (a screen reader's text layer, the replay's
// text files); none keeps text of its own.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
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
  int row;           // the row it comes from (a figure: its top row)

  friend bool operator==(const TextLine&, const TextLine&) = default;
};

class ScreenText {
 public:
  static constexpr int kHeadingRow = 2;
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
  // The row last written to: where a key wait's prompt or entry stands. 0 on a blank page.
  int prompt_row() const { return last_row_; }

  // The whole screen in reading order: row by row, and on a row column by column; the
  // heading as a heading, the text that the last character was written into as the prompt,
  // each figure at its top row before that row's other text.
  std::vector<TextLine> reading_order() const;
  // What is new since the last call: the whole page when the page is new, else the lines
  // with a character written since then, each line whole but for the student's own typing,
  // which the reader echoes itself. Then everything counts as seen.
  std::vector<TextLine> take_changes();

 private:
  static constexpr int kCells = kRows * kColumns;
  static int index(int row, int col) { return (row - 1) * kColumns + (col - 1); }
  bool in_figure(int row, int col) const;
  bool fresh_in(const FigureText& figure) const;
  // A stretch of text on one row; runs of blanks inside it shrink to one.
  struct Run {
    int col;
    std::string text;
    bool fresh = false;  // holds a character written since the last take_changes
  };
  struct Look {
    bool skip_typed;  // the student's typing counts as blank
    bool body_only;   // figures' cells count as blank, and a wide gap parts two columns
  };
  std::vector<Run> runs(int row, int left, int right, Look look) const;
  std::vector<TextLine> lines(bool skip_typed, bool only_fresh) const;

  std::array<std::uint8_t, kCells> cells_{};
  std::bitset<kCells> fresh_;  // written since the last take_changes
  std::bitset<kCells> typed_;  // holds the echo of a typed key
  std::array<FigureText, kMaxFigures> figures_{};
  int figure_count_ = 0;
  int heading_row_ = kHeadingRow;
  int last_row_ = 0;
  int last_col_ = 0;
  long page_ = 0;            // counts the clears
  long announced_page_ = -1;
};

// The lines as text, one per line: "heading: ...", "text: ...", "figure: ...", "label: ...",
// "prompt: ...". The replay writes it; the browser page builds its text layer from it.
std::string format_lines(const std::vector<TextLine>& lines);

}  // namespace course
