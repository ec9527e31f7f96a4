// course-replay [--text] PROGRAM SCRIPT OUTDIR: runs a course program on a key script without
// a window, saving every frame it waits on as OUTDIR/NNNNNN.png (with --text also the
// screen's text as a screen reader gets it, NNNNNN.txt) and its events in events.txt.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/headless/png_writer.hpp"
#include "tools/replay/programs.hpp"

namespace {

constexpr int kBadUsage = 2;
constexpr int kCannotWrite = 1;

struct WriteFailure {
  std::string message;
};

class FolderRecorder final : public course::headless::Recorder {
 public:
  FolderRecorder(std::filesystem::path dir, std::ofstream& events, bool with_text)
      : dir_(std::move(dir)), events_(events), with_text_(with_text) {}

  void event(std::string_view line) override {
    events_ << line << '\n';
    if (!events_) throw WriteFailure{(dir_ / "events.txt").string() + ": cannot write"};
  }

  void frame(int number, const course::Frame& frame) override {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.png", number);
    std::string error;
    if (!course::headless::write_png(frame, (dir_ / name).string(), &error)) throw WriteFailure{error};
    if (with_text_) write_text(number, frame);
  }

 private:
  void write_text(int number, const course::Frame& frame) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.txt", number);
    const std::filesystem::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << course::format_lines(frame.text.reading_order());
    out.close();
    if (!out) throw WriteFailure{path.string() + ": cannot write"};
  }

  std::filesystem::path dir_;
  std::ofstream& events_;
  bool with_text_;
};

int usage(const std::string& message) {
  std::cerr << "course-replay: " << message << "\n"
            << "usage: course-replay [--text] PROGRAM SCRIPT OUTDIR   (PROGRAM: gaslaws, heatcap or firstlaw)\n";
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_text = argc > 1 && std::string_view(argv[1]) == "--text";
  if (with_text) {
    --argc;
    ++argv;
  }
  if (argc != 4) return usage("expected three arguments");
  const course::Course* program = course::find_course(argv[1]);
  if (program == nullptr) return usage(std::string("unknown program: ") + argv[1]);

  std::ifstream script_file(argv[2], std::ios::binary);
  if (!script_file) return usage(std::string("cannot read the script ") + argv[2]);
  std::stringstream script_text;
  script_text << script_file.rdbuf();

  std::vector<course::headless::ScriptToken> script;
  try {
    script = course::headless::parse_script(script_text.str());
  } catch (const course::headless::ScriptError& e) {
    return usage(std::string("bad script ") + argv[2] + ": " + e.what());
  }

  const std::filesystem::path dir(argv[3]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) return usage("cannot create the folder " + dir.string());
  std::ofstream events(dir / "events.txt", std::ios::binary | std::ios::trunc);
  if (!events) return usage("cannot write " + (dir / "events.txt").string());

  FolderRecorder recorder(dir, events, with_text);
  try {
    course::headless::replay(*program, std::move(script), recorder);
  } catch (const WriteFailure& e) {
    std::cerr << "course-replay: " << e.message << "\n";
    return kCannotWrite;
  }
  events.close();
  if (!events) {
    std::cerr << "course-replay: cannot write " << (dir / "events.txt").string() << "\n";
    return kCannotWrite;
  }
  return 0;
}
