#pragma once
#include <string>
#include <string_view>

namespace zolk {

// Removes trailing carriage returns, line feeds and spaces in place; tabs and
// leading characters stay.
char* trim(char* string);
std::string& trim(std::string& string);
// The text without its trailing carriage returns, line feeds and spaces.
std::string_view trimmed(std::string_view text);

}  // namespace zolk
