#include "model/montage/TMontage.h"

#include "model/audio/AudioObjectHooks.h"
#include "model/audio/ClipMediaDiscard.h"
#include "model/audio/TAbstractMedia.h"
#include "model/metadata/riff/MetadataIsrc.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFactory.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint32 kMontageSampleFormat = 0x8105; // 16-bit PCM

QString NewUniqueId()
{
  return QUuid::createUuid().toString(QUuid::WithBraces);
}

qint64 NowMs()
{
  return QDateTime::currentMSecsSinceEpoch();
}

frame_t Seconds(qint32 rate, double seconds)
{
  return frame_t(std::llround(double(rate) * seconds));
}

} // namespace

TMontage::TMontage(TDocument* owner, const TFileName& file, EMontageOpenMode mode)
    : TMontageDocument(TSamplePattern(), MontageDocumentFactory(),
                       mode == kOpenFile ? file.qString() : QString(),
                       mode == kOpenTitled ? file.GetTitleQ() : QString()),
      TChiefOperator(QStringLiteral("Audio Montage")), m_output(this, TDspUnit::kOutputChain)
{
  ConnectDocumentSignals();
  m_ownerDocument = owner;
  InitState();
  ResetOptions();
}

TMontage::TMontage(TDocument* owner, const TSamplePattern& pattern, int montageMode, const QString& title)
    : TMontageDocument(pattern, MontageDocumentFactory(), QString(), title),
      TChiefOperator(QStringLiteral("AudioMontage")), m_output(this, TDspUnit::kOutputChain)
{
  ConnectDocumentSignals();
  m_ownerDocument = owner;
  SetFormatCode(kMontageSampleFormat);
  InitState();
  ResetOptions();
  m_options.montageMode = montageMode;
  QMutexLocker lock(GetMutex());
  const int channels = pattern.GetChannelCount() == 1 ? 1 : 2;
  m_tracks.push_back(
      std::make_unique<TAudioTrack>(this, 0, channels, EMediaType::kAudio, TAudioTrack::kDefaultDispatch));
  RenumberTracks();
}

TMontage::TMontage(const TMontage& source, TDocument* owner)
    : TMontageDocument(source, MontageDocumentFactory()), TChiefOperator(QStringLiteral("Audio Montage")),
      m_output(source.m_output), m_markers(source.m_markers), m_cd(source.m_cd)
{
  ConnectDocumentSignals();
  m_ownerDocument = owner;
  m_cd.exportEntries.clear(); // what the CD export wrote belongs to the source
  for (const auto& track : source.m_tracks) {
    m_tracks.push_back(std::make_unique<TAudioTrack>(*track));
    m_tracks.back()->SetMontage(this);
  }
  m_output.SetMontage(this);
  std::copy(std::begin(source.m_defaultFades), std::end(source.m_defaultFades), std::begin(m_defaultFades));
  InitState();
  m_properties.notes = source.m_properties.notes;
  m_properties.dataFolder = source.m_properties.dataFolder;
  CopyOptionsFrom(source);
  UpdateTrackRouting(*this);
  UpdateSoloFlags(*this);
  // The copied markers were bound to the source's clips; they wait, with
  // their clip ids, for clips of this montage.
  ResolveClipMarkers(*this, false, false);
}

TMontage::~TMontage()
{
  // Nothing plays clips that are about to go, nor starts to.
  StopPlayback();
  SaveWhileClosing(*this);
  DeleteViews(false);
  KeepDataFolderFilesInTheLog(*this);
  // A copy made for a rendering owns none of the files written for the
  // montage it copies: they stay for that montage, whatever it does next.
  const bool unsaved = IsMontageModified() && !IsRenderingCopy();
  m_flags.discardingContent = true;
  {
    // The steps of the history hold detached clips and tracks that tell the
    // montage when they go: they go while it can still hear them. What they
    // hold is thrown away whatever the montage's state.
    TClipMediaDiscardScope discard;
    CleanupHistory(true);
  }
  // Files written for changes that were never saved go with the clips;
  // after a save they belong to the saved montage and stay.
  if (unsaved)
    RaiseClipMediaDiscard();
  InvalidateSelection();
  m_clips.DeleteAll();
  if (unsaved)
    LowerClipMediaDiscard();
  m_usedFiles.ReleaseAll();
}

int TMontage::GetHistoryDiscardDepth()
{
  return ClipMediaDiscardDepth();
}

// --- set-up ---------------------------------------------------------------

