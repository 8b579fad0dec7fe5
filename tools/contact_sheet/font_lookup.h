// Finds the label font (Noto Sans) through fontconfig's fc-match, run with an argument list
// and no shell; falls back to Debian's usual path when fc-match is missing.
#pragma once

#include <string>

namespace contact_sheet {

std::string FindLabelFont();

}  // namespace contact_sheet
