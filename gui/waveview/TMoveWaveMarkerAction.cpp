/*
 * Carries one marker drag from press to release, and runs the marker's context menu. The press
 * flags the marker and updates the selection. Each move only works out a snapped place, announces
 * it and shows it beside the pointer; the document is edited at the release, with the place read
 * back from m_magnetic. The marker is held by a plain pointer, so the steps ask the document's
 * sequence whether it is still listed before they use it. Cursor, flag and pop-up are put back by
 * OnEnd or, failing that, by the destructor.
 */
#include "gui/waveview/TMoveWaveMarkerAction.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlaybackResync.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPopupArrow.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/WaveMarkerEdits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>

namespace {

constexpr int kMagnetMarker = 2;
// Colours of the feedback pop-up: a position, or the deletion.
constexpr int kPositionColor = 10;
constexpr int kDeleteColor = 15;
const QPoint kFeedbackOffset(14, 18);

// The marker is selected as the click asks and becomes the transport's anchor.
void SelectClickedMarker(TWave& document, TMarker& marker, bool deselectOthers, bool toggle)
{
  TWaveLiveEdits(document).SelectMarker(marker, deselectOthers, toggle);
  SetTransportMarkerAnchor(&document, &marker);
}

} // namespace

// The marker must not be null. Its id is copied here because the closing notice in OnEnd is still
// sent after the marker may have been deleted.
TMoveWaveMarkerAction::TMoveWaveMarkerAction(TWaveScene* scene, QPoint press, TMarker* marker)
    : TMouseAction(press, -1), m_scene(scene), m_marker(marker), m_markerId(marker->GetUniqueId()),
      m_magnetic(scene, true)
{
  m_magnetic.SetPosition(marker->GetPosition());
  // Without a document m_replayScope stays empty, so OnEnd tests it before use.
  if (const TWave* document = scene->GetDocument())
    m_replayScope = BeginMarkerAutoReplay(kMarkerMoveAnchors, *document, *marker);
}

// Cleans up after a gesture that ended without OnEnd or left it early. After a full OnEnd m_cursor
// is empty, so the override cursor is not restored a second time.
TMoveWaveMarkerAction::~TMoveWaveMarkerAction()
{
  HideFeedback();
  if (m_cursor)
    QApplication::restoreOverrideCursor();
  if (m_scene && MarkerStillListed())
    m_marker->SetFlags(m_marker->GetFlags() & ~kMarkerBeingMoved);
}

// Looks the pointer up in the sequence instead of reading the marker, which may have gone during
// the gesture. It answers false too when the scene or its document is gone.
bool TMoveWaveMarkerAction::MarkerStillListed() const
{
  const TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  return document && document->GetMarkerSequence()->Contains(m_marker);
}

TPopupArrow* TMoveWaveMarkerAction::GetFeedback() const
{
  return m_feedback;
}

// Qt stacks override cursors. Only the first call pushes one and later calls replace it, so a
// single restore at the end is enough however often the drag crossed the scene's top edge.
void TMoveWaveMarkerAction::SetDragCursor(EMarkerDragCursor kind)
{
  if (m_cursor == kind)
    return;
  if (m_cursor)
    QApplication::changeOverrideCursor(MarkerDragCursor(kind));
  else
    QApplication::setOverrideCursor(MarkerDragCursor(kind));
  m_cursor = kind;
}

// While the text stays the same the pop-up is moved by the pointer's own step: from anchor (100,
// 50) to (103, 50) it shifts 3 pixels right. A new text needs a new pop-up. The anchor is updated
// in both cases, as the next step is measured from it.
void TMoveWaveMarkerAction::ShowFeedback(const QString& text, int color, QPoint global)
{
  if (m_feedback && m_feedback->Text() == text) {
    m_feedback->move(m_feedback->pos() + (global - m_feedbackAnchor));
  } else {
    HideFeedback();
    m_feedback = TPopupArrow::Show(text, 1, color, global, 0, true, kFeedbackOffset);
  }
  m_feedbackAnchor = global;
}

void TMoveWaveMarkerAction::HideFeedback()
{
  TPopupArrow::Delete(m_feedback);
  // Cleared so that the next ShowFeedback builds a new pop-up instead of moving the one just given
  // up.
  m_feedback = nullptr;
}

