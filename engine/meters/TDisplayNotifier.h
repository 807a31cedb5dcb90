#pragma once

#include <QObject>
#include <QTimer>
#include <QVector>

class TAudioMeterManager;

// The display tick of the meters: one timer on the main thread, 20 ticks a
// second, that notifies every subscribed manager (notification code 0).
// Runs only while someone is subscribed. Main thread.
class TDisplayNotifier : public QObject
{
  Q_OBJECT
public:
  static constexpr int kIntervalMs = 50;

  static TDisplayNotifier& Instance();
  void Subscribe(TAudioMeterManager* manager);
  void Unsubscribe(TAudioMeterManager* manager);
  // One tick now, as the timer gives it.
  void Notify(int code = 0);

private:
  TDisplayNotifier();
  QTimer m_timer;
  QVector<TAudioMeterManager*> m_managers;
};
