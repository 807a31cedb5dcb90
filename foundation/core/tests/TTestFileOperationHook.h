#pragma once
// The one fake of the file-operation hook, for the tests of every layer:
// installed for its lifetime (or until Uninstall), it records each
// operation and hands it on to what the test chose, and it can kill the
// process right after a chosen operation or break a file right after it
// is renamed into place.
#include "foundation/base/THook.h"
#include "foundation/core/TFile.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <functional>
#include <optional>
#include <unistd.h>
#include <vector>

class TTestFileOperationHook : public IFileOperationHook
{
public:
  struct TRecord
  {
    QString name;
    int operation;
    int64_t value;
  };

  void OnFileOperation(const TFileName& name, int operation, int64_t value) override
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
  // Operations after this one are not heard.
  void Uninstall() { m_installed.reset(); }

  std::vector<TRecord> records;
  // Hears each operation after it is recorded (the audio-file log, say).
  std::function<void(const TFileName&, int, int64_t)> handOn;
  // The process is killed right after this many operations; 0: never.
  size_t killAfter = 0;
  // Overwritten right after it is first renamed into place.
  TFileName breakAfterRename;

private:
  std::optional<TScopedHook<THook<IFileOperationHook>>> m_installed{std::in_place, g_fileOperationHook, this};
};
