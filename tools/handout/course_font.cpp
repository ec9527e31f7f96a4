#include "tools/handout/course_font.hpp"

#include "screen/cp866.hpp"
#include "screen/font.hpp"

namespace course::handout {

namespace {

constexpr double kPixel = 1.0 / kGlyphRows;

cairo_status_t init(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  extents->ascent = kCellAscent;
  extents->descent = 1.0 - kCellAscent;
  extents->height = 1.0;
  extents->max_x_advance = kCellAdvance;
  extents->max_y_advance = 0;
  return CAIRO_STATUS_SUCCESS;
}

// A glyph is its lit pixels, a rectangle per run of a row: vectors, sharp at any size.
cairo_status_t render(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
  const auto& rows = kFont[glyph & 0xFF];
  for (int r = 0; r < kGlyphRows; ++r) {
    const unsigned bits = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < 8;) {
      if (((bits >> (7 - c)) & 1) == 0) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < 8 && ((bits >> (7 - c)) & 1) != 0) ++c;
      cairo_rectangle(cr, start * kPixel, (r - kGlyphRows * kCellAscent) * kPixel, (c - start) * kPixel, kPixel);
    }
  }
  cairo_fill(cr);
  extents->x_bearing = 0;
  extents->y_bearing = -kCellAscent;
  extents->width = kCellAdvance;
  extents->height = 1.0;
  extents->x_advance = kCellAdvance;
  extents->y_advance = 0;
  return CAIRO_STATUS_SUCCESS;
}

// Characters map to their code-page-866 codes; the course shows none outside it, and the
// key's own texts keep to it (a character without a code shows as "?").
cairo_status_t to_glyph(cairo_scaled_font_t*, unsigned long unicode, unsigned long* glyph) {
  const int code = cp866_code(static_cast<char32_t>(unicode));
  *glyph = code < 0 ? static_cast<unsigned long>('?') : static_cast<unsigned long>(code);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_font_face_t* course_font_face() {
  static cairo_font_face_t* const face = [] {
    cairo_font_face_t* f = cairo_user_font_face_create();
    cairo_user_font_face_set_init_func(f, init);
    cairo_user_font_face_set_render_glyph_func(f, render);
    cairo_user_font_face_set_unicode_to_glyph_func(f, to_glyph);
    return f;
  }();
  return face;
}

}  // namespace course::handout
