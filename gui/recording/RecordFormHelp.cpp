// The what's-this help and the keyboard order of the record window's form.
#include "gui/recording/RecordForm.h"

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <iterator>

namespace {

// The texts name the program as "$APP_NAME$".
QString Help(const char* text)
{
  // The English text itself is the key of the lookup in the "Record" context, and Qt hands it back
  // as it is when there is no translation. The name goes in after the lookup: replaced earlier,
  // the key would no longer match the catalogue. A translation must therefore keep $APP_NAME$
  // spelled exactly so, and a text without it passes unchanged.
  return QCoreApplication::translate("Record", text)
      .replace(QStringLiteral("$APP_NAME$"), QCoreApplication::applicationName());
}

} // namespace

// Each group sets the texts of controls the other groups leave alone, so the four calls could
// stand in any order. The controls must exist by then, since the groups use the form's pointers
// unchecked. The texts are translated at this moment: after a change of language the method has to
// run again for them to follow.
void TRecordForm::SetHelpTexts()
{
  SetMethodHelpTexts();
  SetOptionsHelpTexts();
  SetValuesHelpTexts();
  SetTransportHelpTexts();
}

// Covers the choice of file and the automatic start, stop, pause, marker and split options.
// Several of these texts send the reader to the Values tab, where the matching number is set and
// explained by SetValuesHelpTexts(), so a changed option may need both texts looked at.
void TRecordForm::SetMethodHelpTexts()
{
  // The adjacent literals join into one string before the lookup. Where a literal breaks is free,
  // but the space before the break belongs to the key: dropping it would glue two words together
  // and lose the translation.
  m_recordOutputType->setWhatsThis(
      Help("Specify whether you want to record a temporary file (to be saved later), "
           "or record now to a file with a specific name and location."));
  m_recordAutoNumber->setWhatsThis(
      Help("If this is activated, a count will be added to the name of each successively saved file."));
  m_recordNumber->setWhatsThis(
      Help("If the previous option is activated, this specifies the numeric value to "
           "add to the next recorded file name."));
  m_recPresetMenu->setWhatsThis(Help("Click to select one of your audio format presets."));
  m_folder->setWhatsThis(Help("Specify the file name you want to give to your recording."));
  // The tags and the line breaks are part of the lookup key as well, so a change to either, even
  // with the words untouched, leaves existing translations unmatched.
  m_destination->setWhatsThis(
      Help("Specify where to save the recording:\n<ul>\n<li>In a new Audio Files "
           "workspace.</li>\n<li>In an audio montage (creates an audio montage, if "
           "necessary).</li>\n<li>In an existing audio file (creates an audio file, if "
           "necessary).</li>\n</ul>"));
  // The bold words are typed out here and not taken from the tab's label. When the label changes,
  // the texts that quote it must be changed by hand, in the translations too.
  m_autoStartOnSound->setWhatsThis(Help(
      "If this is activated, recording will start (after you click the Record button) when the audio input "
      "level exceeds a certain threshold level (set in the <b>Values</b>)."));
  m_autoStartOnTime->setWhatsThis(Help(
      "If this is activated, recording will start (after you click the Record button) at a specified time "
      "according to the computer clock. You set the time in the <b>Values</b> tab."));
  m_autoStopOnSilence->setWhatsThis(Help(
      "If this is activated, recording will automatically stop when the audio input level drops below a "
      "specified threshold level and stays there for a specified amount of time. You specify the level and "
      "duration in the <b>Values</b> tab."));
  m_autoPauseOnSilence->setWhatsThis(Help(
      "If this is activated, recording will automatically be paused when the audio input level drops below "
      "a specified threshold level and stays there for a specified amount of time. You specify the level "
      "and duration in <b>Values</b> tab."));
  m_createMarkersAtPause->setWhatsThis(
      Help("If this is activated, a Generic Marker is created each time you click Pause during recording."));
  m_createMarkersAtSilence->setWhatsThis(Help(
      "If this is activated, a Generic Marker is created each time the audio input level drops below a "
      "specified threshold level and stays there for a specified amount of time You specify the level and "
      "duration in <b>Values</b> tab."));
  // A tag stands before the first line break, which is what Qt looks for when it decides whether a
  // text is rich text. Thus the list is laid out as a list, and the line breaks between the tags
  // count only as spacing.
  m_splitMode->setWhatsThis(Help(
      "This option (only available when <b>Named File</b> is selected) instructs $APP_NAME$ to split the "
      "recording into several Audio Files. The files are split either by size (a new file is started after a "
      "given number of megabytes) or by duration (a new file is started every so many minutes). Split mode "
      "serves very long continuous recordings, such as live recordings.\n<ul>\n<li>The split files are "
      "contiguous: there is no gap between them.</li>\n<li>Selecting split mode activates the auto-number "
      "option for the file names.</li>\n<li>When the root file name exists, you are warned; but files that "
      "carry the names that auto-numbering creates next are overwritten without warning.</li>\n</ul>\nYou "
      "specify the Split argument in the <b>Values</b> tab."));
  m_autoStopOnTime->setWhatsThis(
      Help("If this is activated, recording will automatically stop after the duration "
           "specified in the <b>Values</b> tab."));
  // The placeholder may be followed directly by other characters: with the application name "Demo"
  // the text ends in "Demo's Master Section."
  m_sourceType->setWhatsThis(
      Help("Specifies if you want to record the audio device input (common case), or the "
           "audio output from $APP_NAME$'s Master Section."));
  m_hardwareInput->setWhatsThis(Help(
      "If you are using an KEDU driver, this button will open the Recording Channels dialog, where you can "
      "activate channels for recording. Up to 8 input channels can be used simultaneously. When additional "
      "inputs are selected, the number of meters in the dialog will automatically reflect the number of "
      "activated Recording channels."));
}

