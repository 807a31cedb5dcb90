/*
 * Records envelope edits as steps that trade places with the clip's state. Three of the four
 * operations arrive after the caller has changed the clip: their Execute only compares the clip
 * with the stored before-state and reports whether there is a difference. The automatic-fade
 * switch makes its change in Execute itself. Undo exchanges stored and current state, so it serves
 * redo as well, and whatever a step has just taken out of the clip becomes its new stored state.
 * Envelopes are stored without curves and recomputed when they return to a clip.
 */
#include "model/montage/ClipEnvelopeOperations.h"

#include "model/montage/ClipFades.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kModifyEnvelope("TOp_ModifyEnvelope", 10,
                                            QT_TRANSLATE_NOOP("TOperation", "Modify envelope"));
const TOperation::TTemplate kModifyMultiLevels("TOp_ModifyMultiLevels", 10,
                                               QT_TRANSLATE_NOOP("TOperation",
                                                                 "Modify multiple clip levels"));
// The caller names each envelope-set change, so the template has no text.
const TOperation::TTemplate kChangeClipEnvelopeSet("Op_ChangeClipEnvelopeSet", 10, nullptr);
const TOperation::TTemplate kAutoFadeToggle("TOp_AutoFadeToggle", 8,
                                            QT_TRANSLATE_NOOP("TOperation", "Change auto-fade mode"));

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// The caller's merge wish is the operation's flag: a gesture that ends is a
// step of its own, a run of nudges one step.
TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation, int notify, bool merge)
{
  if (merge)
    operation->SetFlags(operation->GetFlags() | TOperation::kMayMerge);
  return montage.SubmitOperation(std::move(operation), notify);
}

QString ClipNameText(const TMontage& montage, int id)
{
  const TClip* clip = montage.FindClipById(id);
  return Tr("Clip Name: \"%1\"").arg(clip ? clip->GetDisplayName(0) : QString());
}

TEnvelope* EnvelopeAt(TClip& clip, int index)
{
  // The set may have become shorter since the index was recorded, so an index outside it gives
  // null. The pointer is good only while the set keeps its elements in place; look it up again for
  // each use.
  TEnvelopeSet& set = clip.Envelopes();
  return index >= 0 && index < int(set.size()) ? &set[size_t(index)] : nullptr;
}

// A stored before-state keeps no curve table: it is rebuilt when the
// envelope goes back into a clip, and the history should not hold it twice.
TEnvelope WithoutCurve(const TEnvelope& envelope)
{
  TEnvelope copy = envelope;
  copy.ClearCurve();
  return copy;
}

TEnvelopeSet WithoutCurves(const TEnvelopeSet& set)
{
  TEnvelopeSet copy = set;
  ClearEnvelopeSetCaches(copy);
  return copy;
}

// A volume function in either channel half.
bool AddressesVolume(qint32 code)
{
  // The mask after the shift matters for negative codes, where the shift can fill the upper bits
  // with ones.
  return (code & 0xFFFF) == kEnvelopeVolume || ((code >> 16) & 0xFFFF) == kEnvelopeVolume;
}

} // namespace

// --- fades of the volume envelope ----------------------------------------------------------

TClipFadeData TClipFadeData::Of(const TClip& clip)
{
  return {clip.GetFadeInLength(), clip.GetFadeOutLength(), clip.GetFadeReferenceRange()};
}

void TClipFadeData::SwapWith(TClip& clip)
{
  // The clip's values are saved before they are overwritten, so this struct ends up holding them
  // and a second call puts them back. Only the stored lengths and range change here; the envelope
  // they were measured from has to be exchanged by the caller.
  const TClipFadeData current = Of(clip);
  clip.SetFadeInLengthValue(fadeIn);
  clip.SetFadeOutLengthValue(fadeOut);
  clip.SetFadeReferenceRange(reference);
  *this = current;
}

// --- one envelope ----------------------------------------------------------------------------

