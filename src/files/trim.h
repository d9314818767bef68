#pragma once
#include <string>

namespace zolk {

// Removes trailing carriage returns, line feeds and spaces in place; tabs and
// leading characters stay.
char* trim(char* string);
std::string& trim(std::string& string);

}  // namespace zolk
