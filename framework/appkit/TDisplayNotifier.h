#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

// What the display ticks are told to: meters redraw, plug-in editors get
// their idle calls.
class IDisplaySubscriber
{
public:
  virtual ~IDisplaySubscriber() = default;
  // Main thread; `rate` is the tick's rate.
  virtual void OnDisplayNotification(int rate) = 0;
};

// The application's display ticks at two rates: fast (every 20 ms, what the
// plug-in setting "fastQbxGraphics" asks for) and slow (every 50 ms, the
// meters' and the other editors' rate). A timer runs only while its rate has
// subscribers. Main thread.
class TDisplayNotifier : public QObject
{
public:
  enum ERate
  {
    kFast = 0,
    kSlow = 1
  };
  static constexpr int kFastIntervalMs = 20;
  static constexpr int kSlowIntervalMs = 50;

  static TDisplayNotifier& Instance();

  void Subscribe(IDisplaySubscriber* subscriber, int rate);
  void Unsubscribe(IDisplaySubscriber* subscriber, int rate);
  bool IsSubscribed(const IDisplaySubscriber* subscriber, int rate) const;
  // One tick of the rate now, as its timer gives it.
  void Notify(int rate);

private:
  TDisplayNotifier();

  QTimer m_timers[2];
  std::vector<IDisplaySubscriber*> m_subscribers[2];
};
