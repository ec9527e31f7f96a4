// One program's page: COURSE_PAGE_HEADER declares COURSE_PAGE_COURSE (set by CMakeLists.txt).
#include COURSE_PAGE_HEADER
#include "platform/web/web_platform.hpp"

int main() { course::web::run_in_page(COURSE_PAGE_COURSE); }
