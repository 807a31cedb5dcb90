#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// Collects the warnings logged while it lives; a hook may react to each one
// (on the logging thread).
class TTestLogCapture
{
public:
  explicit TTestLogCapture(std::function<void(const QString&)> onMessage = {});
  ~TTestLogCapture();

  QStringList Messages() const;
  bool Contains(const QString& part) const;

private:
  mutable std::mutex m_mutex;
  QStringList m_messages;
  std::function<void(const QString&)> m_onMessage;
};
