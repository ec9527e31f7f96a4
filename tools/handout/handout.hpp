// The two PDFs of a section: the handout (every page of the course in order, as the student
// first sees it; a task page with its question and empty answer line) and the teacher's key
// (a sheet of each task's answers and attempt rules, then the task page as it is left when
// solved).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen/furniture.hpp"
#include "tools/handout/answer_key.hpp"
#include "tools/handout/palette.hpp"
#include "tools/handout/walk.hpp"

namespace course::handout {

// What the key types at each entry of the walk, task by task.
std::vector<std::string> typed_answers(const std::vector<KeyTask>& key);

// A page's text as the handout writes it under the picture: the screen's text, line by line.
std::vector<std::string> page_text(const Frame& frame);

// The key's text lines of one task, as written under its picture.
std::vector<std::string> key_text(const KeyTask& task);

void write_handout(const Course& course, const Walk& walk, Colours colours, const std::filesystem::path& file);
void write_key(const Course& course, const Walk& walk, const std::vector<KeyTask>& key, Colours colours,
               const std::filesystem::path& file);

}  // namespace course::handout
