#pragma once

#include <QElapsedTimer>

// A scope guard for calls that must not take long (a command sent to another
// thread, say): when the scope lasted longer than the limit, it logs a warning
// with the label and the time taken on the named logging category.
class TWarnOnDelay
{
public:
  TWarnOnDelay(const char* label, int limitMs, const char* category = "Log.AudioStreaming");
  ~TWarnOnDelay();
  TWarnOnDelay(const TWarnOnDelay&) = delete;
  TWarnOnDelay& operator=(const TWarnOnDelay&) = delete;

  qint64 ElapsedMs() const { return m_timer.elapsed(); }

private:
  const char* m_label;
  int m_limitMs;
  const char* m_category;
  QElapsedTimer m_timer;
};