TOp_ModifyEnvelope::TOp_ModifyEnvelope(TMontage& montage, TClip& clip, int index, const TEnvelope& before,
                                       const TClipFadeData& fades, frame_t cuePoint, int extraChange)
    : TOperation(kModifyEnvelope, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_index(index), m_envelope(WithoutCurve(before)), m_fades(fades), m_cuePoint(cuePoint),
      m_extraChange(extraChange)
{
}

TSubmitResult TOp_ModifyEnvelope::Submit(int notify, TMontage& montage, TClip& clip, int index,
                                         const TEnvelope& before, const TClipFadeData& fades,
                                         frame_t cuePoint, int extraChange, bool merge,
                                         const QString* context)
{
  auto operation = std::unique_ptr<TOp_ModifyEnvelope>(
      new TOp_ModifyEnvelope(montage, clip, index, before, fades, cuePoint, extraChange));
  if (context)
    operation->SetContext(*context);
  return SubmitTo(montage, std::move(operation), notify, merge);
}

QString TOp_ModifyEnvelope::GetDetailedDescription() const
{
  const TClip* clip = m_montage.FindClipById(m_clip);
  const QString name = clip ? clip->GetDisplayName(0) : QString();
  return AddressesVolume(m_envelope.GetFunction()) ? Tr("Modify level envelope of clip \"%1\"").arg(name)
                                                   : Tr("Modify envelope of clip \"%1\"").arg(name);
}

void TOp_ModifyEnvelope::PostChanges(TClip& clip, int notify) const
{
  if (!notify)
    return;
  if (m_extraChange)
    m_montage.Changes().PostClip(EMontageChange(m_extraChange), clip);
  m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, clip);
}

bool TOp_ModifyEnvelope::Execute(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  const TEnvelope* current = clip ? EnvelopeAt(*clip, m_index) : nullptr;
  // The caller has already edited the envelope. If it equals the before-state, the gesture changed
  // nothing and there is no step to report.
  if (!current || current->Equals(m_envelope))
    return false;
  PostChanges(*clip, notify);
  return true;
}

void TOp_ModifyEnvelope::Undo(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  bool volume = false;
  {
    // The lock covers the swap and the recomputing together, so that other holders of the montage
    // mutex do not meet an envelope whose curve is still missing. The changes are posted after it
    // is released.
    QMutexLocker lock(m_montage.GetMutex());
    TEnvelope* current = EnvelopeAt(*clip, m_index);
    if (!current)
      return;
    std::swap(*current, m_envelope);
    // The envelope that comes in was stored without its curve and needs a new one; the one that
    // goes out drops its curve for the same reason it was stored without one.
    current->Recompute();
    m_envelope.ClearCurve();
    m_fades.SwapWith(*clip);
    volume = AddressesVolume(current->GetFunction());
    // The cue point is exchanged only along with a volume envelope; editing another function
    // leaves it alone. Afterwards m_cuePoint holds the clip's former value, ready for the opposite
    // direction.
    if (volume) {
      const frame_t cue = clip->GetCuePoint();
      clip->SetCuePoint(m_cuePoint);
      m_cuePoint = cue;
    }
  }
  if (volume && notify)
    m_montage.Changes().PostClip(EMontageChange::kClipEnvelopeSet, *clip);
  PostChanges(*clip, notify);
}

bool TOp_ModifyEnvelope::MergeWithPreviousOperation(TOperation* previous)
{
  auto& older = *static_cast<TOp_ModifyEnvelope*>(previous);
  // Steps on different envelopes of the same clip must stay apart, because a step can hold the
  // before-state of just one index.
  if (!(GetFlags() & kMayMerge) || older.m_index != m_index)
    return false;
  // For an envelope nudged from A to B to C, the earlier step holds A and this one B. Taking over
  // A makes one undo lead from C to A. The earlier step is emptied by the move and is not usable
  // afterwards.
  m_envelope = std::move(older.m_envelope);
  m_cuePoint = older.m_cuePoint;
  m_fades = older.m_fades;
  return true;
}

// --- one function on several clips ---------------------------------------------------------

TOp_ModifyMultiLevels::TOp_ModifyMultiLevels(TMontage& montage, qint32 function,
                                             const std::vector<TEnvelope>& before, const QList<TClip*>& clips)
    : TOperation(kModifyMultiLevels, &montage,
                 [&clips] {
                   // The key does not depend on the order of the clips: ids 5 and 9 give 12 either
                   // way. It is not unique, since a single clip 12 has the same key and a clip
                   // listed twice cancels itself out, so merging compares the full id lists as
                   // well.
                   quint32 key = 0;
                   for (const TClip* clip : clips)
                     key ^= quint32(clip->GetId());
                   return qint64(key);
                 }()),
      m_montage(montage), m_function(function), m_clips(IdsOf(clips))
{
  // The copies must be in the order Collect returns, because Execute and Undo pair them with the
  // clips' envelopes by position alone.
  m_envelopes.reserve(before.size());
  for (const TEnvelope& envelope : before)
    m_envelopes.push_back(WithoutCurve(envelope));
}

