#pragma once
// What the metadata layer answers the Vorbis-comment formats below it: the
// tag summary, and the generic tag editor with the variable context of the
// format dialog it opens from. Main thread.
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/TagSummaryHook.h"

class TTagSummaryAnswer : public ITagSummaryHook
{
public:
  bool DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags, QString& text) override;
};

// Runs the generic tag editor over the window of the request's id, with
// the variables of the format dialog there, else the request's own.
bool EditTagsInDialog(TTagEditRequest& request);
// The variable context of the id's window when it is a format dialog with
// its own, else none.
QSharedPointer<TContextualVariableSet> FormatDialogVariableContext(int64_t windowId);
