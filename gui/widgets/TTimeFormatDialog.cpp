/*
 * Edits a private copy of a ruler format through three pages: timecode, clock, and bars.
 * LoadControls fills the widgets from the copy and StoreControls writes them back, both when
 * options change and when SaveData runs. Most slots store first and then redraw the two example
 * texts, because the examples take their frame rate from the copy but their format codes from the
 * widgets. EditTimeFormat wraps the dialog and hands the copy to the caller only after acceptance.
 */
#include "gui/widgets/TTimeFormatDialog.h"

#include "gui/appkit/ComboBox.h"
#include "gui/appkit/ModalRunner.h"

#include <QLayout>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Combo items carry the frame rate times 100 as their key. These two are special: 0 means the rate
// is typed by hand, and 2998 is just a marker that tells drop-frame from plain 29.97, not a rate
// of 29.98.
constexpr int kOtherFrameRate = 0;
constexpr int kDropFrameItem = 2998;
constexpr double kExampleSeconds = 3930.5; // 1 h 05 min 30.5 s

} // namespace

TTimeFormatDialog::TTimeFormatDialog(QWidget* parent, const TTimeFormat& format)
    : TDialog(parent), m_format(format)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  const struct
  {
    const char* text;
    int data;
  } rates[] = {{"24 (SMPTE Film)", 2400},        {"25 (SMPTE EBU)", 2500},
               {"29.97 (SMPTE Non-Drop)", 2997}, {"29.97 (SMPTE Drop-frame)", kDropFrameItem},
               {"30 (SMPTE Non-Drop)", 3000},    {"75 (CD Resolution)", 7500},
               {"Other", kOtherFrameRate}};
  {
    const QSignalBlocker blocker(m_frameRate);
    for (const auto& rate : rates)
      m_frameRate->addItem(tr(rate.text), rate.data);
  }

  // Opens the page of the ruler's unit and hides that page's "unused" widget.
  switch (m_format.unit) {
  case k_unitTimecode:
    m_tabs->setCurrentIndex(0);
    m_timeCodeUnused->hide();
    break;
  case k_unitClock:
    m_tabs->setCurrentIndex(1);
    m_clockUnused->hide();
    break;
  case k_unitBars:
    m_tabs->setCurrentIndex(2);
    m_meterUnused->hide();
    SetStartFocus(m_tempo);
    break;
  default:
    break; // the first page shows
  }
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  LoadControls();
  for (QObject* control : {static_cast<QObject*>(m_frameRate), static_cast<QObject*>(m_showAbsFrames),
                           static_cast<QObject*>(m_showQuarter), static_cast<QObject*>(m_showHundredth),
                           static_cast<QObject*>(m_showUnits), static_cast<QObject*>(m_customFrameRate)})
    WatchPresetChange(control);

  // The slots are connected only after LoadControls. Most of them call StoreControls, which would
  // overwrite the copy with half-filled widgets if it ran during loading.
  connect(m_frameRate, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TTimeFormatDialog::_NewSelectedFrameRate);
  connect(m_showAbsFrames, &QCheckBox::clicked, this, &TTimeFormatDialog::_ShowAbsoluteFrames);
  connect(m_showQuarter, &QCheckBox::clicked, this, &TTimeFormatDialog::_ShowQuaterFrames);
  connect(m_showHundredth, &QCheckBox::clicked, this, &TTimeFormatDialog::_ShowHundredthFrames);
  connect(m_showUnits, &QCheckBox::clicked, this, &TTimeFormatDialog::_ShowUnits);
  connect(m_showClockUnits, &QRadioButton::clicked, this, &TTimeFormatDialog::_UpdateClockExample);
  connect(m_compactClock, &QRadioButton::clicked, this, &TTimeFormatDialog::_UpdateClockExample);
  _UpdateClockExample();
}

void TTimeFormatDialog::LoadControls()
{
  const TTimeMetrics& metrics = m_format.metrics;
  // Rounding to hundredths lets inexact rates find their item: 30000/1001 is about 29.97003,
  // giving 2997. A rate of 23.976 gives 2398, which matches no item and so counts as Other.
  const int t = int(std::lround(metrics.m_framesPerSecond * 100));
  int item = kOtherFrameRate;
  if (t == 2400 || t == 2500 || t == 3000 || t == 7500)
    item = t;
  else if (t == 2997)
    item = (metrics.m_timecodeFlags & TTimeMetrics::kDropFrame) ? kDropFrameItem : 2997;
  {
    const QSignalBlocker blocker(m_frameRate);
    ComboBox::SelectFromInt(m_frameRate, item);
  }
  m_customFrameRate->SetInitValue(item == kOtherFrameRate ? metrics.m_framesPerSecond : 1000);
  // The typed rate is open for editing only while Other is selected; StoreControls ignores it
  // otherwise.
  m_customFrameRate->setEnabled(item == kOtherFrameRate);

  const quint32 tc = m_format.timecodeFormat;
  m_showAbsFrames->setChecked(tc & kTimeAbsoluteFrames);
  m_showQuarter->setChecked(tc & kTimeQuarterFrames);
  m_showHundredth->setChecked(tc & kTimeHundredths);
  m_showUnits->setChecked(tc & kTimeUnitLegend);
  m_showUnits->setEnabled(!(tc & kTimeAbsoluteFrames));

  m_showClockUnits->setChecked(m_format.clockFormat == kTimeFormatDefault);
  m_compactClock->setChecked(m_format.clockFormat == kTimeFormatCompact);

  SetTimeSignature(m_timeSignature, metrics.m_music.beatsPerBar, metrics.m_music.beatUnit);
  m_tempo->SetInitValue(metrics.m_music.tempo);
  m_sequencerResolution->SetInitValue(metrics.m_music.ticksPerQuarter);
}

