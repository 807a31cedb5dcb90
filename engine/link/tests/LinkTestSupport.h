#pragma once

#include "foundation/testkit/TTestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest/QTest>

#include <sys/stat.h>

// A folder of mode 0700, as the discovery asks.
inline QString NewPrivateFolder(const QString& name)
{
  const QString folder = TTestEnvironment::NewFolder(name);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  return folder;
}

// An IPC endpoint of its own for each test, in the private runtime folder.
inline QByteArray NewEndpoint(const char* name)
{
  return "ipc://" + QFile::encodeName(NewPrivateFolder(QString("ep-") + name)) + "/link.ipc";
}

// A post-process description of one program, started with "-open" and the file.
inline QByteArray AeppDescription(const QByteArray& name, const QByteArray& version, const QByteArray& path,
                                  const QByteArray& root = "AudioExportPostProcess")
{
  return "<?xml version=\"1.0\"?><" + root + "><Executable><Name>" + name + "</Name><Version>" + version +
         "</Version><Path>" + path + "</Path><Argument>-open</Argument><Argument>\"$PATH\"</Argument>" +
         "</Executable></" + root + ">";
}

// A program that writes each argument it is started with on a line of the
// file, which appears whole once it has run.
inline bool WriteArgumentRecorder(const QString& program, const QString& arguments)
{
  const QByteArray file = QFile::encodeName(arguments);
  if (!TTestEnvironment::WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                file + ".part' && mv '" + file + ".part' '" + file + "'\n"))
    return false;
  return ::chmod(QFile::encodeName(program).constData(), 0755) == 0;
}

// The stand-in sequencer, started with the folder and the endpoint; waits
// for its line "ready".
class TFakeSequencer
{
public:
  TFakeSequencer(const QString& folder, const QByteArray& endpoint, QStringList more = {})
  {
    m_process.setProgram(TTestEnvironment::ExecutableFolder() + "/FakeSequencer");
    m_process.setArguments(QStringList{"--folder", folder, "--endpoint", QString::fromUtf8(endpoint)} + more);
    m_process.start();
    m_ready = m_process.waitForStarted(10000) && WaitForLine("ready");
  }
  ~TFakeSequencer()
  {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(10000);
    }
  }
  bool IsReady() const { return m_ready; }
  qint64 ProcessId() const { return m_process.processId(); }
  void Tell(const QByteArray& line) { m_process.write(line + '\n'); }
  // Waits, bounded, for a line that begins with the text; the lines before
  // it are dropped.
  bool WaitForLine(const QByteArray& start, int timeoutMs = 10000)
  {
    return QTest::qWaitFor(
        [&] {
          while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith(start)) {
              m_lastLine = line;
              return true;
            }
          }
          m_process.waitForReadyRead(10);
          return false;
        },
        timeoutMs);
  }
  const QByteArray& LastLine() const { return m_lastLine; }
  void Kill()
  {
    m_process.kill();
    m_process.waitForFinished(10000);
  }
  bool Quit()
  {
    Tell("quit");
    return m_process.waitForFinished(10000);
  }

private:
  QProcess m_process;
  QByteArray m_lastLine;
  bool m_ready = false;
};
