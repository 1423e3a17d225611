// A document's first sheet: a heading and the framed title block that says what the
// document is (project, job, revision, author, date), drawn large enough to read on
// paper.
#pragma once

#include <string>
#include <vector>

#include "base/print_job.h"

// One row of a title block: its label and its value (Windows-1252; the value may be
// empty, its cell left blank).
struct TitleField {
  std::string label;
  std::string value;
};

// Prints one sheet whose footer carries `caption`: `heading` in the frame's top row,
// then one row a field, the label in a narrow cell at the left and the value beside
// it, in a smaller size when it does not fit its cell.
void print_title_sheet(PrintJob& job, const std::string& caption, const std::string& heading,
                       const std::vector<TitleField>& fields);
