/*
 * Runs a global analysis on a wave, shows its figures and steps through the hot points it found.
 * Settings and results share one object, config: LoadData and SaveData exchange the settings with
 * the controls, Apply adds range and cursor and runs the analysis, and ShowResults turns the
 * figures into texts. Choosing a kind of hot point sets currentKind, from which the navigator, the
 * value label and the markers take their list. After the analysis the wave is reached through
 * AnalysedWave, which gives null once it can no longer be used.
 */
#include "gui/analysis/TGlobalAnalysisDialog.h"

#include "engine/analysis/GlobalAnalysis.h"
#include "foundation/core/Notes.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/core/Rounding.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/TWaveViewRequests.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace {

// The open dialogs, newest first. The list is created on first use and does not own its entries:
// the constructor adds each dialog and the destructor takes it out.
QList<TGlobalAnalysisDialog*>& Dialogs()
{
  static QList<TGlobalAnalysisDialog*> dialogs;
  return dialogs;
}

// The level texts of the results: sample levels, RMS levels, loudness.
constexpr int kLevelStyle = 1;
constexpr int kPeakFlags = 4612;
constexpr int kRmsFlags = 4610;
constexpr int kDcFlags = 4611;
constexpr int kLoudnessStyle = 514;
constexpr int kLoudnessFlags = 4609;
// RMS levels are shown as AES17 levels: a full-scale sine reads 0 dB.
constexpr int kAes17Unit = 10;

QString LevelText(double value, int flags = kPeakFlags)
{
  return QStringFromAudioLevel(value, kLevelStyle, flags, QStringLiteral("-"));
}

// A negative level stands for no result. It is tested before the scaling, so that only real levels
// are converted.
QString RmsText(double value)
{
  return value < 0 ? QStringLiteral("-") : LevelText(ScaleLevelForAes17(kAes17Unit, float(value)), kRmsFlags);
}

// Values at both ends stand for no result: -144 and below, and kNoLoudness and above. A loudness
// of -23 lies between them and is shown.
QString LoudnessText(float value)
{
  if (value <= -144.0f || value >= TGlobalAnalysisConfig::kNoLoudness)
    return QStringLiteral("-");
  return QStringFromAudioLevel(value, kLoudnessStyle, kLoudnessFlags, QStringLiteral("-"));
}

QString PointsText(size_t count)
{
  return count == 1 ? QCoreApplication::translate("GlobalAnalysis", "%1 point").arg(count)
                    : QCoreApplication::translate("GlobalAnalysis", "%1 points").arg(count);
}

// Distinguishes three cases: a negative pitch is no result, one from 0 to 1.1920929e-7 counts as
// zero, and anything above is written in two notations, the second in brackets.
QString PitchText(float pitch)
{
  if (pitch < 0.0f)
    return QStringLiteral("-");
  if (pitch <= 1.1920929e-7f)
    return QStringLiteral("0 Hz");
  return QStringLiteral("%1 (%2)").arg(QStringFromFrequency(pitch, 16, nullptr, 0x1102, 440.0),
                                       QStringFromFrequency(pitch, 32, nullptr, 0, 440.0));
}

// Loudness kinds, glitches and clips belong to neither side, so both this and IsRightKind are
// false for them.
bool IsLeftKind(EHotPointKind kind)
{
  switch (kind) {
  case EHotPointKind::kLeftPeaks:
  case EHotPointKind::kLeftTruePeaks:
  case EHotPointKind::kLeftMaxRms:
  case EHotPointKind::kLeftMinRms:
    return true;
  default:
    return false;
  }
}

bool IsRightKind(EHotPointKind kind)
{
  switch (kind) {
  case EHotPointKind::kRightPeaks:
  case EHotPointKind::kRightTruePeaks:
  case EHotPointKind::kRightMaxRms:
  case EHotPointKind::kRightMinRms:
    return true;
  default:
    return false;
  }
}

