// The pressure-volume diagram of page 2: the expansion curve with the strip of elementary
// work under it, and below it the cylinder in which the piston moves over that strip.
#pragma once

#include <array>

#include "screen/page.hpp"

namespace course::firstlaw {

// The curve, the axes, the strip with its hatching and the two ordinates. The strip edges
// are drawn without a colour (white) and run on down to the cylinder's lower wall.
inline constexpr auto kWorkCurve = std::to_array<Figure>({
    arc(160, 150, 100, 15, 3.4, 4.7),  // the expansion curve p(v)
    line(50, 160, 50, 234, 15),        // pressure axis
    line(50, 234, 170, 234, 15),       // volume axis
    line(100, 208, 100, 280),          // left edge of the strip dv, carried down through the cylinder
    line(120, 216, 120, 280),          // right edge of the strip, carried down likewise
    line(104, 211, 104, 233, 12),      // hatching of the strip
    line(108, 213, 108, 233, 12),      // hatching
    line(112, 215, 112, 233, 12),      // hatching
    line(116, 217, 116, 233, 12),      // hatching
    line(72, 183, 72, 234, 15),        // ordinate at v1
    line(145, 223, 145, 234, 15),      // ordinate at v2
});

// Written in the white already current; no label cell touches a line or the curve.
inline constexpr auto kWorkLabels = std::to_array<TextItem>({
    {12, 5, kCurrentColour, "P,"_cp},
    {12, 8, kCurrentColour, "Па"_cp},
    {15, 14, kCurrentColour, "dv"_cp},
    {18, 8, kCurrentColour, "v1"_cp},
    {18, 17, kCurrentColour, "v2"_cp},
    {18, 21, kCurrentColour, "v, м^3/кг"_cp},
    {18, 14, kCurrentColour, "dS"_cp},
    {20, 12, kCurrentColour, "f"_cp},
    {20, 5, kCurrentColour, "P-"_cp},
    {20, 20, kCurrentColour, "<-- N"_cp},
    {20, 8, kCurrentColour, "->"_cp},
});

// Open on the right: nothing closes it at x = 170.
inline constexpr auto kCylinder = std::to_array<Figure>({
    line(50, 255, 50, 280, 15),    // closed end of the cylinder
    line(50, 255, 170, 255, 15),   // upper wall of the cylinder
    line(50, 280, 170, 280, 15),   // lower wall of the cylinder
    line(72, 255, 72, 280, 12),    // piston at v1
    line(145, 255, 145, 280, 12),  // piston at v2
});

// The whole drawing with its labels, as text; the text to its right is the page's own.
inline constexpr FigureText kWorkFigure{
    "Диаграмма расширения газа в осях P и v: кривая давления над осью объема от v1 до v2, "
    "под ней заштрихована узкая полоска шириной dv - элементарная работа. Под диаграммой "
    "цилиндр: газ давлением P на поршень площадью f перемещает его на dS от v1 к v2 против "
    "внешней силы N.",
    12, 2, 20, 33};

// The curve and strip, the labels, then the cylinder: the order in which the page draws them.
void draw_work_diagram(Screen& screen);

}  // namespace course::firstlaw
