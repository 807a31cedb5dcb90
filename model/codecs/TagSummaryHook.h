#pragma once
// The tag summary of the metadata layer, which the Vorbis-comment formats
// give from their metadata slot. It lives above the codecs; until its answer
// is installed nothing is described. Main thread.
#include "foundation/base/THook.h"
#include "foundation/core/TTagStringSet.h"
#include "model/formats/TagTable.h"

#include <QString>

class ITagSummaryHook
{
public:
  virtual ~ITagSummaryHook() = default;
  // Appends the summary lines of the tags to text; true when there was one.
  virtual bool DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags, QString& text)
  {
    return false;
  }
};
extern THook<ITagSummaryHook> g_tagSummaryHook;
