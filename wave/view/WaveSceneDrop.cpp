// Drops on a wave scene: audio of another audio file or an audio range is
// inserted at the snapped drop position (a range of the same file dropped
// with the move action moves there), plain text becomes a marker.

#include "audio/core/TMarker.h"
#include "audio/core/TMarkerSequence.h"
#include "platform/zid/TApplication.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TDocMimeData.h"
#include "platform/zid/TDropHandler.h"
#include "wave/TWave.h"
#include "wave/TWaveUndoMemento.h"
#include "wave/TWaveUndoScope.h"
#include "wave/WaveEditorPreferences.h"
#include "wave/view/AudioRangeMimeData.h"
#include "wave/view/TWaveControl.h"
#include "wave/view/TWaveMagneticAction.h"
#include "wave/view/TWaveScene.h"
#include "wave/view/WaveMouseSupport.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>

#include <exception>

namespace {

constexpr int kMagnetDrop = 4096;
// Longer dropped text is cut to this length for the marker's name.
constexpr int kMarkerNameChars = 50;

// The audio a drop carries: a document and its range and channels.
struct TDroppedAudio
{
  // Null when the drop leads to no open wave document; InsertDroppedAudio then returns false.
  TWave* source = nullptr;
  // Both ends are included: a whole file of 44100 frames is 0 to 44099.
  TFrameRange range;
  quint64 channels = 0;
};

// The document named by the drag wins over the file named in the range data. Without a parsed
// range the whole file is taken, and a range reaching past the end is cut to the last frame.
TDroppedAudio DroppedAudio(const QMimeData* data)
{
  TDroppedAudio audio;
  // A drag out of a view names its document; a range from elsewhere names
  // the file, which must be open.
  audio.source = dynamic_cast<TWave*>(TDocMimeData::Document(data));
  TAudioRegion region;
  TFileName file;
  if (HasAudioRangeMimeData(data) && ParseAudioRangeMimeData(data, region, file)) {
    if (!audio.source)
      audio.source = dynamic_cast<TWave*>(TDocManager::Instance().FindDocument(file));
    audio.range = {region.start, region.end};
    audio.channels = quint64(region.channels);
  }
  if (!audio.source)
    return audio;
  const frame_t last = audio.source->GetLength() - 1;
  if (audio.range.IsEmpty())
    audio.range = {0, last};
  audio.range.last = std::min(audio.range.last, last);
  // Channels the source lacks are removed; if none is left, all its channels are used. A mask of 2
  // on a source with mask 1 becomes 0 and then 1.
  audio.channels &= audio.source->GetChannelMask();
  if (!audio.channels)
    audio.channels = audio.source->GetChannelMask();
  return audio;
}

// A range counts even when it comes from the scene's own document, since it can be moved or copied
// there. A whole document counts only if it is not own; a null own rules none out.
bool CarriesAudio(const QMimeData* data, const TWave* own)
{
  if (HasAudioRangeMimeData(data))
    return true;
  const TDocument* document = TDocMimeData::Document(data);
  return TDocMimeData::IsSameDocTypeAs(data, "Wave") && document && document != own;
}

// Inserts the dropped audio at the position; a range of the target itself
// dropped with the move action moves there instead.
bool InsertDroppedAudio(TWave& target, const TDroppedAudio& audio, frame_t position, quint64 channels, bool move)
{
  if (!audio.source || audio.range.IsEmpty())
    return false;
  // The length itself is allowed and means appending at the end.
  position = std::clamp<frame_t>(position, 0, target.GetLength());
  try {
    // Moving frames 100 to 199 to position 500 passes 400, because the 100 frames cut out lay
    // before it. A position from 100 to 199 falls inside the range and changes nothing. A range
    // from another document is pasted even with the move action.
    if (move && audio.source == &target) {
      // The destination counts after the range was cut out.
      if (position > audio.range.last)
        position -= audio.range.Length();
      else if (position >= audio.range.first)
        return false;
      return TWave::MoveRange(target, channels, position, audio.channels, audio.range.first,
                              audio.range.last, true);
    }
    return TWave::PasteAudio(target, position, channels, 0, *audio.source, audio.range.first,
                             audio.range.last, audio.channels, true, true, true, true,
                             QCoreApplication::translate("TWaveScene", "Drop audio"));
  } catch (const std::exception& error) {
    // Exceptions must end here: the caller is a Qt event handler, and Qt does not support
    // exceptions passing through its event loop.
    TApplication::WarnUser(error, true);
    return false;
  }
}

void CreateDroppedMarker(TWave& target, const QString& name, frame_t position)
{
  // The undo scope opens before the marker is added and is committed after MarkersChanged; the
  // marker update goes out only when the step is complete.
  TWaveUndoScope scope(target, TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("TWaveScene", "New marker"));
  target.GetMarkerSequence()->AddMarker(&target, std::make_unique<TMarker>(name, QString(), position));
  target.MarkersChanged(-1);
  scope.Commit();
  target.EmitMarkerUpdate();
}

} // namespace

