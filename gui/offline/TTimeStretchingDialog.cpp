/*
 * Changes the length of the active wave's process range by one factor, m_factorValue, which can be
 * given as a percentage, a target duration or a target tempo. The slots of the result fields turn
 * their field into the factor and call UpdateResultFields, which derives the other fields from it.
 * The source's length, tempo and signature live in m_sourceLength and m_metrics and feed the same
 * formulas. Signal blockers and two counters keep these rewrites from entering the slots again.
 * Apply saves the controls into m_preset before it starts the engine.
 */
#include "gui/offline/TTimeStretchingDialog.h"

#include "engine/offline/PresetCurves.h"
#include "engine/offline/StretchProcessing.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/offline/StretchEngineControls.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/widgets/TTimeSignature.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The result fields of UpdateResultFields.
enum EField
{
  // These bits name the fields that UpdateResultFields leaves alone, so 0 rewrites all three.
  kDuration = 1,
  kTempo = 2,
  kPercentage = 4
};

// The source fields of UpdateSourceFields.
enum ESourceField
{
  // In contrast to the result bits, these name the fields that are rewritten. The last value is
  // their sum, 1 + 2 + 4 + 8 = 15, and has to grow with any new bit.
  kSourceDuration = 1,
  kSourceTempo = 2,
  kSourceBars = 4,
  kSourceSignature = 8,
  kAllSourceFields = 15
};

// The floor of 1 bpm keeps zero out of the range, which matters because the target tempo is a
// divisor when the factor is computed.
TDecimalNumberEditControl* TempoControl(QWidget* parent, const char* name)
{
  auto* control = new TDecimalNumberEditControl(parent);
  control->setObjectName(QLatin1String(name));
  control->SetMinMax(1, 3000);
  control->SetDecimals(4);
  control->SetSuffix(QStringLiteral(" bpm"));
  return control;
}

// Qt disables the children of an unchecked group, so a field can be edited only while its group is
// checked. The state is set here before the dialog connects toggled, so the rules between the
// groups do not run during construction.
QGroupBox* CheckableGroup(QWidget* parent, const QString& title, const char* name, bool checked)
{
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  group->setCheckable(true);
  group->setChecked(checked);
  return group;
}

} // namespace

