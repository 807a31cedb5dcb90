// Drops on a wave scene: audio of another audio file, audio files or an
// audio range are inserted at the snapped drop position (a range of the
// same file dropped with the move action moves there), plain text becomes a
// marker.

#include "framework/appkit/TFilePlacement.h"
#include "gui/appkit/TDropHandler.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/DroppedAudio.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

constexpr int kMagnetDrop = 4096;
constexpr int kMarkerNameChars = 50;

void CreateDroppedMarker(TWave& target, const QString& name, frame_t position)
{
  // The scope is opened before the marker is added, so that undo can take it back; the marker
  // update goes out only after the commit.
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
  // Without a zoom no column can be turned into a sample position, so the drag is refused. Text is
  // welcome too, as it becomes a marker.
  if (!m_document || !m_zoom.IsSet() || !data ||
      !(CarriesDroppableAudio(data, m_document) || data->hasText())) {
    event->ignore();
    return;
  }
  // An action left over from an earlier drag is removed first. From here on m_dropAction being set
  // means that a drag is in progress, which the move and drop events check.
  delete m_dropAction;
  m_dropAction = new TWaveMagneticAction(this, true);
  m_dropAction->m_reference = TAudioRegion(QString(), m_document->GetSelection(), false, -1,
                                           qint64(m_document->GetSelectedChannels()));
  // The selection as it was when the drag entered; dropEvent compares against it to recognise a
  // drop onto the dragged audio itself.
  m_dropSelection = m_document->GetSelection();
  m_dropSelectionChannels = m_document->GetSelectedChannels();
  // Handled as a first move, so that the action has a position even if the drop follows without
  // another move.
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
  // A point outside the lanes gives a negative band and is treated as the first one.
  const int band = std::max(0, m_layout.HitTestLane(point));
  const TWaveMagnet* magnet = IsSnappingAllowed(*this) ? m_magnets.FindMagnet(kMagnetDrop, point.x(), 0, 0,
                                                                              nullptr, band, -1, nullptr)
                                                       : nullptr;
  m_dropAction->Snap(point, magnet, false, rect(), 0, true, nullptr);
  // Only a dragged audio range can keep the move action; files and text are always copied.
  if (!HasAudioRangeMimeData(event->mimeData()))
    event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TWaveScene::dragLeaveEvent(QDragLeaveEvent* event)
{
  EndDrop();
  event->accept();
}

void TWaveScene::EndDrop()
{
  // The null pointer makes later move and drop events ignore themselves until a new drag enters.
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
  // The first pass only accepts and must leave m_dropAction alone, because the later pass takes
  // the position from it.
  if (handler.IsFirstPass()) {
    handler.Accept();
    return;
  }
  const QMimeData* data = event->mimeData();
  const QPoint point = event->pos();
  // Both values are read before EndDrop deletes the action that holds them.
  frame_t position = m_dropAction->GetPosition();
  const bool snapped = m_dropAction->IsSnapped();
  EndDrop();
  if (CarriesDroppableAudio(data, nullptr)) {
    const int ownChannel = ChannelMaskAt(point, true);
    const bool inSelection = !m_dropSelection.IsEmpty() && m_dropSelection.Contains(position);
    // Refused only when position and channel both match: with channel 1 selected from 1000 to
    // 2000, a drop at 1500 is ignored on channel 1 but goes ahead on channel 2.
    if (inSelection && ownChannel > 0 && (m_dropSelectionChannels & quint64(ownChannel))) {
      event->ignore(); // onto the dragged selection itself
      return;
    }
    int mask = inSelection ? ownChannel : ChannelMaskAt(point, false);
    // One band shows every channel of the file: a drop there goes into them
    // all, so that no channel is shifted against the others.
    if (GetBandCount() != 2)
      mask = -1;
    // A mask of 0 or -1 stands for all channels of the file; a positive one is cut down to the
    // channels the file has.
    const quint64 channels =
        mask > 0 ? quint64(mask) & m_document->GetChannelMask() : m_document->GetChannelMask();
    // A position that a magnet already caught is not moved on to a zero crossing, as that would
    // take it off the magnet again.
    const bool snap = WaveEditorPreferences().snapToZeroCrossing && !snapped && IsSnappingAllowed(*this);
    InsertDroppedAudio(data, event->dropAction(), m_document, channels, position, snap, window(), false,
                       false, TFilePlacement::DefaultValid());
  } else if (data->hasText()) {
    // Longer text is cut to its first 50 characters for the name.
    CreateDroppedMarker(*m_document, data->text().left(kMarkerNameChars), position);
    update();
  }
  handler.Accept();
}
