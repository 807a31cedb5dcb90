#pragma once
// What the batch windows tell the rest of the program, whichever window
// ran: a run has ended, after how many seconds (the long-task alarm hears
// it). One object for the application.
#include <QObject>

class TBatchRuns : public QObject
{
  Q_OBJECT
signals:
  void SignalRunEnded(int seconds);
};

TBatchRuns& BatchRuns();
