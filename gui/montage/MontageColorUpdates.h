#pragma once

#include <QObject>

// Tells every montage view that the montage colour set changed (the colours
// dialog, a theme loaded): their track areas draw their clips again. Main
// thread.
class TMontageColorSignaler : public QObject
{
  Q_OBJECT
public:
  static TMontageColorSignaler& Instance();

signals:
  void SignalUpdatedMontageColors();
};

// Every open montage shows the colour set as it is now.
void UpdateAllMontageColors();
