/*
 * Turns an audio document into the values its text variables read. MakeDocumentVariables creates a
 * context and has SetVariableDocument fill it, which in turn reduces the sample pattern through
 * VariableAudioFormatOf. SetVariableDocument also works alone, on a context the caller already
 * has.
 */
#include "model/file/DocumentVariables.h"

#include "model/audio/TAudioObject.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/TSamplerInfo.h"

TVariableAudioFormat VariableAudioFormatOf(const TSamplePattern& pattern)
{
  TVariableAudioFormat format;
  format.sampleRate = pattern.GetSampleRate();
  format.channels = pattern.GetChannelCount();
  // The sign carries the sample kind: -32 becomes 32 bits with isFloat true, 24 stays 24 with
  // isFloat false.
  const int signedBits = pattern.Format().GetSignedBits();
  format.bits = signedBits < 0 ? -signedBits : signedBits;
  format.isFloat = signedBits < 0;
  return format;
}

void SetVariableDocument(TContextualVariableSet& context, const TAudioObject* document,
                         const TSamplePattern* pattern)
{
  const TCdTrackVariables cd = CdTrackVariablesOf(document);
  // Stays empty when the CD data bring no sample attributes; SetSampleKeys below is called even
  // then.
  std::optional<TVariableSampleKeys> keys;
  if (cd.sampleAttributes) {
    const TSampleAttributes& a = *cd.sampleAttributes;
    keys = TVariableSampleKeys{a.baseNote, a.detune, a.lowNote, a.highNote, a.lowVelocity, a.highVelocity};
  }
  context.SetSourceFileName(document ? document->GetFileName().qString() : QString());
  context.SetAudioFormat(VariableAudioFormatOf(pattern    ? *pattern
                                               : document ? document->GetSamplePattern()
                                                          : DefaultSamplePattern()));
  context.SetSampleKeys(keys);
  context.SetCdTrack(cd);
}

QSharedPointer<TContextualVariableSet> MakeDocumentVariables(EVariableUsage usage,
                                                             const TAudioObject* document,
                                                             const TSamplePattern* pattern,
                                                             const QString& destination)
{
  auto context = QSharedPointer<TContextualVariableSet>::create(usage);
  SetVariableDocument(*context, document, pattern);
  // SetVariableDocument does not set the destination, so it is added here.
  context->SetDestFileName(destination);
  return context;
}
