// Where the program finds its data files: in the current directory or in the installed
// data folder. Files that belong together (the archives) are taken together from one
// folder; a file on its own (informo.txt) from wherever it is.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The installed data folder: share/velnaro beside the program's bin/ folder.
std::string installed_data_folder();

// The folder a group of data files is read from.
struct DataFolder {
  std::string folder;     // "" for the current directory, else the installed data folder
  std::string looked_in;  // the folders looked in, for messages: "nella cartella corrente
                          // /a" or "... /a e nella cartella di installazione /b"
  // The path of file `name` in the folder.
  std::string file(const std::string& name) const;
};

// The folder to read the files `names` from, all of them: the current directory when it
// holds any of them (a missing one is then missing there), otherwise the installed data
// folder.
DataFolder data_folder_for(std::initializer_list<const char*> names);
// The path to read a data file on its own from: in the current directory when the file
// is there, else in the installed data folder.
std::string data_file(const std::string& name);
// The folder of the three archives (nserie6.dat, tubi.dat, canali.txt).
DataFolder archive_folder();

// A data file of the program's own that a run reads, and what it is, in the words of
// messages ("archivio", "tabella dei pezzi speciali").
struct ProgramInput {
  std::string path;
  std::string what;
};
// The three archives and the fittings table, from where the program reads them: a
// file the program writes never replaces one of them.
std::vector<ProgramInput> program_inputs();
// Why the program may not write the file `out`: it is one of `inputs` (the same file,
// through links), "OUT: e il file letto come WHAT (PATH): nulla e stato scritto".
std::optional<std::string> input_refusal(const std::string& out,
                                         const std::vector<ProgramInput>& inputs);
