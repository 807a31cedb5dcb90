/*
 * Gathers the clip's properties once into a subject and tries the style conditions in ascending
 * order; the first one met gives the colour, so a lower style wins over a higher one. Two flags on
 * the clip record where its colour came from. A colour set by hand ends the work at once, and a
 * colour marked as coming from a style is the only one taken back when no condition is met any
 * more.
 */
#include "gui/montage/ClipStyles.h"

#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/TWaveStyle.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TClip.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontage.h"

#include <QFileInfo>

namespace {

constexpr int kFirstStyle = 1;
constexpr int kLastStyle = 20;

// What the conditions test of the clip; fileTests is false when the clip
// plays no audio file, whose tests are then left out.
TWaveStyleSubject SubjectOf(const TClip& clip, const TMontage& montage, bool& fileTests)
{
  TWaveStyleSubject subject;
  subject.title = clip.GetName();
  // A clip whose track is not found keeps the subject's initial channel count.
  if (const TAudioTrack* track = montage.GetTrack(clip.GetTrackIndex()))
    subject.channels = track->GetChannelCount();
  const TMediaReference& reference = clip.GetMediaReference();
  fileTests = false;
  if (reference.GetMediaType() != EMediaType::kAudio)
    return subject;
  TSamplePattern pattern;
  const TAbstractMedia* medium = reference.GetMedia();
  if (!medium || !medium->GetMediaSamplePattern(pattern))
    return subject;
  fileTests = true;
  const QString name = QFileInfo(reference.GetFileName().qString()).completeBaseName();
  subject.extension = IsBracedString(name) ? QStringLiteral("mon") : reference.GetFileName().GetExtension();
  subject.sampleRate = pattern.GetSampleRate();
  subject.bitsPerSample = SampleBitsOfCode(pattern.GetFormatCode());
  return subject;
}

bool Meets(TWaveStyleCondition condition, const TWaveStyleSubject& subject, bool fileTests)
{
  // The condition was passed by value, so switching tests off here leaves the montage's colour set
  // as it is.
  if (!fileTests)
    condition.testExtensions = condition.testRate = condition.testBits = false;
  condition.midSide = false; // clips have no Mid/Side display
  return ScoreWaveStyleCondition(condition, subject) >= 1;
}

} // namespace

bool ApplyClipStyle(TClip& clip, const TMontage& montage)
{
  if (clip.HasFlag(TClip::kColorByHand))
    return false;
  bool fileTests = false;
  const TWaveStyleSubject subject = SubjectOf(clip, montage, fileTests);
  const TMontageViewOptions& colours = MontageColorSet();
  for (int style = kFirstStyle; style <= kLastStyle; ++style)
    if (Meets(colours.schemes[size_t(style)].condition, subject, fileTests)) {
      // Compared before the colour is set. A clip that already has colour 5 and meets style 5 is
      // still flagged as coloured by a style, but the result is false.
      const bool changed = clip.GetColor() != style;
      clip.SetColor(style);
      clip.SetFlags(clip.GetFlags() | TClip::kColorFromStyle);
      return changed;
    }
  if (!clip.HasFlag(TClip::kColorFromStyle))
    return false;
  clip.SetFlags(clip.GetFlags() & ~TClip::kColorFromStyle);
  clip.SetColor(0);
  return true;
}
