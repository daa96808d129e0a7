// Maps names from game data ("\" separators, any letter case) to real files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// Resolves a relative name inside root (a folder, with or without a trailing "/"). Both "\"
// and "/" separate components; each component matches a directory entry case-insensitively
// (an exact match wins). A name that is absolute, has a drive letter or a ".." component
// resolves like a missing file, so data can never reach outside root. The name is UTF-8.
std::optional<std::string> ResolvePath(std::string_view root, std::string_view relativeName);

// As ResolvePath, but only a regular file counts as found.
std::optional<std::string> ResolveFile(std::string_view root, std::string_view relativeName);

// Converts a name stored in game data (bytes of the game's code page, Options().Encoding) to
// UTF-8. This has to happen before splitting on "\": a double-byte character's trail byte
// can be 0x5C. Bytes that do not convert are kept as they are.
std::string DecodeGameName(std::string_view codePageBytes);

// Forgets the cached folder listings (tests that rename files behind the resolver's back).
void ForgetResolvedFolders();

} // namespace tavrel
