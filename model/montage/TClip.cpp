#include "model/montage/TClip.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TTimeFormat.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TCrossfadeMemento.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TPluginSlot.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Every clip that exists: a montage's clip list holds some, its undo steps
// keep the others (split, deleted and replaced clips).
struct TLiveClips
{
  QMutex mutex;
  std::unordered_set<TClip*> clips;
};

TLiveClips& LiveClips()
{
  static TLiveClips live;
  return live;
}

void AddLiveClip(TClip* clip)
{
  TLiveClips& live = LiveClips();
  QMutexLocker lock(&live.mutex);
  live.clips.insert(clip);
}

// The effect-level envelope of a slot addresses both channels: 3 + index in
// each half of the function code.
constexpr int kEffectLevelSlots = 10;

qint32 EffectLevelFunction(int slotIndex)
{
  return kEnvelopeEffectLevelBoth + slotIndex * 0x10001;
}

void WriteRange(TTaggedOutputStream& stream, const TFrameRange& range, const char* tag)
{
  stream.SetValue(static_cast<long long>(range.first), tag, 0);
  stream.SetValue(static_cast<long long>(range.last), tag, 1);
}

// The furthest a stored position or length may reach: years of audio at
// the highest rate, and far enough below the 64-bit end that sums and
// differences of positions never overflow.
constexpr frame_t kMaxStoredFrame = frame_t(1) << 48;
// The longest end extension, in milliseconds: an hour (a new clip has two
// seconds).
constexpr int kMaxEndExtensionMs = 3600 * 1000;
// The largest linear gain a clip keeps (+60 dB).
constexpr float kMaxClipGain = 1000.0f;

frame_t StoredFrame(long long value)
{
  return std::clamp<frame_t>(value, -kMaxStoredFrame, kMaxStoredFrame);
}

// Ranges keep their bounds within the stored extent; -1 stays possible as
// the end of an empty range.
TFrameRange ReadRange(const TTaggedInputStream& stream, const TFrameRange& fallback, const char* tag)
{
  return TFrameRange(StoredFrame(stream.GetValue(static_cast<long long>(fallback.first), tag, 0)),
                     StoredFrame(stream.GetValue(static_cast<long long>(fallback.last), tag, 1)));
}

// The ranges of older files: two 32-bit values.
TFrameRange ReadRange32(const TTaggedInputStream& stream, const TFrameRange& fallback, const char* tag)
{
  return TFrameRange(stream.GetValue(int(fallback.first), tag, 0),
                     stream.GetValue(int(fallback.last), tag, 1));
}

// A stored float that is no number (NaN) takes the fallback; others are
// held within the bounds.
float StoredFloat(float value, float fallback, float lowest, float highest)
{
  return std::isnan(value) ? fallback : std::clamp(value, lowest, highest);
}

bool HasValue(const TTaggedInputStream& stream, const char* tag)
{
  // A value is there when two different defaults read the same.
  return stream.GetValue(0LL, tag, 0) == stream.GetValue(1LL, tag, 0) ||
         stream.GetValue(0, tag, 0) == stream.GetValue(1, tag, 0);
}

// The repair of an unordered source range can leave its end before its
// start (a source start beyond the clip's length): the clip keeps the
// length it has in the montage instead, and a position that ends before it
// starts takes the source's length.
void MendReadRanges(TFrameRange& source, TFrameRange& position)
{
  position.first = std::max<frame_t>(0, position.first);
  if (source.last < source.first)
    source.last = source.first + std::max<frame_t>(0, position.last - position.first);
  if (position.last < position.first)
    position.last = position.first + (source.last - source.first);
}

} // namespace

TClip::TClip(TMontage* montage)
    : TDspUnit(kClipChain), m_id(NextMontageId(EMontageCounter::kClip)), m_channels(1, 0), m_montage(montage)
{
  // The clip's CD-Text carries its id as owner key, so that edits made in
  // the CD-Text editor find it.
  m_cdTrackInfo.ownerId = m_id;
  m_cdTrackInfo.cdText.clipId = m_id;
  AddLiveClip(this);
}

