// How the course's signs, symbols and units are said aloud, as a physics teacher reads the
// board in Russian: every spoken form the screen's text can take, in one place. The routine
// that uses them is screen/spoken.cpp.
#pragma once

#include <array>
#include <string_view>

namespace course::spoken {

// A sign or a piece of notation and what is said for it.
struct Form {
  std::u32string_view shown;
  std::string_view said;
};

// Latin letters by the names a Russian school gives them: the letters of the formulas.
// Cyrillic letters that the course writes in place of their Latin twins (Р for P, С for C,
// Т for T, К for K, р for p) are read as those twins.
// clang-format off
inline constexpr std::array<Form, 38> kLetters{{
    {U"a", "а"},    {U"b", "бэ"},  {U"c", "цэ"},     {U"d", "дэ"},       {U"e", "е"},     {U"f", "эф"},
    {U"g", "гэ"},   {U"h", "аш"},  {U"i", "и"},      {U"j", "йот"},      {U"k", "ка"},    {U"l", "эль"},
    {U"m", "эм"},   {U"n", "эн"},  {U"o", "о"},      {U"p", "пэ"},       {U"q", "ку"},    {U"r", "эр"},
    {U"s", "эс"},   {U"t", "тэ"},  {U"u", "у"},      {U"v", "вэ"},       {U"w", "дубль-вэ"}, {U"x", "икс"},
    {U"y", "игрек"}, {U"z", "зэт"},
    // Cyrillic, as written in the symbols of the course (Рв, Ри, Ра, Тн, Pн, Ср).
    {U"р", "пэ"},   {U"с", "цэ"},  {U"т", "тэ"},     {U"к", "ка"},       {U"а", "а"},     {U"в", "вэ"},
    {U"и", "и"},    {U"н", "эн"},  {U"м", "эм"},     {U"о", "о"},        {U"е", "е"},     {U"х", "икс"},
}};
// clang-format on

// Within one line where a letter stands in both cases (v = V / m), each is told apart.
inline constexpr std::string_view kCapital = "большое";
inline constexpr std::string_view kSmall = "малое";

// Symbols said as one: the course's molar-mass sign mм (the Greek mu of the textbooks).
inline constexpr std::array<Form, 1> kDigraphs{{{U"mм", "мю"}}};

// Cyrillic tokens that are symbols, not words (a Russian word of one letter is never one).
inline constexpr std::array<std::u32string_view, 9> kCyrillicSymbols{
    {U"Р", U"р", U"Т", U"Ри", U"Рв", U"Ра", U"Рн", U"Тн", U"Ср"}};
// One-letter Russian words that are symbols only where a sign or the line's end follows
// them: "удельная массовая С," but "С ростом".
inline constexpr std::u32string_view kLetterWords = U"АаВвИиКкОоСсУуЯя";

// Words and abbreviations of the formulas and the texts, said in full.
inline constexpr std::array<Form, 6> kWords{{
    {U"const", "конст"},
    {U"т.к.", "так как"},
    {U"т.е.", "то есть"},
    {U"1-й", "первый"},
    {U"2-й", "второй"},
    {U"3-й", "третий"},
}};

// The operators of the formulas.
inline constexpr std::string_view kEquals = "равно";
inline constexpr std::string_view kPlus = "плюс";
inline constexpr std::string_view kMinus = "минус";
inline constexpr std::string_view kTimes = "умножить на";
inline constexpr std::string_view kDivided = "делить на";
inline constexpr std::string_view kOpen = "открыть скобку";
inline constexpr std::string_view kClose = "закрыть скобку";
inline constexpr std::string_view kDelta = "дельта";       // Δ, and @ for the small delta of δq
inline constexpr std::string_view kIntegral = "интеграл";  // the middle piece │ of the sign
inline constexpr std::string_view kFrom = "от";            // its limits, from the rows below and above
inline constexpr std::string_view kTo = "до";
inline constexpr std::string_view kPrime = "штрих";                        // C` (volume heat capacity)
inline constexpr std::string_view kDash = "—";                             // a dash between words: a pause, not a minus
inline constexpr std::string_view kTenToThe = "умножить на 10 в степени";  // 1.5E+010
inline constexpr std::string_view kDegree[3] = {"градус", "градуса", "градусов"};
// Arrows drawn with - < >, by where they point.
inline constexpr std::string_view kArrowRight = "стрелка вправо";
inline constexpr std::string_view kArrowLeft = "стрелка влево";
inline constexpr std::string_view kArrowBoth = "стрелка в обе стороны";

// Powers: x^2, x^3, and any other.
inline constexpr std::string_view kSquared = "в квадрате";
inline constexpr std::string_view kCubed = "в кубе";
inline constexpr std::string_view kToThePower = "в степени";

// A unit in the forms a number asks for: 1 кельвин, 2 кельвина, 5 кельвинов (a decimal
// fraction takes the second: 0,5 кельвина); after "в" without a number the fourth ("измеряется
// в джоулях на килограмм"). After "на", and without a number, the first.
struct Unit {
  std::u32string_view shown;
  std::string_view one, few, many, in;
  bool needs_number;  // a letter that is a unit only after a number (or a comma, for K)
};
inline constexpr std::array<Unit, 12> kUnits{{
    {U"кДж", "килоджоуль", "килоджоуля", "килоджоулей", "килоджоулях", false},
    {U"Дж", "джоуль", "джоуля", "джоулей", "джоулях", false},
    {U"кг", "килограмм", "килограмма", "килограммов", "килограммах", false},
    {U"моль", "моль", "моля", "молей", "молях", false},
    {U"Па", "паскаль", "паскаля", "паскалей", "паскалях", false},
    {U"м^3", "метр в кубе", "метра в кубе", "метров в кубе", "метрах в кубе", false},
    {U"°C", "градус Цельсия", "градуса Цельсия", "градусов Цельсия", "градусах Цельсия", false},  // Latin C
    {U"°С", "градус Цельсия", "градуса Цельсия", "градусов Цельсия", "градусах Цельсия", false},  // Cyrillic С
    {U"K", "кельвин", "кельвина", "кельвинов", "кельвинах", true},  // Latin K; else the index K
    {U"К", "кельвин", "кельвина", "кельвинов", "кельвинах", true},  // Cyrillic К
    {U"л", "литр", "литра", "литров", "литрах", true},
    {U"а", "атмосфера", "атмосферы", "атмосфер", "атмосферах", true},  // "до 100 а": Cyrillic а
}};
// The Latin a of "P = 137 a" is the same unit.
inline constexpr Unit kLatinAtmosphere{U"a", "атмосфера", "атмосферы", "атмосфер", "атмосферах", true};
inline constexpr std::u32string_view kIn = U"в";  // the preposition that asks for the fourth form
// A quotient of units: Дж/кг "джоуль на килограмм"; a product below it: Дж/(кг·K) "джоуль на
// килограмм-кельвин", but "джоуль на метр в кубе на кельвин" where a factor has words of its own.
inline constexpr std::string_view kPer = "на";
inline constexpr std::string_view kUnitJoin = "-";

// Characters of the drawings (box and block pieces): never said. The integral's middle
// piece │ is the exception (kIntegral).
inline constexpr char32_t kIntegralPiece = U'│';
constexpr bool is_drawing(char32_t c) { return (c >= 0x2500 && c <= 0x259F) || (c >= 0x25A0 && c <= 0x25FF); }

}  // namespace course::spoken
