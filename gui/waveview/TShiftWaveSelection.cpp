/*
 * Drags an existing selection along the file at a constant length. The constructor keeps the
 * selection and the sample under the pointer as they are at the press, and OnMove derives the new
 * range from those two, so rounding does not add up over a long drag. Shifted keeps the result
 * inside the file, before and again after a snap. OnEnd stops auto scroll, which OnStartDrag set
 * up, and passes a changed selection on once more.
 */
#include "gui/waveview/TShiftWaveSelection.h"

#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTransportNotices.h"

namespace {
constexpr int kMagnetSelectionEnd = 4;
constexpr int kMagnetSelectionStart = 8;
} // namespace

TShiftWaveSelection::TShiftWaveSelection(TWaveScene* scene, QPoint press)
    : TMouseAction(press, 0), m_scene(scene), m_pressed(scene->ColumnToSample(qint64(press.x()))),
      m_replayScope(BeginAutoReplay(kSelectionEditAnchors, kSelectionEditRanges))
{
  if (TWave* document = scene->GetDocument()) {
    m_pressSelection = document->GetSelection();
    emit TWaveTransportNotices::Instance().SignalDocumentPicked(document);
  }
}

TShiftWaveSelection::~TShiftWaveSelection() = default;

// With length 100, the range 10..19 moved by -15 gives -5..4 and is pushed back to 0..9; moved by
// 85 it gives 95..104 and becomes 90..99. Both ends are inclusive, hence length - 1.
TFrameRange TShiftWaveSelection::Shifted(const TFrameRange& range, frame_t delta, frame_t length)
{
  TFrameRange moved{range.first + delta, range.last + delta};
  if (moved.first < 0) {
    moved.last -= moved.first;
    moved.first = 0;
  } else if (moved.last > length - 1) {
    moved.first = std::max<frame_t>(0, moved.first - (moved.last - (length - 1)));
    moved.last = length - 1;
  }
  return moved;
}

void TShiftWaveSelection::OnStartDrag()
{
  if (m_scene)
    m_scene->GetControl()->EnableAutoScroll(false);
}

void TShiftWaveSelection::OnMove()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !IsDragging() || m_pressSelection.IsEmpty())
    return;
  const frame_t length = document->GetLength();
  const frame_t delta = std::max<frame_t>(0, m_scene->ColumnToSample(qint64(CurrentPoint().x()))) - m_pressed;
  TFrameRange range = Shifted(m_pressSelection, delta, length);
  // A range resting on either end of the file is not snapped, since a magnet could pull it away
  // from that end again.
  const bool clamped = range.first == 0 || range.last == length - 1;
  if (!clamped && IsSnappingAllowed(*m_scene)) {
    const int width = m_scene->width();
    const int s = int(m_scene->SampleToColumn(range.first, TWaveScene::kClampWide));
    const int e = int(m_scene->SampleToLastColumn(range.last, TWaveScene::kClampWide));
    const bool startIn = s >= 0 && s < width;
    const bool endIn = e >= 0 && e < width;
    const int band = std::max(0, m_scene->GetLayout().HitTestLane(CurrentPoint()));
    const TWaveMagnetArray& magnets = m_scene->GetMagnets();
    int isSecond = 0;
    const TWaveMagnet* magnet = nullptr;
    // With both edges in view the lookup reports through isSecond which one met the magnet; with
    // one edge in view that edge is the one to align.
    if (startIn && endIn)
      magnet =
          magnets.FindMagnet(kMagnetSelectionStart, s, kMagnetSelectionEnd, e, nullptr, band, -1, &isSecond);
    else if (startIn)
      magnet = magnets.FindMagnet(kMagnetSelectionStart, s, 0, 0, nullptr, band, -1, nullptr);
    else if (endIn) {
      magnet = magnets.FindMagnet(0, 0, kMagnetSelectionEnd, e, nullptr, band, -1, nullptr);
      isSecond = 1;
    }
    // The snapped edge takes the other along: the length stays.
    if (magnet) {
      const frame_t shift = isSecond ? magnet->position - range.last : magnet->position - range.first;
      range = Shifted(range, shift, length);
    }
  }
  // Moves that leave the range unchanged send no notices and do not touch the loop.
  if (range != document->GetSelection()) {
    document->SetSelection(range.first, range.last, document->GetSelectedChannels(), true, true);
    emit TWaveTransportNotices::Instance().SignalDocumentPicked(document);
    HandSelectionToLoop(*document, m_replayScope.get());
  }
}

int TShiftWaveSelection::OnEnd()
{
  if (ClickCount() == 0 && !IsDragging() && m_replayScope)
    m_replayScope->Stop();
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return 1;
  m_scene->GetControl()->DisableAutoScroll();
  if (document->GetSelection() != m_pressSelection)
    HandSelectionToLoop(*document, m_replayScope.get());
  return 1;
}