TClip::TClip(const TClip& source, bool keepGroup)
    : TListElement(source), TDspUnit(source), IMontageClip(source),
      m_id(NextMontageId(EMontageCounter::kClip)), m_track(source.m_track), m_position(source.m_position),
      m_positionExtra(source.m_positionExtra),
      m_mediaData(source.m_mediaData ? source.m_mediaData->Clone() : nullptr),
      m_reference(source.m_reference.GetMediaType()), m_sourceRange(source.m_sourceRange),
      m_fadeIn(source.m_fadeIn), m_fadeOut(source.m_fadeOut), m_fadeReference(source.m_fadeReference),
      m_cuePoint(source.m_cuePoint), m_endExtensionMs(source.m_endExtensionMs), m_channels(source.m_channels),
      m_groupId(keepGroup ? source.m_groupId : 0), m_name(source.m_name), m_comment(source.m_comment),
      m_envelopes(source.m_envelopes), m_gain(source.m_gain), m_panValue(source.m_panValue),
      m_fileList(source.m_fileList), m_flags(source.m_flags), m_otherFlags(source.m_otherFlags),
      m_panMode(source.m_panMode), m_focusedEnvelope(source.m_focusedEnvelope), m_montage(source.m_montage),
      m_color(source.m_color), m_displayColor(source.m_displayColor), m_attached(source.m_attached),
      m_stateFlags(source.m_stateFlags | kStateGroupedSelection | kStateMagnetic),
      m_cdTrackInfo(source.m_cdTrackInfo)
{
  m_cdTrackInfo.ownerId = m_id;
  m_cdTrackInfo.cdText.clipId = m_id;
  AddLiveClip(this);
}

TClip::~TClip()
{
  {
    TLiveClips& live = LiveClips();
    QMutexLocker lock(&live.mutex);
    live.clips.erase(this);
  }
  // A memento no operation took over (the gesture's clip went first) goes with it.
  delete m_crossfadeMemento;
}

IMontage* TClip::GetOwningMontage() const
{
  return m_montage;
}

QString TClip::GetDisplayName(int flags) const
{
  // A text clip's name is its text; lists and undo texts say what it is.
  const QString name = m_reference.GetMediaType() == EMediaType::kText
                           ? QCoreApplication::translate("AudioMontage", "Text")
                           : m_name;
  if (!(flags & kNameWithStart))
    return name;
  QString start;
  if (m_montage) {
    // A montage that keeps no ruler format of its own shows clock time.
    TTimeFormat format(m_montage->GetSampleRate());
    (void)m_montage->GetTimeFormat(format); // a montage always answers
    start = format.FormatPosition(m_position.first, true);
  }
  return name + QStringLiteral(" [") + start + QLatin1Char(']');
}

int TClip::Compare(const TClip& other, int mode) const
{
  switch (mode) {
  case 0:
    return m_id - other.m_id;
  case 2:
    return m_position.first < other.m_position.first ? -1 : m_position.first > other.m_position.first ? 1 : 0;
  default:
    return m_track - other.m_track;
  }
}

TFrameRange TClip::GetFadeInRange() const
{
  // The envelope's junction, not the cached length: a crossfade moves the
  // junction while the cached length keeps the clip's own fade.
  const frame_t length = ClipFades::GetFadeInLength(*this);
  return length > 0 ? TFrameRange(m_position.first, m_position.first + length - 1) : TFrameRange();
}

TFrameRange TClip::GetFadeOutRange() const
{
  const frame_t length = ClipFades::GetFadeOutLength(*this);
  return length > 0 ? TFrameRange(m_position.last - length + 1, m_position.last) : TFrameRange();
}

frame_t TClip::FindNextSelectedEnvelopePoint(frame_t time) const
{
  const double offset = double(time - m_position.first);
  frame_t best = -1;
  for (const TEnvelope& envelope : m_envelopes) {
    if (!(envelope.GetFlags() & kEnvelopeShown))
      continue;
    const auto& points = envelope.Points();
    auto point = std::upper_bound(points.begin(), points.end(), offset,
                                  [](double value, const TEnvelopePoint& p) { return value < p.position; });
    point = std::find_if(point, points.end(), [](const TEnvelopePoint& p) { return p.IsSelected(); });
    if (point != points.end() && (best < 0 || frame_t(point->position) < best))
      best = frame_t(point->position);
  }
  return best < 0 ? -1 : best + m_position.first;
}

