/*
 * Selects, moves, copies or deletes a marker with the mouse, and runs the marker's menu and rename
 * dialog. OnStart settles the selection and flags the marker as being moved, OnMove only tracks
 * the magnetic position, and OnEnd applies the result to the document. A marker can leave the
 * document while a gesture, menu or dialog is under way, so the code asks the marker sequence
 * whether it still contains the marker before going on with it.
 */
#include "wave/view/TMoveWaveMarkerAction.h"

#include "audio/core/TMarker.h"
#include "audio/core/TMarkerSequence.h"
#include "platform/zid/ImageLookup.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TMenu.h"
#include "platform/zid/TMessageBox.h"
#include "wave/TWave.h"
#include "wave/WaveEditHelpers.h"
#include "wave/WaveMarkerEdits.h"
#include "wave/view/TWaveControl.h"
#include "wave/view/TWaveScene.h"
#include "wave/view/WaveViewPreferences.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>

namespace {

constexpr int kMagnetMarker = 2;
constexpr int kMarkerSelectionMessage = 1008;

// Passes a new marker selection on to the listeners of the signal, the transport and the views.
// Callers change the selection in the sequence first, so that whoever is told finds it up to date.
void AnnounceSelectedMarker(TWave& document, const TMarker* marker)
{
  emit document.SignalMarkerSelection();
  SetTransportMarkerAnchor(&document, marker);
  document.NotifyViews(kMarkerSelectionMessage);
}

} // namespace

TMoveWaveMarkerAction::TMoveWaveMarkerAction(TWaveScene* scene, QPoint press, TMarker* marker)
    : TMouseAction(press, -1), m_scene(scene), m_marker(marker), m_magnetic(scene, true)
{
  // Starts from the marker's own position, so that there is a valid one to read before the first
  // Snap.
  m_magnetic.SetPosition(marker->GetPosition());
}

TMoveWaveMarkerAction::~TMoveWaveMarkerAction()
{
  // The override cursor is set by the first real drag and taken off here, not in OnEnd.
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
  // A plain click or a refused drag leaves the flag set until now. The marker may have been
  // deleted by OnEnd, hence the look-up before it is touched.
  if (m_scene && MarkerStillListed())
    m_marker->SetFlags(m_marker->GetFlags() & ~kMarkerBeingMoved);
}

bool TMoveWaveMarkerAction::MarkerStillListed() const
{
  const TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  return document && document->GetMarkerSequence()->Contains(m_marker);
}

void TMoveWaveMarkerAction::OnStart()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !MarkerStillListed())
    return;
  m_marker->SetFlags(m_marker->GetFlags() | kMarkerBeingMoved);
  TMarkerSequence& markers = *document->GetMarkerSequence();
  const Qt::KeyboardModifiers modifiers = Modifiers();
  // Control together with Shift or Alt does not count as Control here.
  const bool controlAlone = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                            Qt::ControlModifier;
  // Shift selects the stretch from the first selected marker to this one. With nothing selected
  // there is no starting point, and this marker is selected as by a plain press.
  if ((modifiers & Qt::ShiftModifier) && markers.GetFirstSelected())
    markers.SelectBetween(markers.GetFirstSelected()->GetPosition(), m_marker->GetPosition());
  else
    markers.SelectMarker(m_marker, !controlAlone, controlAlone);
  AnnounceSelectedMarker(*document, m_marker);
  if (ClickCount() != 1)
    return;
  if (modifiers & Qt::ShiftModifier) {
    // The range between the marker and its counterpart.
    if (const TMarker* other = markers.FindCounterpart(m_marker)) {
      // The counterpart may lie on either side. Markers at 300 and 100 give a selection from 100
      // to 299, which leaves out the frame at the later marker.
      const frame_t a = std::min(m_marker->GetPosition(), other->GetPosition());
      const frame_t b = std::max(m_marker->GetPosition(), other->GetPosition());
      document->SetSelection(a, b - 1, document->GetEditChannels(), true, true);
    }
  } else if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier))) {
    document->MoveCursor(m_marker->GetPosition(), true);
  }
}