void TMontage::InitState()
{
  m_properties.uniqueId = NewUniqueId();
  m_flags.savedSinceOpening = false;
  m_flags.closing = false;
  m_saveDepth = 0;
  m_flags.discardingContent = false;
  m_properties.modificationTime = NowMs();
  m_properties.lastEditTime = 0;
  m_properties.platformCode = 2;
  m_rememberedActiveClipId = 0;
  m_mediaIdRemap.reset();
  m_lastClipEnd = -1;
  m_largestEnd = 0;
  m_undoIdAtLastSave = 0;
  m_attachedView = nullptr;
  m_flags.pluginsInstantiated = false;
  m_changedOutsideUndo = 0;
  m_viewZoom = TMontageViewZoom();
  m_closingModeOverride = -1;
}

void TMontage::ResetOptions()
{
  QMutexLocker lock(GetMutex());
  m_timeFormat = TTimeFormat(GetSampleRate());
  const qint32 montageMode = m_options.montageMode;
  m_options = TMontageOptions();
  m_options.montageMode = montageMode;
  m_properties.dataFolder = TFileName(QStringLiteral("Data"));
  BuildDefaultFades();
  m_cd.cdTextEnabled = true;
  m_properties.masterGainPosition = 0;
  m_attachedView = nullptr;
  m_flags.noBackupOnSave = false;
}

void TMontage::BuildDefaultFades()
{
  TEnvelope shape;
  shape.SetFunction(kEnvelopeVolumeBoth);
  shape.InitVolumePoints(3, 1, 1);
  for (int which = 0; which < 4; ++which) {
    TEnvelope& fade = m_defaultFades[which];
    fade = TEnvelope();
    fade.SetFunction(kEnvelopeVolumeBoth);
    fade.Points() = shape.CopySection(which < 2 ? 0 : 2);
  }
}

void TMontage::CopyOptionsFrom(const TMontage& other)
{
  m_timeFormat = other.m_timeFormat;
  m_properties.originId = other.m_properties.uniqueId;
  m_options = other.m_options;
  m_cd.cdTextEnabled = other.m_cd.cdTextEnabled;
  m_properties.masterGainPosition = other.m_properties.masterGainPosition;
  m_properties.useOwnOutputFormat = other.m_properties.useOwnOutputFormat;
  m_properties.outputFormat = other.m_properties.outputFormat;
  m_properties.dataFolder = other.m_properties.dataFolder;
  m_cd.album = other.m_cd.album;
  m_flags.effectsWindowTargetChanged = false;
  if (!m_ownerDocument)
    MarkChangedOutsideUndo();
}

// --- notification -----------------------------------------------------------

void TMontage::ConnectDocumentSignals()
{
  // The changes that every audio document tells, and the montage's own
  // signals that the commands and the relay of the active montage follow.
  connect(&m_changes, &TMontageChanges::SignalChanged, this, [this](EMontageChange change) {
    switch (change) {
    case EMontageChange::kClipsRemoved:
      emit SignalDeletedsClips();
      break;
    case EMontageChange::kClipsMovedOrResized:
      emit SignalMovedOrResizedClips();
      break;
    case EMontageChange::kTimeSelectionAlso:
    case EMontageChange::kTimeSelection:
      emit SignalUpdatedSelectedRange(this, true);
      break;
    case EMontageChange::kSampleRate:
      emit SignalUpdatedSampleRate();
      break;
    case EMontageChange::kClipSelection:
      emit SignalClipSelection();
      break;
    case EMontageChange::kMarkerSelection:
      emit SignalMarkerSelection();
      break;
    case EMontageChange::kSelectedEnvelopePoint:
      emit SignalSelectedEnvelopePoint();
      break;
    default:
      break;
    }
  });
  connect(&m_changes, &TMontageChanges::SignalCursorMoved, this,
          [this](bool userAction) { emit SignalNewCursorPosition(this, userAction); });
  connect(&m_changes, &TMontageChanges::SignalClipChanged, this, [this](EMontageChange change, TClip* clip) {
    if (change == EMontageChange::kClipEnvelope && m_activeClip && clip == m_activeClip)
      emit SignalModifiedActiveClipEnvelope();
  });
  connect(&m_changes, &TMontageChanges::SignalActiveClipChanged, this, [this](TClip*, bool changed) {
    if (changed)
      emit SignalActiveClip(this);
  });
}

// --- range and cursor -------------------------------------------------------

void TMontage::UpdateRangeFromClips()
{
  QMutexLocker lock(GetMutex());
  frame_t end = 0;
  const double framesPerMs = GetSampleRate() * 0.001;
  for (TClip* clip : m_clips) {
    // Held within 32 bits before the conversion: a high rate times a long
    // extension does not fit.
    const double extension = std::clamp(framesPerMs * clip->GetEndExtension() + 0.5, 0.0,
                                        double(std::numeric_limits<qint32>::max()));
    end = std::max(end, clip->GetClipEnd() + frame_t(qint32(extension)));
  }
  if (end == m_lastClipEnd)
    return;
  m_lastClipEnd = end;
  if (m_largestEnd >= end)
    return;
  m_largestEnd = end;
  // The views widen their scroll range; told later, outside the lock and the
  // edit that grew the montage.
  QMetaObject::invokeMethod(this, &TAudioObject::SignalNewSize, Qt::QueuedConnection);
}

