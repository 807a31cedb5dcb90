#pragma once

#include <string>

// The syntax of paths that name items inside archives: a folder text that
// begins with a scheme and "://", then the archive, then the path inside it.
// For "vfs" the archive is a file path between "//" separators, as in
// "vfs:///Users/x/set.zip//Sounds/Kick.wav"; for the other schemes it is the
// host part, compared without regard to case, as in
// "qbxsound://lib/Sounds/Kick.wav".
namespace ArchivePath {

struct Parts
{
  std::u16string scheme;
  // Upper-cased except for "vfs", whose archive text is a file path.
  std::u16string archiveText;
  // Index in the parsed text just past the archive text (for "vfs", where
  // its closing "//" begins).
  std::size_t end = 0;
};

// The scheme: the text before a "://" that starts at index 1 to 9; empty
// without one.
std::u16string scheme(const std::u16string& text);

// Parses a folder text (or, for a path without folder, its name). False
// when it names no archive.
bool parse(const std::u16string& text, Parts& parts);

// scheme "://" archive text; "file://" for the scheme "file".
std::u16string key(const Parts& parts);

// True when nothing but '/' follows the archive text.
bool isRootText(const std::u16string& text);

// True when the folder text starts with one of the archive schemes.
bool hasArchiveScheme(const std::u16string& folder);

inline constexpr const char16_t* kVfs = u"vfs";

} // namespace ArchivePath