frame_t TClip::FindPreviousSelectedEnvelopePoint(frame_t time) const
{
  const double offset = double(time - m_position.first);
  frame_t best = -1;
  for (const TEnvelope& envelope : m_envelopes) {
    if (!(envelope.GetFlags() & kEnvelopeShown))
      continue;
    const auto& points = envelope.Points();
    auto before = std::lower_bound(points.begin(), points.end(), offset,
                                   [](const TEnvelopePoint& p, double value) { return p.position < value; });
    const auto reversed = std::find_if(std::make_reverse_iterator(before), points.rend(),
                                       [](const TEnvelopePoint& p) { return p.IsSelected(); });
    if (reversed != points.rend())
      best = std::max(best, frame_t(reversed->position));
  }
  return best < 0 ? -1 : best + m_position.first;
}

TObject* TClip::Clone() const
{
  auto* copy = new TClip(*this, false);
  copy->m_montage = nullptr;
  copy->m_reference = m_reference;
  return copy;
}

TClip* TClip::CopyForMontage(TMontage* target, bool keepGroup, const QHash<QString, QString>* names) const
{
  auto* copy = new TClip(*this, keepGroup);
  copy->m_montage = target;
  copy->m_reference = m_reference;
  if (target) {
    TMediaReference& reference = copy->m_reference;
    if (reference.IsLinked() && names && IsBracedName(reference)) {
      const QString mapped = names->value(reference.GetFileName().qString());
      reference.RenameFile(mapped);
      reference.SetMedia(nullptr);
    }
    reference.Register(*target);
  }
  if (TAbstractMedia* medium = copy->m_reference.GetMedia())
    medium->AddMediaUser();
  return copy;
}

void TClip::UseMedium(TMontage& montage)
{
  m_reference.Register(montage);
  if (TAbstractMedia* medium = m_reference.GetMedia())
    medium->AddMediaUser();
}

void TClip::DeleteSelf()
{
  if (m_montage) {
    QMutexLocker lock(m_montage->GetMutex());
    m_attached = false;
    ReloadEffects(false);
    m_montage->Changes().PostClip(EMontageChange::kClipAttached, *this);
    if (m_reference.IsLinked())
      m_montage->UsedFiles().ReleaseUsedFile(m_reference.GetId(), m_montage->GetFlags().closing);
    else if (TAbstractMedia* medium = m_reference.GetMedia())
      medium->RemoveMediaUser();
  }
  delete this;
}

void TClip::SetAttached(bool attached)
{
  m_attached = attached;
  if (!m_montage)
    return;
  ReloadEffects(attached);
  m_montage->Changes().PostClip(EMontageChange::kClipAttached, *this);
}

void TClip::NotifyChange(EMontageChange code, int slot)
{
  TDspUnit::NotifyChange(code, slot);
  if (code != EMontageChange::kSlotChanged || !m_montage)
    return;
  const TPluginSlot* changedSlot = Slots().At(slot);
  if (!changedSlot || changedSlot->GetMixMode() != 0 || slot >= kEffectLevelSlots)
    return;
  bool changed = false;
  {
    QMutexLocker lock(m_montage->GetMutex());
    const bool hadSelection = FindSelectedEnvelope(m_envelopes) != nullptr;
    changed = SelectEnvelope(EffectLevelFunction(slot), 2, 0);
    // The level envelope of an insert effect is not shown: the volume
    // envelope takes the focus it leaves.
    if (hadSelection && !FindSelectedEnvelope(m_envelopes))
      (void)SelectEnvelope(kEnvelopeVolumeBoth, 5, 0); // the change was counted above
  }
  if (changed)
    m_montage->Changes().PostClip(EMontageChange::kShownEnvelope, *this);
}

