// Screens 4 to 6: the ideal gas and the three laws with one parameter held constant. Each
// states its law, boxes the formula on the left and draws the law's diagram on the right:
// two axes, the curve or line of the law, and three states as rectangles from the origin.
#pragma once

#include <array>

#include "screen/page.hpp"

namespace course::gaslaws {

// Boyle-Mariotte: the isotherm is an arc of the screen's ellipse; with the mode's aspect of
// 0.73 it passes within two pixels of the far corners of the three state rectangles.
inline constexpr auto kBoyleMariotteText = std::to_array<TextItem>({
    {4, 4, 12, "Идеальным"_cp},
    {4, 13, 15, " - называется газ, у которого отсутствуют силы взаимодействия между"_cp},
    {5, 2, 15, "его частицами, а сами его частици не имеют объема, хотя они и материальны."_cp},
    {6, 4, 15, "Реальные газы при малых давлениях до 100 а подчиняются законам идеальных"_cp},
    {7, 2, 15, "газов."_cp},
    {8, 4, 12, "Закон Бойля - Мариотта."_cp},
    {8, 28, 15, "При постоянной температуре произведение давления"_cp},
    {9, 2, 15, "газа на его объем есть велечина постоянная."_cp},
    {13, 6, 15, "При Т = const"_cp},
    {14, 6, 15, "P1·v1 = P2·v2 = const"_cp},
});
inline constexpr auto kBoyleMariotteCurve = std::to_array<Figure>({
    box(30, 160, 215, 205, 12),       // box around the formula of rows 13 and 14
    arc(400, 140, 90, 15, 3.5, 4.8),  // the curve of the law at constant temperature
    line(300, 220, 300, 150),         // pressure axis
    line(300, 220, 420, 220),         // volume axis
});
inline constexpr auto kBoyleMariotteAxisLabels = std::to_array<TextItem>({
    {11, 36, 15, "P,"_cp},
    {11, 39, 15, "Па"_cp},
    {17, 53, 15, "v, м^3/кг"_cp},
});
inline constexpr auto kBoyleMariotteStates = std::to_array<Figure>({
    box(300, 220, 320, 170, 15),  // state 1, labelled "P1" and "v1"
    box(300, 220, 355, 198, 15),  // state 2, labelled "P2" and "v2"
    box(300, 220, 395, 206, 15),  // state 3, labelled "P3" and "v3"
});
// Left of the pressure axis at the heights of the states, and below them on the volume axis.
inline constexpr auto kBoyleMariottePointLabels = std::to_array<TextItem>({
    {12, 36, 15, "P1"_cp},
    {14, 36, 15, "P2"_cp},
    {15, 36, 15, "P3"_cp},
    {17, 40, 15, "v1"_cp},
    {17, 44, 15, "v2"_cp},
    {17, 49, 15, "v3"_cp},
});
// The diagram with its axis and point labels, as text.
inline constexpr FigureText kBoyleMariotteFigure{
    "Диаграмма закона Бойля - Мариотта в осях P и v: изотерма - кривая, по которой давление "
    "газа падает с ростом его удельного объема. На ней отмечены три состояния газа, каждое "
    "прямоугольником от начала осей до точки кривой: P1 и v1, P2 и v2, P3 и v3.",
    11, 36, 17, 62};

// Gay-Lussac and Charles share one diagram, point for point; only the labels differ.
inline constexpr auto kGayLussacText = std::to_array<TextItem>({
    {4, 4, 12, "Закон Гей - Люсака."_cp},
    {4, 24, 15, "При постоянном давлении отношение объема газа к его тем-"_cp},
    {5, 2, 15, "пературе есть велечина постоянная."_cp},
    {9, 6, 15, "При Р = const"_cp},
    {10, 6, 15, "v1 / T1 = v2 / T2"_cp},
});
// Axes: temperature (Gay-Lussac) or pressure (Charles) up, volume or temperature across.
inline constexpr auto kLinearLawDiagram = std::to_array<Figure>({
    box(30, 105, 190, 150, 12),   // box around the formula of rows 9 and 10
    line(300, 205, 300, 110),     // vertical axis
    line(300, 205, 440, 205),     // horizontal axis
    line(300, 205, 410, 120),     // the straight line of the law
    box(300, 205, 402, 125, 15),  // state 3
    box(300, 205, 370, 150, 15),  // state 2
    box(300, 205, 335, 177, 15),  // state 1
});
inline constexpr auto kGayLussacLabels = std::to_array<TextItem>({
    {8, 36, 15, "T,"_cp},
    {8, 39, 15, "K"_cp},
    {9, 36, 15, "T3"_cp},
    {11, 36, 15, "T2"_cp},
    {13, 36, 15, "T1"_cp},
    {16, 42, 15, "v1"_cp},
    {16, 46, 15, "v2"_cp},
    {16, 50, 15, "v3"_cp},
    {16, 55, 15, "v, м^3"_cp},
});
inline constexpr FigureText kGayLussacFigure{
    "Диаграмма закона Гей - Люсака: по вертикали температура T, по горизонтали объем v. "
    "Прямая из начала осей показывает, что объем растет пропорционально температуре; на ней "
    "отмечены три состояния газа прямоугольниками от начала осей: v1 и T1, v2 и T2, v3 и T3.",
    8, 36, 16, 61};

inline constexpr auto kCharlesText = std::to_array<TextItem>({
    {4, 4, 12, "Закон Шарля."_cp},
    {4, 17, 15, "При постоянном объеме отношение давления газа к его температуре"_cp},
    {5, 2, 15, "есть велечина постоянная."_cp},
    {9, 6, 15, "При v = const"_cp},
    {10, 6, 15, "P1 / T1 = P2 / T2"_cp},
});
inline constexpr auto kCharlesLabels = std::to_array<TextItem>({
    {8, 36, 15, "P,"_cp},
    {8, 39, 15, "Па"_cp},
    {9, 36, 15, "P3"_cp},
    {11, 36, 15, "P2"_cp},
    {13, 36, 15, "P1"_cp},
    {16, 42, 15, "T1"_cp},
    {16, 46, 15, "T2"_cp},
    {16, 50, 15, "T3"_cp},
    {16, 55, 15, "T, K"_cp},
});
inline constexpr FigureText kCharlesFigure{
    "Диаграмма закона Шарля: по вертикали давление P, по горизонтали температура T. Прямая "
    "из начала осей показывает, что давление растет пропорционально температуре; на ней "
    "отмечены три состояния газа прямоугольниками от начала осей: T1 и P1, T2 и P2, T3 и P3.",
    8, 36, 16, 61};

// Each writes its page in the order above: text, figures, labels.
void show_boyle_mariotte_page(Screen& screen);
void show_gay_lussac_page(Screen& screen);
void show_charles_page(Screen& screen);

}  // namespace course::gaslaws
