#include "heatcap/table.hpp"

#include "screen/display.hpp"

#include "screen/page.hpp"

namespace course::heatcap {
namespace {

constexpr TextItem kTableTexts[] = {
    {5, 14, 15, "Газ"_cp},
    {5, 37, 15, "mмCv"_cp},
    {5, 52, 15, "mмCp"_cp},
    {5, 68, 15, "K"_cp},
    {8, 10, 15, "Одноатомный"_cp},
    {10, 10, 15, "Двухатомный"_cp},
    {12, 10, 15, "Трех и болееатомный"_cp},
    {6, 33, 15, "Дж/(моль·K)"_cp},
    {6, 49, 15, "Дж/(моль·K)"_cp},
    {8, 37, 15, "12.6"_cp},
    {8, 52, 15, "20.9"_cp},
    {8, 67, 15, "1.67"_cp},
    {10, 37, 15, "20.9"_cp},
    {10, 52, 15, "29.2"_cp},
    {10, 67, 15, "1.4"_cp},
    {12, 37, 15, "29.2"_cp},
    {12, 52, 15, "37.5"_cp},
    {12, 67, 15, "1.29"_cp},
};

// The grid runs between the texts' rows and columns, so it crosses none of them.
constexpr Figure kTableGrid[] = {
    box(50, 50, 580, 180, 12), line(240, 50, 240, 180, 12), line(360, 50, 360, 180, 12), line(490, 50, 490, 180, 12),
    line(50, 90, 580, 90, 12), line(50, 120, 580, 120, 12), line(50, 150, 580, 150, 12),
};

// Its rows are read one by one inside the figure: gas, mмCv, mмCp and K.
constexpr FigureText kTableFigure{
    "Таблица молярных теплоемкостей в красной сетке: для одноатомных, двухатомных и трех и "
    "более атомных газов даны mмCv и mмCp в Дж/(моль·K) и их отношение K.",
    4, 3, 13, 79};

}  // namespace

void show_heat_capacity_table(Screen& screen) {
  screen.describe_figure(kTableFigure);
  write_table(screen, kTableTexts);
  draw_figures(screen, kTableGrid);
}

}  // namespace course::heatcap
