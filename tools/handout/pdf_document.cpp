#include "tools/handout/pdf_document.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "screen/cp866.hpp"
#include "tools/handout/catalog_update.hpp"
#include "tools/handout/course_font.hpp"

namespace course::handout {

namespace {

constexpr double kPageWidth = 595.276;  // A4
constexpr double kPageHeight = 841.89;
constexpr double kBottomMargin = 36;
constexpr double kGapUnderPicture = 18;
// The text's cells are the screen's at 0.75 pt per pixel, square: 6 x 10.5 pt.
constexpr double kFontSize = 10.5;
constexpr double kLineHeight = 12.5;
constexpr double kParagraphGap = 3;
constexpr int kLineCells = 78;  // as wide as the picture's text area

const char* tag_of(PdfDocument::Block block) {
  switch (block) {
    case PdfDocument::Block::kHeading: return "H1";
    case PdfDocument::Block::kSubheading: return "H2";
    case PdfDocument::Block::kFigure: return "Caption";
    case PdfDocument::Block::kParagraph:
    case PdfDocument::Block::kLabel: break;
  }
  return "P";
}

// Splits text into lines of at most kLineCells characters, at blanks where it can.
std::vector<std::string> wrap(std::string_view text) {
  std::vector<std::string> out;
  std::string line;
  std::string word;
  int line_cells = 0;
  int word_cells = 0;
  auto flush_word = [&] {
    if (word.empty()) return;
    if (line_cells > 0 && line_cells + 1 + word_cells > kLineCells) {
      // The blank stays at the end of the row, so that text read from the structure keeps
      // its words apart where a row ends.
      out.push_back(line + ' ');
      line.clear();
      line_cells = 0;
    }
    if (line_cells > 0) {
      line += ' ';
      ++line_cells;
    }
    line += word;
    line_cells += word_cells;
    word.clear();
    word_cells = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = next_utf8(text, i);
    if (c == U' ') {
      flush_word();
      continue;
    }
    word.append(text.substr(start, i - start));
    if (++word_cells == kLineCells) flush_word();
  }
  flush_word();
  if (!line.empty()) out.push_back(line);
  return out;
}

// SOURCE_DATE_EPOCH, where a build gives it, dates the file, so the same course makes the
// same bytes.
void set_dates(cairo_surface_t* surface) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return;
  const auto t = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &tm);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date);
}

}  // namespace

PdfDocument::PdfDocument(const std::filesystem::path& path, std::string_view title)
    : path_(path), surface_(cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error(path.string() + ": cannot write");
  }
  cairo_pdf_surface_restrict_to_version(surface_, CAIRO_PDF_VERSION_1_5);
  const std::string t(title);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, t.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "course-handout");
  set_dates(surface_);
  cr_ = cairo_create(surface_);
  cairo_set_font_face(cr_, course_font_face());
  cairo_set_font_size(cr_, kFontSize);
  // The glyphs' pixels meet edge to edge; smoothing their edges would only blur them.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  // A tagged PDF's structure has one root, the document; each sheet is a section of it.
  cairo_tag_begin(cr_, "Document", nullptr);
}

PdfDocument::~PdfDocument() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void PdfDocument::begin_section() {
  if (in_section_) return;
  cairo_tag_begin(cr_, "Sect", nullptr);
  in_section_ = true;
}

void PdfDocument::picture(const Frame& frame, Colours colours) {
  begin_section();
  constexpr int kImageWidth = Frame::kWidth * PictureBox::kRepeatX;
  constexpr int kImageHeight = Frame::kHeight * PictureBox::kRepeatY;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kImageWidth, kImageHeight);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::uint32_t rgb[16];
  for (int c = 0; c < 16; ++c) {
    const Rgb v = printed_colour(frame, c, colours);
    rgb[c] = (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
  }
  for (int y = 0; y < kImageHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < kImageWidth; ++x)
      row[x] = rgb[frame.at(x / PictureBox::kRepeatX, y / PictureBox::kRepeatY) & 15];
  }
  cairo_surface_mark_dirty(image);

  cairo_tag_begin(cr_, "Figure", nullptr);
  cairo_save(cr_);
  cairo_translate(cr_, PictureBox::kLeft, PictureBox::kTop);
  cairo_scale(cr_, PictureBox::kPixelWidth / PictureBox::kRepeatX, PictureBox::kPixelHeight / PictureBox::kRepeatY);
  cairo_set_source_surface(cr_, image, 0, 0);
  // Each pixel stays a sharp square at any zoom and in print: no smoothing between them.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  // A bounded fill, not a paint: cairo 1.16 cannot mark the content of an unbounded paint.
  cairo_rectangle(cr_, 0, 0, kImageWidth, kImageHeight);
  cairo_fill(cr_);
  cairo_restore(cr_);
  cairo_tag_end(cr_, "Figure");
  cairo_surface_destroy(image);
  has_picture_ = true;
}

void PdfDocument::line(Block block, std::string_view utf8) { lines_.push_back({block, std::string(utf8)}); }

void PdfDocument::lay_out() {
  struct Set {
    Block block;
    std::vector<std::string> rows;
  };
  std::vector<Set> sets;
  double needed = 0;
  for (const Line& l : lines_) {
    sets.push_back({l.block, wrap(l.text)});
    needed += static_cast<double>(sets.back().rows.size()) * kLineHeight + kParagraphGap;
  }
  const double top =
      has_picture_ ? PictureBox::kTop + Frame::kHeight * PictureBox::kPixelHeight + kGapUnderPicture : PictureBox::kTop;
  const double room = kPageHeight - kBottomMargin - top;
  // A page with more text than room is set closer rather than carried over: one screen, one sheet.
  const double squeeze = needed > room ? room / needed : 1.0;

  double y = top + kFontSize * kCellAscent;
  bool in_figure = false;
  cairo_set_source_rgb(cr_, 0, 0, 0);
  for (const Set& s : sets) {
    if (in_figure && s.block != Block::kLabel) {
      cairo_tag_end(cr_, "Figure");
      in_figure = false;
    }
    if (s.block == Block::kFigure) {
      cairo_tag_begin(cr_, "Figure", nullptr);
      in_figure = true;
    }
    const char* tag = tag_of(s.block);
    cairo_tag_begin(cr_, tag, nullptr);
    for (const std::string& row : s.rows) {
      cairo_move_to(cr_, PictureBox::kLeft, y);
      cairo_show_text(cr_, row.c_str());
      y += kLineHeight * squeeze;
    }
    cairo_tag_end(cr_, tag);
    y += kParagraphGap * squeeze;
  }
  if (in_figure) cairo_tag_end(cr_, "Figure");
}

void PdfDocument::end_page(std::string_view bookmark) {
  begin_section();
  lay_out();
  cairo_tag_end(cr_, "Sect");
  in_section_ = false;
  ++pages_;
  const std::string name(bookmark);
  const std::string link = "page=" + std::to_string(pages_);
  cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, name.c_str(), link.c_str(),
                                static_cast<cairo_pdf_outline_flags_t>(0));
  cairo_show_page(cr_);
  lines_.clear();
  has_picture_ = false;
}

void PdfDocument::finish() {
  cairo_tag_end(cr_, "Document");
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path_.string() + ": " + cairo_status_to_string(status));
  }
  complete_catalog(path_, "ru-RU");
}

}  // namespace course::handout
