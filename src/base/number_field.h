// Reading the number typed in an edit field: leading blanks skipped, an optional
// sign, digits with a point or a comma as decimal separator ("2,5" and "2.5" are both
// 2.5), an optional exponent. The same whatever the user's locale. A malformed text is
// not reported: it yields the number of its longest well-formed beginning, and 0 when
// there is none (an empty field gives 0); a number beyond the range of a double also
// gives 0. A number has one separator, so grouped thousands are not read as such:
// "1.234,5" gives 1.234 and "1,2,3" gives 1.2.
#pragma once

#include <string_view>

double read_number(std::string_view text);