bool TClip::SelectEnvelope(qint32 function, int mode, int subIndex)
{
  QMutexLocker lock(m_montage ? m_montage->GetMutex() : nullptr);
  const auto findPair = [&](TEnvelope** a, TEnvelope** b) {
    *a = *b = nullptr;
    // The pair is the answer; the index of the first is not needed.
    (void)FindEnvelopeByFunction(m_envelopes, function, a, b);
    if (*b == *a)
      *b = nullptr;
    return *a != nullptr;
  };
  TEnvelope* first = nullptr;
  TEnvelope* second = nullptr;
  bool changed = false;
  if (findPair(&first, &second)) {
    const qint32 firstBefore = first->GetFlags();
    const qint32 secondBefore = second ? second->GetFlags() : 0;
    bool toggled = false;
    if (mode == 2) {
      first->SetFlags(firstBefore & ~kEnvelopeShown);
    } else {
      if (!(firstBefore & kEnvelopeShown) || (subIndex != -1 && subIndex != first->GetSubFunction()))
        (void)ClipFades::DeselectEnvelopes(*this); // the choice moves to this function
      toggled = mode == 5 && subIndex == first->GetSubFunction();
      first->SetFlags(toggled ? firstBefore ^ kEnvelopeShown : first->GetFlags() | kEnvelopeShown);
    }
    if (second) {
      const bool shown = mode == 2 ? false : toggled ? (first->GetFlags() & kEnvelopeShown) : true;
      second->SetFlags(shown ? second->GetFlags() | kEnvelopeShown : second->GetFlags() & ~kEnvelopeShown);
    }
    changed = first->GetFlags() != firstBefore || (second && second->GetFlags() != secondBefore);
    if (!changed)
      return false;
    // A flat envelope of another kind that is not shown any more goes.
    if (!(first->GetFlags() & kEnvelopeShown)) {
      const int a = IndexOfEnvelope(m_envelopes, first);
      const int b = second ? IndexOfEnvelope(m_envelopes, second) : -1;
      for (const int index : {std::max(a, b), std::min(a, b)})
        if (index >= 0 && m_envelopes[size_t(index)].IsNeutral())
          m_envelopes.erase(m_envelopes.begin() + index);
    }
  } else {
    if (mode == 2)
      return false;
    // The selection changes in any case: the new envelope is added selected.
    (void)ClipFades::DeselectEnvelopes(*this);
    ClipFades::AddEnvelope(*this, function);
    changed = true;
  }
  if (findPair(&first, &second) && (first->GetFlags() & kEnvelopeShown)) {
    m_focusedEnvelope = IndexOfEnvelope(m_envelopes, first);
    first->SetSubFunction(0);
    first->Recompute();
  } else {
    // Whether the focus moved tells nothing of the selection, which is the answer.
    (void)UpdateFocusedEnvelope();
  }
  return changed;
}

void TClip::SetSelected(bool selected)
{
  m_otherFlags = selected ? m_otherFlags | kSelectedBit : m_otherFlags & ~kSelectedBit;
  if (m_montage)
    m_montage->Selection().MarkDirty();
}

bool TClip::UpdateFocusedEnvelope()
{
  const int count = int(m_envelopes.size());
  if (m_focusedEnvelope >= 0 && m_focusedEnvelope < count &&
      (m_envelopes[size_t(m_focusedEnvelope)].GetFlags() & kEnvelopeShown))
    return false;
  for (int i = 0; i < count; ++i) {
    if (m_envelopes[size_t(i)].GetFlags() & kEnvelopeShown) {
      m_focusedEnvelope = i;
      return true;
    }
  }
  return false;
}

bool TClip::HasSequencerProject() const
{
  const TAbstractMedia* medium = m_reference.GetMedia();
  return m_reference.GetMediaType() == EMediaType::kAudio && medium && medium->HasSequencerProject();
}

TRecordedSequencerProject TClip::ReadSequencerProjectInfo() const
{
  if (!HasSequencerProject())
    return {};
  return m_reference.GetMedia()->ReadSequencerProject();
}

void TClip::ResetVolumeEnvelope(bool defaultFades, bool keep)
{
  if (m_reference.GetMediaType() != EMediaType::kAudio)
    return;
  TEnvelope* volume = FindVolumeEnvelope(m_envelopes, true);
  if (volume && keep)
    return;
  if (volume) {
    volume->Clear();
  } else {
    m_envelopes.emplace_back();
    volume = &m_envelopes.back();
  }
  const double length = double(m_sourceRange.last - m_sourceRange.first);
  volume->SetFunction(kEnvelopeVolumeBoth);
  volume->InitVolumePoints(length);
  if (defaultFades && m_montage) {
    const double rate = m_montage->GetSampleRate();
    // A fade longer than the clip is cut to it; the envelope says what it took.
    (void)volume->SetFadeInLength(m_montage->GetOptions().defaultFadeInMs * rate / 1000.0);
    (void)volume->SetFadeOutLength(m_montage->GetOptions().defaultFadeOutMs * rate / 1000.0);
    volume->Recompute();
  }
  const TEnvelopePoint* fadeIn = volume->GetFadePoint(0);
  const TEnvelopePoint* fadeOut = volume->GetFadePoint(1);
  m_fadeIn = fadeIn ? std::max<frame_t>(0, frame_t(fadeIn->position)) : 0;
  m_fadeOut = fadeOut ? std::max<frame_t>(0, frame_t(length - fadeOut->position)) : 0;
  if (HasFlag(kCueAtFadeInEnd))
    m_cuePoint = m_fadeIn;
}

