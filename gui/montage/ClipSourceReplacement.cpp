/*
 * Opens the replacement file as a document, measures it against the clip and the montage, and then
 * submits one operation that gives the clip the document's media. The tests run in a fixed order
 * and the first that fails words the error. The opened document is kept only when the operation
 * goes through; a refusal or a failed submit discards it.
 */
#include "gui/montage/ClipSourceReplacement.h"

#include "engine/montage/ClipFileReplacement.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/montage/MediaSubstitution.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

TError Refusal(const char* text, const TFileName& file)
{
  return TError{Tr(text).arg(file.FormatForMessage())};
}

// The document that a refused file was opened as goes again at once.
void Discard(TWave* document)
{
  // Taken from its parent first, so that the parent no longer holds a document that is deleting
  // itself.
  document->setParent(nullptr);
  document->DeleteSelf();
}

} // namespace

TStatus ReplaceClipSource(TMontage& montage, TClip& clip, const TFileName& file)
{
  TResult<TWave*> opened = OpenClipFileDocument(montage, file);
  if (!opened)
    return std::move(opened).Error();
  TWave* document = opened.Value();
  TSamplePattern own;
  const TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  // When the clip's present media gives no pattern, the channel test is left out and only rate and
  // length decide.
  const bool known = media && media->GetMediaSamplePattern(own);
  TError refused;
  // The range's last frame is an index: a clip that ends at source frame 299 needs a file of at
  // least 300 frames.
  if (known && own.GetChannelCount() != document->GetChannelCount())
    refused = Refusal("%1 cannot replace the clip's audio file: stereo and mono files cannot replace each "
                      "other.",
                      file);
  else if (document->GetSampleRate() != montage.GetSampleRate())
    refused = Refusal("%1 cannot replace the clip's audio file: its sample rate is not the montage's.", file);
  else if (document->GetLength() <= clip.GetSourceRange().last)
    refused =
        Refusal("%1 cannot replace the clip's audio file: it is shorter than the clip's end position.", file);
  if (!refused.text.isEmpty()) {
    Discard(document);
    return refused;
  }
  TMediaSubstitution substitution;
  substitution.media = TMediaReference(&document->Media(), nullptr);
  substitution.channelMask = clip.GetChannelSet().GetMask();
  substitution.sourceStart = clip.GetSourceRange().first;
  // Both ends belong to the range: first 100 and last 299 make 200 frames.
  substitution.length = clip.GetSourceRange().last - clip.GetSourceRange().first + 1;
  substitution.kind = ESubstitutionKind::kFile;
  substitution.renameClip = true;
  substitution.keepMarkers = true;
  if (!DoneElseShown(TOp_SubstituteMediaInOneClip::Submit(montage, clip, substitution))) {
    Discard(document);
    return TError{Tr("The clip could not be made to play %1.").arg(file.FormatForMessage())};
  }
  return {};
}