// Relies on the order of the enum: the four RMS kinds must stay together, with kLeftMaxRms first
// and kRightMinRms last. A kind inserted between them would be scaled as an RMS level.
bool IsRmsKind(EHotPointKind kind)
{
  return kind >= EHotPointKind::kLeftMaxRms && kind <= EHotPointKind::kRightMinRms;
}

} // namespace

TGlobalAnalysisDialog::TGlobalAnalysisDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("GlobalAnalysis"),
                      QCoreApplication::translate("GlobalAnalysis", "Global Analysis"))
{
  auto* layout = new QGridLayout;
  setupUi(this, layout, this);
  BuildFrame(layout, config);
  resize(547, 549);
  setSizeGripEnabled(true);
  if (QAbstractButton* apply = ApplyButton())
    apply->setText(tr("Analyze"));
  // The settings are not chosen from preset files.
  PresetBox()->hide();
  // Lets eventFilter see presses on the bar, which it needs when there is a single hot point.
  m_scrollBar->installEventFilter(this);
  // The right-hand fields take over the help texts of the left-hand ones, so a text has to be
  // changed only on the left. This must come after setupUi, which creates the fields.
  for (auto [from, to] : {std::pair{m_peakLeft, m_peakRight}, std::pair{m_rmsLeftMax, m_rmsRightMax},
                          std::pair{m_rmsLeftMin, m_rmsRightMin}})
    to->setWhatsThis(from->whatsThis());
  for (auto [from, to] :
       {std::pair{m_peakCursorLeft, m_peakCursorRight}, std::pair{m_rmsLeftAverage, m_rmsRightAverage},
        std::pair{m_rmsLeftCursor, m_rmsRightCursor}})
    to->setWhatsThis(from->whatsThis());
  connect(m_newInstance, &QToolButton::clicked, this, [this] { NewGlobalAnalysisDialog(parentWidget()); });
  connect(m_focus, &QToolButton::toggled, this, &TGlobalAnalysisDialog::_Focus);
  connect(m_createMarkers, &QToolButton::clicked, this, &TGlobalAnalysisDialog::_CreateMarkers);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, &TGlobalAnalysisDialog::_JumpToHotPoint);
  // Each button selects its own kind. KindButton's result is used unchecked here, so a kind
  // without a button, such as kNone, must not join this list.
  for (EHotPointKind kind :
       {EHotPointKind::kLeftPeaks, EHotPointKind::kRightPeaks, EHotPointKind::kLeftTruePeaks,
        EHotPointKind::kRightTruePeaks, EHotPointKind::kLeftMaxRms, EHotPointKind::kRightMaxRms,
        EHotPointKind::kLeftMinRms, EHotPointKind::kRightMinRms, EHotPointKind::kMomentaryMin,
        EHotPointKind::kMomentaryMax, EHotPointKind::kShortTermMin, EHotPointKind::kShortTermMax,
        EHotPointKind::kGlitches, EHotPointKind::kClips})
    connect(KindButton(kind), &QToolButton::clicked, this, [this, kind] { SelectHotPointKind(kind); });
  for (QObject* control : std::initializer_list<QObject*>{
           m_maxPeakGranularity, m_maxPeaks, m_peaks, m_rmsResolution, m_rmsGranularity, m_maxRmsPoints,
           m_rmsThreshold, m_rms, m_pitch, m_dcOffset, m_clipping, m_glitches, m_clipThreshold,
           m_errorGranularity, m_maxErrors, m_glitchThreshold, m_glitchSensitivity})
    WatchPresetChange(control);
  config.ClearResults(nullptr);
  // Comes before ShowResults, which reads the DC offset check box to decide whether to show those
  // figures.
  LoadData();
  ShowResults();
  SelectHotPointKind(EHotPointKind::kNone);
  CheckCanApply();
  // Added at the front, which gives showEvent the most recently opened dialogs first.
  Dialogs().prepend(this);
}

// Without this the shared list would keep a dangling pointer, which the next showEvent of another
// dialog would follow.
TGlobalAnalysisDialog::~TGlobalAnalysisDialog()
{
  Dialogs().removeAll(this);
}

const QList<TGlobalAnalysisDialog*>& TGlobalAnalysisDialog::OpenDialogs()
{
  return Dialogs();
}