void TRecordForm::SetOptionsHelpTexts()
{
  m_monitorOnOpen->setWhatsThis(Help(
      "If activated, when this window opens, the audio device driver is open so that $APP_NAME$ can collect "
      "audio and display metering information. Otherwise the device will only be open when pressing (for "
      "example) Record or Monitor."));
  m_monitorOnEndRecord->setWhatsThis(
      Help("If this is activated, monitoring is deactivated when recording ends. "
           "This releases the audio device input."));
  m_stopPlaybackWhenRecord->setWhatsThis(Help("If this is activated, the audio device outputs are released "
                                              "prior to opening the audio device inputs."));
  m_showDiscardButton->setWhatsThis(Help("To hide the Discard button, deactivate this option."));
  // Looked up once and given to both controls below. Editing it changes the help of the Discard
  // and the Stop confirmation together; to word them apart, each needs its own call of Help().
  const QString confirm =
      Help("If this is activated, you will be asked to confirm before stopping the recording.");
  m_recConfirmDiscard->setWhatsThis(confirm);
  m_recConfirmStop->setWhatsThis(confirm);
  m_recConfirmMarker->setWhatsThis(Help(
      "If this is activated, you will be asked to enter the name of the last dropped marker. The alternate "
      "method of editing the marker name is to do it <b>before</b> dropping the marker, at the bottom of the "
      "window."));
  m_staysOnTop->setWhatsThis(
      Help("If this is activated, this window stays above any other window previously open."));
  // No tag occurs in this text, so Qt shows it as plain text and each double line break appears as
  // an empty line between paragraphs. A tag before the first break would turn it into rich text,
  // where those breaks collapse into spaces.
  m_getStartIds->setWhatsThis(Help(
      "If this is activated when you record digitally from a DAT recorder, $APP_NAME$ will read DAT Start "
      "IDs and automatically insert markers at the corresponding positions in the recorded file.\n\nThis "
      "needs an audio device that implements the TMS protocol of its maker.\n\nIt also needs a Windows MME "
      "driver."));
  m_recOpenFileAfter->setWhatsThis(
      Help("If this option is activated, the recorded audio file is opened in $APP_NAME$ after recording."));
  m_addMarkersAfterRecording->setWhatsThis(
      Help("If this option is activated and a recording is inserted into an audio file, markers are added to "
           "indicate the start and end of the new samples."));
  m_moveCursorAfter->setWhatsThis(Help("Moves the cursor to the end of the recording."));
}

