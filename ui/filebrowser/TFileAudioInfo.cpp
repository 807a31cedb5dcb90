/*
 * Saves and restores the audio properties of a file as tagged values. Write and Read are mirror
 * images: a tag or value type changed in one must change in the other, or the field no longer
 * comes back. The constructor allocates the data at once, so both can dereference it without a
 * check.
 */
#include "ui/filebrowser/TFileAudioInfo.h"

#include "platform/zodu/TTaggedInputStream.h"
#include "platform/zodu/TTaggedOutputStream.h"

TFileAudioInfo::TFileAudioInfo() : d(new TData) {}
TFileAudioInfo::TFileAudioInfo(const TFileAudioInfo&) = default;
TFileAudioInfo& TFileAudioInfo::operator=(const TFileAudioInfo&) = default;
TFileAudioInfo::~TFileAudioInfo() = default;

void TFileAudioInfo::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(d->title, "tit");
  // The casts settle which value type is written, whatever the width of the field, and Read uses
  // the same ones.
  stream.SetValue(static_cast<long long>(d->modificationTime), "tm");
  stream.SetValue(d->type, "typ");
  stream.SetValue(int(d->channels), "cha");
  stream.SetValue(int(d->sampleRate), "st");
  stream.SetValue(static_cast<long long>(d->frames), "nfr");
  stream.SetValue(int(d->bitRate), "br");
  stream.SetValue(int(d->bitDepth), "bd");
  stream.SetValue(d->variableBitRate, "vbr");
  stream.SetValue(d->unknown, "unk");
}

void TFileAudioInfo::Read(TTaggedInputStream& stream)
{
  TData& data = *d;
  // The present value goes in as the first argument of each call.
  data.title = stream.GetValue(data.title, "tit");
  data.modificationTime = stream.GetValue(static_cast<long long>(data.modificationTime), "tm");
  data.type = stream.GetValue(data.type, "typ");
  data.channels = stream.GetValue(int(data.channels), "cha");
  data.sampleRate = stream.GetValue(int(data.sampleRate), "st");
  data.frames = stream.GetValue(static_cast<long long>(data.frames), "nfr");
  data.bitRate = stream.GetValue(int(data.bitRate), "br");
  data.bitDepth = stream.GetValue(int(data.bitDepth), "bd");
  data.variableBitRate = stream.GetValue(data.variableBitRate, "vbr");
  data.unknown = stream.GetValue(data.unknown, "unk");
}
