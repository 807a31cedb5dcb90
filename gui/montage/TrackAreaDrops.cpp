// Drops into the track area: clips of this or another montage, audio files
// and audio ranges, file names and plain text. While the drag moves, the
// target track and time follow the pointer with snapping; the drop itself
// runs in a second pass after the dragging side has returned, always as a
// copy.
#include "foundation/core/TFileNameList.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMimeData.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/montage/ClipDragData.h"
#include "gui/montage/LaterFileInsertion.h"
#include "gui/montage/MontagePrompts.h"
#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/TWave.h"
#include "model/montage/DroppedClipsOperation.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TMontage.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMutexLocker>
#include <QUrl>

#include <algorithm>

namespace {

// Dropped text can be of any length; a marker's name takes its first 50 characters.
constexpr int kMarkerNameLength = 50;

// A clip dragged over its own place on its own track lands nowhere.
class TDropMagneticAction : public TMagneticAction
{
public:
  TDropMagneticAction(TTrackArea* area, const TDroppedClip& dropped)
      : TMagneticAction(area, false, true), m_area(area), m_dropped(dropped)
  {
  }
  // Both ends of the clip count as its own place: a clip from 1000 to 5000 on track 2 refuses 1000
  // and 5000 there but accepts 5001. Other tracks accept every position, and so does another
  // montage, even on the track with the same number.
  bool AcceptsPosition(int track, frame_t position) override
  {
    const TClip* clip = m_dropped.clip;
    return !(clip && m_dropped.montage == m_area->GetMontage() && track == clip->GetTrackIndex() &&
             position >= clip->GetClipStart() && position <= clip->GetClipEnd());
  }

private:
  TTrackArea* m_area;
  TDroppedClip m_dropped;
};

// Web addresses and other non-local URLs are left out, so the list can be empty although the drag
// has URLs.
TFileNameList LocalFiles(const QMimeData* data)
{
  TFileNameList files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile())
      files.append(TFileName(url.toLocalFile()));
  return files;
}

// The montage document a drag carries, or none.
TMontage* DroppedMontage(const QMimeData* data)
{
  return qobject_cast<TMontage*>(TDocMimeData::Document(data));
}

// Both low bits must be set: 0x3 passes, 0x1 does not. Higher bits are ignored.
bool IsStereoMask(quint64 mask)
{
  return (mask & 0x3) == 0x3;
}

} // namespace

// Sorts a drag into one EDropItemKind, or -1 when the area can't take it. The clip format is
// decisive: if it can't be read back to a clip, the other formats are not tried. Files, audio
// ranges, waves and montages all count as kFileNames; text comes last, so a drag with both URLs
// and text counts as files.
int TTrackArea::DropKindOf(const QMimeData* data) const
{
  if (!data)
    return -1;
  if (data->hasFormat(ClipDragFormat())) {
    const TDroppedClip dropped = ReadClipDragData(data);
    return dropped.clip ? int(dropped.kind) : -1;
  }
  if (data->hasUrls() || data->hasFormat(AudioRangeMimeFormat()) ||
      TDocMimeData::IsSameDocTypeAs(data, "Wave") || DroppedMontage(data))
    return int(EDropItemKind::kFileNames);
  if (data->hasText())
    return int(EDropItemKind::kText);
  return -1;
}