// The fields here give the numbers that options elsewhere in the form work with, and several texts
// quote such an option's label in bold. Those quotes are plain words with no tie to the controls,
// so a renamed option must be searched for here.
void TRecordForm::SetValuesHelpTexts()
{
  m_levelThreshold->setWhatsThis(
      Help("Specify the average sound level that is sufficient to trigger recording."));
  m_autostartOnSoundDelay->setWhatsThis(Help(
      "This allows you to include a short section of audio just before the start point, to capture attacks, "
      "etc. It is only relevant when the option <b>Auto-start if sound detected</b> is activated."));
  m_startTime->setWhatsThis(
      Help("This setting determines the time (hours and minutes) at which recording will "
           "start when the option <b>Auto-start at specific time</b> is activated."));
  m_startOnTomorrow->setWhatsThis(
      Help("If this activated, the specified time is meant to be <b>tomorrow</b>."));
  m_durationToRecord->setWhatsThis(
      Help("This setting determines the length of the recording, when the option "
           "<b>Auto-stop after specific duration</b> is activated."));
  // This text and the next describe the two halves of one condition, level and duration, and each
  // names the other field. With a duration of 3 seconds, a dip below the threshold that lasts 2
  // does nothing, while a longer one ends the recording or sets the marker.
  m_silenceThreshold->setWhatsThis(Help(
      "This is the threshold value used for the options <b>Auto-stop if silence</b> and <b>Auto-create "
      "markers at silence points</b>. It is used in conjunction with the <b>Silence duration required</b> "
      "setting, so that recording is stopped (or a marker is added), if the input level stays below the "
      "Threshold value for the specified duration."));
  m_silenceDuration->setWhatsThis(Help(
      "This is the duration (time) value used for the options <b>Auto-stop if silence</b> and <b>Auto-create "
      "markers at silence points</b>. It is used in conjunction with the <b>Threshold</b> setting, so that "
      "recording is stopped (or a marker is added), if the input level stays below the Threshold value for "
      "the specified duration."));
  m_doSplitSize->setWhatsThis(
      Help("If this is selected, a new file is created when the recorded file reaches the "
           "size specified in the corresponding value field."));
  m_splitSize->setWhatsThis(
      Help("Specify the maximum size of a recorded file (if <b>split</b> mode is activated)."));
  m_doSplitDuration->setWhatsThis(
      Help("If this is selected, a new file is created when the recorded file reaches "
           "the length (time) specified in the corresponding value field."));
  m_splitDuration->setWhatsThis(
      Help("Specify the maximum duration of a recorded file (if split mode is activated)."));
  m_pauseBuffer->setWhatsThis(Help(
      "This is a <b>safety buffer</b> when you are using the Pause button in the Record dialog to make "
      "pauses "
      "in the recording: When you resume recording after being in Pause mode, $APP_NAME$ will use this "
      "buffer to capture the last short section of audio before you deactivated the Pause button. Thanks to "
      "it, nothing is missed while paused, since you can resume recording even after the sound you want has "
      "begun."));
}

