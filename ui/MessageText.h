// The text codes of message lines that are replaced before typing (variables, names, the small
// space) and the number argument that the codes take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel {

class IWindowContent;

// The "[n]" argument after a code letter, with pos on the byte after the letter. Without a "["
// the value is -1 and nothing is consumed; otherwise the bytes up to "]" (or the end) are taken
// with the "]", and the value is that of the longest leading part that reads as a number (-1 if
// none does).
int ReadNumberArgument(std::string_view text, std::size_t& pos);

// A message line with the variable codes replaced, then the name codes (so a name code whose
// number is a variable code names the actor in that variable), and the small-space code turned
// into byte 1. Escaped backslashes stay escaped for the typing. Double-byte characters of the
// game's code page are kept whole.
std::string ExpandMessageLine(std::string_view text, IWindowContent& content);

} // namespace tavrel