void TMoveWaveMarkerAction::OnStart()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !MarkerStillListed())
    return;
  m_marker->SetFlags(m_marker->GetFlags() | kMarkerBeingMoved);
  TMarkerSequence& markers = *document->GetMarkerSequence();
  const Qt::KeyboardModifiers modifiers = Modifiers();
  // Control counts as a toggle only without Shift and Alt. Control alone passes deselectOthers
  // false and toggle true; a plain press passes true and false.
  const bool controlAlone =
      (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
  // Shift needs a marker that is already selected to span from. With none, the press selects this
  // marker alone, like a plain one.
  if ((modifiers & Qt::ShiftModifier) && markers.GetFirstSelected()) {
    TWaveLiveEdits(*document).SelectMarkersBetween(markers.GetFirstSelected()->GetPosition(),
                                                   m_marker->GetPosition());
    SetTransportMarkerAnchor(document, m_marker);
  } else {
    SelectClickedMarker(*document, *m_marker, !controlAlone, controlAlone);
  }
  // Only a count of exactly 1 reaches the commands below; a press with count 0 stops after
  // selecting.
  if (ClickCount() != 1)
    return;
  // The order decides for combined keys: Alt wins over Control, and Control over Shift.
  if (modifiers & Qt::AltModifier) {
    emit TWaveViewWindowSignaler::Instance().SignalRevealMarkersWindow(m_markerId);
  } else if (modifiers & Qt::ControlModifier) {
    WarnOfPlaybackRefusal(
        StartPlayingDocument(*document, true, EPlayKind::kFromHintToEnd, m_marker->GetPosition(), 0));
  } else if (modifiers & Qt::ShiftModifier) {
    // The range between the marker and its counterpart.
    if (const TMarker* other = markers.FindCounterpart(m_marker)) {
      // The counterpart may lie on either side, hence the sorting. The selection's end is its last
      // frame, so markers at 1000 and 5000 select 1000 to 4999.
      const frame_t a = std::min(m_marker->GetPosition(), other->GetPosition());
      const frame_t b = std::max(m_marker->GetPosition(), other->GetPosition());
      document->SetSelection(a, b - 1, document->GetEditChannels(), true, true);
    }
  } else {
    document->MoveCursor(m_marker->GetPosition(), true);
  }
}

void TMoveWaveMarkerAction::OnMove()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !IsDragging() || m_refused || !MarkerStillListed())
    return;
  if (TStatus movable = TMarkerSequence::CanMoveMarker(*m_marker); !movable) {
    // Set before the box opens, so that further moves return early and the error appears once per
    // gesture. OnEnd reads it too and then leaves the marker alone.
    m_refused = true;
    ShowError(movable.Error());
    return;
  }
  const QPoint point = CurrentPoint();
  // Released above the scene, the marker goes.
  const bool deleting = point.y() < 0;
  SetDragCursor(MarkerDragCursorKind(m_marker->GetType(), deleting));
  m_scene->GetControl()->EnableAutoScroll(false);
  // No magnet is sought above the scene, where a release deletes instead of placing, or while
  // snapping is not allowed.
  const TWaveMagnet* magnet =
      !deleting && IsSnappingAllowed(*m_scene)
          ? m_scene->GetMagnets().FindMagnet(kMagnetMarker, point.x(), 0, 0, m_marker, -1, -1, nullptr)
          : nullptr;
  const frame_t position = m_magnetic.Snap(point, magnet, false, m_scene->rect(), 0, false, nullptr);
  // Listeners get only a tentative place here; OnEnd closes the series with -1.
  emit TWaveTransportNotices::Instance().SignalMarkerMoving(document, m_markerId, position);
  const QPoint global = m_scene->mapToGlobal(point);
  if (deleting)
    ShowFeedback(QCoreApplication::translate("Audio", "Delete", "marker"), kDeleteColor, global);
  else
    ShowFeedback(m_scene->GetTimeFormat().FormatPosition(position, true), kPositionColor, global);
}