TTimeStretchingDialog::TTimeStretchingDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("TimeStretching"),
                      QCoreApplication::translate("TimeStretching", "Time Stretching"))
{
  auto* layout = new QVBoxLayout;
  auto* source = new QGroupBox(tr("Source (Audio Selection)"), this);
  source->setObjectName(QStringLiteral("m_timeSource"));
  auto* sourceForm = new QFormLayout(source);
  m_labSourceTime = new QLabel(tr("Duration:"), source);
  m_labSourceTime->setObjectName(QStringLiteral("m_labSourceTime"));
  m_sourceTime = new QLabel(source);
  m_sourceTime->setObjectName(QStringLiteral("m_sourceTime"));
  sourceForm->addRow(m_labSourceTime, m_sourceTime);
  m_editSourceTempo = CheckableGroup(source, tr("Edit Tempo"), "m_editSourceTempo", false);
  m_sourceTempo = TempoControl(m_editSourceTempo, "m_sourceTempo");
  (new QFormLayout(m_editSourceTempo))->addRow(tr("Tempo"), m_sourceTempo);
  sourceForm->addRow(m_editSourceTempo);
  m_editSourceBars = CheckableGroup(source, tr("Edit Bars"), "m_editSourceBars", false);
  auto* barsForm = new QFormLayout(m_editSourceBars);
  m_sourceBars = new TTimeEditControl(m_editSourceBars);
  m_sourceBars->setObjectName(QStringLiteral("m_sourceBars"));
  m_sourceBars->SetTimeContext(TTimeEditControl::k_audioRange);
  barsForm->addRow(tr("Bars and Beats"), m_sourceBars);
  m_sourceSignature = new TTimeSignature(m_editSourceBars);
  m_sourceSignature->setObjectName(QStringLiteral("m_sourceSignature"));
  barsForm->addRow(tr("Signature"), m_sourceSignature);
  sourceForm->addRow(m_editSourceBars);
  layout->addWidget(source);

  auto* result = new QGroupBox(tr("Result"), this);
  result->setObjectName(QStringLiteral("m_timeResult"));
  auto* resultLayout = new QVBoxLayout(result);
  m_desiredFinalTime = CheckableGroup(result, tr("Target Duration"), "m_desiredFinalTime", false);
  m_finalTime = new TTimeEditControl(m_desiredFinalTime);
  m_finalTime->setObjectName(QStringLiteral("m_finalTime"));
  // The target duration is fixed to samples, the unit of m_sourceLength, so that dividing one by
  // the other gives the factor directly.
  m_finalTime->SetFormat(TTimeEditControl::k_samples);
  m_finalTime->SetFormatLocked(true);
  m_finalTime->SetTimeContext(TTimeEditControl::k_audioRange);
  (new QHBoxLayout(m_desiredFinalTime))->addWidget(m_finalTime);
  m_desiredFinalTempo = CheckableGroup(result, tr("Target Tempo"), "m_desiredFinalTempo", false);
  m_desiredFinalTempo->setWhatsThis(
      tr("If you want the audio to adopt a certain tempo, specify it here. $APP_NAME$ can only compute the "
         "proper stretch factor if you also specify the original tempo or the number of bars and beats."));
  m_finalTempo = TempoControl(m_desiredFinalTempo, "m_finalTempo");
  (new QHBoxLayout(m_desiredFinalTempo))->addWidget(m_finalTempo);
  // Starts as the one checked target, which gives the rules in the _Edit slots a valid state to
  // begin from.
  m_desiredPercentage = CheckableGroup(result, tr("Target Stretch Factor"), "m_desiredPercentage", true);
  m_factor = new TDecimalNumberEditControl(m_desiredPercentage);
  m_factor->setObjectName(QStringLiteral("m_factor"));
  // The range in percent matches the factor limits of 0.5 and 2 in CanApply and SaveData.
  m_factor->SetMinMax(50, 200);
  m_factor->SetDecimals(5);
  m_factor->SetSuffix(QStringLiteral(" %"));
  m_resetFactor = new QToolButton(m_desiredPercentage);
  m_resetFactor->setObjectName(QStringLiteral("m_resetFactor"));
  m_resetFactor->setText(tr("Reset"));
  auto* factorRow = new QHBoxLayout(m_desiredPercentage);
  factorRow->addWidget(m_factor);
  factorRow->addWidget(m_resetFactor);
  resultLayout->addWidget(m_desiredFinalTime);
  resultLayout->addWidget(m_desiredFinalTempo);
  resultLayout->addWidget(m_desiredPercentage);
  layout->addWidget(result);

  auto* method = new QGroupBox(tr("Method"), this);
  method->setObjectName(QStringLiteral("m_method"));
  auto* methodLayout = new QVBoxLayout(method);
  m_preservePitch = new QCheckBox(tr("Preserve Pitch"), method);
  m_preservePitch->setObjectName(QStringLiteral("m_preservePitch"));
  m_preservePitch->setWhatsThis(
      tr("When this is activated, the pitch of the audio material will not be affected when you apply Time "
         "stretch. This is the normal mode of operation. If you deactivate this, the pitch will change "
         "proportionally with the Time stretch ratio, much like when speeding up or slowing down a tape "
         "recorder."));
  m_quality = new QComboBox(method);
  m_quality->setObjectName(QStringLiteral("m_quality"));
  FillStretchModeCombos(nullptr, m_quality);
  methodLayout->addWidget(m_preservePitch);
  methodLayout->addWidget(m_quality);
  // The engine's own controls: with its single engine they stay hidden,
  // and the preset's values pass through them.
  const TStretchEngineWidgets engine =
      AddStretchEngineControls(method, methodLayout, tr("Use Modulation Envelope"));
  m_engine = engine.engine;
  m_engineMode = engine.engineMode;
  m_labelRhythmAccuracy = engine.labelRhythmAccuracy;
  m_rhythmAccuracy = engine.rhythmAccuracy;
  m_quantizeStretch = engine.quantizeStretch;
  m_useEnvelope = engine.useEnvelope;
  layout->addWidget(method);
  BuildFrame(layout, m_preset);

  // The rate must be known before ReadSourceLength, which uses it as a length of one second when
  // there is nothing to process.
  if (TWave* wave = ActiveWave())
    m_metrics.m_sampleRate = wave->GetSampleRate();
  m_sourceTempo->SetInitValue(m_metrics.m_music.tempo);
  ApplyMetricsToBars();
  ReadSourceLength();
  // Called by hand because the connections are made further down. Connecting after LoadData also
  // keeps the first filling of the controls from running the edit slots.
  _NewSelectedEngine();
  _EnableRhythmAccuracy();
  LoadData();
  // Writes the bars a second time on purpose: ApplyMetricsToBars above still used the initial
  // m_sourceLength, since ReadSourceLength had not run yet.
  UpdateSourceFields(kAllSourceFields);
  WatchPresetChange(m_factor);
  WatchPresetChange(m_preservePitch);
  WatchPresetChange(m_engine);
  WatchPresetChange(m_quality);
  WatchPresetChange(m_rhythmAccuracy);
  WatchPresetChange(m_quantizeStretch);
  // Qt calls slots in the order of their connection, so an engine change runs _NewSelectedEngine
  // before _EnableRhythmAccuracy, the same order as in the constructor.
  connect(m_engine, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TTimeStretchingDialog::_NewSelectedEngine);
  connect(m_engine, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TTimeStretchingDialog::_EnableRhythmAccuracy);
  connect(m_quality, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TTimeStretchingDialog::_EnableRhythmAccuracy);
  connect(m_sourceBars, &TTimeEditControl::SignalValueChanged, this, &TTimeStretchingDialog::_NewSourceBars);
  connect(m_sourceSignature, &TTimeSignature::SignalNewSignature, this,
          &TTimeStretchingDialog::_NewSourceSignature);
  connect(m_editSourceTempo, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditSourceTempo);
  connect(m_editSourceBars, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditSourceBars);
  connect(m_useEnvelope, &QCheckBox::toggled, this, &TTimeStretchingDialog::_UseEnvelope);
  connect(m_factor, &TDecimalNumberEditControl::SignalValueChanged, this, &TTimeStretchingDialog::_NewFactor);
  connect(m_finalTime, &TTimeEditControl::SignalValueChanged, this, &TTimeStretchingDialog::_NewFinalTime);
  connect(m_finalTempo, &TDecimalNumberEditControl::SignalValueChanged, this,
          &TTimeStretchingDialog::_NewFinalTempo);
  connect(m_sourceTempo, &TDecimalNumberEditControl::SignalValueChanged, this,
          &TTimeStretchingDialog::_NewSourceTempo);
  connect(m_resetFactor, &QToolButton::clicked, this, &TTimeStretchingDialog::_ResetPercentage);
  connect(m_desiredFinalTime, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditFinalTime);
  connect(m_desiredFinalTempo, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditFinalTempo);
  connect(m_desiredPercentage, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditPercentage);
  CheckCanApply();
}

