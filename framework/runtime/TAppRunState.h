#pragma once

#include <QtGlobal>

// How far the program is on its way out. Quitting begins when the user (or
// a signal) ends the event loop; shutting down when the subsystems are taken
// down in order; the late shutdown after the main window is gone.
enum class EAppPhase
{
  kRunning = 0,
  kQuitting = 1,
  kShuttingDown = 2,
  kLateShutdown = 3
};

// The run state of the program that every layer may read, from any thread,
// without reaching the application object: whether it has a user interface,
// its phase, whether a window layout is being restored, and the few states
// the application object sets for the layers below. The application object
// sets them; a program without one (a test, a headless tool) reads the
// defaults: running, with a user interface, no application with windows.
class TAppRunState
{
public:
  // A run without user interface answers message boxes with their default
  // button and shows no window.
  static bool HasGui();
  static void SetHasGui(bool hasGui);
  static bool IsBackgroundProcess() { return !HasGui(); }

  // Whether an application object with windows exists, to which a question
  // can be put.
  static bool HasWindowApplication();
  static void SetWindowApplication(bool exists);

  // Set once the event loop is about to end; never cleared.
  static bool IsIrreversiblyQuitting();
  static void SetIrreversiblyQuitting();

  // The irreversible quit counts as quitting while the phase is still running.
  static EAppPhase Phase();
  static void SetPhase(EAppPhase phase);
  // After the application object is gone, every phase question answers yes.
  static bool IsQuitting();
  static bool IsShuttingDown();
  static bool IsLateShutdown();
  static void SetApplicationGone(bool gone);

  // True from the construction of the main window until its layout restore
  // ended: no question is asked then. Answers the previous state.
  static bool IsRestoringWindowLayout();
  static bool SetRestoringWindowLayout(bool restoring);

  // The application-wide save-selection flag: the save-as in progress saves
  // the selection only.
  static bool IsSavingSelection();
  static void SetSavingSelection(bool on);

  // The native id of the main window when it has one already, else 0. The
  // application object names the function that answers it; plug-ins ask
  // from their threads.
  static quintptr MainWindowNativeId();
  static void SetMainWindowNativeIdSource(quintptr (*source)());
};
