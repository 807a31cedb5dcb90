#pragma once
// The program as a user starts it, once for the whole suite: the real
// start-up with every subsystem's real answers, the main window on the
// display, and the real shutdown when the suite ends. Scenarios drive it
// with QTest as a user drives it and look at what the user sees or what is
// on disk; each leaves the window as it found it (its files closed).

#include "model/audio/AudioTypes.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QKeySequence>
#include <QPoint>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QTimer;
class QWidget;
class TActionRegistry;
class TAudioObject;
class TMainWorkspace;
class TSaveAudioFileAsDialog;
class TSonmiraApplication;
class TWave;
class TWaveView;

namespace TRunningProgram {

TSonmiraApplication& Application();
TMainWorkspace& MainWindow();
TActionRegistry& Commands();
// The main window's command of the key; a failure of the test when there is none.
QAction* Command(const char* key);

// Runs the program's events (and the vital messages of its threads) until
// the condition holds; false after the seconds.
bool RunUntil(const std::function<bool()>& condition, int seconds = 20);
// The number of playbacks the engine has started so far, taken before a
// play command and handed to RunUntilPlayedThrough.
int PlaybackSessions();
// Runs the program's events until a playback started after
// `sessionsBefore` has ended and the document no longer plays; false after
// the seconds. On a loaded machine a short playback can start and end
// between two looks at the document, so that it played is read from the
// engine's count of playbacks, never from having seen it play.
bool RunUntilPlayedThrough(const TAudioObject& document, int sessionsBefore, int seconds = 30);
// Once a playback ended, until what the simulated output played is all in
// its recording: the device's write of its last block may still be under
// way (a reader then sees part of it), so the wait ends when the recording
// grew by more than a block since, or stopped growing for a while.
void WaitForRecordingWritten(const QString& recording);
// Runs the program's events for the milliseconds: only where time itself
// is what the step needs (a double-click interval, a timer of the
// program's own); every other step waits with RunUntil or SettleEvents.
void RunFor(int milliseconds);
// Serves what the program has queued so far and lets no time pass for its
// own sake: the posted events, the timers already due, its threads' vital
// messages and the window system's answers to what it asked. For a step
// whose effect comes through the event queue; what another thread or a
// later timer brings is waited for with RunUntil.
void SettleEvents();

// Waits, from inside whatever event loop runs then (a menu's, a dialog's),
// until `find` answers a widget on screen, and hands it to `answer` once,
// as a user who waits to see it before choosing; a failure of the test
// naming `what` when nothing showed within the seconds or by the end of
// the object's life.
class TWhenShown
{
public:
  TWhenShown(const char* what, std::function<QWidget*()> find, std::function<void(QWidget&)> answer,
             int seconds = 20);
  ~TWhenShown();
  TWhenShown(const TWhenShown&) = delete;
  TWhenShown& operator=(const TWhenShown&) = delete;
  bool Answered() const { return m_answered; }
  // Waits with the program's events until the answer has run; false after the seconds.
  bool Wait(int seconds = 20);

  // The popup menu open now, or the modal dialog, for `find`.
  static QWidget* OpenPopupMenu();
  static QWidget* OpenModalDialog();

private:
  void Poll();

