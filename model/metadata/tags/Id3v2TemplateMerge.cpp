/*
 * Reads both tags into frame maps, merges the template's pictures, lyrics and listed frames into
 * the target's maps, and builds the target anew if anything changed. MergeFrame does the matching
 * for lyrics and listed frames alike; its caller passes in how the payload is made. Template
 * frames that fall into the `other` map are not taken over, while those of the target are kept.
 */
#include "model/metadata/tags/Id3v2TemplateMerge.h"

#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/Id3v2Writing.h"
#include "model/metadata/tags/TemplateTextMerge.h"

#include <QList>

namespace {

struct TSplitTag
{
  TId3FrameMap known;
  TId3FrameMap special;
  TId3FrameMap other;
};

TSplitTag Split(const QByteArray& tag)
{
  TSplitTag split;
  SplitId3v2Frames(ReadId3v2Frames(tag), split.known, split.special, split.other);
  return split;
}

// The "APIC" entries in file order, taken out of the map.
QList<QByteArray> TakePictures(TId3FrameMap& special)
{
  // Pictures leave the map because BuildId3v2Tag takes them as a list of their own; left in, they
  // would be written twice.
  QList<QByteArray> pictures = special.values("APIC");
  special.remove("APIC");
  return pictures;
}

// Merges one template frame into the target's frames of its id; build makes
// the payload of a merged text with the description of the frame it goes to.
template <class Build>
bool MergeFrame(TId3FrameMap& frames, const QByteArray& id, const QString& description,
                const QString& templateText, const Build& build)
{
  bool changed = false;
  bool matched = false;
  // Goes through all frames of the id, so several frames with the same description are each
  // merged.
  for (auto it = frames.find(id); it != frames.end() && it.key() == id; ++it) {
    QString entryDescription;
    QString text = DecodeId3FrameText(id, it.value(), &entryDescription);
    if (entryDescription != description)
      continue;
    matched = true;
    if (MergeTemplateText(text, templateText)) {
      it.value() = build(entryDescription, text);
      changed = true;
    }
  }
  // A match that needed no change must stop here as well, or the template's frame would be added
  // as a duplicate.
  if (matched)
    return changed;
  // Nothing matched: the template text is merged into an empty one, so a new frame goes through
  // the same text rules.
  QString text;
  MergeTemplateText(text, templateText);
  frames.insert(id, build(description, text));
  return true;
}

} // namespace

bool MergeId3v2Template(QByteArray& target, const QByteArray& templateTag)
{
  if (templateTag.isEmpty())
    return false;
  TSplitTag into = Split(target);
  TSplitTag from = Split(templateTag);
  bool changed = false;

  QList<QByteArray> pictures = TakePictures(into.special);
  const QList<QByteArray> templatePictures = TakePictures(from.special);
  // Pictures are taken all together or not at all, never mixed with those of the target.
  if (pictures.isEmpty() && !templatePictures.isEmpty()) {
    pictures = templatePictures;
    changed = true;
  }

  const QList<QByteArray> lyrics = from.special.values("USLT");
  for (const QByteArray& payload : lyrics) {
    QString description;
    const QString text = DecodeId3FrameText("USLT", payload, &description);
    if (text.isEmpty())
      continue;
    // A matched entry keeps its content descriptor; a new one has none.
    changed |= MergeFrame(
        into.special, "USLT", description, text, [](const QString& entryDescription, const QString& merged) {
          // The lyrics builder takes no descriptor. The comment builder does, and "USLT" and
          // "COMM" share one layout: encoding, language, descriptor, text.
          return entryDescription.isEmpty() ? BuildId3LyricsPayload(merged)
                                            : BuildId3CommentPayload(entryDescription, merged);
        });
  }

  // Map order of the template: by id, then file order.
  for (auto entry = from.known.cbegin(); entry != from.known.cend(); ++entry) {
    const QByteArray& id = entry.key();
    {
      QString description;
      const QString text = DecodeId3FrameText(id, entry.value(), &description);
      if (text.isEmpty())
        continue;
      changed |= MergeFrame(into.known, id, description, text,
                            [&id, &description](const QString&, const QString& merged) {
                              // The template's description can stand in for the entry's, because
                              // MergeFrame builds only for equal descriptions or for a new frame.
                              return BuildId3FramePayload(id, description, merged);
                            });
    }
  }

  // Without a change the target is not rebuilt, since even an equal set of frames could come out
  // in other bytes, for example from a version 2.4 tag.
  if (changed) {
    TId3FrameMap joined = into.other;
    joined.unite(into.special);
    joined.unite(into.known);
    target = BuildId3v2Tag(joined, pictures);
  }
  return changed;
}

QByteArray GetId3v2Isrc(const QByteArray& tag)
{
  const TSplitTag split = Split(tag);
  const QList<QByteArray> isrcs = split.known.values("TSRC");
  // Tested first because first() needs a list that is not empty.
  if (isrcs.isEmpty())
    return {};
  QString description;
  return DecodeId3FrameText("TSRC", isrcs.first(), &description).toUtf8();
}
