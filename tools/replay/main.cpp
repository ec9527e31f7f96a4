// course-replay [--text] [--spoken] PROGRAM SCRIPT OUTDIR: runs a course program on a key
// script without a window, saving every frame it waits on as OUTDIR/NNNNNN.png and its events
// in events.txt. With --text each frame also gets the screen's text in reading order,
// NNNNNN.txt, every character shown. With --spoken it gets what a screen reader is given to
// say: NNNNNN.spoken.txt, the text layer in spoken form, and NNNNNN.news.txt, what is
// announced at that wait in spoken form (empty when nothing is new).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/headless/png_writer.hpp"
#include "screen/spoken.hpp"
#include "tools/replay/programs.hpp"

namespace {

constexpr int kBadUsage = 2;
constexpr int kCannotWrite = 1;

struct WriteFailure {
  std::string message;
};

class FolderRecorder final : public course::headless::Recorder {
 public:
  FolderRecorder(std::filesystem::path dir, std::ofstream& events, bool with_text, bool with_spoken)
      : dir_(std::move(dir)), events_(events), with_text_(with_text), with_spoken_(with_spoken) {}

  void event(std::string_view line) override {
    events_ << line << '\n';
    if (!events_) throw WriteFailure{(dir_ / "events.txt").string() + ": cannot write"};
  }

  void frame(int number, course::Frame& frame) override {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.png", number);
    std::string error;
    if (!course::headless::write_png(frame, (dir_ / name).string(), &error)) throw WriteFailure{error};
    if (with_text_) write_text(number, "txt", course::format_lines(frame.text.reading_order()));
    if (with_spoken_) {
      write_text(number, "spoken.txt", course::format_lines(course::spoken_form(frame.text.reading_order())));
      // What the page announces at this wait: taken here, as the page takes it at each wait.
      write_text(number, "news.txt", course::format_lines(course::spoken_form(frame.text.take_changes())));
    }
  }

 private:
  void write_text(int number, const char* ext, const std::string& text) {
    char name[32];
    std::snprintf(name, sizeof name, "%06d.%s", number, ext);
    const std::filesystem::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw WriteFailure{path.string() + ": cannot write"};
  }

  std::filesystem::path dir_;
  std::ofstream& events_;
  bool with_text_;
  bool with_spoken_;
};

int usage(const std::string& message) {
  std::cerr
      << "course-replay: " << message << "\n"
      << "usage: course-replay [--text] [--spoken] PROGRAM SCRIPT OUTDIR   (PROGRAM: gaslaws, heatcap or firstlaw)\n"
      << "  --text    each frame also gets NNNNNN.txt, the screen's text in reading order\n"
      << "  --spoken  each frame also gets NNNNNN.spoken.txt, that text in spoken form, and\n"
      << "            NNNNNN.news.txt, what is announced at that wait in spoken form\n";
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  bool with_text = false;
  bool with_spoken = false;
  for (; argc > 1; --argc, ++argv) {
    const std::string_view option(argv[1]);
    if (option == "--text") with_text = true;
    else if (option == "--spoken") with_spoken = true;
    else break;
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

  FolderRecorder recorder(dir, events, with_text, with_spoken);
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
