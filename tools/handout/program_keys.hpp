// Each program's key, made from its own task tables.
#pragma once

#include <vector>

#include "tools/handout/answer_key.hpp"

namespace course::handout {

std::vector<KeyTask> gaslaws_key();
std::vector<KeyTask> heatcap_key();

}  // namespace course::handout