// Gives null for kNone and for a number outside the enum. The switch has no default, so a compiler
// that checks enum switches can point out a newly added kind.
QToolButton* TGlobalAnalysisDialog::KindButton(EHotPointKind kind) const
{
  switch (kind) {
  case EHotPointKind::kNone:
    return nullptr;
  case EHotPointKind::kLeftPeaks:
    return m_peakLeft;
  case EHotPointKind::kRightPeaks:
    return m_peakRight;
  case EHotPointKind::kLeftTruePeaks:
    return m_peakLeftTrue;
  case EHotPointKind::kRightTruePeaks:
    return m_peakRightTrue;
  case EHotPointKind::kLeftMaxRms:
    return m_rmsLeftMax;
  case EHotPointKind::kRightMaxRms:
    return m_rmsRightMax;
  case EHotPointKind::kLeftMinRms:
    return m_rmsLeftMin;
  case EHotPointKind::kRightMinRms:
    return m_rmsRightMin;
  case EHotPointKind::kMomentaryMin:
    return m_momentLoudnessMin;
  case EHotPointKind::kMomentaryMax:
    return m_momentLoudnessMax;
  case EHotPointKind::kShortTermMin:
    return m_shortLoudnessMin;
  case EHotPointKind::kShortTermMax:
    return m_shortLoudnessMax;
  case EHotPointKind::kGlitches:
    return m_numGlitchPoints;
  case EHotPointKind::kClips:
    return m_numClipPoints;
  }
  return nullptr;
}

// The time controls work in milliseconds, while the granularities are held in seconds: 0.5 becomes
// 500. RmsResol is already in milliseconds and is only rounded.
void TGlobalAnalysisDialog::LoadData()
{
  m_maxPeakGranularity->SetMs(qint64(std::llround(config.PeaksGranD * 1000.0)));
  m_maxPeaks->SetInitValueInt(config.PeaksMaxPoints);
  m_peaks->setChecked(config.PeaksOn);
  m_rmsResolution->SetMs(qint64(std::llround(config.RmsResol)));
  // Rounding matters because the value is a float: 0.7 is held as about 0.69999999, which gives
  // 699.99999 ms. Cutting that off would show 699, and the setting would shrink with each load and
  // save.
  m_rmsGranularity->SetMs(qint64(std::llround(double(config.RmsGran) * 1000.0)));
  m_maxRmsPoints->SetInitValueInt(config.RmsMaxPoints);
  m_rmsThreshold->SetGain(config.RmsThreshold, -1);
  m_rms->setChecked(config.RmsOn);
  m_pitch->setChecked(config.PitchOn);
  m_dcOffset->setChecked(config.DcOffset);
  m_clipping->setChecked(config.ErrDoClip);
  m_glitches->setChecked(config.ErrDoGlitch);
  m_clipThreshold->SetInitValueInt(config.ErrClipThresh);
  m_errorGranularity->SetMs(qint64(std::llround(double(config.ErrGran) * 1000.0)));
  m_maxErrors->SetInitValueInt(config.ErrMaxPoints);
  m_glitchThreshold->SetInitValueInt(config.ErrGlitchThresh);
  m_glitchSensitivity->SetInitValueInt(config.ErrGlitchSens);
}

// The reverse of LoadData, with the same units: a granularity of 250 ms is stored as 0.25 s, the
// RMS resolution stays in milliseconds. A setting added to one method has to be added to the
// other.
void TGlobalAnalysisDialog::SaveData()
{
  config.PeaksGranD = double(m_maxPeakGranularity->GetMs()) / 1000.0;
  config.PeaksMaxPoints = int(m_maxPeaks->Value());
  config.PeaksOn = m_peaks->isChecked();
  config.RmsResol = float(m_rmsResolution->GetMs());
  config.RmsGran = float(double(m_rmsGranularity->GetMs()) / 1000.0);
  config.RmsMaxPoints = int(m_maxRmsPoints->Value());
  config.RmsThreshold = float(m_rmsThreshold->GetGain());
  config.RmsOn = m_rms->isChecked();
  config.PitchOn = m_pitch->isChecked();
  config.DcOffset = m_dcOffset->isChecked();
  config.ErrDoClip = m_clipping->isChecked();
  config.ErrDoGlitch = m_glitches->isChecked();
  config.ErrClipThresh = int(m_clipThreshold->Value());
  config.ErrGran = float(double(m_errorGranularity->GetMs()) / 1000.0);
  config.ErrMaxPoints = int(m_maxErrors->Value());
  config.ErrGlitchThresh = int(m_glitchThreshold->Value());
  config.ErrGlitchSens = int(m_glitchSensitivity->Value());
}