// Finds the track and time for the pointer and stores them for the feedback and the later
// insertion. On false the stored values stay as they were, so the caller has to clear m_dropValid
// itself, as dragMoveEvent does.
bool TTrackArea::DropTargetAt(int kind, const QMimeData* data, QPoint point)
{
  // The rows and magnets are read below, so a pending layout is carried out first.
  if (m_needsLayout)
    RebuildClipViews();
  const int row = m_layout->RowAt(point.y());
  int track = 0;
  if (row >= 0) {
    track = m_layout->rows[size_t(row)].track;
    const TAudioTrack* record = m_montage->GetTrack(track);
    const int channels = record ? record->GetChannelCount() : 0;
    bool accepted = false;
    switch (EDropItemKind(kind)) {
    case EDropItemKind::kClip:
    case EDropItemKind::kClipSelectionPart: {
      const TClip* clip = ReadClipDragData(data).clip;
      const bool stereo = clip && clip->GetChannelSet().GetChannelCount() == 2;
      // Channel counts must agree: a two-channel clip needs a stereo track, any other clip a mono
      // one.
      accepted = clip && ((channels == 2 && stereo) || (channels == 1 && !stereo));
      break;
    }
    case EDropItemKind::kAudioObject:
    case EDropItemKind::kFileNames:
      accepted = channels == 1 || channels == 2;
      break;
    case EDropItemKind::kText:
      accepted = true;
      break;
    }
    if (!accepted)
      return false;
  } else if (kind != int(EDropItemKind::kText)) {
    // Below the rows only text is taken, with track 0 as a placeholder, since its marker needs
    // just a time.
    return false;
  }
  frame_t time = std::max<frame_t>(0, XToFrame(point.x()));
  // Snapping replaces the time only when the magnet found is on the row's track. kCursor is masked
  // out of this search; otherwise the frame under the pointer stays, held at 0 or later.
  if (row >= 0) {
    const TMagnetHit hit =
        m_magnets.FindMagnet(TMagnetArray::kLeftClipEdge, point.x(), nullptr, row, ~TMagnetArray::kCursor);
    if (hit.magnet && hit.onTrack)
      time = hit.magnet->position;
  }
  m_dropTrack = track;
  m_dropTime = time;
  m_dropValid = true;
  return true;
}

// Depends on m_dropTrack for the stereo or mono shape, so the target must have been found first.
// Several selected clips and files share one cursor; text gets the plain arrow.
QCursor TTrackArea::DragCursorFor(int kind, int selectedClips) const
{
  const TAppPixmaps* pixmaps = SharedAppPixmaps();
  if (!pixmaps)
    return QCursor(Qt::DragCopyCursor);
  const EDropItemKind item = EDropItemKind(kind);
  if ((item == EDropItemKind::kClip && selectedClips > 1) || item == EDropItemKind::kFileNames)
    return pixmaps->copyMwaveThereCursor;
  if (item == EDropItemKind::kAudioObject || item == EDropItemKind::kClip ||
      item == EDropItemKind::kClipSelectionPart) {
    const TAudioTrack* track = m_montage ? m_montage->GetTrack(m_dropTrack) : nullptr;
    return track && (track->GetMask() & 0x3) == 0x3 ? pixmaps->copyWaveThereLeftRightCursor
                                                    : pixmaps->copyWaveThereCursor;
  }
  return QCursor(Qt::ArrowCursor);
}

// Without a point the feedback is removed. With one, the drop action has the last word on
// m_dropValid: a target that DropTargetAt accepted can still be refused here, such as a clip's own
// place.
void TTrackArea::UpdateDropFeedback(std::optional<QPoint> point)
{
  if (!m_dropAction)
    return;
  if (!point) {
    m_dropAction->Clear();
    return;
  }
  const int row = m_layout->RowAt(point->y());
  const TMagnetHit hit = m_magnets.FindMagnet(TMagnetArray::kLeftClipEdge, point->x(), nullptr, row, ~0);
  m_dropValid = m_dropAction->AcceptsPosition(m_dropTrack, m_dropTime);
  // The position the snap line shows is not needed here.
  if (m_dropValid)
    (void)m_dropAction->Show(*point, hit.onTrack ? hit.magnet : nullptr, 0);
  else
    m_dropAction->Clear();
}

