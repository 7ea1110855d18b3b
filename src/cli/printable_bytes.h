#pragma once

#include <string>
#include <string_view>

// `bytes` as a terminal may show them: UTF-8 text as it is; control characters (C0, DEL and
// C1), bytes that are no UTF-8 and the backslash itself written as \xNN (the backslash as \\),
// so that a message quoting input neither hides a NUL nor moves the cursor.
std::string PrintableBytes(std::string_view bytes);