// Ends without changing anything in config when there is no target. After a successful run the
// chosen kind of hot point stays selected, and the navigator shows the new points without moving
// the wave's cursor.
void TGlobalAnalysisDialog::Apply()
{
  TTarget target;
  if (!TakeTarget(target))
    return;
  TWave& wave = *target.wave;
  // The analysis receives its range and cursor through config, so they must be set before the run.
  config.rangeStart = target.range.first;
  config.rangeEnd = target.range.last;
  config.cursor = wave.GetCursor();
  CommitData();
  const TStatus result = RunGlobalAnalysis(wave, ActiveDisplayType(), config);
  // Remembered before the result is checked, because the refresh at the end looks the wave up
  // through AnalysedWave in either case.
  analysed = &wave;
  // A failed run must not leave figures behind that look like results. They are cleared and the
  // kind is deselected, and the code below then redraws the fields from the cleared state.
  if (!result) {
    ShowIfFailed(result);
    config.ClearResults(nullptr);
    SelectHotPointKind(EHotPointKind::kNone);
  }
  m_fileName->setText(wave.GetDecoratedName(9));
  ShowResults();
  RefreshNavigator();
}

void TGlobalAnalysisDialog::ShowResults()
{
  const TGlobalAnalysisChannelResult& left = config.channels[0];
  const TGlobalAnalysisChannelResult& right = config.channels[1];
  m_peakLeft->setText(LevelText(left.peak));
  m_peakRight->setText(LevelText(right.peak));
  m_peakLeftTrue->setText(LevelText(left.truePeak));
  m_peakRightTrue->setText(LevelText(right.truePeak));
  m_peakCursorLeft->setText(LevelText(left.cursorLevel));
  m_peakCursorRight->setText(LevelText(right.cursorLevel));
  m_rmsLeftMax->setText(RmsText(left.maxRms));
  m_rmsRightMax->setText(RmsText(right.maxRms));
  m_rmsLeftMin->setText(RmsText(left.minRms));
  m_rmsRightMin->setText(RmsText(right.minRms));
  m_rmsLeftAverage->setText(RmsText(left.averageRms));
  m_rmsRightAverage->setText(RmsText(right.averageRms));
  m_rmsLeftCursor->setText(RmsText(left.cursorRms));
  m_rmsRightCursor->setText(RmsText(right.cursorRms));
  m_numClipPoints->setText(PointsText(config.clipPoints.size()));
  m_numGlitchPoints->setText(PointsText(config.glitchPoints.size()));
  m_pitchLeft->setText(PitchText(left.pitch));
  m_pitchRight->setText(PitchText(right.pitch));
  const std::pair<QLabel*, QLabel*> dc[] = {{m_leftDcOffset, m_leftDcOffsetPercent},
                                            {m_rightDcOffset, m_rightDcOffsetPercent}};
  for (int c = 0; c < 2; ++c) {
    const float offset = config.channels[size_t(c)].dcOffset;
    // An offset beyond 1.0 in either direction counts as no result, and so does a NaN, for which
    // the comparison is false. The check box is read now, not as it stood when the analysis ran.
    const bool shown = m_dcOffset->isChecked() && std::fabs(offset) <= 1.0f;
    dc[c].first->setText(shown ? LevelText(offset, kDcFlags) : QStringLiteral("-"));
    // The offset is a fraction of full scale: 0.0123 reads as 1.2300 %.
    dc[c].second->setText(shown ? QString::asprintf("%.4f %%", double(offset) * 100.0) : QStringLiteral("-"));
  }
  m_apparentBitRes->setText(config.bitResolution <= 0.0f
                                ? QStringLiteral("-")
                                : QString::number(RoundToClosestInteger32(config.bitResolution)));
  m_overallLoudness->setText(LoudnessText(config.integrated));
  // Unlike LoudnessText this has no lower limit, since the value is a difference, shown in LU, and
  // not a level.
  m_loudnessRange->setText(config.loudnessRange >= TGlobalAnalysisConfig::kNoLoudness
                               ? QStringLiteral("-")
                               : QStringFromAudioLevel(config.loudnessRange, kLoudnessStyle | kLevelUnitLU,
                                                       kLoudnessFlags, QStringLiteral("-")));
  m_momentLoudnessMax->setText(LoudnessText(config.momentaryMax));
  // A minimum has a further mark for no result: 48 and above shows a dash, even where LoudnessText
  // would accept the value.
  m_momentLoudnessMin->setText(config.momentaryMin >= 48.0f ? QStringLiteral("-")
                                                            : LoudnessText(config.momentaryMin));
  m_shortLoudnessMax->setText(LoudnessText(config.shortTermMax));
  m_shortLoudnessMin->setText(config.shortTermMin >= 48.0f ? QStringLiteral("-")
                                                           : LoudnessText(config.shortTermMin));
}

