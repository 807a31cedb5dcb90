/*
 * Compares, stores and restores the CD data of a track and the description of a write target, each
 * in a tagged section of its own. Text fields kept as narrow strings are written through
 * TString<char> and read back with ReadCdStoredText. Restoring reports false for a missing section
 * and leaves the object as it was.
 */
#include "model/montage/TCdTrackInfo.h"

#include "foundation/core/TString.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QTextCodec>

bool TCdTrackInfo::operator==(const TCdTrackInfo& other) const
{
  // ownerId is not compared here, so equal data under different owners passes this list of fields.
  return comment == other.comment && volume == other.volume && isrc == other.isrc &&
         copyProtected == other.copyProtected && emphasis == other.emphasis && autoStart == other.autoStart &&
         digitalMute == other.digitalMute && cdText == other.cdText;
}

void TCdTrackInfo::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(comment, "com");
  stream.SetValue(copyProtected, "cpr");
  stream.SetValue(emphasis, "emp");
  stream.SetValue(autoStart, "ats");
  stream.SetValue(volume, "vol");
  stream.SetValue(int(digitalMute), "dmt");
  stream.SetValue(TString<char>(isrc), "isr");
  cdText.WriteState(stream, "cdt", 0);
}

bool TCdTrackInfo::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  comment = stream.GetValue(QString(), "com");
  // Missing values are treated in two ways: the comment, copy protection and emphasis go back to
  // fixed defaults, with protection on, while auto start, volume and digital mute keep what the
  // object held.
  copyProtected = stream.GetValue(true, "cpr");
  emphasis = stream.GetValue(false, "emp");
  autoStart = stream.GetValue(autoStart, "ats");
  volume = stream.GetValue(volume, "vol");
  digitalMute = qint8(stream.GetValue(int(digitalMute), "dmt"));
  isrc = ReadCdStoredText(stream, "isr");
  // The texts get their owner's id from this object, not from a tag read here. It is set first, so
  // it holds even when no CD-Text is found.
  cdText.clipId = ownerId;
  (void)cdText.RestoreState(stream, "cdt", 0); // a track without CD-Text keeps its texts
  return true;
}

void TCdWriteTarget::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(TString<char>(name), "nam");
  stream.SetValue(type, "typ");
  stream.SetValue(format, "for");
  stream.SetValue(TString<char>(extension), "ext");
}

bool TCdWriteTarget::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  name = ReadCdStoredText(stream, "nam");
  // A missing type or format becomes 0, so nothing of the earlier target is kept in either once
  // the section exists.
  type = stream.GetValue(0, "typ");
  format = stream.GetValue(0, "for");
  extension = ReadCdStoredText(stream, "ext");
  return true;
}