void TTrackArea::dragEnterEvent(QDragEnterEvent* event)
{
  m_dropKind = DropKindOf(event->mimeData());
  if (m_dropKind < 0 || !m_montage)
    return event->ignore();
  event->setDropAction(Qt::CopyAction);
  // Accepted even if no track under the pointer takes the drop, because Qt sends move events only
  // to a widget that accepted the enter event.
  event->accept();
  // Must exist before the first UpdateDropFeedback, which does nothing without it. Clip drags get
  // the variant that refuses the clip's own place.
  m_dropAction =
      m_dropKind == int(EDropItemKind::kClip) || m_dropKind == int(EDropItemKind::kClipSelectionPart)
          ? std::make_unique<TDropMagneticAction>(this, ReadClipDragData(event->mimeData()))
          : std::make_unique<TMagneticAction>(this, false, true);
  if (DropTargetAt(m_dropKind, event->mimeData(), event->pos()))
    UpdateDropFeedback(event->pos());
  StartAutoScroll();
}

void TTrackArea::dragMoveEvent(QDragMoveEvent* event)
{
  if (m_dropKind < 0 || !m_montage)
    return event->ignore();
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (!DropTargetAt(m_dropKind, event->mimeData(), event->pos())) {
    // DropTargetAt left the last good target standing; clearing the flag keeps a release here from
    // inserting at that older place.
    m_dropValid = false;
    UpdateDropFeedback(std::nullopt);
    return event->ignore();
  }
  UpdateDropFeedback(event->pos());
  // Asked again because UpdateDropFeedback may just have refused the position.
  if (!m_dropValid)
    event->ignore();
}

void TTrackArea::dragLeaveEvent(QDragLeaveEvent* event)
{
  EndDrop();
  event->accept();
}

// Ends the drag state for both a leave and a finished drop. After it m_dropValid is false, so
// InsertDrop would return at once.
void TTrackArea::EndDrop()
{
  m_dropValid = false;
  if (m_dropAction)
    m_dropAction->Clear();
  m_dropAction.reset();
  m_dropKind = -1;
  StopAutoScroll();
}

// Runs twice for one drop. The first pass just accepts, and the stored track, time and m_dropValid
// must last until the second.
void TTrackArea::dropEvent(QDropEvent* event)
{
  TDropHandler handler(this, event);
  if (handler.IsFirstPass()) {
    handler.Accept();
    return;
  }
  // Before EndDrop, which clears the m_dropValid that InsertDrop checks.
  InsertDrop(event->mimeData());
  EndDrop();
  event->setDropAction(event->proposedAction());
  handler.Accept();
}

void TTrackArea::_PostedDropEvent(ShMimeData data)
{
  TDropHandler::Redeliver(this, data);
}