// Gives the wave only while it still exists, its id is the one the results belong to and at least
// one view shows it. Callers have to test for null each time, as the wave can be closed while this
// dialog stays open.
TWave* TGlobalAnalysisDialog::AnalysedWave() const
{
  TWave* wave = analysed.data();
  if (!wave || config.documentId.isNull() || wave->GetId() != config.documentId)
    return nullptr;
  return !wave->GetViews().isEmpty() ? wave : nullptr;
}

void TGlobalAnalysisDialog::SelectHotPointKind(EHotPointKind kind)
{
  currentKind = kind;
  // Makes the buttons act as one exclusive group. setChecked does not emit clicked, the signal the
  // buttons are connected to, so this does not call itself again. The loop needs kLeftPeaks and
  // kClips to be the first and last kinds with a button.
  for (int k = int(EHotPointKind::kLeftPeaks); k <= int(EHotPointKind::kClips); ++k)
    if (QToolButton* button = KindButton(EHotPointKind(k)))
      button->setChecked(EHotPointKind(k) == kind);
  RefreshNavigator();
  _JumpToHotPoint(0);
}

// Tells a kind without a list (-1) from an empty list (0). Callers that need only a usable count
// test for zero or less, or raise it to 0.
int TGlobalAnalysisDialog::HotPointCount() const
{
  const THitPointList* list = config.HotPoints(currentKind);
  return list ? int(list->size()) : -1;
}

// Gives -1 when there is no list or the index is outside it. The mask has bit 0 for left and bit 1
// for right; for glitches and clips it comes from the point itself, so channel 1 gives 1 << 1 = 2.
// For the loudness kinds it stays 0.
frame_t TGlobalAnalysisDialog::HotPointPosition(int index, quint64& channelMask) const
{
  channelMask = 0;
  const THitPointList* list = config.HotPoints(currentKind);
  if (!list || index < 0 || index >= int(list->size()))
    return -1;
  const THitPoint& point = (*list)[size_t(index)];
  if (IsLeftKind(currentKind))
    channelMask = 1;
  else if (IsRightKind(currentKind))
    channelMask = 2;
  else if (currentKind == EHotPointKind::kGlitches || currentKind == EHotPointKind::kClips)
    channelMask = quint64(1) << point.channel;
  return point.position;
}

// Gives -1 for a missing point and for glitches, whose value is not used. RMS values are scaled
// here, so that the navigator's label agrees with the RMS fields.
double TGlobalAnalysisDialog::HotPointValue(int index) const
{
  const THitPointList* list = config.HotPoints(currentKind);
  if (!list || index < 0 || index >= int(list->size()) || currentKind == EHotPointKind::kGlitches)
    return -1.0;
  const double value = (*list)[size_t(index)].value;
  return IsRmsKind(currentKind) ? ScaleLevelForAes17(kAes17Unit, value) : value;
}

