// Turning the frame into the window's pixels: the scaler alone at a few window sizes, and a
// whole repaint presented in a real window (needs an X display; run.sh starts one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/benchmarks.hpp"
#include "bench/course_runs.hpp"
#include "bench/replay_frames.hpp"
#include "platform/sdl/scaling.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/window.hpp"

namespace course::bench {

namespace {

// A page with text, lines and an arc: the Boyle-Mariotte diagram of gaslaws. The scaler's
// cost hardly depends on the picture, but a real one keeps the colour lookups honest.
const Frame& diagram_page() {
  static const Frame frame = [] {
    const CourseRun& run = *find_run("gaslaws");
    return replay_frames(*run.course, keys_before(run, 3)).frames.back().frame;
  }();
  return frame;
}

sdl::TargetColours xrgb_colours(const Frame& frame) {
  sdl::TargetColours c;
  for (int n = 0; n < 16; ++n) {
    const Rgb rgb = shown_colour(frame, n);
    c.colour[static_cast<std::size_t>(n)] =
        0xFF000000u | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
  }
  c.border = c.colour[0];
  return c;
}

void scale(benchmark::State& state, int width, int height) {
  const Frame& frame = diagram_page();
  const sdl::TargetColours colours = xrgb_colours(frame);
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  sdl::Scaler scaler;
  for (auto _ : state) {
    scaler.paint(frame, colours, target.data(), width, height, width);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 4);
}

enum class Change { kWholePicture, kOneCell };

// The window's own present of a changed frame: the changed part painted by the scaler onto
// the window surface and sent to the X server (SDL waits until the server has taken it).
// Two frames take turns, differing in every pixel (a new page) or in one text cell (a
// typed character), since the window sends only what changed.
void present(benchmark::State& state, Change change) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display");
    return;
  }
  std::optional<sdl::SdlSession> session;
  std::optional<sdl::Window> window;
  try {
    session.emplace("course-bench");
    window.emplace("course-bench");
  } catch (const sdl::WindowError& e) {
    state.SkipWithError(e.what());
    return;
  }
  // The process has this one window.
  SDL_Window* shown = SDL_GetWindowFromID(1);
  SDL_Surface* surface = shown != nullptr ? SDL_GetWindowSurface(shown) : nullptr;
  if (surface == nullptr || surface->w != sdl::kDefaultWidth || surface->h != sdl::kDefaultHeight) {
    state.SkipWithError("the window surface is not 1280 x 960");
    return;
  }
  SDL_PumpEvents();
  Frame frames[2] = {diagram_page(), diagram_page()};
  if (change == Change::kWholePicture) {
    for (auto& p : frames[1].pixels) p = static_cast<std::uint8_t>(15 - p);
  } else {
    for (int y = 14 * 10; y < 14 * 11; ++y) {
      for (int x = 8 * 40; x < 8 * 41; ++x) frames[1].at(x, y) = static_cast<std::uint8_t>(15 - frames[1].at(x, y));
    }
  }
  std::size_t turn = 0;
  for (auto _ : state) {
    Frame& frame = frames[turn++ & 1];
    frame.changed = true;
    window->present(frame);
  }
  SDL_PumpEvents();
}

enum class Bare { kFillAndPresent, kPresentOnly, kPresentOneCell };

// What the window costs without the course: a bare SDL window on the same software path,
// its surface filled with one colour (no scaling) and sent, sent again as it is, or only
// one text cell of it sent (16 x 38 pixels at this size).
void bare_window(benchmark::State& state, Bare what) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display");
    return;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("course-bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        sdl::kDefaultWidth, sdl::kDefaultHeight, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    state.SkipWithError(SDL_GetError());
  } else {
    SDL_PumpEvents();
    Uint32 colour = 0;
    const SDL_Rect cell{320, 480, 16, 38};
    for (auto _ : state) {
      switch (what) {
        case Bare::kFillAndPresent:
          SDL_FillRect(surface, nullptr, colour ^= 0x5555FF);
          SDL_UpdateWindowSurface(window);
          break;
        case Bare::kPresentOnly: SDL_UpdateWindowSurface(window); break;
        case Bare::kPresentOneCell: SDL_UpdateWindowSurfaceRects(window, &cell, 1); break;
      }
    }
    SDL_PumpEvents();
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace

void register_window_pixel_benchmarks() {
  for (const auto& [w, h] : {std::pair{1280, 960}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const std::string name = "scale/" + std::to_string(w) + "x" + std::to_string(h);
    benchmark::RegisterBenchmark(name.c_str(), scale, w, h)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("present/1280x960", present, Change::kWholePicture)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("present/one_cell", present, Change::kOneCell)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("bare_window/fill_and_present", bare_window, Bare::kFillAndPresent)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("bare_window/present_only", bare_window, Bare::kPresentOnly)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("bare_window/present_one_cell", bare_window, Bare::kPresentOneCell)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace course::bench
