#include "model/metadata/tags/TId3Tag.h"

#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/Id3v2Writing.h"

namespace {

// Puts the entries of `from` of each id in front of those already in `into`,
// keeping their own order: inserting from the back does it, as each
// insertion goes in front of its id.
void JoinInFront(TId3FrameMap& into, const TId3FrameMap& from)
{
  for (auto it = from.cend(); it != from.cbegin();) {
    --it;
    into.insert(it.key(), it.value());
  }
}

} // namespace

TId3Tag::TId3Tag(const QByteArray& bytes)
{
  SplitId3v2Frames(ReadId3v2Frames(bytes), knownFrames, specialFrames, otherFrames);

  const QMap<QByteArray, QString>& listed = Id3FrameDisplayNames();
  for (auto it = listed.cbegin(); it != listed.cend(); ++it)
    if (it.key() == "TXXX" || it.key() == "WXXX" || !knownFrames.contains(it.key()))
      knownFrames.insert(it.key(), QByteArray());

  // The main comment is the first comment without a description; it and
  // every copy of it leave the listed frames.
  for (auto it = knownFrames.constFind("COMM"); it != knownFrames.cend() && it.key() == "COMM"; ++it) {
    QString description;
    DecodeId3FrameText("COMM", it.value(), &description);
    if (description.isEmpty()) {
      const QByteArray main = it.value();
      specialFrames.insert("COMM", main);
      knownFrames.remove("COMM", main);
      break;
    }
  }

  for (auto it = specialFrames.constFind("APIC"); it != specialFrames.cend() && it.key() == "APIC"; ++it)
    pictures.append(it.value());
  specialFrames.remove("APIC");
}

QByteArray TId3Tag::ToBytes() const
{
  TId3FrameMap all;
  JoinInFront(all, knownFrames);
  JoinInFront(all, specialFrames);
  JoinInFront(all, otherFrames);
  return BuildId3v2Tag(all, pictures);
}