void TTimeStretchingDialog::ReadSourceLength()
{
  TWave* wave = ActiveWave();
  frame_t length = 0;
  if (wave && TWaveProcessRules::HasProcessRange(*wave)) {
    bool whole = false;
    const TFrameRange range = wave->GetProcessRange(whole);
    // The range includes its last frame, hence the + 1: frames 100 to 599 make 500.
    length = range.last + 1 - range.first;
  }
  // Without a range the source counts as one second at the known rate, or as 44100 frames when the
  // rate is unknown too. The factor formulas thus have a length to divide by even with no wave.
  m_sourceLength = length > 0 ? length : m_metrics.m_sampleRate > 0 ? frame_t(m_metrics.m_sampleRate) : 44100;
}

// Gives the bars field the dialog's current rate, tempo and signature, then shows the source
// length in them. The format is unlocked just for the change. While m_rewritingBars is above zero,
// _NewSourceBars returns at once and UpdateSourceFields leaves the tempo alone; as a counter it
// also holds through nested rewrites.
void TTimeStretchingDialog::ApplyMetricsToBars()
{
  const QSignalBlocker blocker(m_sourceBars);
  ++m_rewritingBars;
  m_sourceBars->SetFormatLocked(false);
  m_sourceBars->_SetTimeFormat(kTimeFormatBarsLength, m_metrics);
  m_sourceBars->SetFormatLocked(true);
  m_sourceBars->SetInitValueInt64(m_sourceLength);
  --m_rewritingBars;
}

