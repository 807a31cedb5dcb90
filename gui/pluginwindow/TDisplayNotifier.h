#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class TPluginEditorHost;

// The application's display ticks at two rates, which editors subscribe to
// for their idle calls: rate 0 is the fast one (the plug-in setting
// "fastQbxGraphics"), rate 1 the slow one. A timer runs only while it has
// subscribers. Main thread.
class TDisplayNotifier : public QObject
{
  Q_OBJECT

public:
  static constexpr int kFastIntervalMs = 20;
  static constexpr int kSlowIntervalMs = 50;

  static TDisplayNotifier& Instance();

  void Subscribe(TPluginEditorHost* host, int rate);
  void Unsubscribe(TPluginEditorHost* host, int rate);
  bool IsSubscribed(const TPluginEditorHost* host, int rate) const;

private:
  TDisplayNotifier();
  void Tick(int rate);

  QTimer m_timers[2];
  std::vector<QPointer<TPluginEditorHost>> m_subscribers[2];
};
