// What cairo 1.16 leaves out of a tagged PDF's catalog: the language of its text (Russian,
// so that a reader speaks it with a Russian voice), the title shown in place of the file
// name, and where its structure is not one tree the mark that says the file is tagged. Added as an incremental update,
// the standard way to change a PDF without rewriting it.
#pragma once

#include <filesystem>
#include <string_view>

namespace course::handout {

// Throws std::runtime_error if the file is not as cairo writes it.
void complete_catalog(const std::filesystem::path& file, std::string_view language);

}  // namespace course::handout