// Writes from the dialog's state to the controls, with their signals blocked so that a refresh is
// not taken for an edit by the user.
void TTimeStretchingDialog::UpdateSourceFields(int bits)
{
  if (bits & kSourceDuration)
    m_sourceTime->setText(tr("%1 samples").arg(m_sourceLength));
  if ((bits & kSourceTempo) && !m_rewritingBars) {
    const QSignalBlocker blocker(m_sourceTempo);
    m_sourceTempo->SetInitValue(m_metrics.m_music.tempo);
  }
  if (bits & kSourceBars) {
    const QSignalBlocker blocker(m_sourceBars);
    ++m_rewritingBars;
    m_sourceBars->SetInitValueInt64(m_sourceLength);
    --m_rewritingBars;
  }
  if (bits & kSourceSignature) {
    const QSignalBlocker blocker(m_sourceSignature);
    SetTimeSignature(m_sourceSignature, m_metrics.m_music.beatsPerBar, m_metrics.m_music.beatUnit);
  }
}

// Derives the fields from the factor. With 48000 source samples at 120 bpm and a factor of 1.25,
// the duration becomes 60000 samples, the tempo 120 / 1.25 = 96 bpm and the percentage 125. The
// edited field is skipped so that its text is not replaced by a rounded or limited value during
// typing.
void TTimeStretchingDialog::UpdateResultFields(int skip)
{
  if (m_rewriting)
    return;
  ++m_rewriting;
  if (!(skip & kDuration)) {
    const QSignalBlocker blocker(m_finalTime);
    // The limits follow the source length and must be set before the value: for 48000 samples they
    // are 24000 and 96000, and limits left from a shorter source could cut the new value.
    m_finalTime->SetMinMax(0.5 * double(m_sourceLength), 2.0 * double(m_sourceLength));
    m_finalTime->SetInitValueInt64(qRound64(double(m_sourceLength) * m_factorValue));
  }
  if (!(skip & kTempo)) {
    const QSignalBlocker blocker(m_finalTempo);
    m_finalTempo->SetInitValue(m_metrics.m_music.tempo / m_factorValue);
  }
  if (!(skip & kPercentage)) {
    const QSignalBlocker blocker(m_factor);
    m_factor->SetInitValue(100.0 * m_factorValue);
  }
  --m_rewriting;
  // The factor decides whether Apply is possible, so the check follows each completed rewrite.
  CheckCanApply();
}

void TTimeStretchingDialog::_NewFactor()
{
  if (m_rewriting)
    return;
  m_factorValue = m_factor->GetSafeValue() / 100.0;
  UpdateResultFields(kPercentage);
}

void TTimeStretchingDialog::_NewFinalTime()
{
  if (m_rewriting || !m_desiredFinalTime->isChecked() || m_sourceLength <= 0)
    return;
  // 60000 target samples from 48000 source samples give 1.25. The guard above ignores the field
  // while its group is unchecked, because its value is then a result and not a wish.
  m_factorValue = m_finalTime->GetSafeValue() / double(m_sourceLength);
  UpdateResultFields(kDuration);
}

void TTimeStretchingDialog::_NewFinalTempo()
{
  if (m_rewriting || !m_desiredFinalTempo->isChecked() || m_finalTempo->GetSafeValue() <= 0)
    return;
  // The tempos divide the other way round from the durations, as slower music lasts longer: from
  // 120 to 100 bpm the factor is 1.2. The result can leave the range of 0.5 to 2, for example 120
  // / 50 = 2.4, which CanApply then refuses.
  m_factorValue = m_metrics.m_music.tempo / m_finalTempo->GetSafeValue();
  UpdateResultFields(kTempo);
}

