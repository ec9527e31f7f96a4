// course-handout PROGRAM OUTDIR [--screen-colours]: walks the section on the headless
// platform with the teacher's key and writes OUTDIR/PROGRAM.pdf (every page of the course,
// to print for students) and OUTDIR/PROGRAM-key.pdf (the answers and attempt rules).
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/handout/handout.hpp"
#include "tools/replay/programs.hpp"

namespace {

int usage(const std::string& message) {
  std::cerr << "course-handout: " << message << "\n"
            << "usage: course-handout PROGRAM OUTDIR [--screen-colours]   (PROGRAM: gaslaws, heatcap or firstlaw)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace course::handout;
  if (argc != 3 && argc != 4) return usage("expected two or three arguments");
  Colours colours = Colours::kPrint;
  if (argc == 4) {
    if (std::string_view(argv[3]) != "--screen-colours") return usage(std::string("unknown option: ") + argv[3]);
    colours = Colours::kScreen;
  }
  const course::Course* program = course::find_course(argv[1]);
  if (program == nullptr) return usage(std::string("unknown program: ") + argv[1]);
  const std::filesystem::path dir(argv[2]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) return usage("cannot create the folder " + dir.string());

  try {
    const std::vector<KeyTask> key = answer_key(*program);
    const Walk walk = walk_course(*program, typed_answers(key));
    const std::string name(program->name);
    write_handout(*program, walk, colours, dir / (name + ".pdf"));
    write_key(*program, walk, key, colours, dir / (name + "-key.pdf"));
  } catch (const std::exception& e) {
    std::cerr << "course-handout: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