TSubmitResult TOp_ModifyMultiLevels::Submit(int notify, TMontage& montage, qint32 function,
                                            const std::vector<TEnvelope>& before, const QList<TClip*>& clips,
                                            bool merge)
{
  return SubmitTo(
      montage,
      std::unique_ptr<TOp_ModifyMultiLevels>(new TOp_ModifyMultiLevels(montage, function, before, clips)),
      notify, merge);
}

QList<int> TOp_ModifyMultiLevels::IdsOf(const QList<TClip*>& clips)
{
  QList<int> ids;
  for (const TClip* clip : clips)
    ids.append(clip->GetId());
  return ids;
}

std::vector<TEnvelope*> TOp_ModifyMultiLevels::Collect(TMontage& montage, qint32 function,
                                                       const QList<int>& clips)
{
  // Walks the clips in list order and returns pointers into their envelope sets, to be used before
  // those sets change. Two clips, one with a single volume envelope and one with an envelope per
  // channel, give three entries. A clip that is gone or lacks the function adds none, which
  // callers notice by the changed count.
  std::vector<TEnvelope*> found;
  for (int i = 0; i < clips.size(); ++i) {
    // Only neighbouring repeats are dropped: 7, 7, 3 yields clip 7 once, so a list that repeats a
    // clip has to keep its entries together.
    if (i > 0 && clips[i] == clips[i - 1])
      continue;
    TClip* clip = montage.FindClipById(clips[i]);
    if (!clip)
      continue;
    TEnvelope* first = nullptr;
    TEnvelope* second = nullptr;
    if (FindEnvelopeByFunction(clip->Envelopes(), function, &first, &second) == 0 || !first)
      continue;
    found.push_back(first);
    if (second && second != first)
      found.push_back(second);
  }
  return found;
}

void TOp_ModifyMultiLevels::PostChanges(int notify) const
{
  if (!notify)
    return;
  for (int id : m_clips)
    if (TClip* clip = m_montage.FindClipById(id))
      m_montage.Changes().PostClip(EMontageChange::kClipEnvelope, *clip);
}

bool TOp_ModifyMultiLevels::Execute(int notify)
{
  const std::vector<TEnvelope*> current = Collect(m_montage, m_function, m_clips);
  // With differing counts the pairs would no longer belong together, so nothing is compared.
  if (current.empty() || current.size() != m_envelopes.size())
    return false;
  bool changed = false;
  // One differing envelope is enough to make this a step.
  for (size_t i = 0; i < current.size() && !changed; ++i)
    changed = !current[i]->Equals(m_envelopes[i]);
  if (!changed)
    return false;
  PostChanges(notify);
  return true;
}

void TOp_ModifyMultiLevels::Undo(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    // The envelopes are looked up anew under the lock on each undo or redo, since pointers kept
    // from an earlier call could have gone stale.
    const std::vector<TEnvelope*> current = Collect(m_montage, m_function, m_clips);
    // A clip gone meanwhile would pair the copies with the wrong envelopes.
    if (current.size() != m_envelopes.size())
      return;
    for (size_t i = 0; i < current.size(); ++i) {
      std::swap(*current[i], m_envelopes[i]);
      current[i]->Recompute();
      m_envelopes[i].ClearCurve();
    }
  }
  PostChanges(notify);
}

bool TOp_ModifyMultiLevels::MergeWithPreviousOperation(TOperation* previous)
{
  auto& older = *static_cast<TOp_ModifyMultiLevels*>(previous);
  // The lists must agree in order too, since the stored envelopes are matched by position.
  if (!(GetFlags() & kMayMerge) || older.m_function != m_function || older.m_clips != m_clips)
    return false;
  m_envelopes = std::move(older.m_envelopes);
  return true;
}

// --- the envelope set ----------------------------------------------------------------------

TOp_ChangeClipEnvelopeSet::TOp_ChangeClipEnvelopeSet(TMontage& montage, TClip& clip,
                                                     const TEnvelopeSet& before, const TClipFadeData& fades,
                                                     const QString& shortText)
    : TOperation(kChangeClipEnvelopeSet, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_envelopes(WithoutCurves(before)), m_fades(fades), m_cuePoint(clip.GetCuePoint()),
      m_shortText(shortText)
{
}

// Envelopes and fades come from the caller as they were before the change, but the constructor
// reads the cue point from the clip at this moment.
TSubmitResult TOp_ChangeClipEnvelopeSet::Submit(int notify, TMontage& montage, TClip& clip,
                                                const TEnvelopeSet& before, const TClipFadeData& fades,
                                                const QString& shortText, bool merge)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_ChangeClipEnvelopeSet>(
                      new TOp_ChangeClipEnvelopeSet(montage, clip, before, fades, shortText)),
                  notify, merge);
}