// Covers the meters and the command buttons. Only the help of the m_Act controls is set here;
// their keys come from CreateButtonActionsByName(), which finds buttons by an object name that
// starts with "m_Act".
void TRecordForm::SetTransportHelpTexts()
{
  m_recordMeter->setWhatsThis(Help("Specify which meter you want to be displayed."));
  m_meterOptions->setWhatsThis(Help("Click this button to customize the level meter settings."));
  m_ActResetMeters->setWhatsThis(Help("Reset peak values."));
  m_ActMonitorInput->setWhatsThis(
      Help("If this is activated, the audio input is also sent to the output audio "
           "ports (not available if Windows MME driver is used)."));
  m_ActMonitorMix->setWhatsThis(Help(
      "If this is activated and the same audio ports are selected for monitoring and for playback (in the "
      "QBX Audio Connections window), the signals are mixed. If this is not activated, the monitor signal "
      "has priority."));
  m_ActDropMarkerGen->setWhatsThis(Help(
      "Clicking this button allows you to drop generic markers while you are recording. You can enter the "
      "desired name for the marker in the text field below the button. If no name is specified, the markers "
      "are numbered continuously. This is useful if you want to be able to quickly find important locations "
      "in the file, after having recorded it."));
  // Start and end of a region share one rule, as the two texts have it: a new marker takes the
  // place of the last one when both are of the same type. Two starts in a row leave one, but a
  // start, an end and a start leave three.
  m_ActDropMarkerRegLeft->setWhatsThis(
      Help("Create a marker to define the start of a region. If the previous "
           "inserted marker is of the same type, it is replaced by the new one."));
  m_ActDropMarkerRegRight->setWhatsThis(
      Help("Create a marker to define the end of a region. If the previous "
           "inserted marker is of the same type, it is replaced by the new one."));
  m_ActSoloRecord->setWhatsThis(
      Help("Reduce/increase the size of the window, and hide/show all other $APP_NAME$ windows."));
  m_recLabelText->setWhatsThis(Help("Edit the name of the next marker to insert."));
  m_ActStartRecord->setWhatsThis(Help("Start recording. If certain modes are activated, this will actually "
                                      "activate the <b>Pause</b> state."));
  // The last paragraph lists the conditions under which the button can be used: a named file, no
  // pause, and split mode off. Whoever changes when the button is enabled has to change this list
  // too, as nothing here ties the two together.
  m_ActSplitNow->setWhatsThis(Help(
      "Clicking this button opens the audio already recorded in a new window; recording continues. This is "
      "like the Split mode option, but here you decide manually when the splitting should occur.\n\nThe "
      "button is activated if you are recording a named file, you are not pausing and Split mode is not "
      "activated."));
  m_ActPauseRecord->setWhatsThis(Help("Pause recording, with the option to start it again."));
  m_ActStopRecord->setWhatsThis(Help("Stop recording completely."));
  m_ActDiscardRecord->setWhatsThis(Help("Stop recording and delete anything recorded so far."));
}

// Sets the order in which the Tab key moves through the form, whatever order the controls were
// created in. It needs the controls to exist, and a control that is not named in the chain is not
// placed by it.
void TRecordForm::SetTabOrder()
{
  // Only the position of an entry matters: to move a control in the tab order, move its entry. The
  // entries must belong to the same window, as Qt refuses to link widgets of different windows.
  // Controls on a tab page that is not showing stay in the chain and are passed over while hidden.
  QWidget* const chain[] = {m_recordOutputType,
                            m_recordAutoNumber,
                            m_recordNumber,
                            m_folder,
                            m_recPresetMenu,
                            m_sourceType,
                            m_autoStartOnSound,
                            m_autoStartOnTime,
                            m_autoStopOnSilence,
                            m_autoPauseOnSilence,
                            m_createMarkersAtPause,
                            m_tabs,
                            m_createMarkersAtSilence,
                            m_recordMeter,
                            m_meterOptions,
                            m_ActResetMeters,
                            m_ActMonitorInput,
                            m_ActDropMarkerGen,
                            m_ActDropMarkerRegLeft,
                            m_ActDropMarkerRegRight,
                            m_ActSoloRecord,
                            m_zid_helpButton,
                            m_ActStartRecord,
                            m_ActSplitNow,
                            m_ActPauseRecord,
                            m_ActStopRecord,
                            m_ActDiscardRecord,
                            m_monitorOnOpen,
                            m_monitorOnEndRecord,
                            m_stopPlaybackWhenRecord,
                            m_recConfirmDiscard,
                            m_recConfirmStop,
                            m_recConfirmMarker,
                            m_getStartIds,
                            m_recOpenFileAfter,
                            m_levelThreshold,
                            m_autostartOnSoundDelay,
                            m_startTime,
                            m_startOnTomorrow,
                            m_durationToRecord,
                            m_silenceThreshold,
                            m_silenceDuration,
                            m_doSplitSize,
                            m_doSplitDuration,
                            m_splitSize,
                            m_splitDuration,
                            m_pauseBuffer,
                            m_splitMode};
  // Each call puts the second widget right after the first, so the pairs are linked from the
  // front: with A, B, C the calls are (A, B) and then (B, C). Linked the other way round, B would
  // be moved behind A afterwards and C left where it was. The count starts at 1 because every step
  // looks back at chain[i - 1].
  for (size_t i = 1; i < std::size(chain); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}