void TTimeStretchingDialog::_NewSourceTempo()
{
  const double tempo = m_sourceTempo->GetSafeValue();
  // The bars depend on the tempo, so they are redrawn, but only when the tempo really changed.
  if (tempo != m_metrics.m_music.tempo) {
    m_metrics.m_music.tempo = tempo;
    ApplyMetricsToBars();
  }
  // A checked target tempo stays fixed and the factor gives way; otherwise the factor stays and
  // the target tempo follows. Going from 120 to 150 bpm with a target of 100 changes the factor
  // from 1.2 to 1.5. With the percentage checked at 125, the factor stays and the target tempo
  // shown becomes 150 / 1.25 = 120.
  if (!m_rewriting && m_desiredFinalTempo->isChecked() && m_finalTempo->GetSafeValue() > 0) {
    m_factorValue = tempo / m_finalTempo->GetSafeValue();
    UpdateResultFields(kTempo);
  } else {
    UpdateResultFields(0);
  }
}

void TTimeStretchingDialog::_NewSourceBars()
{
  if (m_rewritingBars)
    return;
  // The length typed in bars, beats and ticks at the present tempo, then
  // the tempo at which the source lasts that long.
  const TTimeMetrics& shown = m_sourceBars->Metrics();
  // The field's value is decoded with the field's own metrics and not with m_metrics. This slot
  // changes the tempo in m_metrics without calling ApplyMetricsToBars, so after a first edit the
  // two can differ.
  const double rate = shown.m_sampleRate > 0 ? shown.m_sampleRate : 44100;
  qint64 bars = 0, beats = 0, ticks = 0;
  shown.m_music.TimeToBars(m_sourceBars->GetSafeValue() / rate, &bars, &beats, &ticks);
  const double sampleRate = m_metrics.m_sampleRate > 0 ? m_metrics.m_sampleRate : 44100;
  // The source length stays and the tempo adapts: a 4 second source declared as 2 bars of 4/4
  // holds 8 beats, which makes 120 bpm.
  m_metrics.m_music.tempo = m_metrics.m_music.TimeToTempo(double(m_sourceLength) / sampleRate, double(bars),
                                                          double(beats), double(ticks));
  {
    // Blocked because _NewSourceTempo could see a slightly different, rounded tempo and redraw the
    // bars field while the user is editing it.
    const QSignalBlocker blocker(m_sourceTempo);
    m_sourceTempo->SetInitValue(m_metrics.m_music.tempo);
  }
  if (!m_rewriting && m_desiredFinalTempo->isChecked() && m_finalTempo->GetSafeValue() > 0) {
    m_factorValue = m_metrics.m_music.tempo / m_finalTempo->GetSafeValue();
    UpdateResultFields(kTempo);
  } else {
    UpdateResultFields(0);
  }
}

// Tempo and length stay, so only the counting in bars changes: 12 beats are 3 bars in 4/4 but 4
// bars in 3/4. The result fields depend on neither number and are not touched. The signature
// control is left out of the refresh because it is where the change came from.
void TTimeStretchingDialog::_NewSourceSignature(int beatsPerBar, int beatUnit)
{
  if (beatsPerBar == m_metrics.m_music.beatsPerBar && beatUnit == m_metrics.m_music.beatUnit)
    return;
  m_metrics.m_music.beatsPerBar = beatsPerBar;
  m_metrics.m_music.beatUnit = beatUnit;
  ApplyMetricsToBars();
  UpdateSourceFields(kAllSourceFields & ~kSourceSignature);
}

void TTimeStretchingDialog::_ResetPercentage()
{
  // A factor of exactly 1 is also what CanApply refuses, so a reset leaves nothing to apply until
  // the next edit. The checked target group stays as it is.
  m_factorValue = 1.0;
  UpdateResultFields(0);
}

