#include "tests/storm/routes.hpp"

#include <array>

namespace course::storm {

namespace {

Step prompt(StepKind kind) { return Step{kind, {}, 0, OnExhaust::kMoveOn}; }

Step answers(std::vector<Entry> entries, int attempts, OnExhaust on_exhaust) {
  return Step{StepKind::kAnswers, std::move(entries), attempts, on_exhaust};
}

// A single entry asked again until it is right.
Step until_right(Entry entry) { return answers({std::move(entry)}, 0, OnExhaust::kMoveOn); }

// A numbered choice among 1..count whose right number is `right`: the other numbers are wrong.
Entry choice(int right, int count) {
  static constexpr std::array<std::array<std::string_view, 5>, 6> kForms = {{
      {"1", "1.0", "+1", "&H1", "1."},
      {"2", "2.0", "+2", "&H2", "2."},
      {"3", "3.0", "+3", "3.0000001", "&H3"},
      {"4", "4.0", "+4", "&H4", "4e0"},
      {"5", "5.0", "+5", "&H5", "5."},
      {"6", "6.0", "+6", "&H6", "60e-1"},
  }};
  Entry e;
  for (const std::string_view form : kForms[static_cast<std::size_t>(right - 1)]) e.right.push_back(form);
  for (int n = 1; n <= count; ++n) {
    if (n != right) e.wrong.push_back(kForms[static_cast<std::size_t>(n - 1)][0]);
  }
  if (right == 3) e.wrong.emplace_back("3.000001");
  return e;
}

void repeat(std::vector<Step>& steps, StepKind kind, int times) {
  for (int i = 0; i < times; ++i) steps.push_back(prompt(kind));
}

Route gaslaws_route() {
  Route r;
  r.program = "gaslaws";
  repeat(r.steps, StepKind::kContinue, 9);
  r.steps.push_back(prompt(StepKind::kBack));
  // Task page 1: the formula (one attempt; 1 beeps), then the set of five (three attempts).
  r.steps.push_back(answers(
      {{{"2", "3", "2.5", "2.0", "3e0", "+2", " 2", "2.", "20e-1", "2кг"}, {"1", "1.9", "4", "3.01", "1.99999"}}}, 1,
      OnExhaust::kFailureNotice));
  r.steps.push_back(answers({{{"101325", "101325.0", "1.01325e5", "101325Па"}, {"101324", "1013.25"}},
                             {{"273.16", "27316e-2"}, {"273.15", "0"}},
                             {{"0.0224", ".0224", "2.24E-2"}, {"0.0225", "22.4"}},
                             {{"1", "1.0", "&H1", "+1"}, {"2", "0"}},
                             {{"0.029", ".029", "29d-3"}, {"0.03", "29"}}},
                            3, OnExhaust::kFailureNotice));
  r.steps.push_back(prompt(StepKind::kContinue));
  // Task page 2: asked again until right; the fourth gas is any from 0.001 to 0.1 kg/mol.
  r.steps.push_back(until_right({{"0.032", ".032", "32e-3", "0.032кг/моль", "0.0320"}, {"32", "0.033", "0.0321"}}));
  r.steps.push_back(until_right({{"0.044", ".044", "4.4e-2"}, {"44", "0.045"}}));
  r.steps.push_back(until_right({{"0.017", "1.7e-2", ".017"}, {"17", "0.0171"}}));
  r.steps.push_back(
      until_right({{"0.004", "0.001", "0.1", "0.016", "0.029", "0.05", "1e-3"}, {"0.0009", "0.1001", "0.2"}}));
  r.steps.push_back(prompt(StepKind::kContinue));
  // Task page 3: the formula (two attempts; 2 to 3 beep), then the five given values.
  r.steps.push_back(
      answers({{{"1", "1.0", "&H1", "+1", "1e0"}, {"2", "3", "2.5", "0", "1.5", "4"}}}, 2, OnExhaust::kFailureNotice));
  r.steps.push_back(until_right({{"18", "18.0000001", "18.0", "1.8e1"}, {"18.00001", "180"}}));
  r.steps.push_back(until_right({{"0.1", ".1", "1e-1"}, {"100", "0.10000001"}}));
  r.steps.push_back(until_right({{"259.8", "2598e-1"}, {"259.80002", "259.7999"}}));
  r.steps.push_back(until_right({{"293.16"}, {"20", "293.15"}}));
  r.steps.push_back(until_right({{"343.16"}, {"70", "343.15"}}));
  r.steps.push_back(prompt(StepKind::kContinue));
  r.steps.push_back(prompt(StepKind::kEndScreen));
  r.tones = {"tone 1000 5"};
  r.landmarks = {
      {"task page", 2, 27, "ЗАДАНИЕ ДЛЯ ПЕРВОГО РАЗДЕЛА"},
      {"cylinder task", 4, 4, "Определите давление в кислородном балоне, если:"},
      {"failure notice", 19, 30, "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ..."},
      {"end screen", 14, 30, "НАЖМИТЕ КЛАВИШУ - ESC."},
  };
  return r;
}

Route heatcap_route() {
  Route r;
  r.program = "heatcap";
  r.frame_right = 639;
  r.frame_bottom = 349;
  repeat(r.steps, StepKind::kContinue, 4);
  // Page 5: six choices among four values, three attempts each, then the answer is shown.
  for (const int right : {3, 4, 4, 2, 4, 2}) r.steps.push_back(answers({choice(right, 4)}, 3, OnExhaust::kMoveOn));
  r.steps.push_back(prompt(StepKind::kContinue));
  // Page 6: three molar masses, two attempts each, then on whatever was typed.
  r.steps.push_back(
      answers({{{"0.034", ".034", "0.034000001"}, {"0.0340001", "0.03400001", "34"}}}, 2, OnExhaust::kMoveOn));
  r.steps.push_back(answers({{{"0.017", "1.7e-2"}, {"17", "0.034"}}}, 2, OnExhaust::kMoveOn));
  r.steps.push_back(answers({{{"0.032", ".032"}, {"32", "0.017"}}}, 2, OnExhaust::kMoveOn));
  r.steps.push_back(prompt(StepKind::kBack));
  // Page 7: one pass of six choices among six values, judged together; three passes.
  std::vector<Entry> pass;
  for (const int right : {5, 6, 3, 2, 1, 4}) pass.push_back(choice(right, 6));
  r.steps.push_back(answers(std::move(pass), 3, OnExhaust::kFailureNotice));
  r.steps.push_back(prompt(StepKind::kContinue));
  r.steps.push_back(prompt(StepKind::kEndScreen));
  r.pauses = {"pause 15000", "pause 50000"};
  r.landmarks = {
      {"molar heat task", 14, 4, "Укажите молярные изохорные и изобарные теплоемкости следующих газов,"},
      {"molar mass task", 21, 4, "Вы освоили материал 1 раздела ?"},
      {"mass heat task", 2, 27, "ЗАДАНИЕ ДЛЯ ВТОРОГО РАЗДЕЛА"},
      {"failure notice", 23, 30, "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ..."},
      {"end screen", 14, 30, "НАЖМИТЕ КЛАВИШУ - ESC."},
  };
  return r;
}

Route firstlaw_route() {
  Route r;
  r.program = "firstlaw";
  repeat(r.steps, StepKind::kContinue, 3);
  r.steps.push_back(prompt(StepKind::kBack));
  r.steps.push_back(prompt(StepKind::kEndScreen));
  r.back_escape = 0.4;
  r.landmarks = {
      {"page 4", 23, 45, ", Назад -"},
      {"end screen", 9, 17, "УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ, НАЖМИТЕ КЛАВИШУ - ESC"},
  };
  return r;
}

}  // namespace

const Route* find_route(std::string_view program) {
  static const std::array<Route, 3> kRoutes = {gaslaws_route(), heatcap_route(), firstlaw_route()};
  for (const Route& r : kRoutes) {
    if (r.program == program) return &r;
  }
  return nullptr;
}

const std::vector<std::string_view>& generic_wrong_forms() {
  // Each reads as 0, as a negative number, as a non-whole number outside every task's range
  // or as a whole number no task expects. Never 1..6, 18, nor anything from 0.001 to 0.1.
  static const std::vector<std::string_view> kForms = {
      "",
      "0",
      "-0",
      "abc",
      "-7",
      "99999",
      "1e5",
      "2.5E3",
      "7d2",
      "-.5",
      "1e",
      "1E+",
      "0,032",
      "12abc",
      "1.5.2",
      "&H7fff",
      "&hFFFF",
      "&O777",
      "&Q17",
      "&17",
      "&B1111111",
      "&",
      "&H",
      "&Z9",
      "&H123456",
      "&B2",
      "1e400",
      "1e307",
      "1e-50",
      "1D-300",
      "1234567890123456789",
      "340282366920938463463374607431768211456",
      "+",
      ".",
      "-",
      "E5",
      "9.99e30",
      "  ",
      "- 5",
      "0x1A",
      "кг",
      "#",
      "<>",
  };
  return kForms;
}

const std::vector<std::string_view>& overflowing_forms() {
  static const std::vector<std::string_view> kForms = {
      "1e39", "-1e39", "3.5e38", "1D39", "999999999999999999e30", "1e306", "-4E+38", "1e0039",
  };
  return kForms;
}

}  // namespace course::storm
