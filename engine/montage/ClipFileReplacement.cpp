#include "engine/montage/ClipFileReplacement.h"

#include "foundation/core/TOperation.h"
#include "model/audio/TEnvelope.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/montage/ClipEnvelopeOperations.h"
#include "model/montage/MediaSubstitution.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kResetClip("TOp_ResetClip", 8, QT_TRANSLATE_NOOP("TOperation", "Reset clips"));

bool IsVolumeFunction(qint32 function)
{
  return function == kEnvelopeVolume || (function >= kEnvelopeVolumeSecond && function <= 0x2FFFF);
}

// The clip's volume and pan envelopes from their defaults, each one step;
// refused with the reason of the step that was (its envelope is put back).
TStatus ResetEnvelopes(TMontage& montage, TClip& clip)
{
  const double length = double(clip.GetSourceRange().last - clip.GetSourceRange().first);
  for (int index = 0; index < int(clip.GetEnvelopes().size()); ++index) {
    TEnvelope& envelope = clip.Envelopes()[size_t(index)];
    const qint32 function = envelope.GetFunction();
    if (!IsVolumeFunction(function) && function != kEnvelopePan)
      continue;
    const TEnvelope before = envelope;
    const TClipFadeData fades = TClipFadeData::Of(clip);
    {
      QMutexLocker lock(montage.GetMutex());
      if (IsVolumeFunction(function))
        envelope.InitVolumePoints(length);
      else
        envelope.InitFlatPoints(length);
      envelope.SetFlags(envelope.GetFlags() & ~0x1C);
    }
    if (TSubmitResult reset =
            TOp_ModifyEnvelope::Submit(1, montage, clip, index, before, fades, clip.GetCuePoint(), 0, false);
        !reset) {
      QMutexLocker lock(montage.GetMutex());
      envelope = before;
      return std::move(reset).Error();
    }
  }
  return {};
}

} // namespace

TResult<TWave*> OpenClipFileDocument(TMontage& montage, const TFileName& file)
{
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = file, .frames = -1});
  if (!opened)
    return std::move(opened).Error();
  // No window shows it: the montage keeps it while its clips play it.
  auto* document = new TWave(opened.Value(), QFileInfo(file.qString()).completeBaseName(), true);
  document->setParent(&montage);
  return document;
}

TStatus ResetClip(TMontage& montage, TClip& clip, const TFileName& file, bool keepEnvelopes)
{
  TResult<TWave*> document = OpenClipFileDocument(montage, file);
  if (!document)
    return std::move(document).Error();
  montage.StartMacroRecording(kResetClip);
  TMediaSubstitution substitution;
  substitution.media = TMediaReference(&document.Value()->Media(), nullptr);
  substitution.channelMask = document.Value()->GetChannelMask();
  substitution.length = clip.GetSourceRange().last - clip.GetSourceRange().first + 1;
  substitution.kind = ESubstitutionKind::kFile;
  TStatus reset;
  if (TSubmitResult substituted = TOp_SubstituteMediaInOneClip::Submit(montage, clip, substitution);
      !substituted)
    reset = std::move(substituted).Error();
  else if (!WasDone(substituted))
    // The clip plays that file already: the envelopes stay as they are.
    reset = TError{};
  if (reset && !keepEnvelopes)
    reset = ResetEnvelopes(montage, clip);
  // Inside an outer macro this level records nothing of its own.
  montage.ValidateMacroRecording(reset.IsOk());
  return reset;
}
