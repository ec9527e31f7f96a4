// The course's own 8 x 14 glyphs as a font of the PDF: the text under each picture is real
// text (it selects, searches and reads aloud) in the very letters of the screen, and needs
// no font of the machine that writes it.
#pragma once

#include <cairo.h>

namespace course::handout {

// Cell metrics in font units (the em is the cell's 14 pixel rows).
inline constexpr double kCellAdvance = 8.0 / 14.0;
inline constexpr double kCellAscent = 11.0 / 14.0;

// The font face, made once; owned by this module.
cairo_font_face_t* course_font_face();

}  // namespace course::handout