QString TOp_ChangeClipEnvelopeSet::GetDetailedDescription() const
{
  return ClipNameText(m_montage, m_clip);
}

bool TOp_ChangeClipEnvelopeSet::Execute(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return false;
  // The change may have removed the focused envelope or moved it to another index, so the focus is
  // brought up to date before the sets are compared, even if they turn out equal.
  clip->UpdateFocusedEnvelope();
  if (notify)
    m_montage.Changes().PostClip(EMontageChange::kClipSelectedEnvelope, *clip);
  return !EnvelopeSetsEqual(clip->GetEnvelopes(), m_envelopes);
}

void TOp_ChangeClipEnvelopeSet::Undo(int notify)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    std::swap(clip->Envelopes(), m_envelopes);
    // The set now in the clip comes from the history and has no curves yet; the one now kept here
    // gives its own up.
    RecomputeEnvelopeSet(clip->Envelopes());
    ClearEnvelopeSetCaches(m_envelopes);
    m_fades.SwapWith(*clip);
    const frame_t cue = clip->GetCuePoint();
    clip->SetCuePoint(m_cuePoint);
    m_cuePoint = cue;
  }
  m_montage.Changes().PostClip(EMontageChange::kClipEnvelopeSet, *clip);
  // The focus follows the exchange, because it has to fit the set the clip holds now, which may
  // have a different number of envelopes.
  clip->UpdateFocusedEnvelope();
  if (notify)
    m_montage.Changes().PostClip(EMontageChange::kClipSelectedEnvelope, *clip);
}

bool TOp_ChangeClipEnvelopeSet::MergeWithPreviousOperation(TOperation* previous)
{
  // The fades and cue point too: the merged step undoes to the clip as it
  // was before the first change, not to a mix of the first and the last.
  if (!(GetFlags() & kMayMerge))
    return false;
  auto& older = *static_cast<TOp_ChangeClipEnvelopeSet*>(previous);
  m_envelopes = std::move(older.m_envelopes);
  m_fades = older.m_fades;
  m_cuePoint = older.m_cuePoint;
  return true;
}

// --- automatic fades ----------------------------------------------------------------------

TOp_AutoFadeToggle::TOp_AutoFadeToggle(TMontage& montage, TClip& clip, bool fadeIn)
    : TOperation(kAutoFadeToggle, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_fadeIn(fadeIn), m_fades(TClipFadeData::Of(clip))
{
}

TSubmitResult TOp_AutoFadeToggle::Submit(TMontage& montage, TClip& clip, bool fadeIn)
{
  // Merging is refused, so each switch stays a step of its own.
  return SubmitTo(montage, std::unique_ptr<TOp_AutoFadeToggle>(new TOp_AutoFadeToggle(montage, clip, fadeIn)),
                  1, false);
}

QString TOp_AutoFadeToggle::GetDetailedDescription() const
{
  return ClipNameText(m_montage, m_clip);
}

bool TOp_AutoFadeToggle::Execute(int)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return false;
  // The constructor has stored the fades before this point, so they can be restored. Only the side
  // that is switched gets its length measured again. Running this twice would flip the flag back;
  // redo therefore goes through Undo.
  if (m_fadeIn) {
    clip->SetFlags(clip->GetFlags() ^ TClip::kAutoFadeIn);
    ClipFades::UpdateFadeInLength(*clip);
  } else {
    clip->SetFlags(clip->GetFlags() ^ TClip::kAutoFadeOut);
    ClipFades::UpdateFadeOutLength(*clip);
  }
  return true;
}

void TOp_AutoFadeToggle::Undo(int)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  // With a stored fade-in of 100 that Execute measured anew as 480, undo gives the clip 100 and
  // keeps 480, and redo exchanges them again. Flipping the flag is its own inverse, so both
  // directions share this code.
  m_fades.SwapWith(*clip);
  clip->SetFlags(clip->GetFlags() ^ (m_fadeIn ? TClip::kAutoFadeIn : TClip::kAutoFadeOut));
}