frame_t TMontage::GetScrollExtent() const
{
  const qint32 rate = GetSampleRate();
  const TMarker* last = m_markers.At(m_markers.Count() - 1);
  // A marker read from a file may lie anywhere, up to the 64-bit end: the
  // extent stops far before it, where the margins added cannot overflow.
  constexpr frame_t kFurthest = frame_t(1) << 56;
  const frame_t e =
      std::min(std::max({m_lastClipEnd, m_largestEnd, last ? last->GetPosition() : frame_t(-1)}), kFurthest);
  const frame_t margin = std::max(std::min(e / 10, Seconds(rate, 240)), Seconds(rate, 60));
  return std::max(e + margin, Seconds(rate, 60));
}

bool TMontage::SetCursor(frame_t position, bool movePlayback, bool userAction)
{
  const frame_t limit = GetScrollExtent() + Seconds(GetSampleRate(), 300);
  const frame_t cursor = position < 0 ? 0 : std::min(position, limit);
  if (userAction)
    SetCursorMovedByUser(true);
  if (cursor == m_cursor)
    return false;
  m_cursor = cursor;
  m_changes.PostCursorMoved(userAction);
  if (movePlayback && IsBeingPlayed())
    g_audioPlaybackHook->MovePlaybackTo(*this, cursor);
  return true;
}

void TMontage::SetCursorPosition(frame_t position, BUserAction user)
{
  SetCursor(position, false, user);
}

// --- selection of time ------------------------------------------------------

bool TMontage::HasSelectionOnTrack(int track) const
{
  const TAudioTrack* found = GetTrack(track);
  return HasSelection() && found && found->IsInTimeSelection();
}

bool TMontage::HasStereoSelection() const
{
  const TAudioTrack* focused = GetTrack(m_options.focusedTrack);
  return HasSelection() && focused && focused->GetMask() == 3;
}

void TMontage::ClearSelection()
{
  if (!HasSelection())
    return;
  const TFrameRange old = GetSelection();
  m_previousSelection = old;
  for (const auto& track : m_tracks)
    track->SetInTimeSelection(false);
  m_selectionStart = 1;
  m_selectionEnd = 0;
  m_changes.PostTimeSelection(old);
  g_audioPlaybackHook->UpdatePlayRange(*this, nullptr);
}

frame_t TMontage::GetPlayRangeEnd(frame_t from) const
{
  if (HasSelection() && GetSelectionEnd() >= from)
    return GetSelectionEnd();
  return GetLength();
}

// --- undo history -----------------------------------------------------------

void TMontage::OnOperationDone(qint64)
{
  m_changes.Post(EMontageChange::kContentThroughUndo);
  emit SignalDataChanged();
  m_properties.lastEditTime = NowMs();
  CheckActiveClip();
}

void TMontage::OnHistoryMoved()
{
  if (m_flags.discardingContent)
    return; // the montage is going: nobody is told of its emptied history
  m_changes.Post(EMontageChange::kContentThroughUndo);
  emit SignalDataChanged();
  CheckActiveClip();
}

void TMontage::BeginHistoryDiscard()
{
  RaiseClipMediaDiscard();
}

void TMontage::EndHistoryDiscard()
{
  LowerClipMediaDiscard();
}

void TMontage::CheckActiveClip()
{
  if (!m_activeClip || m_clips.IndexOf(m_activeClip) >= 0)
    return;
  if (TClip* remembered = FindClipById(m_rememberedActiveClipId)) {
    SetActiveClip(remembered, true);
    return;
  }
  m_activeClip = nullptr;
  m_changes.PostNoActiveClip();
}

// --- views ------------------------------------------------------------------

void TMontage::AttachView(QObject* view)
{
  m_attachedView = view;
}

void TMontage::GetCdVariables(TCdTrackVariables& variables) const
{
  variables.albumCdText = m_cd.album;
  variables.upcEan = m_cd.wizardSettings.GetUpcEan();
  variables.isrc = GetCachedIsrc();
  variables.sampleAttributes.reset();
}

QByteArray TMontage::GetCachedIsrc() const
{
  // Kept with the metadata it came from: the metadata also changes by a
  // copy or a read of the montage, which need not know of the cache.
  const QByteArray& metadata = m_properties.outputFormat.Metadata();
  if (!m_isrcCache || m_isrcCache->metadata != metadata)
    m_isrcCache = TIsrcCache{metadata, IsrcOfMetadata(metadata)};
  return m_isrcCache->isrc;
}
