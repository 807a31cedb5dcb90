#include "gui/montage/TMoveMarkerAction.h"

#include "engine/montage/MontagePlayCommands.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TTrackArea.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// The pointer of a dragged marker: by its kind, moving it or (above the
// area) deleting it.
QCursor MarkerCursor(qint32 type, bool deleting)
{
  const TAppPixmaps* pixmaps = SharedAppPixmaps();
  if (!pixmaps)
    return QCursor(deleting ? Qt::ForbiddenCursor : Qt::SizeHorCursor);
  const bool start = (kRegionStartMarkersMask & ~(1 << kMarkerCdTrackSplice) & ~(1 << kMarkerExclusionStart) &
                      (1 << type)) ||
                     (!deleting && type == kMarkerPlaybackStart);
  const bool end = (kClosingMarkersMask & ~(1 << kMarkerExclusionEnd) & (1 << type)) != 0;
  if (type == kMarkerCdTrackSplice)
    return deleting ? pixmaps->markerFrontierDelCursor : pixmaps->dragFrontierMarkerCursor;
  if (start)
    return deleting ? pixmaps->markerStartDelCursor : pixmaps->dragStartMarkerCursor;
  if (end)
    return deleting ? pixmaps->markerEndDelCursor : pixmaps->dragEndMarkerCursor;
  return deleting ? pixmaps->markerDelCursor : pixmaps->dragMarkerCursor;
}

} // namespace

TMoveMarkerAction::TMoveMarkerAction(TTrackArea* area, QPoint press, int index)
    : TMontageMouseAction(area, press, -1), m_id(Montage().GetMarkerSequence()->At(index)->GetUniqueId()),
      m_magnetic(area, true, true), m_position(Montage().GetMarkerSequence()->At(index)->GetPosition())
{
  TrackMarkerEdit(*Montage().GetMarkerSequence()->At(index));
}

TMoveMarkerAction::~TMoveMarkerAction()
{
  if (TMarker* marker = Marker())
    marker->SetFlag(kMarkerBeingMoved, false);
}

TMarker* TMoveMarkerAction::Marker() const
{
  return Montage().GetMarkerSequence()->FindById(m_id);
}

void TMoveMarkerAction::OnStart()
{
  OpenBracket();
  TMarkerSequence& markers = *Montage().GetMarkerSequence();
  TMarker* marker = Marker();
  marker->SetFlag(kMarkerBeingMoved, true);
  const bool shift = Modifiers() & Qt::ShiftModifier, ctrl = Modifiers() & Qt::ControlModifier;
  if (shift && markers.GetFirstSelected())
    Montage().LiveEdits().SelectMarkersBetween(markers.GetFirstSelected()->GetPosition(),
                                               marker->GetPosition());
  else
    Montage().LiveEdits().SelectMarker(*marker, !ctrl, ctrl);
  if (TMontageView* view = View())
    FocusNudgeMarker(*view, marker);
  Area()->RequestRepaint(true);
  if (!IsDoubleClick())
    return;
  // A double click: Alt shows the marker in the markers window, Ctrl plays
  // from it; Shift (the range to its counterpart) does nothing yet; else
  // the cursor goes to it.
  if (Modifiers() & Qt::AltModifier) {
    // A window that cannot be shown leaves the marker selected all the same.
    if (g_windowManager)
      (void)g_windowManager->RevealToolPanel("MarkersWindow", 0);
  } else if (Modifiers() & Qt::ControlModifier) {
    // A playback that does not start says so through the engine's failure report.
    (void)PlayFrom(Montage(), marker->GetPosition());
  } else if (!(Modifiers() & Qt::ShiftModifier)) {
    // Whether the cursor moved changes nothing here: the views follow its signal.
    (void)Montage().SetCursor(marker->GetPosition(), true, true);
  }
}

void TMoveMarkerAction::OnMove()
{
  if (!IsDragging() || !Area())
    return;
  TMarker* marker = Marker();
  if (!marker)
    return;
  if (marker->IsLocked()) {
    // Told once; the rest of the gesture changes nothing.
    if (!m_refused) {
      m_refused = true;
      StopMessage(MontageText("To move this marker, you must first unlock it."));
    }
    return;
  }
  Area()->StartAutoScroll();
  const TMontageMagnet* magnet = nullptr;
  if (!IsAboveArea())
    magnet =
        Area()->Magnets().FindMagnet(TMagnetArray::kMontageMarker, CurrentPoint().x(), marker, -1, ~0).magnet;
  m_position = m_magnetic.Show(CurrentPoint(), magnet, 0);
  Area()->setCursor(MarkerCursor(marker->GetType(), IsAboveArea()));
  Area()->Hints().ShowHint(QStringLiteral("{I}  ") + FeedbackText());
}

QString TMoveMarkerAction::FeedbackText() const
{
  const TMarker* marker = Marker();
  if (IsAboveArea() && marker && !marker->IsLocked())
    return MontageText("Delete");
  QString text = MontageQueries::FormatTime(Montage(), m_position, true);
  if (marker && marker->GetClipId() > 0)
    if (const TClip* clip = Montage().FindClipById(marker->GetClipId())) {
      const frame_t anchor =
          marker->HasFlag(kMarkerAnchorClipEnd) ? clip->GetClipEnd() + 1 : clip->GetClipStart();
      text += QStringLiteral(" / ") + MontageText("Offset") + QStringLiteral(" = ") +
              MontageQueries::FormatDuration(Montage(), m_position - anchor);
    }
  return text;
}

int TMoveMarkerAction::OnEnd()
{
  EndEditTracking();
  CloseBracket();
  if (Area())
    Area()->StopAutoScroll();
  TMarker* marker = Marker();
  if (!marker)
    return 0;
  marker->SetFlag(kMarkerBeingMoved, false);
  if (IsDragging() && !marker->IsLocked()) {
    m_magnetic.Clear();
    TMarkerSequence& markers = *Montage().GetMarkerSequence();
    if (IsAboveArea()) {
      QList<qint32> ids{marker->GetUniqueId()};
      if (Modifiers() & Qt::ControlModifier)
        if (const TMarker* counterpart = markers.FindCounterpart(marker))
          ids << counterpart->GetUniqueId();
      // A refusal is shown; a step that changes nothing needs no message.
      DoneElseShown(TOp_DeleteMarker::Submit(Montage(), ids));
    } else if (m_position >= 0) {
      if (Modifiers() & Qt::ShiftModifier) {
        auto copy = std::make_unique<TMarker>(*marker);
        copy->RenewUniqueId();
        copy->SetPosition(m_position);
        copy->SetCdTrackInfo(nullptr);
        copy->SetFlag(kMarkerSelected, false);
        // A refusal is shown; a step that changes nothing needs no message.
        DoneElseShown(TOp_AddMarker::Submit(Montage(), std::move(copy), nullptr));
      } else {
        // A refusal is shown; a step that changes nothing needs no message.
        DoneElseShown(TOp_MoveMarker::Submit(Montage(), marker->GetUniqueId(), m_position, false));
      }
    }
    if (Area())
      Area()->unsetCursor();
  }
  if (Area())
    Area()->RequestRepaint(true);
  return IsDoubleClick() ? 1 : 0;
}
