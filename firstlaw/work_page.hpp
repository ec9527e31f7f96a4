// Page 2: the change of internal energy and the work of a gas. The work diagram is
// drawn between the two tables; the second one stands to the right of it.
#pragma once

#include <array>

#include "screen/page.hpp"

namespace course::firstlaw {

// The highlighted terms are followed by the text that continues them on the same row.
inline constexpr auto kWorkPage = std::to_array<TextItem>({
    {4, 4, 12, "Изменение внутренней энергии"_cp},
    {4, 32, 15, " характеризуется измененеием температуры рабоче-"_cp},
    {5, 2, 15, "го тела и определяется уравнением:"_cp},
    {6, 25, 15, "Δu = u2 - u1 = Cv·(T2 - T1)"_cp},
    {7, 2, 15, "где Cv - удельная массовая изохорная теплоемкость рабочего тела системы,"_cp},
    {8, 2, 15, "Дж/(кг·К)"_cp},
    {9, 4, 15, "T1, T2 - начальная и конечная термодинамическая температура рабочего тела, К"_cp},
    {10, 4, 12, "Работа"_cp},
    {10, 11, 15, "совершаемая газом только тогда, когда изменяется его объем. Проиллюс-"_cp},
    {11, 2, 15, "трируем это примером совершения работы газом в цилиндре двигателя."_cp},
});

// The integral sign is the "│" of row 19 (column 44) with "┌" above and "┘" below it,
// and its limits on the rows above and below those.
inline constexpr auto kWorkPageBesideDiagram = std::to_array<TextItem>({
    {12, 36, 15, "Газ расширяется от v1 до v2, совершая работу"_cp},
    {13, 35, 15, "в результате давления Р на днище поршня пло-"_cp},
    {14, 35, 15, "щадью f и преодолевая внешнюю силу N."_cp},
    {15, 36, 15, "Элементарная работа на участке dS определя-"_cp},
    {16, 35, 15, "ется выражением:"_cp},
    {19, 40, 15, "l = │ p·f·dS"_cp},
    {18, 44, 15, "┌"_cp},
    {20, 44, 15, "┘"_cp},
    {17, 44, 15, "v2"_cp},
    {21, 44, 15, "v1"_cp},
});

}  // namespace course::firstlaw
