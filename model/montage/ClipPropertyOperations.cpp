/*
 * Changes one property of a clip at a time in a way that can be undone. The gain, pan and cue
 * steps work by exchange: a step holds what the clip has not, and running it swaps the two, so
 * first run, undo and redo share one Execute. Steps are built through the static Submit functions
 * and handed to the montage by SubmitTo. They keep the clip's id and look the clip up again at
 * every run, so they also work after the clip object has been replaced under the same id. The two
 * lock toggles at the end write the clip's flags directly, without a step.
 */
#include "model/montage/ClipPropertyOperations.h"

#include "foundation/core/NumberTexts.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools and yields the plain literal, so
// these constants can be built before a translator is loaded; the lookup in the context
// "TOperation" has to come later.
const TOperation::TTemplate kRenameClip("TOp_RenameClip", 10, QT_TRANSLATE_NOOP("TOperation", "Rename clip"));
const TOperation::TTemplate kSetClipComment("TOp_SetClipComment", 10,
                                            QT_TRANSLATE_NOOP("TOperation", "Edit clip comment"));
const TOperation::TTemplate kChangeClipGain("TOp_ChangeClipGain", 9,
                                            QT_TRANSLATE_NOOP("TOperation", "Change clip gain"));
const TOperation::TTemplate kChangeClipPan("TOp_ChangeClipPan", 9,
                                           QT_TRANSLATE_NOOP("TOperation", "Change clip pan"));
const TOperation::TTemplate kChangePanMode("TOp_ChangePanMode", 10,
                                           QT_TRANSLATE_NOOP("TOperation", "Change Pan Mode"));
const TOperation::TTemplate kEnvPrePostToggle("TOp_EnvPrePostToggle", 8,
                                              QT_TRANSLATE_NOOP("TOperation",
                                                                "Level/fade envelope after effects"));
const TOperation::TTemplate kSetCuePoint("TOp_SetCuePoint", 10,
                                         QT_TRANSLATE_NOOP("TOperation", "Change cue point"));

// The detail texts live in the context "AudioMontage", not in the "TOperation" one of the step
// names; a text moved from one to the other would lose its translation.
QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Ownership passes to the montage here, so a caller must not touch the operation afterwards.
TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation)
{
  return montage.SubmitOperation(std::move(operation));
}

// The name is read when the text is asked for, so a clip renamed since shows its present name. An
// id that finds no clip gives the text with empty quotes.
QString ClipNameText(const TMontage& montage, int id)
{
  const TClip* clip = montage.FindClipById(id);
  return Tr("Clip Name: \"%1\"").arg(clip ? clip->GetDisplayName(0) : QString());
}

} // namespace

// --- name and comment -------------------------------------------------------------

TOp_RenameClip::TOp_RenameClip(TMontage& montage, TClip& clip, const QString& name)
    : TStringOperation(kRenameClip, &montage, name, clip.GetId()), m_montage(montage), m_clip(clip.GetId())
{
}

TSubmitResult TOp_RenameClip::Submit(TMontage& montage, TClip& clip, const QString& name)
{
  return SubmitTo(montage, std::unique_ptr<TOp_RenameClip>(new TOp_RenameClip(montage, clip, name)));
}

QString TOp_RenameClip::GetString() const
{
  const TClip* clip = m_montage.FindClipById(m_clip);
  return clip ? clip->GetName() : QString();
}

// Writes to the clip that has the id now; when none has it, nothing is written.
void TOp_RenameClip::SetString(const QString& text)
{
  if (TClip* clip = m_montage.FindClipById(m_clip))
    clip->SetName(text);
}

// Posted without naming the clip, unlike the gain and pan changes below, which go through
// PostClip.
void TOp_RenameClip::NotifyChanged(int notify)
{
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipRenamed);
}

TOp_SetClipComment::TOp_SetClipComment(TMontage& montage, TClip& clip, const QString& comment)
    : TStringOperation(kSetClipComment, &montage, comment, clip.GetId()), m_montage(montage),
      m_clip(clip.GetId())
{
}

TSubmitResult TOp_SetClipComment::Submit(TMontage& montage, TClip& clip, const QString& comment)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_SetClipComment>(new TOp_SetClipComment(montage, clip, comment)));
}

QString TOp_SetClipComment::GetDetailedDescription() const
{
  return ClipNameText(m_montage, m_clip);
}

QString TOp_SetClipComment::GetString() const
{
  const TClip* clip = m_montage.FindClipById(m_clip);
  return clip ? clip->GetComment() : QString();
}

