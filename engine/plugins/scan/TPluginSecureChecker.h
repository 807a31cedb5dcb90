#pragma once

#include "engine/plugins/scan/TPluginQuestions.h"
#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QProcess;

// A checker program kept running from one plug-in file to the next, so that
// a scan starts it once rather than once per file: the next checker hands
// it its file ("NextPlugin"), and a checker whose plug-in crashed, hung or
// failed leaves none behind, so that the next starts a fresh one. Owned and
// used by the scanning thread; Quit ends it.
class TPluginCheckerProcess
{
public:
  TPluginCheckerProcess();
  ~TPluginCheckerProcess();
  TPluginCheckerProcess(const TPluginCheckerProcess&) = delete;
  TPluginCheckerProcess& operator=(const TPluginCheckerProcess&) = delete;

  // Asks a running program to end (it answers "quit"), else does nothing.
  void Quit();
  // How many programs were started.
  int Starts() const { return m_starts; }

private:
  friend class TPluginSecureChecker;
  std::unique_ptr<QProcess> m_process;
  TFileName m_logFolder;
  TFileName m_plugin; // the file the running program answers for
  int m_starts = 0;
};

// Asks the scan's questions about one plug-in file without letting a
// plug-in that crashes or hangs take the program down: normally through the
// checker program, one request and one answer at a time through four files
// in the log folder ("<file>.req_body", ".req_ready", ".ans_body",
// ".ans_ready"); for an internal plug-in, or when asked to, inside this
// process. A failed exchange (program gone, write error, kill request,
// "__error__") throws a TException without a message.
//
// Created, asked and destroyed by the scanning thread; only the kill request
// is set from another thread.
class TPluginSecureChecker : public QObject
{
public:
  struct TSetup
  {
    TFileName plugin;
    bool outOfProcess = true;
    QString internalName; // non-empty: always in-process
    TFileName logFolder;  // "Cache/PluginLogs" under the settings root
    TFileName program;    // the checker program
    bool debug = false;   // "-debug" instead of "-normal"
    // A program to reuse and to leave running (none: one of its own).
    TPluginCheckerProcess* shared = nullptr;
  };

  // Starts the program or loads the module; throws when the program does
  // not start.
  explicit TPluginSecureChecker(const TSetup& setup);
  ~TPluginSecureChecker() override;

  bool IsReallyPlugin();
  bool InitQbxEffect();
  QString VendorName();
  QString Category();
  int GetQbxVersion();
  bool IsShell();
  // Fills the three values from the answer (untouched parts stay as given).
  bool GetNextSubPlugin(QString& name, QByteArray& id, QString& category);
  bool HasEditor();
  bool IsInstrument();
  bool OpenPlugin();
  bool CanRealTime();
  QByteArray GetPluginId();
  bool ClosePlugin();

  // Any thread: makes the current or next wait give up.
  void RequestKill() { m_killRequest.exchange(1); }
  bool IsOutOfProcess() const { return m_outOfProcess; }

  // The four protocol files of a plug-in file in a log folder.
  static TFileName AnswerBodyFile(const TFileName& logFolder, const TFileName& plugin);
  static TFileName AnswerReadyFile(const TFileName& logFolder, const TFileName& plugin);
  static TFileName RequestBodyFile(const TFileName& logFolder, const TFileName& plugin);
  static TFileName RequestReadyFile(const TFileName& logFolder, const TFileName& plugin);

private:
  friend class TPluginCheckerProcess;
  TPluginSecureChecker() = default;
  void SetFiles(const TFileName& logFolder, const TFileName& plugin);
  void Start(const TSetup& setup);
  bool HandOver(const TSetup& setup);
  void SendCommand(const char* command, bool quitting);
  void SendCommand(const QByteArray& body, bool quitting);
  void WaitAnswer(bool quitting);
  void ReadAnswer();
  void DeleteProtocolFiles();
  [[noreturn]] void Fail(const char* line);

  TFileName m_answerBody;
  TFileName m_answerReady;
  TFileName m_requestBody;
  TFileName m_requestReady;
  QString m_internalName;
  std::unique_ptr<TPluginQuestions> m_questions; // in-process only
  bool m_outOfProcess = true;
  TPluginCheckerProcess* m_shared = nullptr;
  std::unique_ptr<QProcess> m_ownProcess;
  QProcess* m_process = nullptr;
  QByteArray m_answer;
  std::atomic<int> m_killRequest{0};
};
