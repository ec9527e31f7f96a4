// course-icon OUTDIR: draws each program's desktop icon from its own screen. The program
// runs headless to the page that carries its diagram; a square of that page, widened back
// to the 4:3 screen's proportions, becomes a 256 x 256 PNG (OUTDIR/PROGRAM.png).
#include <png.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "tools/replay/programs.hpp"

namespace {

constexpr int kIconSize = 256;
// A pixel of the picture is this much taller than wide on the 4:3 screen it was made for.
constexpr double kPixelAspect = (640.0 / 350.0) * (3.0 / 4.0);

struct IconSource {
  const char* program;
  const char* keys;  // keys that lead to the page
  int frame;         // the frame (from 1) the icon is cut from
  int x, y, width;   // the region: a square on the screen, width pixels wide
};

constexpr std::array<IconSource, 3> kIcons = {{
    {"gaslaws", "<Enter> <Enter> <Enter>", 4, 276, 138, 200},        // the isotherm of the gas laws
    {"heatcap", "<Enter> <Enter> <Enter> <Enter>", 5, 44, 42, 250},  // the heat capacity table
    {"firstlaw", "<Enter>", 2, 8, 158, 196},                         // the work diagram
}};

class LastFrames final : public course::headless::Recorder {
 public:
  void event(std::string_view) override {}
  void frame(int, course::Frame& f) override { frames.push_back(f); }
  std::vector<course::Frame> frames;
};

bool write_rgb_png(const std::string& path, const std::vector<std::uint8_t>& rgb, int size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 3]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: course-icon OUTDIR\n");
    return 2;
  }
  for (const IconSource& icon : kIcons) {
    const course::Course* program = course::find_course(icon.program);
    LastFrames frames;
    course::headless::replay(*program, course::headless::parse_script(icon.keys), frames);
    if (static_cast<int>(frames.frames.size()) < icon.frame) {
      std::fprintf(stderr, "course-icon: %s never showed frame %d\n", icon.program, icon.frame);
      return 1;
    }
    const course::Frame& frame = frames.frames[static_cast<std::size_t>(icon.frame - 1)];
    const double height = icon.width / kPixelAspect;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kIconSize * kIconSize * 3));
    for (int y = 0; y < kIconSize; ++y) {
      for (int x = 0; x < kIconSize; ++x) {
        // Nearest pixel by centres, as the window scales.
        const int sx = icon.x + static_cast<int>((x + 0.5) * icon.width / kIconSize);
        const int sy = icon.y + static_cast<int>((y + 0.5) * height / kIconSize);
        const course::Rgb c = course::shown_colour(frame, frame.at(sx, sy));
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(x)) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
      }
    }
    const std::string path = std::string(argv[1]) + "/" + icon.program + ".png";
    if (!write_rgb_png(path, rgb, kIconSize)) {
      std::fprintf(stderr, "course-icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