void TOp_SetClipComment::SetString(const QString& text)
{
  if (TClip* clip = m_montage.FindClipById(m_clip))
    clip->SetComment(text);
}

void TOp_SetClipComment::NotifyChanged(int notify)
{
  if (notify)
    m_montage.Changes().Post(EMontageChange::kClipComment);
}

// --- gain, pan, pan mode ----------------------------------------------------------------

TOp_ChangeClipValue::TOp_ChangeClipValue(TMontage& montage, TClip& clip, EValue which, double value)
    : TOperation(which == EValue::kGain  ? kChangeClipGain
                 : which == EValue::kPan ? kChangeClipPan
                                         : kChangePanMode,
                 &montage, clip.GetId()),
      m_montage(montage), m_clip(clip.GetId()), m_which(which), m_value(value)
{
}

TSubmitResult TOp_ChangeClipValue::Submit(TMontage& montage, TClip& clip, EValue which, double value)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_ChangeClipValue>(new TOp_ChangeClipValue(montage, clip, which, value)));
}

QString TOp_ChangeClipValue::GetDetailedDescription() const
{
  const TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return QString();
  if (m_which == EValue::kPan)
    return TOperation::GetDetailedDescription();
  if (m_which == EValue::kPanMode)
    return ClipNameText(m_montage, m_clip);
  // m_value changes its meaning with the state: once the step is done it holds the old gain and
  // the clip has the new one, otherwise it is the other way round. Going from 1.0 to 0.5, the done
  // step holds 1.0 and the clip 0.5.
  const bool done = GetState() == kDone;
  const double current = clip->GetGain();
  return Tr("Clip: \"%1\"; Old gain: %2; New gain: %3")
      .arg(clip->GetDisplayName(0), QStringFromAudioLevel(done ? m_value : current, 1, 515),
           QStringFromAudioLevel(done ? current : m_value, 1, 515));
}

// Exchanges m_value with the clip's value, so that a second call takes back the first. False means
// that nothing changed: the clip was not found or has the value already.
bool TOp_ChangeClipValue::Execute(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return false;
  switch (m_which) {
  case EValue::kGain: {
    // Compared as float, the type that is written to the clip: 0.1 as a double differs from its
    // own float, so comparing in double would see a change where there is none.
    if (!(float(m_value) != clip->GetGain()))
      return false;
    const float previous = clip->GetGain();
    clip->SetGain(float(m_value));
    m_value = previous;
    if (notify)
      m_montage.Changes().PostClip(EMontageChange::kClipGain, *clip);
    return true;
  }
  case EValue::kPan: {
    if (!(float(m_value) != clip->GetPanValue()))
      return false;
    const float previous = clip->GetPanValue();
    clip->SetPanValue(float(m_value));
    m_value = previous;
    if (notify)
      m_montage.Changes().PostClip(EMontageChange::kClipPan, *clip);
    return true;
  }
  case EValue::kPanMode: {
    // Comparison and exchange both happen under the montage's mutex. When the mode is the same
    // already, the early return releases it through the locker.
    QMutexLocker lock(m_montage.GetMutex());
    if (int(m_value) == clip->GetPanMode())
      return false;
    const int previous = clip->GetPanMode();
    clip->SetPanMode(int(m_value));
    m_value = previous;
    // Released by hand before posting, so that the notification is not sent while this function
    // holds the mutex.
    lock.unlock();
    if (notify)
      m_montage.Changes().PostClip(EMontageChange::kClipPanMode, *clip);
    return true;
  }
  }
  return false;
}

// Taking over the older value makes one undo span the whole run: 1.0 to 0.8 leaves 1.0 in the
// first step, 0.8 to 0.5 leaves 0.8 in the second, and after the merge the second holds 1.0. The
// cast is unchecked, so previous must be a change of the same value of the same clip.
bool TOp_ChangeClipValue::MergeWithPreviousOperation(TOperation* previous)
{
  m_value = static_cast<TOp_ChangeClipValue*>(previous)->m_value;
  return true;
}

// --- envelopes before or after the effects -----------------------------------------------

TOp_EnvPrePostToggle::TOp_EnvPrePostToggle(TMontage& montage, TClip& clip)
    : TSwapOperation(kEnvPrePostToggle, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId())
{
}

TSubmitResult TOp_EnvPrePostToggle::Submit(TMontage& montage, TClip& clip)
{
  return SubmitTo(montage, std::unique_ptr<TOp_EnvPrePostToggle>(new TOp_EnvPrePostToggle(montage, clip)));
}

