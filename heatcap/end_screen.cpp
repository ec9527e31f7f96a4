#include "heatcap/end_screen.hpp"

#include "heatcap/headings.hpp"
#include "screen/furniture.hpp"
#include "screen/page.hpp"

namespace course::heatcap {
namespace {

// The apostrophes around the next section's title belong to the text.
constexpr TextItem kEndScreen[] = {
    {10, 4, 10, "ВЫ СВОИЛИ МАТЕРИАЛ 2 РАЗДЕЛА. УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ МАТЕРИАЛА 3 РАЗДЕЛА"_cp},
    {12, 26, 14, "'ПЕРВЫЙ ЗАКОН ТЕРМАДИНАМИКИ.'"_cp},
    {14, 30, 10, "НАЖМИТЕ КЛАВИШУ - ESC."_cp},
};

}  // namespace

void show_end_screen(Screen& screen) {
  begin_page(screen, kSectionHeading);
  write_table(screen, kEndScreen);
  wait_for_escape(screen);
}

}  // namespace course::heatcap
