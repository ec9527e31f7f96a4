// Keeps the key scripts that the scenario tests run, so that course-replay built for another
// target can replay each one and its folder be compared with this machine's, file by file.
#pragma once

#include <string_view>

namespace course::testing {

// With COURSE_SAVE_SCRIPTS naming a folder, writes `script` there as PROGRAM-HASH.keys
// (course-replay's format; the same script twice gives the same file). Does nothing
// without it. Test processes run side by side, so each file appears whole or not at all.
void save_script_if_asked(std::string_view program, std::string_view script);

}  // namespace course::testing
