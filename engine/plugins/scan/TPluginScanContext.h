#pragma once

#include "engine/plugins/scan/TDllInFolder.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class TAudioEngine;
class TPluginCheckerProcess;
class TPluginSecureChecker;

// A file the scan did not register, and why: shown in the scan's report.
struct TPluginRejection
{
  QString file;
  QString reason;
};

// The state of one scan, shared by its loop (the worker thread), the
// watchdog and the progress display (the main thread). The loop owns the
// lists; the watchdog appends to the ignore list only while busy is 1, when
// the loop waits.
struct TPluginScanContext
{
  enum EMode
  {
    kRegisterRealTime = 1,
    kAcceptOffline = 2,
    kFillModuleList = 4
  };

  int mode = kRegisterRealTime | kAcceptOffline | kFillModuleList;
  TFileNameList files;
  std::vector<TDllInFolder> cache;
  QStringList ignoreList;
  TFileName markerFile;
  bool* dirty = nullptr;
  std::atomic<bool> finished{false};
  std::atomic<bool> manySubPlugins{false};
  std::atomic<int> counter{0};
  int total = 1;
  std::atomic<int> attempt{0};
  int skippedAttempt = -1;
  bool noEvaluation = false;
  std::atomic<int> busy{0};

  // The examination's guarded checker; the watchdog sets its kill request.
  std::mutex checkerMutex;
  QPointer<TPluginSecureChecker> checker;

  // The text and file being examined, written by the loop and read by the
  // watchdog under the mutex.
  std::mutex textMutex;
  QString currentText;
  TFileName currentFile;

  // The watchdog's snapshot and clock (main thread only).
  QString snapshotText;
  TFileName snapshotFile;
  int snapshotCounter = -1;
  int snapshotTotal = -1;
  QElapsedTimer timer;
  int watchdogMs = 30000;

  // How files are examined.
  TAudioEngine* engine = nullptr;
  bool cacheExisted = false;
  bool outOfProcess = true;
  TFileName logFolder;
  TFileName checkerProgram;
  // The checker program kept from one file to the next (scanning thread).
  TPluginCheckerProcess* checkerProcess = nullptr;
  int checkerStarts = 0;
  // The folder each file was found in, for the vendor fallback of a file in
  // a vendor's sub-folder.
  std::function<TFileName(const TFileName&)> searchedFolderOf;
  // Writes the ignore list file after the watchdog added to it.
  std::function<void(const QStringList&)> writeIgnoreList;

  std::mutex reportMutex;
  std::vector<TPluginRejection> rejections;
  int registered = 0;

  void SetCurrentText(const QString& text)
  {
    std::lock_guard<std::mutex> guard(textMutex);
    currentText = text;
  }
  void SetCurrentFile(const TFileName& file)
  {
    std::lock_guard<std::mutex> guard(textMutex);
    currentFile = file;
  }
  void Reject(const TFileName& file, const QString& reason)
  {
    std::lock_guard<std::mutex> guard(reportMutex);
    for (const TPluginRejection& r : rejections) {
      if (r.file == file.qString())
        return; // the first reason is the one that counts
    }
    rejections.push_back({file.qString(), reason});
  }
};