void TGlobalAnalysisDialog::RefreshNavigator()
{
  const int count = std::max(0, HotPointCount());
  // setRange and setValue would otherwise emit valueChanged, and _JumpToHotPoint would move the
  // wave's cursor on a mere refresh.
  const QSignalBlocker blocker(m_scrollBar);
  if (AnalysedWave()) {
    m_nPoints->setEnabled(true);
    m_labelNumPoints->setEnabled(true);
    m_nPoints->setText(currentKind == EHotPointKind::kNone ? QString()
                                                           : QStringLiteral("<b>%1</b>").arg(count));
    // With no points this asks for 0 to -1, which Qt turns into a range holding only 0.
    m_scrollBar->setRange(0, count - 1);
    // Start at the most remarkable point: the quietest for the minimum RMS, else the highest.
    int largest = -1, smallest = -1;
    // Values of 0 and below cannot become the largest, values of 10 and above cannot become the
    // smallest. Of equal values the first wins: 0.2, 0.9, 0.9 gives largest 1 and smallest 0. If
    // none qualifies, the bar keeps its value within the new range.
    for (int i = 0; i < count; ++i) {
      const double value = HotPointValue(i);
      if (value > 0 && (largest < 0 || value > HotPointValue(largest)))
        largest = i;
      if (value < 10 && (smallest < 0 || value < HotPointValue(smallest)))
        smallest = i;
    }
    const bool quietest =
        currentKind == EHotPointKind::kLeftMinRms || currentKind == EHotPointKind::kRightMinRms;
    if (const int extreme = quietest ? smallest : largest; extreme >= 0)
      m_scrollBar->setValue(extreme);
  } else {
    m_nPoints->setText(QString());
    m_nPoints->setEnabled(false);
    m_labelNumPoints->setEnabled(false);
    m_scrollBar->setRange(0, -1);
  }
  const bool any = count > 0 && AnalysedWave();
  m_scrollBar->setEnabled(any);
  m_createMarkers->setEnabled(any);
  m_focus->setEnabled(any);
  // Called directly, because the blocked signals do not bring the label up to date, and last,
  // because it reads the bar's new value.
  UpdateValueLabel();
}

void TGlobalAnalysisDialog::UpdateValueLabel()
{
  const int count = HotPointCount();
  if (!AnalysedWave() || count <= 0) {
    m_currentHotPointValue->setText(QString());
    return;
  }
  // Keeps the index inside the list should the bar stand beyond its end.
  const int index = std::min(m_scrollBar->value(), count - 1);
  const float value = float(HotPointValue(index));
  QString text;
  switch (currentKind) {
  case EHotPointKind::kLeftPeaks:
  case EHotPointKind::kRightPeaks:
    text = LevelText(value);
    break;
  case EHotPointKind::kMomentaryMin:
  case EHotPointKind::kMomentaryMax:
  case EHotPointKind::kShortTermMin:
  case EHotPointKind::kShortTermMax:
    text = LoudnessText(value);
    break;
  // The value of a clip is a number of points and not a level, so it is written as a count.
  case EHotPointKind::kClips:
    text = tr("%1 points").arg(qint64(value));
    break;
  default:
    text = LevelText(value, kRmsFlags);
    break;
  }
  m_currentHotPointValue->setText(text);
}

// Also the slot for the scroll bar. A negative index, an unusable wave or an index without a point
// leaves the cursor where it is.
void TGlobalAnalysisDialog::_JumpToHotPoint(int iPoint)
{
  TWave* wave = AnalysedWave();
  if (iPoint < 0 || !wave)
    return;
  quint64 mask = 0;
  const frame_t position = HotPointPosition(iPoint, mask);
  if (position < 0)
    return;
  wave->SetCursorPosition(position, false);
  // With Focus the view centres on the point, without it the cursor is only kept in sight.
  emit wave->ViewRequests().SignalPositionVisibleRequested(position, m_focus->isChecked());
  UpdateValueLabel();
}