void TWaveScene::dragEnterEvent(QDragEnterEvent* event)
{
  const QMimeData* data = event->mimeData();
  // A refused drag leaves m_dropAction unset by this call, and without an action the move and drop
  // handlers ignore their events too.
  if (!m_document || !m_zoom.IsSet() || !data || !(CarriesAudio(data, m_document) || data->hasText())) {
    event->ignore();
    return;
  }
  // Removes an action left over from a drag that ended with neither a leave nor a completed drop.
  delete m_dropAction;
  m_dropAction = new TWaveMagneticAction(this, true);
  m_dropAction->m_reference = TAudioRegion(QString(), m_document->GetSelection(), false, -1,
                                           qint64(m_document->GetEditChannelMask()));
  // Kept from the moment the drag enters, so that dropEvent can tell whether the drop lands on
  // that selection.
  m_dropSelection = m_document->GetSelection();
  m_dropSelectionChannels = m_document->GetEditChannelMask();
  // Needs m_dropAction, so it comes after its creation; it snaps at the entry point and accepts
  // the event.
  dragMoveEvent(event);
  m_control->EnableAutoScroll(false);
}

void TWaveScene::dragMoveEvent(QDragMoveEvent* event)
{
  if (!m_dropAction) {
    event->ignore();
    return;
  }
  const QPoint point = event->pos();
  // The hit test gives -1 on the divider and outside the lanes; band 0 is used there.
  const int band = std::max(0, m_layout.HitTestLane(point));
  const TWaveMagnet* magnet = IsSnappingAllowed(*this)
                                  ? m_magnets.FindMagnet(kMagnetDrop, point.x(), 0, 0, nullptr, band, -1, nullptr)
                                  : nullptr;
  m_dropAction->Snap(point, magnet, false, rect(), 0, true, nullptr);
  // Only an audio range may keep the move action; whole files and text are always copied.
  if (!HasAudioRangeMimeData(event->mimeData()))
    event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TWaveScene::dragLeaveEvent(QDragLeaveEvent* event)
{
  EndDrop();
  event->accept();
}

// Shared by leave and drop. It also ends the automatic scrolling that dragEnterEvent turned on, so
// each accepted drag has to reach it.
void TWaveScene::EndDrop()
{
  delete m_dropAction;
  m_dropAction = nullptr;
  m_control->DisableAutoScroll();
}

void TWaveScene::_PostedDropEvent(ShMimeData mimeData)
{
  TDropHandler::Redeliver(this, mimeData);
}

void TWaveScene::dropEvent(QDropEvent* event)
{
  if (!m_dropAction || !m_document) {
    event->ignore();
    return;
  }
  TDropHandler handler(this, event);
  // The first pass only accepts the event and keeps m_dropAction alive, because the later pass
  // still reads the snapped position from it.
  if (handler.IsFirstPass()) {
    handler.Accept();
    return;
  }
  const QMimeData* data = event->mimeData();
  const QPoint point = event->pos();
  // Position and snap state have to be read before EndDrop deletes the action.
  frame_t position = m_dropAction->GetPosition();
  const bool snapped = m_dropAction->IsSnapped();
  EndDrop();
  if (CarriesAudio(data, nullptr)) {
    const int ownChannel = ChannelMaskAt(point, true);
    const bool inSelection = !m_dropSelection.IsEmpty() && m_dropSelection.Contains(position);
    // The sign is tested before the cast, since -1 as quint64 has every bit set and would match
    // any channel.
    if (inSelection && ownChannel > 0 && (m_dropSelectionChannels & quint64(ownChannel))) {
      event->ignore(); // onto the dragged selection itself
      return;
    }
    // Inside the old selection's range only the channel under the pointer is the target: audio
    // selected in the first channel can be dropped on the second at the same time position.
    int mask = inSelection ? ownChannel : ChannelMaskAt(point, false);
    // A drop outside the lanes goes to all channels of the document.
    const quint64 channels = mask > 0 ? quint64(mask) & m_document->GetChannelMask() : m_document->GetChannelMask();
    // A position held by a magnet is left alone, as moving it to a zero crossing would pull it off
    // the magnet.
    if (g_waveEditorPreferencesHook->GetPreferences().snapToZeroCrossing && !snapped && IsSnappingAllowed(*this))
      position = m_document->SnapToZeroCrossing(position, channels, true);
    InsertDroppedAudio(*m_document, DroppedAudio(data), position, channels, event->dropAction() == Qt::MoveAction);
  } else if (data->hasText()) {
    CreateDroppedMarker(*m_document, data->text().left(kMarkerNameChars), position);
    update();
  }
  handler.Accept();
}

