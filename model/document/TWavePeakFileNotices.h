#pragma once
// Connects the audio-file documents to the peak-file notices of the files
// below them for as long as it lives: once for the program at start-up,
// and in tests that watch documents follow a peak build. Main thread.
#include <QObject>

class TAudioFile;

class TWavePeakFileNotices
{
public:
  TWavePeakFileNotices();
  TWavePeakFileNotices(const TWavePeakFileNotices&) = delete;
  TWavePeakFileNotices& operator=(const TWavePeakFileNotices&) = delete;

private:
  // The documents' side of the notices (TPeakFileSignaler).
  static void PeakFileProgress(TAudioFile* file, bool finished, double progress);
  static void PeakBuildBegun(QObject* object);
  static void PeakBuildEnded(QObject* object);

  // The receiver of the connections: they end with it.
  QObject m_receiver;
};