void TMoveWaveMarkerAction::OnMove()
{
  if (!m_scene || !IsDragging() || m_refused || !MarkerStillListed())
    return;
  if (m_marker->IsLocked()) {
    // Set before the message appears, so that further moves of the same drag do not bring it up
    // again. OnEnd reads it too and then changes nothing.
    m_refused = true;
    StopMessage(QCoreApplication::translate("Audio", "To move this marker, you must first unlock it."));
    return;
  }
  // Only the first move of a drag sets the cursor; one more on Qt's stack per move would outlast
  // the single restore in the destructor.
  if (!m_overrideCursor) {
    QApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
    m_overrideCursor = true;
  }
  m_scene->GetControl()->EnableAutoScroll(false);
  const QPoint point = CurrentPoint();
  // Above the scene the marker would go: no magnets then.
  const TWaveMagnet* magnet =
      point.y() >= 0 && IsSnappingAllowed(*m_scene)
          ? m_scene->GetMagnets().FindMagnet(kMagnetMarker, point.x(), 0, 0, m_marker, -1, -1, nullptr)
          : nullptr;
  // Without a magnet the call is still made, since OnEnd takes the final position from m_magnetic.
  m_magnetic.Snap(point, magnet, false, m_scene->rect(), 0, false, nullptr);
}

int TMoveWaveMarkerAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return 1;
  m_scene->GetControl()->DisableAutoScroll();
  // The order counts: IsLocked reads the marker, so the look-up in the sequence must come before
  // it.
  const bool dragged = IsDragging() && !m_refused && MarkerStillListed() && !m_marker->IsLocked();
  m_magnetic.Stop(false);
  if (dragged) {
    // Cleared before the marker is used further: a copy would otherwise inherit the flag, and
    // after DeleteMarker the marker can no longer be touched.
    m_marker->SetFlags(m_marker->GetFlags() & ~kMarkerBeingMoved);
    if (CurrentPoint().y() < 0) {
      DeleteMarker(*document, m_marker);
    } else {
      // The end of the document itself is allowed: with a length of 1000, a position of 1200
      // becomes 1000 and one of -5 becomes 0.
      const frame_t position = std::clamp<frame_t>(m_magnetic.GetPosition(), 0, document->GetLength());
      if (Modifiers() & Qt::ShiftModifier) {
        // The original stays where it is. The copy gets its position before the sequence takes
        // ownership of it, and as it is added directly, the change is announced here.
        auto copy = std::make_unique<TMarker>(*m_marker);
        copy->SetPosition(position);
        document->GetMarkerSequence()->AddMarker(document, std::move(copy));
        document->MarkersChanged(-1);
        document->EmitMarkerUpdate();
      } else {
        MoveMarker(*document, m_marker, position);
      }
    }
  }
  m_scene->SetSnapIndicator(0, 0);
  m_scene->update();
  return ClickCount() == 0 && !IsDragging() ? 0 : 1;
}

void ExecMarkerMenu(TWaveScene* scene, TMarker* marker, QPoint global)
{
  TWave* document = scene->GetDocument();
  if (!document || !marker)
    return;
  document->GetMarkerSequence()->SelectMarker(marker, true);
  AnnounceSelectedMarker(*document, marker);
  TMenu menu(scene);
  menu.setTitle(QCoreApplication::translate("Audio", "Marker"));
  menu.AddSection(QCoreApplication::translate("Audio", "Marker"));
  QAction* remove = menu.addAction(Icon(QStringLiteral("delete 16")), QCoreApplication::translate("Audio", "Delete"));
  QAction* rename =
      menu.addAction(Icon(QStringLiteral("rename 16")), QCoreApplication::translate("Audio", "Rename..."));
  menu.AddSeparator();
  // Without a registry the menu simply has no lock entry.
  if (const TActionRegistry* registry = g_waveViewWindowHook->GetActionRegistry())
    menu.AddAction(registry->Find("ActLockMarker"));
  // The menu runs its own event loop, in which the scene can be destroyed or the marker removed;
  // both are checked before the choice is acted on.
  QPointer<TWaveScene> guard(scene);
  const QAction* chosen = menu.exec(global);
  if (!guard || !document->GetMarkerSequence()->Contains(marker))
    return;
  // A dismissed menu returns null, which matches neither entry.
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
  bool accepted = false;
  const QString name = QInputDialog::getText(scene, QCoreApplication::translate("Audio", "Audio File"),
                                             QCoreApplication::translate("Audio", "Marker name"), QLineEdit::Normal,
                                             marker->GetName(), &accepted);
  // The flag tells a cancelled dialog from an accepted empty name. The marker is looked up again
  // because it may have gone while the dialog was open.
  if (accepted && document->GetMarkerSequence()->Contains(marker))
    RenameMarker(*document, marker, name);
}
