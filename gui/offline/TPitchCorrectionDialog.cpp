/*
 * Transposes the process range by an amount the user enters or has computed from a measured pitch.
 * Both ways end in the semitone and cent controls, which SaveData stores in the preset and Apply
 * passes on to PitchShiftRange. The engine, quality and rhythm controls are run by the helpers
 * shared with the time-stretching dialog, and the two small slots here only forward the widgets to
 * them. The target key is a calculation aid and is neither loaded from nor saved to the preset.
 */
#include "gui/offline/TPitchCorrectionDialog.h"

#include "engine/offline/StretchProcessing.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/offline/StretchEngineControls.h"
#include "gui/offline/TTimeStretchingDialog.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

TDecimalNumberEditControl* Whole(QWidget* parent, const char* name, double minimum, double maximum)
{
  auto* control = new TDecimalNumberEditControl(parent);
  control->setObjectName(QLatin1String(name));
  control->SetMinMax(minimum, maximum);
  control->SetDecimals(0);
  return control;
}

QPushButton* Link(QWidget* parent, const QString& text, const char* name)
{
  auto* link = new QPushButton(text, parent);
  link->setObjectName(QLatin1String(name));
  link->setFlat(true);
  return link;
}

} // namespace

TPitchCorrectionDialog::TPitchCorrectionDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("PitchCorrection"),
                      QCoreApplication::translate("PitchCorrection", "Pitch Shifting"))
{
  auto* layout = new QVBoxLayout;
  auto* shift = new QGroupBox(tr("Amount of Shift"), this);
  shift->setObjectName(QStringLiteral("m_pitchShift"));
  auto* shiftForm = new QFormLayout(shift);
  m_semitones = Whole(shift, "m_semitones", -12, 12);
  m_cents = Whole(shift, "m_cents", -99, 99);
  shiftForm->addRow(tr("Semitones"), m_semitones);
  shiftForm->addRow(tr("Cents"), m_cents);
  m_findPitch = Link(shift, tr("Find Current Pitch of Audio Selection"), "m_findPitch");
  // The question mark stands until the first search, which replaces it with a frequency or with
  // nothing.
  m_labelFindPitch = new QLabel(QStringLiteral("?"), shift);
  m_labelFindPitch->setObjectName(QStringLiteral("m_labelFindPitch"));
  shiftForm->addRow(m_findPitch, m_labelFindPitch);
  m_detectPitch =
      Link(shift, tr("According to the current pitch, compute the required shift to match the key hereafter"),
           "m_detectPitch");
  m_targetKey = new TFreqEditControl(shift);
  m_targetKey->setObjectName(QStringLiteral("m_targetKey"));
  m_targetKey->setProperty("min", 20);
  m_targetKey->setProperty("max", 8000);
  m_targetKey->setWhatsThis(tr("Desired pitch to get."));
  m_targetKey->SetInitValue(g_A3Pitch);
  shiftForm->addRow(m_detectPitch);
  shiftForm->addRow(m_targetKey);
  layout->addWidget(shift);
  auto* method = new QGroupBox(tr("Method"), this);
  auto* methodForm = new QFormLayout(method);
  m_lengthPreservation = Whole(method, "m_lengthPreservation", 0, 100);
  m_lengthPreservation->SetSuffix(QStringLiteral(" %"));
  m_lengthPreservation->setWhatsThis(
      tr("100 keeps the length; 0 makes the tool behave like a tape recorder whose speed is varied; values "
         "between give results between."));
  methodForm->addRow(tr("Length Preservation"), m_lengthPreservation);
  m_quality = new QComboBox(method);
  m_quality->setObjectName(QStringLiteral("m_quality"));
  // Without a mode combo only the quality list is filled. It needs its entries before the engine
  // helpers below look at it.
  FillStretchModeCombos(nullptr, m_quality);
  methodForm->addRow(m_quality);
  m_preserveFormants = new QCheckBox(tr("Correct Formants"), method);
  m_preserveFormants->setObjectName(QStringLiteral("m_preserveFormants"));
  methodForm->addRow(m_preserveFormants);
  const TStretchEngineWidgets engine =
      AddStretchEngineControls(method, methodForm, tr("Modulate Formants Correction"));
  m_engine = engine.engine;
  m_engineMode = engine.engineMode;
  m_labelRhythmAccuracy = engine.labelRhythmAccuracy;
  m_rhythmAccuracy = engine.rhythmAccuracy;
  m_quantizeStretch = engine.quantizeStretch;
  m_useEnvelope = engine.useEnvelope;
  // Both are called by hand because the engine and quality signals are not connected yet.
  _NewSelectedEngine();
  _EnableRhythmAccuracy();
  layout->addWidget(method);
  BuildFrame(layout, m_preset);
  // These widgets measure the pitch of existing audio or depend on that measurement, so they are
  // hidden when the dialog is built without a wave.
  if (HasNoActiveWave())
    for (QWidget* widget : {static_cast<QWidget*>(m_findPitch), static_cast<QWidget*>(m_labelFindPitch),
                            static_cast<QWidget*>(m_detectPitch), static_cast<QWidget*>(m_targetKey)})
      widget->hide();
  connect(m_findPitch, &QPushButton::clicked, this, &TPitchCorrectionDialog::_FindPitch);
  connect(m_engine, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TPitchCorrectionDialog::_NewSelectedEngine);
  // Qt calls slots in the order they were connected, so on a new engine the quality list is
  // rebuilt first and the rhythm accuracy is then judged by the new list. The refill blocks the
  // combo's signals, so it would not trigger this slot itself.
  for (QComboBox* box : {m_engine, m_engineMode, m_quality})
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TPitchCorrectionDialog::_EnableRhythmAccuracy);
  connect(m_detectPitch, &QPushButton::clicked, this, &TPitchCorrectionDialog::_SetRequiredPitch);
  // The engine mode and the envelope check are not watched; SaveData does not store them either.
  for (QObject* control : {static_cast<QObject*>(m_semitones), static_cast<QObject*>(m_cents),
                           static_cast<QObject*>(m_lengthPreservation), static_cast<QObject*>(m_quality),
                           static_cast<QObject*>(m_preserveFormants), static_cast<QObject*>(m_engine),
                           static_cast<QObject*>(m_rhythmAccuracy), static_cast<QObject*>(m_quantizeStretch)})
    WatchPresetChange(control);
  // CanApply depends on these two values, so each change of them has to test it again.
  connect(m_semitones, &TDecimalNumberEditControl::SignalValueChanged, this, [this] { CheckCanApply(); });
  connect(m_cents, &TDecimalNumberEditControl::SignalValueChanged, this, [this] { CheckCanApply(); });
  LoadData();
  CheckCanApply();
}

