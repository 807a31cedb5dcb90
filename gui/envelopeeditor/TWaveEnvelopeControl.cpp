/*
 * Connects the envelope scene, the ruler and the buttons with the active audio file. Signals about
 * the file reach the scene's _NewWave(), which asks for a repaint; that paint calls
 * UpdateSource(), which compares the file with the source the scene last took over and hands it
 * the new range, channels and undo count. The scene reports changes through SignalEnvelopeChange,
 * on which the buttons are set again from the envelopes and the undo history. A null m_sourceId
 * means that the scene has no source to show.
 */
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"

#include "foundation/core/TTimeMetrics.h"
#include "foundation/core/TimeTexts.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/envelopeeditor/EnvelopeValueTexts.h"
#include "gui/envelopeeditor/TVerticalRulerControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSignaler.h"

namespace {

// The time format of the information text: that of the editor's rulers.
constexpr quint32 kInfoTimeFormat = 0x3c1;

} // namespace

TWaveEnvelopeControl::TWaveEnvelopeControl(QWidget* parent) : QWidget(parent)
{
  setupUi(this);
  SetLabelsWhatsThis(this, false);
  for (QToolButton* button : Buttons())
    button->setWhatsThis(button->toolTip());
  // The first call below finds no envelopes yet, so the buttons that depend on them start
  // disabled.
  connect(m_envelopeScene, &TWaveEnvelopeScene::SignalEnvelopeChange, this,
          &TWaveEnvelopeControl::_EnableButtons);
  _EnableButtons();
}

TWaveEnvelopeControl::~TWaveEnvelopeControl() = default;

// A second call would add the same connections again, and _NewWave() would then run several times
// per signal.
void TWaveEnvelopeControl::AttachWave(TEnvelopeSet* envelopes, int mode)
{
  TWaveSignaler& signaler = TWaveSignaler::Instance();
  connect(&signaler, SIGNAL(SignalUpdatedWave()), m_envelopeScene, SLOT(_NewWave()));
  connect(&signaler, SIGNAL(SignalWaveSelectionChanged(BUserAction)), m_envelopeScene, SLOT(_NewWave()));
  connect(&signaler, SIGNAL(SignalUpdatedPeakFile()), m_envelopeScene, SLOT(_NewWave()));
  // Another audio file coming to the front is a new source as well.
  connect(&signaler, SIGNAL(SignalNewActiveWave()), m_envelopeScene, SLOT(_NewWave()));
  connect(&signaler, SIGNAL(SignalNoActiveWave()), m_envelopeScene, SLOT(_NewWave()));
  m_envelopeScene->SetEnvelopes(envelopes);
  m_envelopeScene->SetMode(mode);
  // The ruler shows a mode outside 1 to 4 as 0, while the scene keeps the value it was given.
  m_verticalRuler->SetMode(mode >= 1 && mode <= 4 ? mode : 0);
  m_verticalRuler->SetControl(this);
  m_envelopeScene->SetVerticalRuler(m_verticalRuler);
  _EnableButtons();
}

void TWaveEnvelopeControl::Invalidate()
{
  m_envelopeScene->Refresh();
  _EnableButtons();
}

void TWaveEnvelopeControl::_EnableButtons()
{
  int selected = 0, selectedMovable = 0;
  bool changed = false, smoothing = false;
  if (const TEnvelopeSet* envelopes = m_envelopeScene->GetEnvelopes()) {
    for (const TEnvelope& envelope : *envelopes) {
      // Two counts, because deleting needs a selected point that the stricter count accepts, while
      // deselecting and resetting work with any selected point.
      selected += envelope.CountSelectedPoints(false);
      selectedMovable += envelope.CountSelectedPoints(true);
      changed |= !envelope.IsNeutral();
    }
    // The first point of the first envelope stands for the smoothing state of the whole set;
    // _ResetWholeEnvelope() in the scene reads it from the same place.
    smoothing = !envelopes->empty() && envelopes->front().PointCount() > 0 &&
                (envelopes->front().Points().front().flags & kPointSmoothing);
  }
  m_deselectPoints->setEnabled(selected > 0);
  m_resetSelectedPoints->setEnabled(selected > 0);
  m_deleteSelectedPoints->setEnabled(selectedMovable > 0);
  m_flipVertically->setEnabled(changed);
  m_flipHorizontally->setEnabled(changed);
  m_resetWholeEnvelope->setEnabled(changed);
  m_smoothEnvelope->setChecked(smoothing);
  m_undo->setEnabled(m_envelopeScene->CanUndo());
  m_redo->setEnabled(m_envelopeScene->CanRedo());
}

// With fromPaint set, the caller draws the new source right after this call. Asking for another
// update from there would make one paint trigger the next.
void TWaveEnvelopeControl::UpdateSource(bool fromPaint)
{
  TWave* wave = TWaveSignaler::Instance().GetActiveWave();
  TWaveEnvelopeScene& scene = *m_envelopeScene;
  bool wholeFile = false;
  if (!m_sourceId.isNull()) {
    if (!wave) {
      m_sourceId = QUuid();
      if (!fromPaint) {
        scene.SetWaveformDirty();
        scene.update();
      }
      return;
    }
    const TFrameRange range = wave->GetProcessRange(wholeFile);
    // Id, range, channels and undo count must all match for the source to count as unchanged. The
    // undo count catches edits that leave the range as it was.
    if (wave->GetId() == m_sourceId && range.first == scene.GetSourceRange().first &&
        range.last == scene.GetSourceRange().last && wave->GetEditChannels() == scene.GetSourceChannels() &&
        wave->GetNumUndoableOperations() == scene.GetSourceUndoCount())
      return;
  } else if (!wave || !TWaveProcessRules::HasProcessRange(*wave)) {
    return;
  }
  const TFrameRange range = wave->GetProcessRange(wholeFile);
  scene.SetSourceUndoCount(wave->GetNumUndoableOperations());
  scene.SetSourceRange(range);
  scene.SetSourceChannels(wave->GetEditChannels());
  // Both ends of the range are inclusive, so a last frame before the first means an empty range.
  // The null id then makes the scene paint its hint, and PaintSource() is not reached with a
  // length of 0.
  m_sourceId = range.last < range.first ? QUuid() : wave->GetId();
  if (!fromPaint) {
    scene.SetWaveformDirty();
    scene.update();
  }
}

void TWaveEnvelopeControl::UpdateInfoText(const TEnvelopeHit& hit)
{
  const TWave* wave = TWaveSignaler::Instance().GetActiveWave();
  if (hit.kind == TEnvelopeHit::kNone || !isEnabled() || !wave) {
    m_infoText->clear();
    return;
  }
  const TTimeMetrics metrics(wave->GetSamplePattern().GetSampleRate());
  // The frame counts from the start of the shown range, and so does the time: at 44100 Hz, frame
  // 22050 is half a second into the range, wherever that lies in the file.
  const QString time = QStringFromTime(double(hit.frame), ETimeFormat(kInfoTimeFormat), metrics);
  m_infoText->setText(EnvelopeInfoText(m_envelopeScene->GetMode(), time, hit.value,
                                       m_envelopeScene->GetValueRange(), m_verticalRuler->GetScale()));
}