void TMoveWaveMarkerAction::PlaceMarker(TWave& document, frame_t position, bool copy)
{
  TMarkerSequence& markers = *document.GetMarkerSequence();
  const qint32 type = m_marker->GetType();
  // Opened before the sequence is touched, so that the move or copy falls inside this one undo
  // step.
  TWaveUndoScope scope(document, TWaveUndoMemento::kMarkerPart,
                       copy ? QCoreApplication::translate("Audio", "Copy marker")
                            : QCoreApplication::translate("Audio", "Move marker"),
                       0, false, TWaveProcessRules::IsNotBeingProcessed(document));
  if (copy)
    markers.CopyMarker(&document, m_marker, position);
  else
    ShowIfFailed(markers.MoveMarker(&document, m_marker, position));
  // A loop edge moved while the playback runs inside the loop it now
  // bounds: the playback takes the new loop.
  frame_t loopStart = -1, loopEnd = -1;
  // The loop is looked up after the edit. With playback at 5000 in a loop from 2000 to 8000,
  // dragging the end to 9000 finds 2000 to 9000, whose end is the new position, so playback is
  // resynced. Dragged to 4000, the loop no longer holds 5000 and playback is not handed it.
  if (!copy && document.IsBeingPlayed() && (type == kMarkerLoopStart || type == kMarkerLoopEnd) &&
      markers.GetLoopAt(document.GetPlaybackPosition(), &loopStart, &loopEnd) &&
      (loopStart == position || loopEnd == position))
    ResyncPlaybackToRange(document, loopStart, loopEnd);
  if (scope.Commit()) {
    document.NotifyViewsAfterEdit(false);
    markers.UpdateModifiedFlag(&document);
  }
}

int TMoveWaveMarkerAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return 1;
  // A plain click, without a drag, also stops the replay the press had begun.
  if (m_replayScope && ClickCount() == 0 && !IsDragging())
    m_replayScope->Stop();
  m_scene->GetControl()->DisableAutoScroll();
  // The listing is tested before IsLocked, which reads the marker.
  const bool dragged = IsDragging() && !m_refused && MarkerStillListed() && !m_marker->IsLocked();
  m_magnetic.Stop(false);
  // The flag goes before the edit below, because the marker must not be touched once DeleteMarker
  // has run.
  if (MarkerStillListed())
    m_marker->SetFlags(m_marker->GetFlags() & ~kMarkerBeingMoved);
  if (dragged) {
    if (CurrentPoint().y() < 0) {
      DeleteMarker(*document, m_marker);
    } else {
      const frame_t position = m_magnetic.GetPosition();
      // Both limits are allowed: in a document of 48000 frames a marker may stand at 48000. A
      // place outside leaves the marker where it was, without an undo step.
      if (position >= 0 && position <= document->GetLength())
        PlaceMarker(*document, position, Modifiers() & Qt::ShiftModifier);
    }
  }
  HideFeedback();
  m_scene->SetSnapIndicator(0, 0);
  m_scene->update();
  if (m_cursor) {
    QApplication::restoreOverrideCursor();
    // Tells the destructor that the cursor is already restored.
    m_cursor.reset();
  }
  emit TWaveTransportNotices::Instance().SignalMarkerMoving(document, m_markerId, -1);
  return ClickCount() == 0 && !IsDragging() ? 0 : 1;
}
void ExecMarkerMenu(TWaveScene* scene, TMarker* marker, QPoint global)
{
  TWave* document = scene->GetDocument();
  if (!document || !marker)
    return;
  SelectClickedMarker(*document, *marker, true, false);
  TMenu menu(scene);
  menu.setTitle(QCoreApplication::translate("Audio", "Marker"));
  menu.AddSection(QCoreApplication::translate("Audio", "Marker"));
  QAction* remove =
      menu.addAction(Icon(QStringLiteral("delete 16")), QCoreApplication::translate("Audio", "Delete"));
  QAction* rename =
      menu.addAction(Icon(QStringLiteral("rename 16")), QCoreApplication::translate("Audio", "Rename..."));
  menu.AddSeparator();
  if (const TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    menu.AddAction(registry->Find("ActLockMarker"));
  QPointer<TWaveScene> guard(scene);
  const QAction* chosen = RunPopupMenu(menu, global);
  // The menu runs its own event loop, in which the scene or the marker can disappear, so both are
  // checked before the choice is acted on. A dismissed menu or the lock command matches neither
  // branch.
  if (!guard || !document->GetMarkerSequence()->Contains(marker))
    return;
  if (chosen == remove) {
    DeleteMarker(*document, marker);
  } else if (chosen == rename) {
    RenameMarkerAtMouse(scene, marker);
  }
}

void RenameMarkerAtMouse(TWaveScene* scene, TMarker* marker)
{
  TWave* document = scene->GetDocument();
  if (!document || !marker)
    return;
  const std::optional<QString> name =
      AskForText(scene, QCoreApplication::translate("Audio", "Audio File"),
                 QCoreApplication::translate("Audio", "Marker name"), marker->GetName());
  // The name is empty when nothing was answered, and the marker may have been removed while the
  // dialog was open.
  if (name && document->GetMarkerSequence()->Contains(marker))
    RenameMarker(*document, marker, *name);
}