QString TOp_EnvPrePostToggle::GetDetailedDescription() const
{
  return ClipNameText(m_montage, m_clip);
}

bool TOp_EnvPrePostToggle::Execute(int notify)
{
  Swap(notify);
  return true;
}

void TOp_EnvPrePostToggle::Swap(int notify)
{
  if (TClip* clip = m_montage.FindClipById(m_clip)) {
    // Flipping the bit is its own inverse, so the step needs no record of the old state.
    clip->SetFlags(clip->GetFlags() ^ TClip::kEnvelopeAfterEffects);
    if (notify)
      m_montage.Changes().PostClip(EMontageChange::kClipEnvelopesPrePost, *clip);
  }
}

// --- cue point ---------------------------------------------------------------------------

TOp_SetCuePoint::TOp_SetCuePoint(TMontage& montage, TClip& clip, qint64 value, EMode mode)
    : TOperation(kSetCuePoint, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_value(value), m_mode(mode)
{
}

TSubmitResult TOp_SetCuePoint::Submit(TMontage& montage, TClip& clip, qint64 value, EMode mode)
{
  return SubmitTo(montage, std::unique_ptr<TOp_SetCuePoint>(new TOp_SetCuePoint(montage, clip, value, mode)));
}

QString TOp_SetCuePoint::GetDetailedDescription() const
{
  return ClipNameText(m_montage, m_clip);
}

// Sets the cue point and leaves in m_value and m_mode what the next call needs to go back. The old
// flags and the old position are therefore read before they are overwritten.
bool TOp_SetCuePoint::Execute(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return false;
  const int flags = clip->GetFlags();
  // Both follow flags go first, so that an explicit position ends up with neither and a following
  // one with just its own.
  clip->SetFlags(flags & ~(TClip::kCueAtFadeInEnd | TClip::kCueAtFadeOutStart));
  const frame_t previous = clip->GetCuePoint();
  if (m_mode == kFadeOutStart || m_mode == kFadeInEnd) {
    const TFrameRange& source = clip->GetSourceRange();
    clip->SetFlags(clip->GetFlags() |
                   (m_mode == kFadeOutStart ? TClip::kCueAtFadeOutStart : TClip::kCueAtFadeInEnd));
    // Cue points count from the clip's start. With a source range of 1000 to 1999 and a fade-out
    // of 200 the cue point lands on 999 - 200 = 799; a fade-in of 300 puts it on 300. m_value
    // plays no part in these two modes.
    clip->SetCuePoint(m_mode == kFadeOutStart ? source.last - source.first - clip->GetFadeOutLength()
                                              : clip->GetFadeInLength());
    if (clip->GetCuePoint() != previous)
      m_montage.Changes().PostClip(EMontageChange::kClipEnvelopeSet, *clip);
  } else {
    clip->SetCuePoint(m_value);
  }
  m_value = previous;
  if (notify)
    m_montage.Changes().PostClip(EMontageChange::kClipEnvelopeSet, *clip);
  // Read from the saved flags, as the clip's own have changed by now; with both set, the fade-in
  // counts. Going back to a following mode works the position out from the fades again instead of
  // using m_value.
  m_mode = flags & TClip::kCueAtFadeInEnd      ? kFadeInEnd
           : flags & TClip::kCueAtFadeOutStart ? kFadeOutStart
                                               : kExplicit;
  return true;
}

// Position and mode are taken over together, since the mode decides whether the position is used
// at all.
bool TOp_SetCuePoint::MergeWithPreviousOperation(TOperation* previous)
{
  const auto& older = *static_cast<TOp_SetCuePoint*>(previous);
  m_value = older.m_value;
  m_mode = older.m_mode;
  return true;
}

// --- locks --------------------------------------------------------------------------------

void ToggleClipLock(TMontage& montage, TClip& clip)
{
  // Exclusive or, so a second call takes the lock off again. The change is always posted, as there
  // is no notify argument.
  clip.SetFlags(clip.GetFlags() ^ TClip::kLocked);
  montage.Changes().PostClip(EMontageChange::kClipLock, clip);
}

void ToggleClipTimeLock(TMontage& montage, TClip& clip)
{
  // A flag of its own, so a clip can carry both locks at once.
  clip.SetFlags(clip.GetFlags() ^ TClip::kTimeLocked);
  montage.Changes().PostClip(EMontageChange::kClipMoveLock, clip);
}