void TClip::WriteFades(TTaggedOutputStream& stream) const
{
  TTaggedSectionScope section(stream, "nmt");
  stream.SetValue(static_cast<long long>(m_fadeIn), "fi2");
  stream.SetValue(static_cast<long long>(m_fadeOut), "fo2");
  WriteRange(stream, m_fadeReference, "rn2");
}

void TClip::ReadFades(TTaggedInputStream& stream)
{
  TTaggedSectionScope section(stream, "nmt");
  if (!section.Exists())
    return;
  if (HasValue(stream, "ran")) {
    m_fadeIn = std::max(0, stream.GetValue(0, "fin"));
    m_fadeOut = std::max(0, stream.GetValue(0, "fou"));
    m_fadeReference = ReadRange32(stream, m_fadeReference, "ran");
    return;
  }
  m_fadeIn = std::max<frame_t>(0, StoredFrame(stream.GetValue(0LL, "fi2")));
  m_fadeOut = std::max<frame_t>(0, StoredFrame(stream.GetValue(0LL, "fo2")));
  m_fadeReference = ReadRange(stream, m_fadeReference, "rn2");
}

void TClip::WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(m_id, "uid");
  stream.SetValue(m_secondId, "sid");
  stream.SetValue(int(m_reference.GetMediaType()), "typ");
  if (m_mediaData)
    m_mediaData->WriteState(stream, context, "mda", 0);
  stream.SetValue(m_reference.GetId(), "isi");
  stream.SetValue(int(m_channels.GetMask() & 0xFFFF), "ch");
  // The stored mask has 16 bits; the channels above them go beside it, so
  // that every channel set comes back.
  if (m_channels.GetMask() > 0xFFFF)
    stream.SetValue(static_cast<unsigned long long>(m_channels.GetMask()), "chm");
  WriteRange(stream, m_sourceRange, "RangeInSource:rs6");
  WriteRange(stream, m_position, "rm");
  WriteEnvelopeSet(m_envelopes, stream, "env");
  WriteFades(stream);
  stream.SetValue(m_track, "itr");
  stream.SetValue(m_name, "na8");
  stream.SetValue(m_groupId, "gi");
  stream.SetValue(m_comment, "co8");
  stream.SetValue(m_flags, "sfl");
  stream.SetValue(static_cast<long long>(m_cuePoint), "qp1");
  stream.SetValue(m_endExtensionMs, "cec");
  stream.SetValue(m_panMode, "pan");
  stream.SetValue(m_gain, "gai");
  stream.SetValue(m_panValue, "Pva");
  stream.SetValue(m_fileList, "afi");
  Slots().WriteState(stream, context, "laq", 0);
  stream.SetValue(GetBypassAll(), "bpa");
  stream.SetValue(m_color, "tn");
  stream.SetValue(m_otherFlags, "ofl");
  m_cdTrackInfo.WriteState(stream, "cdi", 0);
}

