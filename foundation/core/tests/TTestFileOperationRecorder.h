#pragma once
// The one recorder of file operations, for the tests of every layer:
// connected for its lifetime (or until Disconnect), it records each
// operation and hands it on to what the test chose, and it can kill the
// process right after a chosen operation or break a file right after it
// is renamed into place.
#include "foundation/core/TFile.h"
#include "foundation/core/TFileOperationNotices.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <csignal>
#include <functional>
#include <unistd.h>
#include <vector>

class TTestFileOperationRecorder
{
public:
  struct TRecord
  {
    QString name;
    int operation;
    int64_t value;
  };

  TTestFileOperationRecorder()
  {
    m_connection = QObject::connect(
        &TFileOperationNotices::Instance(), &TFileOperationNotices::SignalFileOperation,
        [this](const TFileName& name, int operation, int64_t value) { Record(name, operation, value); });
  }
  ~TTestFileOperationRecorder() { Disconnect(); }
  TTestFileOperationRecorder(const TTestFileOperationRecorder&) = delete;
  TTestFileOperationRecorder& operator=(const TTestFileOperationRecorder&) = delete;

  // Operations after this one are not heard.
  void Disconnect() { QObject::disconnect(m_connection); }

  std::vector<TRecord> records;
  // Hears each operation after it is recorded (the audio-file log, say).
  std::function<void(const TFileName&, int, int64_t)> handOn;
  // The process is killed right after this many operations; 0: never.
  size_t killAfter = 0;
  // Overwritten right after it is first renamed into place.
  TFileName breakAfterRename;

private:
  void Record(const TFileName& name, int operation, int64_t value)
  {
    records.push_back({name.qString(), operation, value});
    if (handOn)
      handOn(name, operation, value);
    if (killAfter != 0 && records.size() == killAfter)
      ::kill(::getpid(), SIGKILL);
    if (operation == TFile::kRenamed && !breakAfterRename.IsEmpty() && name == breakAfterRename) {
      breakAfterRename.Clear();
      QFile file(name.qString());
      if (file.open(QIODevice::ReadWrite))
        file.write("XXXX"); // no longer the file that was written
    }
  }

  QMetaObject::Connection m_connection;
};
