/*
 * Lets the user draw a curve and applies it to the active wave, as a level change in one dialog
 * and as a pitch change in the other. The editor is attached to the envelope set inside the
 * dialog's own preset, so drawing changes the preset directly and Apply reads the curve from
 * there. The pitch dialog adds a range in semitones that scales the curve and its ruler. Its Apply
 * has two paths: time stretching when the duration is to stay, otherwise a plain pitch bend.
 */
#include "gui/offline/TLevelEnvelopeDialog.h"

#include "engine/offline/CurveProcessing.h"
#include "engine/offline/PresetCurves.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/envelopeeditor/EEnvelopeValueMode.h"
#include "gui/envelopeeditor/TVerticalRulerControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeControl.h"
#include "gui/envelopeeditor/TWaveEnvelopeScene.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The editor gets a pointer to the caller's set, because nothing here copies a drawn curve back
// afterwards. The mode decides whether the curve is handled as levels or as semitones.
TWaveEnvelopeControl* EnvelopeEditor(QWidget* parent, TEnvelopeSet* envelopes, int mode)
{
  auto* control = new TWaveEnvelopeControl(parent);
  control->setObjectName(QStringLiteral("m_envelopeControl"));
  control->setMinimumWidth(150);
  control->setMinimumHeight(200);
  control->AttachWave(envelopes, mode);
  return control;
}

} // namespace

TLevelEnvelopeDialog::TLevelEnvelopeDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("LevelEnvelope"),
                      QCoreApplication::translate("LevelEnvelope", "Envelope"))
{
  auto* layout = new QVBoxLayout;
  m_envelopeControl = EnvelopeEditor(this, &m_preset.m_envelopes, kEnvelopeLevel);
  layout->addWidget(m_envelopeControl);
  BuildFrame(layout, m_preset);
  // Every drawn edit marks the preset as changed.
  connect(m_envelopeControl->Scene(), &TWaveEnvelopeScene::SignalEnvelopeChange, this,
          &TLevelEnvelopeDialog::_ChangedPreset);
  CheckCanApply();
}

void TLevelEnvelopeDialog::LoadData()
{
  // The curve already lies in the preset the editor is attached to, so a newly loaded one only
  // needs a redraw.
  m_envelopeControl->Invalidate();
}

void TLevelEnvelopeDialog::Apply()
{
  TTarget t;
  // The empty test comes first: it protects the front() below, and without a curve no target is
  // taken at all.
  if (m_preset.m_envelopes.empty() || !TakeTarget(t))
    return;
  ShowIfFailed(ApplyLevelEnvelope(*t.wave, t.channels, t.range.first, t.range.last,
                                  m_preset.m_envelopes.front(), ActiveDisplayType()));
}

TPitchBendDialog::TPitchBendDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("PitchBend"),
                      QCoreApplication::translate("PitchBend", "Pitch Bend"))
{
  auto* layout = new QVBoxLayout;
  m_envelopeControl = EnvelopeEditor(this, &m_preset.m_envelopes, kEnvelopeSemitones);
  layout->addWidget(m_envelopeControl);
  auto* group = new QGroupBox(tr("Range (Semitones)"), this);
  group->setObjectName(QStringLiteral("groupBox_2"));
  group->setWhatsThis(
      tr("Specifies the maximum range in semitones for the pitch change. When you change this "
         "value, the vertical ruler reflects the changes."));
  m_pitchRange = new TDecimalNumberEditControl(group);
  m_pitchRange->setObjectName(QStringLiteral("m_pitchRange"));
  m_pitchRange->SetMinMax(-36, 36);
  m_pitchRange->SetDecimals(2);
  m_pitchRange->setMinimumWidth(70);
  (new QVBoxLayout(group))->addWidget(m_pitchRange);
  layout->addWidget(group);
  BuildFrame(layout, m_preset);
  connect(m_envelopeControl->Scene(), &TWaveEnvelopeScene::SignalEnvelopeChange, this,
          &TPitchBendDialog::_ChangedPreset);
  // The ruler follows the range control directly, so its scale changes as soon as the value does,
  // before SaveData has stored it in the preset.
  connect(m_pitchRange, &TDecimalNumberEditControl::SignalValueChanged, m_envelopeControl->Ruler(),
          &TVerticalRulerControl::_SetScale);
  WatchPresetChange(m_pitchRange);
  LoadData();
  CheckCanApply();
}

void TPitchBendDialog::LoadData()
{
  m_pitchRange->SetInitValue(m_preset.m_range);
  // Set here as well, so that the ruler is right after a load even if SetInitValue does not emit
  // the signal that is connected to it.
  m_envelopeControl->Ruler()->SetScale(m_preset.m_range);
  m_envelopeControl->Invalidate();
}

void TPitchBendDialog::SaveData()
{
  CommitData();
  m_preset.m_range = m_pitchRange->GetSafeValue();
}

void TPitchBendDialog::Apply()
{
  TWave* wave = ActiveWave();
  if (!wave)
    return;
  SaveData();
  // Tested after SaveData and before either path, so a curve without effect ends in a message and
  // the wave is not touched.
  if (IsNeutralCurve(m_preset.m_envelopes)) {
    ExclamMessage(QCoreApplication::translate("Audio", "The envelope is flat and at zero: no change"));
    return;
  }
  bool whole = false;
  const TFrameRange range = wave->GetProcessRange(whole);
  // Both flags must be set for this path. No control in this dialog changes them; they come with
  // the preset.
  if (m_preset.m_preserveDuration && m_preset.m_followEnvelope) {
    // The duration stays: time stretching bends the pitch along the curve.
    TTimeStretchConfig stretch;
    // The range becomes a frequency ratio, 12 semitones to the octave, and its sign gives the
    // direction: 12 yields 2.0, -12 yields 0.5, and 0 yields 1.0.
    const double octaves = std::fabs(m_preset.m_range) / 12.0;
    stretch.m_ratio = m_preset.m_range < 0 ? std::pow(2.0, -octaves) : std::pow(2.0, octaves);
    stretch.m_quality = m_preset.m_quality;
    stretch.m_mode = m_preset.m_mode;
    // These two flags go together: the pitch is not held, and the ratio is to act on it in place
    // of the time.
    stretch.m_keepPitch = false;
    stretch.m_pitchInsteadOfTime = true;
    stretch.m_useEnvelope = true;
    stretch.m_envelopes = m_preset.m_envelopes;
    ShowIfFailed(TimeStretchWave(*wave, wave->GetEditChannels(), range.first, range.last, stretch,
                                 ActiveDisplayType()));
    return;
  }
  // Reached when at least one of the two flags is off. Here the range goes along in semitones,
  // with its sign and not as a ratio.
  if (!ShowIfFailed(wave->CanStartProcessing()))
    return;
  ShowIfFailed(ApplyPitchBend(*wave, wave->GetEditChannels(), range.first, range.last,
                              m_preset.m_envelopes.front(), m_preset.m_range, ActiveDisplayType()));
}

void ShowLevelEnvelopeDialog(QWidget* parent)
{
  ShowToolDialog<TLevelEnvelopeDialog>(parent, QStringLiteral("LevelEnvelope"));
}

void ShowPitchBendDialog(QWidget* parent)
{
  ShowToolDialog<TPitchBendDialog>(parent, QStringLiteral("PitchBend"));
}
