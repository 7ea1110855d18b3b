#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `bytes` as a terminal may show them: UTF-8 text as it is; control characters (C0, DEL and
// C1), bytes that are no UTF-8 and the backslash itself written as \xNN (the backslash as \\),
// so that a message quoting input neither hides a NUL nor moves the cursor.
std::string PrintableBytes(std::string_view bytes);

// The bytes of the character that `bytes` starts with: its whole UTF-8 sequence, or 1 for a
// byte that starts none (a lone lead or continuation byte, an overlong form, a surrogate),
// which is a character of its own as the notation reader counts them. 0 for no bytes.
std::size_t CharacterLength(std::string_view bytes);

// The characters in `bytes`, counted as CharacterLength steps through them.
std::size_t CharacterCount(std::string_view bytes);
