#include "model/metadata/tags/Id3TextVariables.h"

#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/TId3Tag.h"

namespace {

// A frame is built again only when its text changes, so the others keep
// their bytes.
bool ResolveFrames(TId3FrameMap& frames, const TResolveText& resolve)
{
  bool changed = false;
  for (auto it = frames.begin(); it != frames.end(); ++it) {
    const QByteArray& id = it.key();
    const bool isText = id.startsWith('T');
    if (!isText && id != "COMM" && id != "USLT")
      continue;
    QString description;
    QString text = DecodeId3FrameText(id, it.value(), &description);
    if (!resolve(text))
      continue;
    it.value() = isText         ? BuildId3FramePayload(id, description, text)
                 : id == "COMM" ? BuildId3CommentPayload(description, text)
                                : BuildId3LyricsPayload(text);
    changed = true;
  }
  return changed;
}

} // namespace

QByteArray ResolveId3v2TextVariables(const QByteArray& tag, const TResolveText& resolve)
{
  // Variables begin with one of these; a tag without them has none.
  if (!resolve || (!tag.contains('@') && !tag.contains('%')))
    return tag;
  TId3Tag parsed(tag);
  bool changed = ResolveFrames(parsed.knownFrames, resolve);
  changed = ResolveFrames(parsed.specialFrames, resolve) || changed;
  changed = ResolveFrames(parsed.otherFrames, resolve) || changed;
  return changed ? parsed.ToBytes() : tag;
}
