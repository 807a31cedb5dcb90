#pragma once
// What the metadata layer answers the Vorbis-comment formats below it: the
// generic tag editor, the tag summary and the variable context of a format
// dialog. Installed at start-up. Main thread.
#include "model/codecs/TagEditorHook.h"

class TTagEditorAnswer : public ITagEditorHook
{
public:
  bool EditTagStrings(int64_t windowId, const TTagTable& rows, const char* toolName, const char* toolVersion,
                      const TTagStringSet<char16_t>& current, TTagStringSet<char16_t>& result,
                      const QSharedPointer<TContextualVariableSet>& context) override;
  bool DescribeTagStrings(const TTagTable& rows, const TTagStringSet<char16_t>& tags, QString& text) override;
  QSharedPointer<TContextualVariableSet> WindowVariableContext(int64_t windowId) override;
};