// One way of giving the result is checked at a time. Each rule may check
// or uncheck another group, whose own rule then runs; the rules settle.
void TTimeStretchingDialog::_EditSourceTempo(bool on)
{
  if (!on)
    return;
  // The source tempo is either typed or found from the bars, so the two groups exclude each other.
  // Neither is needed for a duration or a percentage, which is why the target tempo gets checked
  // next; _EditFinalTempo then unchecks the other targets.
  m_editSourceBars->setChecked(false);
  m_desiredFinalTempo->setChecked(true);
}

void TTimeStretchingDialog::_EditSourceBars(bool on)
{
  // The plain duration gives way to the bars field while that is in use. This stands before the
  // early return so that unchecking the group brings the duration back.
  m_labSourceTime->setHidden(on);
  m_sourceTime->setHidden(on);
  if (!on)
    return;
  m_editSourceTempo->setChecked(false);
  m_desiredFinalTempo->setChecked(true);
}

// The argument is ignored and the groups are read afresh, because nested calls may have changed
// them. Unchecking the last checked target is undone by the first branch. That fires toggled once
// more, but the group is then already checked, and setChecked with an unchanged state emits
// nothing, so the chain ends.
void TTimeStretchingDialog::_EditFinalTime(bool)
{
  if (!m_desiredFinalTempo->isChecked() && !m_desiredPercentage->isChecked()) {
    m_desiredFinalTime->setChecked(true);
  } else if (m_desiredFinalTime->isChecked()) {
    // A target duration makes no use of the source tempo, so both ways of editing it are closed
    // along with the other targets.
    m_editSourceBars->setChecked(false);
    m_editSourceTempo->setChecked(false);
    m_desiredFinalTempo->setChecked(false);
    m_desiredPercentage->setChecked(false);
  } else if (!m_desiredFinalTempo->isChecked()) {
    m_desiredPercentage->setChecked(true);
  }
}

// Follows the pattern of _EditFinalTime but keeps the source groups, since this target needs the
// source tempo. For example, checking it while the percentage is checked unchecks the percentage;
// _EditPercentage then finds this group checked and changes nothing more.
void TTimeStretchingDialog::_EditFinalTempo(bool)
{
  if (!m_desiredFinalTime->isChecked() && !m_desiredPercentage->isChecked()) {
    m_desiredFinalTempo->setChecked(true);
  } else if (m_desiredFinalTempo->isChecked()) {
    m_desiredFinalTime->setChecked(false);
    m_desiredPercentage->setChecked(false);
  } else if (!m_desiredFinalTime->isChecked()) {
    m_desiredPercentage->setChecked(true);
  }
}

void TTimeStretchingDialog::_EditPercentage(bool)
{
  // The percentage can be given up only when another target is checked and the envelope is not in
  // use. In the remaining cases the last branch checks it again, so one target is always left.
  if ((m_desiredFinalTempo->isChecked() || m_desiredFinalTime->isChecked()) && !m_useEnvelope->isChecked()) {
    if (m_desiredPercentage->isChecked()) {
      m_editSourceBars->setChecked(false);
      m_editSourceTempo->setChecked(false);
      m_desiredFinalTime->setChecked(false);
      m_desiredFinalTempo->setChecked(false);
    } else if (!m_desiredFinalTime->isChecked()) {
      m_desiredFinalTempo->setChecked(true);
    }
  } else {
    m_desiredPercentage->setChecked(true);
  }
}

// The envelope stays hidden in this dialog; its check has no effect.
void TTimeStretchingDialog::_UseEnvelope(bool) {}

void TTimeStretchingDialog::_NewSelectedEngine()
{
  NewSelectedStretchEngine(*m_engine, *m_quality, *m_labelRhythmAccuracy, *m_rhythmAccuracy,
                           *m_quantizeStretch);
}

void TTimeStretchingDialog::_EnableRhythmAccuracy()
{
  EnableStretchRhythmAccuracy(*m_engine, *m_quality, *m_labelRhythmAccuracy, *m_rhythmAccuracy);
}