void TPitchCorrectionDialog::ShiftToTarget(double detected, double target, int& semitones, int& cents)
{
  // An octave is a ratio of 2 and has 1200 cents. From 440 to 470 Hz this gives 114.19, rounded to
  // 114: 1 semitone and 14 cents. From 440 to 415 Hz it gives -101: -1 semitone and -1 cent, since
  // C++ division and remainder both cut toward zero and so share the sign. Rounding before the
  // split keeps the cents within 99 either way. Both frequencies must be above zero.
  const int c = int(std::lround(std::log(double(float(target / detected))) * 1200.0 / std::log(2.0)));
  semitones = c / 100;
  cents = c % 100;
}

void TPitchCorrectionDialog::LoadData()
{
  m_semitones->SetInitValue(m_preset.m_semitones);
  m_cents->SetInitValue(m_preset.m_cents);
  m_lengthPreservation->SetInitValue(m_preset.m_lengthPreservation);
  // findData returns -1 for an engine that is not in the list; the first entry is taken then.
  m_engine->setCurrentIndex(qMax(0, m_engine->findData(m_preset.m_engine)));
  // The two entries carry the values 0 and 1 in that order, so the stored value serves as the
  // index; a stored 5 would select 1.
  m_quality->setCurrentIndex(qBound(0, m_preset.m_quality, 1));
  m_rhythmAccuracy->SetInitValue(m_preset.m_rhythmAccuracy);
  m_quantizeStretch->setChecked(m_preset.m_audioQuantize);
  m_preserveFormants->setChecked(m_preset.m_formants);
  // Setting an index that is already current emits no signal, so the engine's controls are brought
  // up to date here in any case.
  _NewSelectedEngine();
}

