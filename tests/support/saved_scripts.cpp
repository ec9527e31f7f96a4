/*
 * Writes a key script into a folder under a name made from the program and the script's hash, by
 * way of a part file that is then renamed.
 */
#include "tests/support/saved_scripts.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace course::testing {

void save_script_if_asked(std::string_view program, std::string_view script) {
  const char* dir = std::getenv("COURSE_SAVE_SCRIPTS");
  if (dir == nullptr || *dir == '\0') return;
  // Sixteen hex digits and the closing zero.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string_view>{}(script));
  const std::filesystem::path folder(dir);
  const std::filesystem::path path = folder / (std::string(program) + "-" + hash + ".keys");
  // The process number keeps two processes that save the same script out of each other's part
  // file.
  const std::filesystem::path part = folder / (path.filename().string() + "." + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << script << '\n';
    if (!out) throw std::runtime_error("cannot write " + part.string());
  }
  std::filesystem::rename(part, path);
}

}  // namespace course::testing
