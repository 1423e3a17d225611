// Where the program finds its data files (archives and informo.txt).
#pragma once

#include <string>

// The path of a data file: the name itself, read from the current directory.
std::string data_file(const std::string& name);
