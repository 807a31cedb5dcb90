#pragma once
// The tag table and tag texts the tests of the tag summary and of the tag
// editor share.
#include "foundation/core/TTagStringSet.h"
#include "model/formats/TagTable.h"

namespace TagStringTests {

using TTags = TTagStringSet<char16_t>;

inline TTags::TText T(const char16_t* text)
{
  return TTags::TText(text);
}

inline const TTagTable kTable = {{"TITLE", "s", "Title"},
                                 {"ARTIST", "s", "Artist"},
                                 {"-", "", ""},
                                 {"COMMENT", "s", "Comment"},
                                 {"", "", ""}};

} // namespace TagStringTests
