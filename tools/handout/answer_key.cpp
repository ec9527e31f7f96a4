/*
 * Picks a key builder by the course's name and holds the text helpers the builders share. Numbers
 * become the plain ASCII a student would type, and code-page-866 labels become trimmed UTF-8.
 */
#include "tools/handout/answer_key.hpp"

#include <cmath>
#include <stdexcept>

#include "tools/handout/program_keys.hpp"

namespace course::handout {

std::vector<KeyTask> answer_key(const Course& course) {
  if (course.name == "gaslaws") return gaslaws_key();
  if (course.name == "heatcap") return heatcap_key();
  if (course.tasks == 0) return {};
  // A course that has tasks but no builder stops here instead of passing for one without tasks.
  throw std::logic_error("no key for the tasks of " + std::string(course.name));
}

std::string decimal_quotient(long numerator, long power_of_ten) {
  int places = 0;
  for (long p = power_of_ten; p > 1; p /= 10) {
    if (p % 10 != 0) throw std::logic_error("not a power of ten: " + std::to_string(power_of_ten));
    ++places;
  }
  const bool negative = numerator < 0;
  std::string digits = std::to_string(negative ? -numerator : numerator);
  // Keeps a digit before the point: 32 over 1000 needs 3 places, so "32" is padded to "0032" and
  // becomes "0.032".
  if (static_cast<int>(digits.size()) <= places)
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  if (places > 0) digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  // 18000 / 1000 is "18", 2500 / 1000 "2.5": no trailing zeros after the point.
  if (places > 0) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return negative ? "-" + digits : digits;
}

std::string whole_number(float value) {
  // NaN fails the first test and infinity the second, so the cast below sees only whole values of
  // at most 1e9 in size.
  if (value != std::floor(value) || std::fabs(value) > 1e9f) throw std::logic_error("not a whole number");
  return std::to_string(static_cast<long>(value));
}

std::string course_words(Text text, std::string_view trailing) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  auto is_trailing = [&](char c) { return c == ' ' || trailing.find(c) != std::string_view::npos; };
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && is_trailing(text[end - 1])) --end;
  return utf8_from_cp866(text.substr(begin, end - begin));
}

}  // namespace course::handout
