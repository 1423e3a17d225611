// Reading the number typed in an edit field: leading blanks skipped, an optional
// sign, digits with a point as decimal separator, an optional exponent. The same
// whatever the user's locale. A malformed text is not reported: it yields the
// number of its longest well-formed beginning, and 0 when there is none (an empty
// field gives 0); a number beyond the range of a double also gives 0.
#pragma once

#include <string_view>

double read_number(std::string_view text);
