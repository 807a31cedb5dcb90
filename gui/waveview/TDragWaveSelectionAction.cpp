/*
 * Turns a press on selected audio either into a drag of that audio or into an ordinary range
 * selection. OnStartDrag packs the document and its selected range into mime data and runs the
 * drag. OnEnd then tells whether the gesture is finished or gives way to the action that
 * TakeReplacement creates.
 */
#include "gui/waveview/TDragWaveSelectionAction.h"

#include "framework/appkit/TDocMimeData.h"
#include "gui/appkit/TDrag.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/TSelectWaveRangeAction.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/TWave.h"

namespace {
// The kind of region that a dragged selection is.
constexpr qint32 kDraggedRegionKind = 11;
} // namespace

TDragWaveSelectionAction::TDragWaveSelectionAction(TWaveScene* scene, QPoint press, int hitFlags)
    : TMouseAction(press, -1), m_scene(scene), m_flags(hitFlags)
{
}

void TDragWaveSelectionAction::OnStartDrag()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !document->HasSelection())
    return;
  m_dragged = true;
  const TFrameRange range = document->GetSelection();
  // The range includes its last sample: in a file of 1000 samples, 0 to 999 is the whole file.
  const bool whole = range.first == 0 && range.last == document->GetLength() - 1;
  const TWaveView* view = m_scene->GetControl()->GetView();
  const QString name = view ? view->windowTitle() : document->GetTitle();
  auto* data = new TDocMimeData(document);
  BuildAudioRangeMimeData(
      data, document->GetFileName(),
      TAudioRegion(name, range, whole, kDraggedRegionKind, qint64(document->GetSelectedChannels())));
  TDrag drag(m_scene, TDragPicture(m_scene), data);
  drag.ExecDrag(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void TDragWaveSelectionAction::OnMove()
{
  if (m_scene && IsDragging() && m_scene->GetDocument() && m_scene->GetDocument()->HasSelection())
    m_scene->GetControl()->EnableAutoScroll(false);
}

int TDragWaveSelectionAction::OnEnd()
{
  // IsDragging() covers a drag that found no selection to carry: m_dragged is still false then,
  // but the gesture must not end as a click.
  if (m_dragged || IsDragging()) {
    if (m_scene)
      m_scene->GetControl()->DisableAutoScroll();
    return 1;
  }
  return kReplace;
}

TMouseAction* TDragWaveSelectionAction::TakeReplacement()
{
  if (!m_scene)
    return nullptr;
  // The selection starts at the original press point, not where the button was released.
  return new TSelectWaveRangeAction(m_scene, PressPoint(), m_flags & ~0x10, false, -1);
}
