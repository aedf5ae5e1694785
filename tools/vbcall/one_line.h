// An error message as one line of standard error, whatever the user's text in it holds.
#pragma once

#include <string>
#include <string_view>

namespace vbcall {

// The text with each control character written as an escape: \n, \r, \t, else \xHH.
std::string oneLine(std::string_view text);

}  // namespace vbcall
