/*
 * Builds the control tree of the record window and stores the controls in the form's members.
 * SetUp drives the work: it lays a grid over the dialog, makes the three tab pages, fills them,
 * then puts the meters, status and transport rows below. Small factory helpers create the widgets,
 * name them and translate their texts. Limits for most numeric fields come from TRecordConfig.
 * Signal connections come last, so the starting states set while building have to agree with one
 * another by hand.
 */
#include "gui/recording/RecordForm.h"

#include "engine/recording/TRecordConfig.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// All texts of the form are looked up in the "Record" context. Where no translation is found, Qt
// returns the source text, so the English wording is both the key and the fallback.
QString Tr(const char* text)
{
  return QCoreApplication::translate("Record", text);
}

// The Qt parent owns the widget, so nobody deletes it by hand. With a null parent the caller has
// to hand it to an owner later, as SetUp does with the tab pages. The object name is what
// findChild and style sheets see.
template <class T> T* Make(QWidget* parent, const char* name)
{
  auto* widget = new T(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text)
{
  auto* box = Make<QCheckBox>(parent, name);
  box->setText(Tr(text));
  return box;
}

// The buddy has to exist before its label, which is why fields are created ahead of their labels
// on the pages. Null leaves the label without one.
QLabel* Label(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
  auto* label = Make<QLabel>(parent, name);
  label->setText(Tr(text));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// A maxMs of zero or less means that no upper limit is set here and the control keeps its own. The
// recording duration uses this: 1000 and 0 give a minimum of one second and no maximum from the
// form.
TTimeEditControl* Time(QWidget* parent, const char* name, double minMs, double maxMs)
{
  auto* time = Make<TTimeEditControl>(parent, name);
  if (maxMs > 0)
    time->SetMaxMilliseconds(maxMs);
  time->SetMinMilliseconds(minMs);
  return time;
}

// Takes both limits from a config range that is already in milliseconds. Ranges in seconds have to
// go through Ms first.
TTimeEditControl* Time(QWidget* parent, const char* name, TRecordConfig::TRange ms)
{
  return Time(parent, name, double(ms.lowest), double(ms.highest));
}

// Turns a range in seconds into milliseconds, the unit of the time controls. A range of 2 to 60,
// for example, becomes 2000 to 60000.
constexpr TRecordConfig::TRange Ms(TRecordConfig::TRange seconds)
{
  return {seconds.lowest * 1000, seconds.highest * 1000};
}

// Zero decimals make the level show whole decibels.
TAudioLevelEditControl* Level(QWidget* parent, const char* name, double minDb, double maxDb)
{
  auto* level = Make<TAudioLevelEditControl>(parent, name);
  level->SetMinMax(minDb, maxDb);
  level->SetDecimals(0);
  return level;
}

// A checkable button stays down to show a lasting state, as Record and Pause do. Split Now, Stop
// and Discard pass false and act as plain push buttons.
QPushButton* Transport(QWidget* parent, const char* name, const char* text, const char* icon, bool checkable)
{
  auto* button = Make<QPushButton>(parent, name);
  button->setText(Tr(text));
  button->setIcon(Icon(QString::fromLatin1(icon)));
  button->setCheckable(checkable);
  return button;
}

// A tool button styled as a hyperlink: it still reports clicks like any button, and palette(link)
// lets its colour follow the active palette.
QToolButton* Link(QWidget* parent, const char* name, const char* text)
{
  auto* link = Make<QToolButton>(parent, name);
  link->setText(Tr(text));
  link->setAutoRaise(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QStringLiteral("QToolButton { color: palette(link); text-decoration: underline; }"));
  return link;
}

} // namespace

// The file to create, the auto-start and auto-stop options and the input.
void TRecordForm::SetUpMethodPage()
{
  // Column 0 stacks the output group, the input group, the preset box and a spacer in rows 0 to 3;
  // the options group fills column 1 beside them.
  auto* method = new QGridLayout(m_tabMethod);
  m_recordOutputGroup = Make<QGroupBox>(m_tabMethod, "m_recordOutputGroup");
  m_recordOutputGroup->setTitle(Tr("File to Create"));
  m_recordOutputGroup->setFlat(true);
  auto* output = new QGridLayout(m_recordOutputGroup);
  auto* typeRow = Make<QWidget>(m_recordOutputGroup, "thewidget");
  // A vertical Maximum keeps this row at its preferred height when the group grows.
  typeRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* typeBox = new QHBoxLayout(typeRow);
  typeBox->setContentsMargins(0, 0, 0, 0);
  m_recordOutputType = Make<QComboBox>(typeRow, "m_recordOutputType");
  m_recordOutputType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The form puts no entries in this box. The policy lets its preferred width follow whatever
  // entries are added later.
  m_recordOutputType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_recordAutoNumber = Check(typeRow, "m_recordAutoNumber", "Auto Number From");
  m_recordNumber = Make<TDecimalNumberEditControl>(typeRow, "m_recordNumber");
  // The limits come from the config, so a change of kRunningNumber there changes the accepted
  // numbers here too.
  m_recordNumber->SetMinMax(int(TRecordConfig::kRunningNumber.lowest),
                            int(TRecordConfig::kRunningNumber.highest));
  typeBox->addWidget(m_recordOutputType);
  typeBox->addSpacing(10);
  typeBox->addWidget(m_recordAutoNumber);
  typeBox->addWidget(m_recordNumber);
  output->addWidget(typeRow, 0, 0, 1, 3);
  m_fileTitle = Make<TFileTitleControl>(m_recordOutputGroup, "m_fileTitle");
  m_labFileTitle = Label(m_recordOutputGroup, "m_labFileTitle", "Name", m_fileTitle);
  m_folder = Make<TFolderNameControl>(m_recordOutputGroup, "m_folder");
  m_labFolder = Label(m_recordOutputGroup, "m_labFolder", "Location", m_folder);
  // The labels span columns 0 and 1 because row 3 splits that space: its menu button sits in
  // column 0, and the audio format link starts in column 1.
  output->addWidget(m_labFileTitle, 1, 0, 1, 2);
  output->addWidget(m_fileTitle, 1, 2);
  output->addWidget(m_labFolder, 2, 0, 1, 2);
  output->addWidget(m_folder, 2, 2);
  m_recPresetMenu = Make<QToolButton>(m_recordOutputGroup, "m_recPresetMenu");
  m_recPresetMenu->setIcon(Icon(QStringLiteral("MenuPointerDownSmall")));
  m_recPresetMenu->setPopupMode(QToolButton::InstantPopup);
  m_recPresetMenu->setAutoRaise(true);
  // Without the icon the button would be blank, so it falls back to the arrow drawn by the style.
  if (m_recPresetMenu->icon().isNull())
    m_recPresetMenu->setArrowType(Qt::DownArrow);
  m_audioFormatButton = Link(m_recordOutputGroup, "m_audioFormatButton", "Audio");
  output->addWidget(m_recPresetMenu, 3, 0);
  output->addWidget(m_audioFormatButton, 3, 1, 1, 2, Qt::AlignLeft);
  m_destination = Make<QComboBox>(m_recordOutputGroup, "m_destination");
  m_destination->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_destination->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  output->addWidget(m_destination, 4, 0, 1, 3);
  method->addWidget(m_recordOutputGroup, 0, 0);

  m_options = Make<QGroupBox>(m_tabMethod, "m_options");
  m_options->setTitle(Tr("Options"));
  m_options->setFlat(true);
  // With the vertical policy Ignored, the long list of options does not make the page taller; the
  // group takes the height that the left column leaves it.
  m_options->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  auto* options = new QGridLayout(m_options);
  m_autoStartOnSound = Check(m_options, "m_autoStartOnSound", "Auto-Start if Sound Detected");
  m_autoStartOnTime = Check(m_options, "m_autoStartOnTime", "Auto-Start at Given Time");
  m_autoStopOnSilence = Check(m_options, "m_autoStopOnSilence", "Auto-Stop if Silence");
  m_autoPauseOnSilence = Check(m_options, "m_autoPauseOnSilence", "Auto-Pause if Silence");
  m_createMarkersAtPause = Check(m_options, "m_createMarkersAtPause", "Auto-Create Markers at Pause Points");
  m_createMarkersAtSilence =
      Check(m_options, "m_createMarkersAtSilence", "Auto-Create Markers at Silence Points");
  m_splitMode = Check(m_options, "m_splitMode", "Split Mode");
  m_autoStopOnTime = Check(m_options, "m_autoStopOnTime", "Auto-Stop after given Duration");
  options->addWidget(m_autoStartOnSound, 0, 0);
  options->addWidget(m_autoStartOnTime, 1, 0);
  // The row numbers decide the place, not the order of creation: this box is made last but shown
  // third, next to the timed start. Row 5 holds nothing.
  options->addWidget(m_autoStopOnTime, 2, 0);
  options->addWidget(m_autoStopOnSilence, 3, 0);
  options->addWidget(m_autoPauseOnSilence, 4, 0);
  options->addWidget(m_createMarkersAtPause, 6, 0);
  options->addWidget(m_createMarkersAtSilence, 7, 0);
  options->addWidget(m_splitMode, 8, 0);
  // Spans all four rows of the left column, the spacer row included. A new row there needs a
  // larger span here.
  method->addWidget(m_options, 0, 1, 4, 1);

  m_recInputGroup = Make<QGroupBox>(m_tabMethod, "m_recInputGroup");
  m_recInputGroup->setTitle(Tr("Input"));
  m_recInputGroup->setFlat(true);
  auto* input = new QGridLayout(m_recInputGroup);
  m_sourceType = Make<QComboBox>(m_recInputGroup, "m_sourceType");
  m_hardwareInput = Link(m_recInputGroup, "m_hardwareInput", "Set Input");
  input->addWidget(m_sourceType, 0, 0);
  input->addWidget(m_hardwareInput, 1, 0, Qt::AlignLeft);
  m_audioConnections = Link(m_recInputGroup, "m_audioConnections", "Audio Connections");
  input->addWidget(m_audioConnections, 2, 0, Qt::AlignLeft);
  method->addWidget(m_recInputGroup, 1, 0);
  m_presetBox = Make<TPresetBox>(m_tabMethod, "m_presetBox");
  method->addWidget(m_presetBox, 2, 0);
  // Takes the spare height, so the groups above stay together at the top.
  method->addItem(new QSpacerItem(20, 3, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
}

// What monitoring, confirming and the end of a recording do.
void TRecordForm::SetUpOptionsPage()
{
  auto* optionsPage = new QGridLayout(m_tabOptions);
  auto* left = new QVBoxLayout;
  m_monitorOnOpen = Check(m_tabOptions, "m_monitorOnOpen", "Activate Monitoring when Opening Record Window");
  m_monitorOnEndRecord =
      Check(m_tabOptions, "m_monitorOnEndRecord", "Deactivate Monitoring when Ending Recording");
  m_stopPlaybackWhenRecord =
      Check(m_tabOptions, "m_stopPlaybackWhenRecord", "Stop Playback when Monitoring or Recording");
  m_showDiscardButton = Check(m_tabOptions, "m_showDiscardButton", "Show Discard Button");
  // Starts checked to match the discard button, which is not hidden when built. The connections
  // are made later in SetUp, so this call reaches neither that button nor the confirm option.
  m_showDiscardButton->setChecked(true);
  m_recConfirmDiscard = Check(m_tabOptions, "m_recConfirmDiscard", "Confirm when Discarding Recording");
  m_recConfirmStop = Check(m_tabOptions, "m_recConfirmStop", "Confirm when Stopping Recording");
  m_recConfirmMarker = Check(m_tabOptions, "m_recConfirmMarker", "Confirm Name of Markers to Drop");
  m_staysOnTop = Check(m_tabOptions, "m_staysOnTop", "Stays on Top of Other Windows");
  // The element type is spelled out because the loops of this form also mix widget classes, from
  // which no common pointer type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{
           m_monitorOnOpen, m_monitorOnEndRecord, m_stopPlaybackWhenRecord, m_showDiscardButton,
           m_recConfirmDiscard, m_recConfirmStop, m_recConfirmMarker})
    left->addWidget(w);
  // The stretching spacer pushes the stays-on-top option to the bottom, apart from the others.
  left->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
  left->addWidget(m_staysOnTop);
  auto* right = new QVBoxLayout;
  m_getStartIds = Check(m_tabOptions, "m_getStartIds", "Get DAT Start IDs");
  m_recOpenFileAfter =
      Check(m_tabOptions, "m_recOpenFileAfter", "Open Audio File in $APP_NAME$ after Recording");
  // Replaced after translation, so a translated text has to keep the marker $APP_NAME$ letter for
  // letter. The application name is read once, while the form is built; a later change of it does
  // not show.
  m_recOpenFileAfter->setText(
      m_recOpenFileAfter->text().replace(QStringLiteral("$APP_NAME$"), QCoreApplication::applicationName()));
  m_addMarkersAfterRecording =
      Check(m_tabOptions, "m_addMarkersAfterRecording", "Add Markers when Inserting Recording in Audio File");
  m_moveCursorAfter = Make<QGroupBox>(m_tabOptions, "m_moveCursorAfter");
  m_moveCursorAfter->setTitle(Tr("After Recording, Move Edit Cursor to the End"));
  // A checkable group box disables its children while unchecked, so the offset field needs no
  // connection of its own.
  m_moveCursorAfter->setCheckable(true);
  m_moveCursorAfter->setMinimumHeight(50);
  auto* cursor = new QGridLayout(m_moveCursorAfter);
  // The label is made before the offset field, so it gets no buddy.
  auto* offsetLabel = Label(m_moveCursorAfter, "label_3", "Offset", nullptr);
  m_cursorOffset = Time(m_moveCursorAfter, "m_cursorOffset", TRecordConfig::kCursorOffsetMs);
  cursor->addWidget(offsetLabel, 0, 0);
  cursor->addWidget(m_cursorOffset, 0, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{m_getStartIds, m_recOpenFileAfter,
                                                    m_addMarkersAfterRecording, m_moveCursorAfter})
    right->addWidget(w);
  right->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
  // The check boxes already have the page as parent; the two column layouts get their owner only
  // here.
  optionsPage->addLayout(left, 0, 0);
  optionsPage->addLayout(right, 0, 1);
}

// The thresholds and durations of the options.
void TRecordForm::SetUpValuesPage()
{
  auto* values = new QGridLayout(m_tabValues);
  values->setVerticalSpacing(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(7);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(7);
  // Shared by the four titled groups of this page. Their height stays at the preferred size, and
  // the caller chooses whether the width may grow: Preferred lets it, Maximum does not.
  auto group = [this](const char* name, const char* title, QSizePolicy::Policy horizontal) {
    auto* box = Make<QGroupBox>(m_tabValues, name);
    box->setTitle(Tr(title));
    box->setSizePolicy(horizontal, QSizePolicy::Maximum);
    return box;
  };
  m_autoStartSettings = group("m_autoStartSettings", "Auto-Start on Sound", QSizePolicy::Preferred);
  auto* start = new QGridLayout(m_autoStartSettings);
  // The threshold can be set from -140 to -3 dB. These limits are fixed here and do not come from
  // TRecordConfig, unlike those of the delay field below.
  m_levelThreshold = Level(m_autoStartSettings, "m_levelThreshold", -140, -3);
  m_autostartOnSoundDelay = Time(m_autoStartSettings, "m_autostartOnSoundDelay", TRecordConfig::kPreviousMs);
  start->addWidget(Label(m_autoStartSettings, "m_2001", "Threshold (RMS)", m_levelThreshold), 0, 0);
  start->addWidget(m_levelThreshold, 0, 1);
  start->addWidget(Label(m_autoStartSettings, "m_2002", "Record Previous Samples", m_autostartOnSoundDelay),
                   1, 0);
  start->addWidget(m_autostartOnSoundDelay, 1, 1);
  m_recordTimeSettings = group("m_recordTimeSettings", "Recording Programming", QSizePolicy::Maximum);
  auto* timed = new QGridLayout(m_recordTimeSettings);
  // Only the upper limit comes from the config, converted from seconds. The lower one is fixed at
  // 1000 ms, whatever the lowest value of kStartSeconds is.
  m_startTime =
      Time(m_recordTimeSettings, "m_startTime", 1000, double(Ms(TRecordConfig::kStartSeconds).highest));
  m_startTime->SetFormat(TTimeEditControl::k_clock_sec);
  m_startTime->SetTimeContext(TTimeEditControl::k_audioPosition);
  m_startOnTomorrow = Check(m_recordTimeSettings, "m_startOnTomorrow", "On Tomorrow");
  // The 0 sets no upper limit, see Time; the shortest duration is one second.
  m_durationToRecord = Time(m_recordTimeSettings, "m_durationToRecord", 1000, 0);
  m_durationToRecord->SetFormat(TTimeEditControl::k_clock_sec);
  m_durationToRecord->SetTimeContext(TTimeEditControl::k_audioRange);
  timed->addWidget(Label(m_recordTimeSettings, "m_2007", "Start", m_startTime), 0, 0);
  timed->addWidget(m_startTime, 0, 1);
  timed->addWidget(m_startOnTomorrow, 0, 2);
  timed->addWidget(Label(m_recordTimeSettings, "m_2008", "Duration", m_durationToRecord), 1, 0);
  timed->addWidget(m_durationToRecord, 1, 1);
  top->addWidget(m_autoStartSettings);
  top->addWidget(m_recordTimeSettings);
  m_silenceDetectionSettings =
      group("m_silenceDetectionSettings", "Silence Detection", QSizePolicy::Preferred);
  auto* silence = new QGridLayout(m_silenceDetectionSettings);
  // The upper end is -20 dB here, lower than the -3 dB allowed for the auto-start threshold.
  m_silenceThreshold = Level(m_silenceDetectionSettings, "m_silenceThreshold", -140, -20);
  m_silenceDuration = Time(m_silenceDetectionSettings, "m_silenceDuration", TRecordConfig::kSilenceMs);
  silence->addWidget(Label(m_silenceDetectionSettings, "m_2004", "Threshold (RMS)", m_silenceThreshold), 0,
                     0);
  silence->addWidget(m_silenceThreshold, 0, 1);
  silence->addWidget(
      Label(m_silenceDetectionSettings, "m_2005", "Silence Duration Required", m_silenceDuration), 1, 0);
  silence->addWidget(m_silenceDuration, 1, 1);
  m_splitGroup = group("m_splitGroup", "Split Argument", QSizePolicy::Maximum);
  auto* split = new QGridLayout(m_splitGroup);
  m_doSplitSize = Make<QRadioButton>(m_splitGroup, "m_doSplitSize");
  m_doSplitSize->setText(Tr("File Size"));
  // The two radio buttons exclude each other because they share a parent. One has to start
  // checked, and this choice goes with the duration field being disabled further down.
  m_doSplitSize->setChecked(true);
  m_splitSize = Make<TDecimalNumberEditControl>(m_splitGroup, "m_splitSize");
  // The control takes int limits, so the config range has to fit into an int.
  m_splitSize->SetMinMax(int(TRecordConfig::kSplitSizeMb.lowest), int(TRecordConfig::kSplitSizeMb.highest));
  m_splitSize->SetSuffix(Tr("MB"));
  m_doSplitDuration = Make<QRadioButton>(m_splitGroup, "m_doSplitDuration");
  m_doSplitDuration->setText(Tr("File Duration"));
  // The config keeps this range in seconds while the control works in milliseconds. Without Ms the
  // limits would be a thousand times too small.
  m_splitDuration = Time(m_splitGroup, "m_splitDuration", Ms(TRecordConfig::kSplitSeconds));
  // Set by hand because file size is the initial choice and the toggled connection does not exist
  // yet. Whoever changes the default button has to swap the enabled field as well.
  m_splitDuration->setEnabled(false);
  split->addWidget(m_doSplitSize, 0, 0);
  split->addWidget(m_splitSize, 0, 1);
  split->addWidget(m_doSplitDuration, 1, 0);
  split->addWidget(m_splitDuration, 1, 1);
  m_pauseMemoryGroup = Make<QWidget>(m_tabValues, "m_pauseMemoryGroup");
  m_pauseMemoryGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* pause = new QVBoxLayout(m_pauseMemoryGroup);
  auto* pauseLabel = Make<QLabel>(m_pauseMemoryGroup, "label");
  pauseLabel->setText(Tr("Pause Memory"));
  m_pauseBuffer = Time(m_pauseMemoryGroup, "m_pauseBuffer", TRecordConfig::kPauseMemoryMs);
  m_pauseBuffer->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  pause->addWidget(pauseLabel);
  pause->addWidget(m_pauseBuffer);
  bottom->addWidget(m_silenceDetectionSettings);
  bottom->addWidget(m_splitGroup);
  bottom->addWidget(m_pauseMemoryGroup);
  values->addLayout(top, 0, 0);
  // Each row has its own horizontal layout, so the groups of the two rows need not line up in
  // columns.
  values->addLayout(bottom, 1, 0);
}

void TRecordForm::SetUpMeters(QDialog* dialog, QGridLayout* grid)
{
  // This layout has no parent until it is added to the grid, so the widgets name the dialog as
  // theirs. It takes grid row 1, under the tabs.
  auto* meterBase = new QVBoxLayout;
  m_meterRecipient = Make<QFrame>(dialog, "m_meterRecipient");
  m_meterRecipient->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_meterRecipient->setMinimumHeight(100);
  m_meterRecipient->setFrameShape(QFrame::Box);
  // Left empty and kept as a member, so that a meter can be put into the frame later. Without
  // margins its content reaches the frame's border.
  m_meterLayout = new QGridLayout(m_meterRecipient);
  m_meterLayout->setObjectName(QStringLiteral("m_meterLayout"));
  m_meterLayout->setContentsMargins(0, 0, 0, 0);
  meterBase->addWidget(m_meterRecipient);
  auto* meterRow = new QHBoxLayout;
  m_recordMeter = Make<QComboBox>(dialog, "m_recordMeter");
  m_meterOptions = Make<QToolButton>(dialog, "m_meterOptions");
  m_meterOptions->setText(Tr("Settings"));
  // InstantPopup opens the button's menu on a plain press, but the form attaches no menu.
  m_meterOptions->setPopupMode(QToolButton::InstantPopup);
  m_ActResetMeters = Make<QToolButton>(dialog, "m_ActResetMeters");
  m_ActResetMeters->setText(Tr("Reset"));
  m_ActMonitorInput = Check(dialog, "m_ActMonitorInput", "Monitor");
  m_ActMonitorMix = Check(dialog, "m_ActMonitorMix", "Mix with Playback");
  for (QWidget* w : std::initializer_list<QWidget*>{m_recordMeter, m_meterOptions, m_ActResetMeters,
                                                    m_ActMonitorInput, m_ActMonitorMix})
    meterRow->addWidget(w);
  meterRow->addStretch();
  meterBase->addLayout(meterRow);
  grid->addLayout(meterBase, 1, 0);
  // A fixed gap of two pixels in row 2 between the meters and the status group; it does not grow
  // with the window.
  grid->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
}

// The marker buttons, the recorded and remaining time and the next marker's name.
void TRecordForm::SetUpStatus(QDialog* dialog, QGridLayout* grid)
{
  auto* status = Make<QGroupBox>(dialog, "groupBox_4");
  status->setFlat(true);
  auto* statusGrid = new QGridLayout(status);
  auto* markerRow = new QHBoxLayout;
  // These buttons get neither text nor icon nor menu here, only a name and the popup mode.
  auto markerButton = [status](const char* name) {
    auto* button = Make<QToolButton>(status, name);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
  };
  m_ActDropMarkerGen = markerButton("m_ActDropMarkerGen");
  m_ActDropMarkerRegLeft = markerButton("m_ActDropMarkerRegLeft");
  m_ActDropMarkerRegRight = markerButton("m_ActDropMarkerRegRight");
  m_labelMarkerCount = Make<QLabel>(status, "m_labelMarkerCount");
  // The four digits also give the label its first width, before a real count is set.
  m_labelMarkerCount->setText(QStringLiteral("0000"));
  for (QWidget* w : std::initializer_list<QWidget*>{m_ActDropMarkerGen, m_ActDropMarkerRegLeft,
                                                    m_ActDropMarkerRegRight, m_labelMarkerCount})
    markerRow->addWidget(w);
  markerRow->addStretch();
  statusGrid->addLayout(markerRow, 0, 0);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Makes a label for a changing value, with a start text that stands until another is set. The
  // caption beside it comes from tag, which is translated; this text is not.
  auto value = [status](const char* name) {
    auto* label = Make<QLabel>(status, name);
    label->setText(QStringLiteral("000"));
    return label;
  };
  auto tag = [status](const char* name, const char* text) {
    auto* label = Make<QLabel>(status, name);
    label->setText(Tr(text));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
  };
  m_recordedTime = value("m_recordedTime");
  m_remainingTimeTag = tag("m_remainingTimeTag", "Remaining Time:");
  m_remainingTime = value("m_remainingTime");
  // The caption and its value start disabled because m_autoStopOnTime starts unchecked. SetUp
  // connects both to that option, so they become enabled together with it.
  m_remainingTimeTag->setEnabled(false);
  m_remainingTime->setEnabled(false);
  m_diskCapacity = value("m_diskCapacity");
  m_diskCapacity->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  // Captions made inside the call are not stored in members; they can be reached only by object
  // name or through the form layout.
  form->addRow(tag("m_recordedTime_2", "Recorded Time:"), m_recordedTime);
  form->addRow(m_remainingTimeTag, m_remainingTime);
  form->addRow(tag("m_diskCapacity_2", "Disk Capacity:"), m_diskCapacity);
  // Spans two rows, so the times stand beside both the marker buttons and the marker name row.
  statusGrid->addLayout(form, 0, 1, 2, 1);
  m_ActSoloRecord = Make<QToolButton>(status, "m_ActSoloRecord");
  m_ActSoloRecord->setText(Tr("Solo"));
  m_ActSoloRecord->setCheckable(true);
  m_ActSoloRecord->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  statusGrid->addWidget(m_ActSoloRecord, 0, 2);
  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = Make<QLabel>(status, "label_2");
  nameLabel->setText(Tr("Next Marker Name"));
  m_recLabelText = Make<TLineEdit>(status, "m_recLabelText");
  m_recLabelText->setMinimumWidth(140);
  // Both properties are set by name. A misspelt name would still compile and would merely be
  // stored as a dynamic property, so a rename has to cover the code that reads it.
  m_recLabelText->setProperty("HintButton", true);
  m_recLabelText->setProperty("EraseButton", true);
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(m_recLabelText);
  statusGrid->addLayout(nameRow, 1, 0);
  m_zid_helpButton = Make<QToolButton>(status, "m_zid_helpButton");
  m_zid_helpButton->setText(Tr("Help"));
  m_zid_helpButton->setIcon(Icon(QStringLiteral("help 16")));
  m_zid_helpButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_zid_helpButton->setAutoRaise(true);
  statusGrid->addWidget(m_zid_helpButton, 1, 2);
  grid->addWidget(status, 3, 0);
}

void TRecordForm::SetUpTransport(QDialog* dialog, QGridLayout* grid)
{
  auto* transport = new QHBoxLayout;
  m_ActStartRecord = Transport(dialog, "m_ActStartRecord", "Record", "record 16", true);
  m_ActSplitNow = Transport(dialog, "m_ActSplitNow", "Split Now", "split 16", false);
  m_ActPauseRecord = Transport(dialog, "m_ActPauseRecord", "Pause", "pause 16", true);
  m_ActStopRecord = Transport(dialog, "m_ActStopRecord", "Stop", "stop 16", false);
  m_ActDiscardRecord = Transport(dialog, "m_ActDiscardRecord", "Discard", "delete 16", false);
  // The order in this list is the order of the buttons from left to right.
  for (QWidget* w : std::initializer_list<QWidget*>{m_ActStartRecord, m_ActSplitNow, m_ActPauseRecord,
                                                    m_ActStopRecord, m_ActDiscardRecord})
    transport->addWidget(w);
  grid->addLayout(transport, 4, 0);
}

// Meant to run once for a dialog: it installs the dialog's layout, and Qt does not accept a second
// one while the first exists. The members hold usable pointers only after this call.
void TRecordForm::SetUp(QDialog* dialog)
{
  // A name that the caller gave the dialog is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("Record"));
  dialog->resize(712, 590);
  dialog->setSizeGripEnabled(true);
  dialog->setProperty("WhatsThisButton", QByteArray("topRight"));
  dialog->setWindowTitle(Tr("Recording"));
  // Rows of this grid: 0 the tabs, 1 the meters, 2 a small gap, 3 the status group, 4 the
  // transport buttons.
  auto* grid = new QGridLayout(dialog);

  m_tabs = Make<QTabWidget>(dialog, "m_tabs");
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
  // They have to exist before the page functions run, because those use them as parents.
  m_tabMethod = Make<QWidget>(nullptr, "m_tabMethod");
  m_tabOptions = Make<QWidget>(nullptr, "m_tabOptions");
  m_tabValues = Make<QWidget>(nullptr, "m_tabValues");
  for (QWidget* page : {m_tabMethod, m_tabOptions, m_tabValues})
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  SetUpMethodPage();
  SetUpOptionsPage();
  SetUpValuesPage();
  m_tabs->addTab(m_tabMethod, Tr("Method"));
  m_tabs->addTab(m_tabOptions, Tr("Options"));
  m_tabs->addTab(m_tabValues, Tr("Values"));
  grid->addWidget(m_tabs, 0, 0);

  SetUpMeters(dialog, grid);
  SetUpStatus(dialog, grid);
  SetUpTransport(dialog, grid);

  // Runs after the building calls, when the controls of the pages and of the rows below have been
  // created.
  SetTabOrder();
  SetHelpTexts();
  // The controls that follow another control without the dialog.
  QObject::connect(m_autoStopOnTime, &QCheckBox::toggled, m_remainingTimeTag, &QWidget::setEnabled);
  // The toggled signal fires only on a change, so connecting does not bring the targets into line.
  // The starting states set in the page and status functions have to match already.
  QObject::connect(m_autoStopOnTime, &QCheckBox::toggled, m_remainingTime, &QWidget::setEnabled);
  QObject::connect(m_doSplitSize, &QRadioButton::toggled, m_splitSize, &QWidget::setEnabled);
  // Choosing one radio button unchecks the other, and both then emit toggled. Selecting the
  // duration thus enables m_splitDuration and disables m_splitSize.
  QObject::connect(m_doSplitDuration, &QRadioButton::toggled, m_splitDuration, &QWidget::setEnabled);
  QObject::connect(m_showDiscardButton, &QCheckBox::toggled, m_ActDiscardRecord, &QWidget::setVisible);
  // One option drives two controls: switching it off hides the discard button and greys out its
  // confirmation option, which would then have no use.
  QObject::connect(m_showDiscardButton, &QCheckBox::toggled, m_recConfirmDiscard, &QWidget::setEnabled);
  m_tabs->setCurrentIndex(0);
}
