#pragma once
// Tells when a master section is made: it is made when playback first needs
// it and again after a shutdown, so whoever follows its signals (the plug-in
// windows of its slots) connects to each one here, before its first insert.
// Main thread.
#include <QObject>

class TMasterSection;

class TMasterSectionSignaler : public QObject
{
  Q_OBJECT
public:
  static TMasterSectionSignaler& Instance();

signals:
  void SignalMasterSectionMade(TMasterSection* master);
};
