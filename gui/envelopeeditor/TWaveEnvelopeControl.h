#pragma once

#include "gui/envelopeeditor/WaveEnvelopeControlForm.h"
#include "model/audio/TEnvelopeSet.h"

#include <QUuid>
#include <QWidget>

struct TEnvelopeHit;

// The envelope editor that the level-envelope, pitch-bend, pitch-correction
// and time-stretch dialogs place in their forms: the command buttons with
// the information text above the vertical ruler and the scene. It shows the
// scene the selected range of the active audio file, hands it the dialog's
// envelopes and mode, and enables the buttons from the envelopes' state.
// Main thread.
class TWaveEnvelopeControl : public QWidget, public Ui::WaveEnvelopeControl
{
  Q_OBJECT
public:
  explicit TWaveEnvelopeControl(QWidget* parent = nullptr);
  ~TWaveEnvelopeControl() override;

  // Once, by the dialog: its envelopes (not owned) and the value mode
  // (EEnvelopeValueMode).
  void AttachWave(TEnvelopeSet* envelopes, int mode);
  // After the dialog changed the envelopes itself (a preset loaded).
  void Invalidate();
  // Brings the scene's source up to date with the active audio file; the
  // scene calls it at the start of every paint.
  void UpdateSource(bool fromPaint);
  // The time and value under the mouse; an empty hit clears the text.
  void UpdateInfoText(const TEnvelopeHit& hit);

  // The audio file whose range the scene shows; null when none.
  const QUuid& GetSourceId() const { return m_sourceId; }
  TWaveEnvelopeScene* Scene() const { return m_envelopeScene; }
  TVerticalRulerControl* Ruler() const { return m_verticalRuler; }

public slots:
  void _EnableButtons();

private:
  QUuid m_sourceId;
};
