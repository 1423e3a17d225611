// Where the program finds its data files (the archives and informo.txt): in the
// current directory, and when a file is not there, in the installed data folder.
#pragma once

#include <string>

// The installed data folder: share/velnaro beside the program's bin/ folder.
std::string installed_data_folder();
// The folder that holds the file: "" (the current directory) when it is there or
// when neither place has it, else the installed data folder (ending in '/').
std::string data_folder_for(const std::string& name);
// The path to read a data file from.
std::string data_file(const std::string& name);