// Focus hides the tabs and shrinks the window to what remains. Switching it on also jumps to the
// current point again, since only then does the view centre on it; switching it off leaves the
// view alone.
void TGlobalAnalysisDialog::_Focus()
{
  m_tabs->setVisible(!m_focus->isChecked());
  adjustSize();
  if (m_focus->isChecked())
    _JumpToHotPoint(m_scrollBar->value());
}

void TGlobalAnalysisDialog::_CreateMarkers()
{
  const int count = HotPointCount();
  TWave* wave = AnalysedWave();
  if (count <= 0 || !wave)
    return;
  // Opened after the checks, so that an empty list leaves no undo step, and before the first
  // marker is inserted, so that the step spans all of them.
  TWaveUndoScope step(*wave, TWaveUndoMemento::kMarkerPart, tr("Create Markers"));
  TMarkerSequence& markers = *wave->GetMarkerSequence();
  for (int i = 0; i < count; ++i) {
    quint64 mask = 0;
    const frame_t position = HotPointPosition(i, mask);
    QString label;
    if (wave->GetChannelCount() > 1)
      label = (mask & 3) == 3 ? QStringLiteral("L:R")
              : (mask & 1)    ? QStringLiteral("L")
                              : QStringLiteral("R");
    // Numbers start at 1. In a file with several channels the third peak on the left becomes "3
    // (L)", in a mono file just "3".
    const QString name =
        label.isEmpty() ? QString::number(i + 1) : QStringLiteral("%1 (%2)").arg(i + 1).arg(label);
    markers.InsertSorted(std::make_unique<TMarker>(name, QString(), position, kMarkerTemporary, 0, 0));
  }
  markers.Validate(wave, true, 1, 0);
  // The views are told and the markers flagged as modified only when the step was really
  // committed.
  if (step.Commit()) {
    wave->NotifyViewsAfterEdit(false);
    markers.SetModified(true);
    markers.UpdateModifiedFlag(wave);
  }
}

// Ids of other documents are ignored. For the analysed one the navigator checks the wave again and
// disables itself if it is gone; the result texts stay readable.
void TGlobalAnalysisDialog::OnDestroyedWave(const QUuid& id)
{
  if (id == config.documentId)
    RefreshNavigator();
}

void TGlobalAnalysisDialog::showEvent(QShowEvent* event)
{
  TWaveBaseDialog::showEvent(event);
  // A further window opens beside the others, not over them.
  const QList<TGlobalAnalysisDialog*>& open = Dialogs();
  // The list contains this dialog too, so another one exists only from two entries on.
  if (open.size() >= 2)
    for (TGlobalAnalysisDialog* other : open)
      if (other != this && other->isVisible() && other->geometry().intersects(geometry())) {
        // An open dialog at x = 100 with a width of 547 has its right edge at 646, so this one
        // goes to x = 656 at the same height. The loop stops after this one move.
        move(other->geometry().right() + 10, other->y());
        break;
      }
}

// An empty range has equal limits as well, but then _JumpToHotPoint finds no position and returns.
bool TGlobalAnalysisDialog::eventFilter(QObject* watched, QEvent* event)
{
  // One hot point: the scroll bar cannot change its value, a press still jumps.
  if (watched == m_scrollBar && event->type() == QEvent::MouseButtonPress &&
      m_scrollBar->minimum() == m_scrollBar->maximum())
    _JumpToHotPoint(0);
  // The press is passed on rather than swallowed, so the base class and the bar can still handle
  // it.
  return TWaveBaseDialog::eventFilter(watched, event);
}

// The dialog deletes itself when closed, so the returned pointer is good only until then and the
// caller must not delete it as a matter of course.
TGlobalAnalysisDialog* NewGlobalAnalysisDialog(QWidget* parent)
{
  auto* dialog = new TGlobalAnalysisDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Showing comes first: it triggers showEvent, which moves the window clear of the others before
  // it is raised.
  dialog->show();
  RaiseTopWindow(dialog, true);
  return dialog;
}
