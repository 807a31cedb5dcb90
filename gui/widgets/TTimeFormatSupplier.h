#pragma once

#include "model/audio/AudioTypes.h"
#include "model/audio/TTimeFormat.h"

#include <QObject>

class TTimeFormatSupplier;

// Announces every change of a supplier's current time format.
class TTimeFormatNotifier : public QObject
{
  Q_OBJECT
public:
  explicit TTimeFormatNotifier(TTimeFormatSupplier* supplier) : m_supplier(supplier) {}

  TTimeFormatSupplier* Supplier() const { return m_supplier; }

signals:
  void SignalNewTimeFormat(ETimeFormat timeFormat, const TTimeMetrics& timeMetrics);

private:
  TTimeFormatSupplier* m_supplier;
};

// Answers which time format and metrics are current and makes texts in
// them, for dialogs and controls that must show times the way the active
// document's ruler does. A mix-in: the main window is the system's
// supplier; dialogs of audio tools pass the questions on to it.
class TTimeFormatSupplier
{
public:
  TTimeFormatSupplier();
  virtual ~TTimeFormatSupplier();

  // Fills both with what the requesting object should use and updates the
  // cache; false (both untouched) when nothing is current.
  virtual bool FetchTimeFormat(ETimeFormat& timeFormat, TTimeMetrics& timeMetrics,
                               const QObject* requester) = 0;
  virtual QString LengthToText(frame_t length) = 0;
  virtual QString PositionToText(frame_t position, bool useOffset) = 0;

  // Ask FetchTimeFormat again and answer from the cache.
  ETimeFormat GetTimeFormat(const QObject* requester);
  const TTimeMetrics& GetTimeMetrics(const QObject* requester);

  void SetCurrentTimeFormat(ETimeFormat timeFormat, const TTimeMetrics& timeMetrics);

  TTimeFormatNotifier& Notifier() { return m_notifier; }

private:
  TTimeFormatNotifier m_notifier;
  ETimeFormat m_timeFormat = kTimeFormatDefault;
  TTimeMetrics m_timeMetrics;
};