void TTimeStretchingDialog::LoadData()
{
  m_rhythmAccuracy->SetInitValue(m_preset.m_rhythmAccuracy);
  // The stored quality is used as a row here, while SaveData stores the item's data. Rows 0 and 1
  // must therefore carry their own index as data for a preset to come back unchanged.
  m_quality->setCurrentIndex(qBound(0, m_preset.m_quality, 1));
  m_quantizeStretch->setChecked(m_preset.m_audioQuantize);
  m_preservePitch->setChecked(m_preset.m_keepPitch);
  // findData gives -1 for an engine that is not in the list, and qMax turns that into the first
  // row.
  m_engine->setCurrentIndex(qMax(0, m_engine->findData(m_preset.m_engine)));
  // Called directly because setCurrentIndex emits no signal when the row stays the same.
  _NewSelectedEngine();
  // The percentage control's range clamps a stored factor.
  {
    const QSignalBlocker blocker(m_factor);
    m_factor->SetInitValue(100.0 * m_preset.m_ratio);
  }
  // Read back from the control so that the factor agrees with what is shown: a stored ratio of 2.5
  // asks for 250 %, is held at 200 and gives 2.0.
  m_factorValue = m_factor->GetSafeValue() / 100.0;
  UpdateResultFields(kPercentage);
}

void TTimeStretchingDialog::SaveData()
{
  CommitData();
  m_preset.m_rhythmAccuracy = m_rhythmAccuracy->GetSafeValueInt();
  // A tempo target can put the factor outside the limits, so the stored ratio is bounded here: 2.4
  // is saved as 2.0, while m_factorValue itself keeps 2.4.
  m_preset.m_ratio = qBound(0.5, m_factorValue, 2.0);
  m_preset.m_audioQuantize = m_quantizeStretch->isChecked();
  m_preset.m_keepPitch = m_preservePitch->isChecked();
  m_preset.m_quality = m_quality->currentData().toInt();
  // Stored as a fixed value; the row chosen in the engine combo is not read.
  m_preset.m_engine = 1;
}

bool TTimeStretchingDialog::CanApply() const
{
  // Both limits are allowed, but a factor of exactly 1 is not, since it would leave the length
  // unchanged.
  return m_factorValue >= 0.5 && m_factorValue <= 2.0 && m_factorValue != 1.0 && ActiveWaveHasProcessRange();
}

void TTimeStretchingDialog::Apply()
{
  TWave* wave = ActiveWave();
  if (!wave || !TWaveProcessRules::HasProcessRange(*wave))
    return;
  // The envelope test and the engine call below both read m_preset, so the controls have to be
  // saved first.
  SaveData();
  if (m_preset.m_useEnvelope && IsNeutralCurve(m_preset.m_envelopes)) {
    ExclamMessage(tr("The envelope is flat and does not change the stretching factor. Processing has no "
                     "effect."));
    return;
  }
  bool whole = false;
  const TFrameRange range = wave->GetProcessRange(whole);
  // The engine gets the inclusive last frame as it stands; the + 1 in ReadSourceLength serves only
  // to count frames.
  ShowIfFailed(TimeStretchWave(*wave, wave->GetEditChannels(), range.first, range.last, m_preset,
                               ActiveDisplayType()));
}

// Runs when the target may have changed and redraws only if the length or the rate differs. The
// factor is kept and the results follow it, even for a typed target duration: at 1.25, a source
// growing from 48000 to 96000 samples moves the target from 60000 to 120000. Without a wave the
// last known rate stays in use.
void TTimeStretchingDialog::OnTargetChanged()
{
  const frame_t before = m_sourceLength;
  const double rateBefore = m_metrics.m_sampleRate;
  if (TWave* wave = ActiveWave())
    m_metrics.m_sampleRate = wave->GetSampleRate();
  ReadSourceLength();
  if (before != m_sourceLength || rateBefore != m_metrics.m_sampleRate) {
    // Comes before the field updates because the bars must count at the new rate.
    ApplyMetricsToBars();
    UpdateSourceFields(kAllSourceFields);
    UpdateResultFields(0);
  }
}

void ShowTimeStretchingDialog(QWidget* parent)
{
  ShowToolDialog<TTimeStretchingDialog>(parent, QStringLiteral("TimeStretching"));
}