// Inserts what the drag carries at the stored target. The first matching format wins, in the order
// clips, montage, audio, files, text, so a montage or wave drag that also has URLs is not handled
// as a plain file list.
void TTrackArea::InsertDrop(const QMimeData* data)
{
  if (!m_dropValid || !data || !m_montage)
    return;
  if (data->hasFormat(ClipDragFormat())) {
    const TDroppedClip dropped = ReadClipDragData(data);
    if (dropped.clip && dropped.kind == EDropItemKind::kClipSelectionPart)
      return InsertSelectionPartDrop(*dropped.clip);
    if (!dropped.clip || dropped.kind != EDropItemKind::kClip)
      return;
    // The selected clips of the source (or the dragged one) keep their
    // places to each other; the earliest lands at the target.
    QList<TClip*> sources;
    for (TClip* clip : dropped.montage->Clips())
      if (clip->IsSelected() || clip == dropped.clip)
        sources.append(clip);
    // Earliest start and topmost track are found separately and may come from different clips. Say
    // clips start at 5000 on track 2 and at 1000 on track 3: dropped at 10000 on track 0, they
    // land at 14000 on track 0 and at 10000 on track 1. front() needs a non-empty list, which
    // holds while the dragged clip is among its montage's clips.
    frame_t first = sources.front()->GetClipStart();
    int firstTrack = sources.front()->GetTrackIndex();
    for (const TClip* clip : sources) {
      first = std::min(first, clip->GetClipStart());
      firstTrack = std::min(firstTrack, clip->GetTrackIndex());
    }
    QList<TClip*> added;
    {
      // Held while the copies are made and placed, and released before the selection changes and
      // the undo step is submitted.
      QMutexLocker lock(m_montage->GetMutex());
      for (const TClip* source : sources) {
        const int track = m_dropTrack + source->GetTrackIndex() - firstTrack;
        const TAudioTrack* record = m_montage->GetTrack(track);
        // A clip whose target track is absent or has another channel count is skipped; the others
        // still land.
        if (!record || record->GetChannelCount() != source->GetChannelSet().GetChannelCount())
          continue;
        TClip* copy = source->CopyForMontage(m_montage, false, nullptr);
        if (!copy)
          continue;
        m_montage->PlaceClip(copy, nullptr, m_dropTime + source->GetClipStart() - first, track, false, false);
        added.append(copy);
      }
    }
    // The selection moves to the copies. When source and target are the same montage, this
    // deselects the originals.
    for (TClip* clip : m_montage->Clips())
      clip->SetSelected(added.contains(clip));
    m_montage->Selection().MarkDirty();
    // A refusal is shown; a step that changes nothing needs no message.
    DoneElseShown(TOp_AddDroppedClips::Submit(*m_montage, added));
    SetNeedsLayout();
    RequestRepaint(true);
    return;
  }
  if (DroppedMontage(data)) {
    InsertMontageDrop(data);
    return;
  }
  if (data->hasFormat(AudioRangeMimeFormat()) || TDocMimeData::IsSameDocTypeAs(data, "Wave")) {
    InsertAudioDrop(data);
    return;
  }
  if (data->hasUrls()) {
    const TFileNameList files = LocalFiles(data);
    if (files.isEmpty())
      return;
    // The target track takes the focus before the files are added.
    m_montage->SetFocusedTrack(m_dropTrack);
    ShowInsertionResult(
        m_montage->AddFilesAt(files, m_dropTime, m_dropTrack, m_montage->GetRippleMode(), false, false));
    // Opening a file showed it: the montage comes back to the front.
    (void)TProject::Instance().ActivateViewOf(m_montage, false);
    SetNeedsLayout();
    RequestRepaint(true);
    return;
  }
  // A marker that cannot go there is not made; only a refusal tells why.
  if (data->hasText())
    DoneElseShown(
        InsertMarkerAt(*m_montage, m_dropTime, kMarkerGeneric, data->text().left(kMarkerNameLength)));
}

// Inserts the time-selected part of a clip as a new clip on the target track, using the same media
// and channels as the source.
void TTrackArea::InsertSelectionPartDrop(TClip& source)
{
  const TFrameRange part = ClipSelectionPart(source);
  // The range includes both ends, so equal ends still mean one frame and only last below first is
  // empty.
  if (part.last < part.first)
    return;
  // The part's place in the clip, in the clip's audio.
  const TFrameRange sourceRange = source.GetSourceRange();
  // Turns montage time into a place in the source. With a source range of 500 to 1499, a clip
  // start of 10000 and a part from 10200 to 10399, the result is 700 to 899. Neither end may pass
  // the source's last frame.
  const frame_t first = std::min(sourceRange.last, sourceRange.first + part.first - source.GetClipStart());
  const frame_t last = std::min(sourceRange.last, sourceRange.first + part.last - source.GetClipStart());
  const TAudioTrack* record = m_montage->GetTrack(m_dropTrack);
  if (!record || record->GetChannelCount() != source.GetChannelSet().GetChannelCount())
    return;
  TClip* clip =
      m_montage->CreateClip(m_dropTime, source.GetMediaReference(), QString(), source.GetChannelSet(),
                            TFrameRange(first, last), m_dropTrack, false, true);
  // The clip is in the montage already; the step only makes it undoable.
  if (clip)
    DoneElseShown(TOp_AddDroppedClips::Submit(*m_montage, {clip}));
  // The montage shows in this view whether or not it was in front.
  (void)TProject::Instance().ActivateViewOf(m_montage, false);
  SetNeedsLayout();
  RequestRepaint(true);
}

