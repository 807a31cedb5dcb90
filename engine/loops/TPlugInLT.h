#pragma once
// The base of every loop-tuner plug-in: its display name (the loop
// window's title, by which plug-ins sort) and the progress display that
// answers the engines' progress requests. Without a display, or before
// ltrProgressBegin, steps answer "continue" and nothing shows.
#include "engine/loops/TLoopTuner.h"

#include <QString>

class ILoopProgressDisplay;

class TPlugInLT : public TLoopTuner
{
public:
  void SetProgressDisplay(ILoopProgressDisplay* display) { m_progress = display; }
  void SetDisplayName(const QString& name) { m_displayName = name; }
  const QString& GetDisplayName() const { return m_displayName; }
  // The order of plug-ins in a list: their display names, case ignored.
  int Compare(const TPlugInLT& other) const;

protected:
  // Requests ltrProgressBegin to ltrProgressEnd.
  qint64 HandleProgress(ELoopTunerRequest request, qintptr value);

private:
  QString m_displayName;
  ILoopProgressDisplay* m_progress = nullptr;
  bool m_progressRunning = false;
};
