// The spoken form's rules on small pieces of text; the forms of every line the course shows
// are in tests/speech.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/spoken.hpp"

namespace course {
namespace {

using Lines = std::vector<std::string>;

Lines said(const std::vector<TextLine>& lines) {
  Lines out;
  for (const TextLine& l : spoken_form(lines)) out.push_back(std::string(kind_name(l.kind)) + ": " + l.text);
  return out;
}

std::string said(const std::string& line) {
  const auto out = spoken_form({{TextLine::kText, line}});
  return out.empty() ? "" : out[0].text;
}

TEST(Spoken, NumbersSignsAndUnitsOfOneLine) {
  const struct {
    const char* shown;
    const char* spoken;
  } kCases[] = {
      // Decimal commas, a point of a number being typed, a number without its zero, powers of ten.
      {"R = 8.314 / mм", "эр равно 8,314 делить на мю"},
      {"T = ? 273.", "тэ равно ? 273,"},
      {"P = .5E+010 Па", "пэ равно 0,5 умножить на 10 в степени 10 паскаля"},
      {"m = ? 1e-39", "эм равно ? 1 умножить на 10 в степени минус 39"},
      // The unit agrees with its number: 1, 2 to 4, 5 and more, 11 to 14, a fraction.
      {"1 К, 3 К, 25 К, 12 К, 0.5 К", "1 кельвин, 3 кельвина, 25 кельвинов, 12 кельвинов, 0,5 кельвина"},
      {"V = 100 л", "вэ равно 100 литров"},
      {"t1 = 20°C,", "тэ 1 равно 20 градусов Цельсия,"},
      {"P = 150 a", "пэ равно 150 атмосфер"},
      {"на 1К при", "на 1 кельвин при"},
      {"Δh измеряется в Дж/кг.", "дельта аш измеряется в джоулях на килограмм."},
      // Quotients and products of units; K after a comma is the unit, elsewhere the index.
      {"R = 259.8 Дж/(кг·K)", "эр равно 259,8 джоуля на килограмм-кельвин"},
      {"Ср`, Дж/(м^3·K);", "цэ пэ штрих, джоуль на метр в кубе на кельвин;"},
      {"v1 v2 v3 v, м^3/кг", "вэ 1 вэ 2 вэ 3 вэ, метр в кубе на килограмм"},
      {"T, K", "тэ, кельвин"},
      {"mмCp / mмCv = Cp / Cv = K", "мю цэ пэ делить на мю цэ вэ равно цэ пэ делить на цэ вэ равно ка"},
      // A minus between operands, a dash between words, a hyphen inside a word or an index.
      {"Δu = u2 - u1", "дельта у равно у 2 минус у 1"},
      {"V - объем газа, м^3;", "вэ — объем газа, метр в кубе;"},
      {"2) - 220.5 Дж/(кг·K)", "2) — 220,5 джоуля на килограмм-кельвин"},
      {"t1-2 = (t1 + t2) / 2", "тэ 1-2 равно открыть скобку тэ 1 плюс тэ 2 закрыть скобку делить на 2"},
      {"всасывает топливно-воздушную смесь", "всасывает топливно-воздушную смесь"},
      {"x = -5", "икс равно минус 5"},
      // Brackets of a formula are said, brackets of the prose are not.
      {"Δh = Cv(T2 - T1)", "дельта аш равно цэ вэ открыть скобку тэ 2 минус тэ 1 закрыть скобку"},
      {"газа (1 кг, 1 м^3, 1 моль) на 1 К.", "газа (1 килограмм, 1 метр в кубе, 1 моль) на 1 кельвин."},
      // Symbols: Cyrillic twins of Latin letters, indices, the molar sign, both cases of a letter.
      {"Р = Ри + Ра,", "пэ равно пэ и плюс пэ а,"},
      {"Tн = 273.16 К, Тн - соответствует 0°C",
       "тэ эн равно 273,16 кельвина, тэ эн — соответствует 0 градусов Цельсия"},
      {"v = V / m", "вэ малое равно вэ большое делить на эм"},
      {"@q/T = dS", "дельта ку делить на тэ равно дэ эс"},
      {"l = │ p·dv", "эль равно интеграл пэ умножить на дэ вэ"},
      // Words are words: one-letter words, key names, abbreviations, ordinals.
      {"С ростом, а реальный V", "С ростом, а реальный вэ"},
      {"удельная массовая С, Дж/(кг·K);", "удельная массовая цэ, джоуль на килограмм-кельвин;"},
      {"Продолжить - ENTER , Выход - ESC", "Продолжить — ENTER , Выход — ESC"},
      {"т.к. v - не изменяется, т.е.", "так как вэ — не изменяется, то есть"},
      {"1-й закон - о сохранении", "первый закон — о сохранении"},
      {"P- -> f <-- N", "пэ стрелка вправо эф стрелка влево эн"},
      {"Q <-> L", "ку стрелка в обе стороны эль"},
      // The error line of error_stop is English and stays so.
      {"Error 6 at pgm-ctr: 0", "Error 6 at pgm-ctr: 0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(said(c.shown), c.spoken) << c.shown;
}

TEST(Spoken, AWordBrokenAtARowsEndIsJoinedOnTheFirstRow) {
  EXPECT_EQ(said({{TextLine::kText, "двигателей внутрен-"},
                  {TextLine::kText, "него сгорания, паровых"},
                  {TextLine::kText, "всасывает топливно-воздуш-"},
                  {TextLine::kText, "ную смесь"},
                  {TextLine::kText, "второй закон термоди-"},
                  {TextLine::kText, "намики."},
                  {TextLine::kText, "Назад -"},
                  {TextLine::kText, "ESC"}}),
            (Lines{"text: двигателей внутреннего", "text: сгорания, паровых", "text: всасывает топливно-воздушную",
                   "text: смесь",
                   "text: второй закон термодинамики.",  // the row that gave its only word goes
                   "text: Назад —", "text: ESC"}));      // a dash is no broken word
}

TEST(Spoken, TheIntegralIsSaidWithItsLimitsAndDrawingsAreLeftOut) {
  EXPECT_EQ(
      said({{TextLine::kText, "ется выражением:"},
            {TextLine::kText, "v2"},
            {TextLine::kText, "┌"},
            {TextLine::kText, "l = │ p·f·dS"},
            {TextLine::kText, "┘"},
            {TextLine::kText, "v1"},
            {TextLine::kText, "╔══╗"},
            {TextLine::kText, "Это уравнение"}}),
      (Lines{"text: ется выражением:", "text: эль равно интеграл от вэ 1 до вэ 2 пэ умножить на эф умножить на дэ эс",
             "text: Это уравнение"}));
  // Without its limits the sign is still said, and its box pieces are not.
  EXPECT_EQ(said({{TextLine::kText, "┌"}, {TextLine::kText, "l = │ p·dv"}, {TextLine::kText, "┘"}}),
            (Lines{"text: эль равно интеграл пэ умножить на дэ вэ"}));
}

// The page's path: lines in a fixed buffer, their spoken form into another, the same lines.
TEST(Spoken, FromALineBufferAsFromValues) {
  const std::vector<TextLine> lines{{TextLine::kHeading, "ЗАДАНИЕ"},
                                    {TextLine::kText, "R = 8.314 / mм, теп-"},
                                    {TextLine::kText, "лоту"},
                                    {TextLine::kText, "┘"},
                                    {TextLine::kPrompt, "mмCv: ?"}};
  static LineBuffer shown;
  static LineBuffer spoken;
  shown.clear();
  spoken.clear();
  for (const TextLine& l : lines) shown.add({l.kind, l.text});
  ASSERT_EQ(shown.lines().size(), lines.size());
  speak(shown.lines(), [](const LineView& l) noexcept { spoken.add(l); });
  EXPECT_EQ(std::string(spoken.data(), spoken.size()), format_lines(spoken_form(lines)));
  EXPECT_EQ(format_lines(spoken_form(lines)),
            "heading: ЗАДАНИЕ\ntext: эр равно 8,314 делить на мю, теплоту\nprompt: мю цэ вэ: ?\n");
}

}  // namespace
}  // namespace course