void TTrackArea::InsertMontageDrop(const QMimeData* data)
{
  TMontage* document = DroppedMontage(data);
  // A montage never plays inside itself.
  if (!document || document == m_montage || !CheckMontageDrop(this, document))
    return;
  m_montage->SetFocusedTrack(m_dropTrack);
  // The montage goes in by its file name, through the same AddFilesAt that dropped files use.
  ShowInsertionResult(m_montage->AddFilesAt(TFileNameList{document->GetFileName()}, m_dropTime, m_dropTrack,
                                            m_montage->GetRippleMode(), false, false));
  SetNeedsLayout();
  RequestRepaint(true);
}

namespace {

// An open document is reused before the file is opened. Null means that opening failed or that the
// file is not a TWave.
TWave* OpenAudioFile(const TFileName& file)
{
  if (auto* wave = qobject_cast<TWave*>(TDocManager::Instance().FindDocument(file)))
    return wave;
  auto opened = TDocManager::Instance().OpenDocument(file);
  return opened.IsOk() ? qobject_cast<TWave*>(opened.Value()) : nullptr;
}

} // namespace

// Takes either a dragged wave, used over its full length, or range data that names a file and a
// region in it. Both end in one clip on the target track, unless the file has to be converted to
// the montage's rate.
void TTrackArea::InsertAudioDrop(const QMimeData* data)
{
  TWave* wave = qobject_cast<TWave*>(TDocMimeData::Document(data));
  TAudioRegion region;
  bool hasRange = false;
  if (!wave) {
    TFileName file;
    if (!ParseAudioRangeMimeData(data, region, file))
      return;
    hasRange = true;
    wave = OpenAudioFile(file);
  }
  if (!wave)
    return;
  // The new clip will refer to this wave's media, so the wave has to stay after the drop.
  wave->SetHasLimitedLife(false);
  const frame_t length = wave->GetLength();
  // Ends are inclusive: 48000 frames give the range 0 to 47999.
  if (!hasRange)
    region = TAudioRegion(wave->GetTitle(), TFrameRange(0, length - 1), true);
  // A dragged range that covers the entire file counts as whole too.
  const bool whole = region.start <= 0 && region.end >= length - 1;
  if (whole && wave->GetSampleRate() != m_montage->GetSampleRate() && wave->HasUserFileName()) {
    // The montage converts files of another rate as it inserts them.
    ShowInsertionResult(m_montage->AddFilesAt(TFileNameList{wave->GetFileName()}, m_dropTime, m_dropTrack,
                                              m_montage->GetRippleMode(), false, false));
    return;
  }
  // Negative region channels mean all channels of the wave. Otherwise only those that both have
  // remain: a 0x3 wave with region channels 0x1 gives 0x1, a mono clip.
  const quint64 mask =
      region.channels < 0 ? wave->GetChannelMask() : wave->GetChannelMask() & quint64(region.channels);
  const TAudioTrack* record = m_montage->GetTrack(m_dropTrack);
  // Stereo audio goes only on a two-channel track, and other audio only on a track that is not
  // two-channel.
  if (!record || (record->GetChannelCount() == 2) != IsStereoMask(mask))
    return;
  TChannelSet channels;
  channels.SetMask(mask);
  // The region's end is cut to the wave's last frame, since the range data may reach beyond the
  // file.
  TClip* clip = m_montage->CreateClip(m_dropTime, TMediaReference(&wave->Media(), nullptr), region.name,
                                      channels, TFrameRange(region.start, std::min(region.end, length - 1)),
                                      m_dropTrack, false, true);
  // A refusal is shown; a step that changes nothing needs no message.
  if (clip)
    DoneElseShown(TOp_AddDroppedClips::Submit(*m_montage, {clip}));
  // A montage without a view in the project leaves the focus where it is.
  (void)TProject::Instance().ActivateViewOf(m_montage, false);
  SetNeedsLayout();
  RequestRepaint(true);
}
