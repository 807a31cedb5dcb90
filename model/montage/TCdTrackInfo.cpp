#include "model/montage/TCdTrackInfo.h"

#include "foundation/core/TTaggedSectionScope.h"

void TCdTextInfo::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  for (int i = 0; i < kTextCount; ++i)
    if (!texts[size_t(i)].isEmpty())
      stream.SetValue(texts[size_t(i)], "txt", i);
  if (characterCode != 0)
    stream.SetValue(int(characterCode), "chc");
}

bool TCdTextInfo::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  for (int i = 0; i < kTextCount; ++i)
    texts[size_t(i)] = stream.GetValue(QString(), "txt", i);
  characterCode = qint8(stream.GetValue(int(characterCode), "chc"));
  return true;
}

void TCdTrackInfo::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(comment, "com");
  stream.SetValue(copyPermitted, "cpr");
  stream.SetValue(emphasis, "emp");
  stream.SetValue(autoStart, "ats");
  stream.SetValue(volume, "vol");
  stream.SetValue(digitalMute, "dmt");
  stream.SetValue(isrc, "isr");
  cdText.WriteState(stream, "cdt", 0);
}

bool TCdTrackInfo::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  comment = stream.GetValue(QString(), "com");
  copyPermitted = stream.GetValue(1, "cpr");
  emphasis = stream.GetValue(0, "emp");
  autoStart = stream.GetValue(0, "ats");
  volume = stream.GetValue(0, "vol");
  digitalMute = stream.GetValue(0, "dmt");
  isrc = stream.GetValue(QString(), "isr");
  cdText = TCdTextInfo();
  cdText.clipId = ownerId;
  (void)cdText.RestoreState(stream, "cdt", 0); // a track without CD-Text keeps empty texts
  return true;
}

void TCdExportEntry::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(name, "nam");
  stream.SetValue(type, "typ");
  stream.SetValue(format, "for");
  stream.SetValue(extension, "ext");
}

bool TCdExportEntry::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  name = stream.GetValue(QString(), "nam");
  type = stream.GetValue(0, "typ");
  format = stream.GetValue(0, "for");
  extension = stream.GetValue(QString(), "ext");
  return true;
}
