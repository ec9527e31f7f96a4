// The benchmark groups, registered by main in table order.
#pragma once

namespace course::bench {

void register_course_benchmarks();
void register_window_pixel_benchmarks();
void register_answer_check_benchmarks();

}  // namespace course::bench
