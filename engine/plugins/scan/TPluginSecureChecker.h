#pragma once

#include "engine/plugins/scan/TPluginQuestions.h"
#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QProcess;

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
  void SendCommand(const char* command, bool quitting);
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
  std::unique_ptr<QProcess> m_process;
  QByteArray m_answer;
  std::atomic<int> m_killRequest{0};
};