bool TClip::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  auto* reading = static_cast<TMontageReadingContext*>(context);
  if (reading) {
    m_montage = reading->montage;
    reading->chainKind = kClipChain;
  }

  m_id = stream.GetValue(m_id, "uid");
  RaiseMontageId(EMontageCounter::kClip, m_id);
  m_secondId = stream.GetValue(m_secondId, "sid");
  RaiseMontageId(EMontageCounter::kClip, m_secondId);
  const auto type = EMediaType(stream.GetValue(0, "typ"));
  m_cdTrackInfo.ownerId = m_id;
  m_cdTrackInfo.cdText.clipId = m_id;
  // Media data is written with the clip, so a clip that has some takes it
  // back rather than losing it.
  if (m_mediaData)
    (void)m_mediaData->RestoreState(stream, context, "mda", 0); // missing: it keeps what it had

  int usedFileId = stream.GetValue(m_reference.GetId(), "isi");
  qint64 recordedSize = -1;
  if (m_montage) {
    if (const QList<QPair<int, int>>* remap = m_montage->GetMediaIdRemap())
      for (const auto& [removed, kept] : *remap)
        if (removed == usedFileId)
          usedFileId = kept;
    const bool collecting = reading && reading->missingFiles &&
                            reading->missingFiles->Mode() == TMediaFileLinkList::EMode::kCollect;
    if (TUsedMediaFile* used = m_montage->UsedFiles().AcquireUsedFile(usedFileId, collecting)) {
      m_reference = used->reference;
      recordedSize = used->recordedSize;
    } else {
      m_reference = TMediaReference(type);
      if (TAbstractMedia* medium = m_reference.GetMedia())
        medium->AddMediaUser();
    }
  } else {
    m_reference = TMediaReference(type);
  }

  const quint64 mask = quint64(stream.GetValue(3, "ch")) & 0xFFFF;
  const quint64 wideMask = stream.GetValue(0ull, "chm");
  m_channels.SetMask(wideMask > 0xFFFF ? wideMask : mask, -1);

  m_sourceRange = HasValue(stream, "rs") ? ReadRange32(stream, m_sourceRange, "rs")
                                         : ReadRange(stream, m_sourceRange, "RangeInSource:rs6");
  m_position = ReadRange(stream, m_position, "rm");
  m_sourceRange.first = std::max<frame_t>(0, m_sourceRange.first);
  if (m_sourceRange.first >= m_sourceRange.last)
    m_sourceRange.last = m_position.last - m_position.first;
  MendReadRanges(m_sourceRange, m_position);
  m_wholeFile = recordedSize >= 0 && m_sourceRange.last - m_sourceRange.first + 1 == recordedSize;

  (void)ReadEnvelopeSet(m_envelopes, stream, "env"); // a clip without envelopes keeps none
  m_fadeReference = m_sourceRange;
  ReadFades(stream);
  m_track = stream.GetValue(0, "itr");

  m_name = stream.GetValue(stream.GetValue(QString(), "nam"), "na8");
  if (reading)
    reading->ownerName = m_name;
  m_groupId = stream.GetValue(0, "gi");
  RaiseClipGroup(m_groupId);
  m_comment = stream.GetValue(stream.GetValue(QString(), "com"), "co8");
  m_flags = stream.GetValue(3, "sfl");
  if (HasValue(stream, "qpt"))
    m_cuePoint = stream.GetValue(0, "qpt");
  else
    m_cuePoint = StoredFrame(stream.GetValue(0LL, "qp1"));
  m_endExtensionMs = std::clamp(stream.GetValue(m_endExtensionMs, "cec"), 0, kMaxEndExtensionMs);
  m_panMode = stream.GetValue(1, "pan");
  m_gain = StoredFloat(stream.GetValue(1.0f, "gai"), 1.0f, 0.0f, kMaxClipGain);
  m_panValue = StoredFloat(stream.GetValue(m_panValue, "Pva"), 1.0f, -kMaxClipGain, kMaxClipGain);

  (void)Slots().RestoreState(stream, context, "laq", 0); // a missing chain leaves it empty
  SetBypassAll(stream.GetValue(GetBypassAll(), "bpa"));
  m_fileList = stream.GetValue(QStringList(), "afi");

  if (m_envelopes.size() > 1)
    RemoveEffectLevelEnvelopes(m_envelopes, Slots().Count());
  ResetVolumeEnvelope(false, true);
  if (HasFlag(kCueAtFadeInEnd))
    m_cuePoint = m_fadeIn;
  else if (HasFlag(kCueAtFadeOutStart))
    m_cuePoint = m_sourceRange.last - m_sourceRange.first - m_fadeOut;

  m_color = stream.GetValue(0, "tn");
  m_otherFlags = stream.GetValue(0, "ofl");
  m_cdTrackInfo = TCdTrackInfo();
  m_cdTrackInfo.ownerId = m_id;
  (void)m_cdTrackInfo.RestoreState(stream, "cdi", 0); // empty CD data without the section
  return true;
}

void ForEachLiveClip(const TMontage& montage, const std::function<void(TClip&)>& visit)
{
  std::vector<TClip*> clips;
  {
    TLiveClips& live = LiveClips();
    QMutexLocker lock(&live.mutex);
    for (TClip* clip : live.clips)
      if (clip->GetMontage() == &montage)
        clips.push_back(clip);
  }
  for (TClip* clip : clips)
    visit(*clip);
}
