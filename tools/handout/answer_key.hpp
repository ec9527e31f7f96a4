// The teacher's key: for every task of a section, what the course accepts and how it counts
// attempts, read from the programs' own task tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/furniture.hpp"

namespace course::handout {

// One answer line of a task.
struct KeyAnswer {
  std::string_view id;   // the answer's id in the course's reports
  std::string question;  // UTF-8: what the line asks
  std::string typed;     // what the key types into the course (plain ASCII)
  std::string accepted;  // UTF-8: what else the course accepts or shows; empty if nothing
};

struct KeyTask {
  std::string title;               // UTF-8
  std::vector<std::string> rules;  // UTF-8: the attempt rules, as the course applies them
  std::vector<KeyAnswer> answers;  // in the order the course asks them
};

// The key of a program's tasks, in the order of its task pages (none for firstlaw).
std::vector<KeyTask> answer_key(const Course& course);

// What a student types for numerator / 10^k, in the course's number syntax:
// decimal_quotient(29316, 100) is "293.16", decimal_quotient(32, 1000) "0.032".
std::string decimal_quotient(long numerator, long power_of_ten);
// A whole number held in single precision, as typed: 2.0f is "2".
std::string whole_number(float value);
// Code-page-866 course text as UTF-8, without the blanks at either end and the given
// trailing characters (a prompt's " = " or a label's ":").
std::string course_words(Text text, std::string_view trailing = "");

}  // namespace course::handout