  std::string m_what;
  std::function<QWidget*()> m_find;
  std::function<void(QWidget&)> m_answer;
  std::unique_ptr<QTimer> m_poll;
  QDeadlineTimer m_deadline;
  bool m_answered = false;
  bool m_reported = false;
};

// The main window shown at the size, as on a screen of that size.
void ShowMainWindowAt(QSize size);

// A fresh folder of the suite's for the scenario's files.
QString NewFolder(const QString& name);
// The environment of a program started over the settings of the root that
// another run of the suite used (its home, configuration, cache, data and
// runtime folders), as the next start of a killed program finds them.
QProcessEnvironment EnvironmentOfRoot(const QString& root);
// Runs this suite again as a child with only the one scenario, the
// environment variable set to the value (which tells the scenario that it
// is the child's), until it ends; its output, empty and a failure of the
// test when it did not end by itself, or ended reporting a sanitizer's
// finding.
QByteArray RunScenarioAsChild(const char* scenario, const char* variable, const QString& value);
// A file of each layout and sample format a user brings (mono 16-bit,
// stereo float, six channels 24-bit), for parameterised scenarios, and the
// name of a case ("six_channel_24_bit").
struct TFileKind
{
  const char* name;
  int channels;
  const char* encoding; // sox's
};
extern const TFileKind kFileKinds[3];
std::string FileKindName(const ::testing::TestParamInfo<TFileKind>& info);
// Makes a Wave file with sox: a tone on each channel (each its own
// frequency) of the seconds, in the channels and the sox encoding
// ("-b 16 -e signed-integer", "-b 32 -e floating-point"); false when sox
// fails.
bool MakeToneFile(const QString& path, int channels, const QString& encoding, double seconds,
                  int rate = 44100);
// The file's samples as sox reads them, interleaved, as 32-bit floats.
std::vector<float> SoxSamples(const QString& path);
// The document's samples, channel after channel, as the program reads them.
std::vector<std::vector<float>> DocumentSamples(TWave& document);

// Opens the files as the command line and a second start do, and answers
// the document of the last one once its view is the active one; null, and a
// failure of the test, otherwise.
TWave* OpenFiles(const QStringList& paths);
TWave* ActiveWave();
TWaveView* ActiveWaveView();
// The main waveform pane of the active view.
QWidget* ActiveWaveControl();
// The entry of the main window's File menu with the text; null, and a
// failure of the test, when there is none.
QAction* FileMenuEntry(const QString& text);
// Shows the ribbon's tab of the title, as a click on it does.
void ShowRibbonTab(const QString& title);
// Where the button of a command may be: on screen, or also inside a ribbon
// panel folded for want of room (docked windows beside the file take it).
enum class EButtonPlace
{
  kOnScreen,
  kOnScreenOrFolded
};
// The button that stands for the main window's command; null, and a failure
// of the test, when none is where the place says.
QAbstractButton* RibbonButton(const char* key, EButtonPlace place = EButtonPlace::kOnScreen);

// A left-button drag from one point of the widget to another, given to the
// widget under the pointer as the window system gives it.
void DragAcross(QWidget* widget, QPoint from, QPoint to);

// Keys pressed in the main waveform pane of the active view, the main
// window active as on a desktop.
void PressKeys(QKeySequence keys);

// Makes the widget's window the active one as a click on it does, and
// waits until the window system says so: a question that has just closed
// may still be handing the focus on. False when it does not within the
// seconds.
bool ActivateWindowOf(QWidget& widget, int seconds = 10);
// Gives the widget the keyboard focus in its active window, as a click on
// it does; false when it does not take it.
bool FocusForTyping(QWidget& widget);
// Keys typed into the widget that has the keyboard focus, as the window
// system delivers them; a failure of the test when none has it.
void TypeIntoFocus(QKeySequence keys);
void TypeIntoFocus(const QString& text);

// Lets go of the modifier keys the program still takes for held: QTest's
// release of Ctrl (Shift, Alt, Meta) still carries it, and the program keeps
// the last key event's modifiers as the keyboard's state, so the next click
// or selection would be made with Ctrl held. Every scenario starts and ends
// with none held.
void LetGoOfModifierKeys();

// Cuts a part near the start of the active file, with the mouse and Ctrl+X,
// as a user changes a file.
void CutAPartOfTheActiveFile();

// Answers the Save Audio File dialog as a user who chooses the Wave format
// as two mono files under the title.
void SaveAsTwoMonoWaveFiles(TSaveAudioFileAsDialog& dialog, const QString& title);

// Closes every open document without saving it, answering no question, and
// forgets how they were shown.
void CloseAllDocuments();

// The audio connection a user chooses: the simulated output device, at its
// own pace, its two outputs the stereo pair, without the short fades at the
// start and the end of playback, recording what it plays into a file of the
// suite's, whose path it answers. Chosen once the devices are known, as the
// connection dialog does, and kept for the rest of the suite.
QString SimulatedOutputRecording();

} // namespace TRunningProgram