ETimeFormat TTimeFormatDialog::ComposedTimecodeFormat() const
{
  // Absolute frames win over the unit legend, so a ticked legend has no effect on the code while
  // absolute frames are on.
  quint32 tc = m_showAbsFrames->isChecked() ? kTimeFormatAbsoluteFrames
               : m_showUnits->isChecked()   ? kTimeFormatTimecodeUnits
                                            : kTimeTimecode;
  // Hundredths win if both boxes are ticked, so at most one fraction flag is added here.
  if (m_showHundredth->isChecked())
    tc |= kTimeHundredths;
  else if (m_showQuarter->isChecked())
    tc |= kTimeQuarterFrames;
  return ETimeFormat(tc);
}

ETimeFormat TTimeFormatDialog::CheckedClockFormat() const
{
  if (m_showClockUnits->isChecked())
    return kTimeFormatDefault;
  if (m_compactClock->isChecked())
    return kTimeFormatCompact;
  // With neither button checked, the copy's clock format is some other variant; returning it keeps
  // that variant through a store.
  return m_format.clockFormat;
}

void TTimeFormatDialog::StoreControls()
{
  TTimeMetrics& metrics = m_format.metrics;
  const int item = ComboBox::GetSelectedInt(m_frameRate, kOtherFrameRate);
  if (item == kOtherFrameRate)
    metrics.m_framesPerSecond = m_customFrameRate->GetSafeValue(); // keeps 23.976
  else
    metrics.m_framesPerSecond = item == kDropFrameItem ? 29.97 : item / 100.0;
  // Both 29.97 items store the same rate, so this flag is all that tells them apart when the
  // format is loaded again. The other timecode flags are left as they are.
  if (item == kDropFrameItem)
    metrics.m_timecodeFlags |= TTimeMetrics::kDropFrame;
  else
    metrics.m_timecodeFlags &= ~TTimeMetrics::kDropFrame;

  m_format.timecodeFormat = ComposedTimecodeFormat();
  m_format.clockFormat = CheckedClockFormat();

  int beats = 4, unit = 4;
  GetTimeSignature(m_timeSignature, &beats, &unit);
  metrics.m_music.beatsPerBar = beats;
  metrics.m_music.beatUnit = unit;
  metrics.m_music.tempo = m_tempo->GetSafeValue();
  metrics.m_music.ticksPerQuarter = m_sequencerResolution->GetSafeValueInt();
}

void TTimeFormatDialog::SaveData()
{
  StoreControls();
}

void TTimeFormatDialog::_UpdateClockExample()
{
  const TTimeMetrics& metrics = m_format.metrics;
  // Time is counted in samples: at 44100 Hz the example is 44100 * 3930.5 = 173335050. The metrics
  // come from the copy, so a new frame rate must be stored before this runs. The format codes are
  // read from the widgets, which is why the clock buttons can call this slot directly.
  const double time = metrics.m_sampleRate * kExampleSeconds;
  m_timeCodeExample->setText(tr("Example: ") +
                             AStringFromTime(time, ComposedTimecodeFormat(), metrics, 0).qString());
  m_clockExample->setText(tr("Example: ") +
                          AStringFromTime(time, CheckedClockFormat(), metrics, 0).qString());
}

void TTimeFormatDialog::_NewSelectedFrameRate()
{
  m_customFrameRate->setEnabled(ComboBox::GetSelectedInt(m_frameRate, kOtherFrameRate) == kOtherFrameRate);
  // Stores before refreshing, since the example reads the frame rate from the copy.
  StoreControls();
  _UpdateClockExample();
}

void TTimeFormatDialog::_ShowAbsoluteFrames()
{
  StoreControls();
  if (m_showAbsFrames->isChecked()) {
    // The legend does not combine with absolute frames, so its box is cleared and locked. Turning
    // absolute frames off unlocks it but does not tick it again.
    m_showUnits->setChecked(false);
    m_showUnits->setEnabled(false);
  } else {
    m_showUnits->setEnabled(true);
  }
  _UpdateClockExample();
}

void TTimeFormatDialog::_ShowQuaterFrames()
{
  StoreControls();
  // Quarter and hundredth frames exclude each other, though both may be off. setChecked does not
  // emit clicked, so the two slots never trigger one another.
  if (m_showQuarter->isChecked())
    m_showHundredth->setChecked(false);
  _UpdateClockExample();
}

void TTimeFormatDialog::_ShowHundredthFrames()
{
  StoreControls();
  if (m_showHundredth->isChecked())
    m_showQuarter->setChecked(false);
  _UpdateClockExample();
}

void TTimeFormatDialog::_ShowUnits()
{
  StoreControls();
  _UpdateClockExample();
}

bool EditTimeFormat(QWidget* parent, TTimeFormat& format)
{
  TTimeFormatDialog dialog(parent, format);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  format = dialog.Format();
  // timeFormat is the code in force, and must follow the variant just chosen for the ruler's unit.
  // For bars or any other unit it keeps the value it had.
  if (format.unit == k_unitTimecode)
    format.timeFormat = format.timecodeFormat;
  else if (format.unit == k_unitClock)
    format.timeFormat = format.clockFormat;
  return true;
}