void TPitchCorrectionDialog::SaveData()
{
  CommitData();
  m_preset.m_semitones = m_semitones->GetSafeValueInt();
  m_preset.m_cents = m_cents->GetSafeValueInt();
  m_preset.m_lengthPreservation = m_lengthPreservation->GetSafeValueInt();
  m_preset.m_rhythmAccuracy = m_rhythmAccuracy->GetSafeValueInt();
  // Stored as a constant, the value of the engine list's single entry, whatever the preset held
  // before.
  m_preset.m_engine = 1;
  m_preset.m_quality = m_quality->currentData().toInt();
  m_preset.m_audioQuantize = m_quantizeStretch->isChecked();
  m_preset.m_formants = m_preserveFormants->isChecked();
}

bool TPitchCorrectionDialog::CanApply() const
{
  // The cents stay within 99 either way and cannot cancel a whole semitone: 1 and -99 still shift
  // by one cent. So the shift is zero only when both are, and the other options alone do not make
  // the tool applicable.
  return ActiveWaveHasProcessRange() &&
         (m_semitones->GetSafeValueInt() != 0 || m_cents->GetSafeValueInt() != 0);
}

void TPitchCorrectionDialog::Apply()
{
  SaveData();
  TTarget t;
  if (!TakeTarget(t))
    return;
  ShowIfFailed(
      PitchShiftRange(*t.wave, t.channels, t.range.first, t.range.last, m_preset, ActiveDisplayType()));
}

void TPitchCorrectionDialog::_NewSelectedEngine()
{
  NewSelectedStretchEngine(*m_engine, *m_quality, *m_labelRhythmAccuracy, *m_rhythmAccuracy,
                           *m_quantizeStretch);
}

void TPitchCorrectionDialog::_EnableRhythmAccuracy()
{
  EnableStretchRhythmAccuracy(*m_engine, *m_quality, *m_labelRhythmAccuracy, *m_rhythmAccuracy);
}

void TPitchCorrectionDialog::OnTargetChanged()
{
  const bool active = !HasNoActiveWave();
  m_findPitch->setEnabled(active);
  m_detectPitch->setEnabled(active);
  m_targetKey->setEnabled(active);
}

// Returns 0 both without a wave and after a failed analysis. ShowIfFailed has already dealt with
// the failure, so callers need only test for a value above zero.
float TPitchCorrectionDialog::DetectedPitch()
{
  TWave* wave = ActiveWave();
  if (!wave)
    return 0;
  const TResult<float> pitch = TWaveAnalyses::FindSelectionPitch(*wave, ActiveDisplayType());
  if (!ShowIfFailed(pitch))
    return 0;
  return pitch.ValueOr(0.0f);
}

void TPitchCorrectionDialog::_FindPitch()
{
  const float f = DetectedPitch();
  m_labelFindPitch->setText(f > 0 ? QStringLiteral("%1 Hz").arg(double(f), 0, 'f', 2) : QString());
}

void TPitchCorrectionDialog::_SetRequiredPitch()
{
  // Measures afresh instead of reading the label, so this works without a search beforehand. A
  // result of 0 stops here, as ShiftToTarget divides by it.
  const float f = DetectedPitch();
  if (f <= 0)
    return;
  int semitones = 0, cents = 0;
  ShiftToTarget(f, m_targetKey->GetSafeValue(), semitones, cents);
  // Preset and controls are set together so that they agree at once. The explicit check afterwards
  // updates the apply state without relying on SetInitValue to emit a change.
  m_preset.m_semitones = semitones;
  m_preset.m_cents = cents;
  m_semitones->SetInitValue(semitones);
  m_cents->SetInitValue(cents);
  CheckCanApply();
}

void ShowPitchCorrectionDialog(QWidget* parent)
{
  ShowToolDialog<TPitchCorrectionDialog>(parent, QStringLiteral("PitchCorrection"));
}
