#pragma once

#include "app/shell/TCommandLine.h"
#include "framework/shell/TSonmiraIdentity.h"

#include <memory>

class TBaseLibraryServices;
class TSingleInstance;
class TSonmiraApplication;
class TTerminationSignals;

// The running program: its start-up in order, the event loop and its
// shutdown in order. The entry point runs it; the wiring tests run the same
// start-up and shutdown in their own process and drive the window between
// them, so that what they test is what a user starts.
class TProgram
{
public:
  TProgram(const TSonmiraIdentity& identity, const TCommandLine& line);
  ~TProgram();

  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Installs every subsystem's answers; before the application object
  // exists, once per process.
  static void InstallSubsystemHooks();

  enum class EStart
  {
    kStarted,  // the main window is up; the event loop may run
    kForwarded // another instance runs and took the files: end at once
  };
  // Builds the application object, reads the settings, shows the main
  // window and queues the command line's files.
  EStart Start(int& argc, char** argv);
  // The event loop; returns its exit code.
  int Exec();
  // Shuts the subsystems down in order and deletes the global objects; runs
  // once, also when the event loop never ran.
  void Shutdown();

  TSonmiraApplication& Application() const { return *m_application; }

private:
  // Keeps the messages for the Diagnostics preferences, and in the log file
  // when the user asked for it at the last start.
  void StartMessageLog();

  TSonmiraIdentity m_identity;
  TCommandLine m_line;
  std::unique_ptr<TSonmiraApplication> m_application;
  std::unique_ptr<TSingleInstance> m_instance;
  std::unique_ptr<TBaseLibraryServices> m_baseServices;
  std::unique_ptr<TTerminationSignals> m_terminationSignals;
  bool m_started = false;
  bool m_shutDown = false;
};
