/*
 * Routes Qt's log messages through a process-wide handler that stores each warning as "category:
 * text" under the capture's mutex and then passes it to the hook, until the destructor puts the
 * earlier handler back.
 */
#include "TestLogCapture.h"

#include <QtGlobal>

namespace {
TTestLogCapture* g_capture = nullptr;
QtMessageHandler g_previous = nullptr;
} // namespace

TTestLogCapture::TTestLogCapture(std::function<void(const QString&)> onMessage)
    : m_onMessage(std::move(onMessage))
{
  g_capture = this;
  g_previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const QString line = QString::fromUtf8(context.category ? context.category : "") + ": " + text;
        if (type == QtWarningMsg && g_capture) {
          {
            std::lock_guard<std::mutex> lock(g_capture->m_mutex);
            g_capture->m_messages << line;
          }
          // The hook runs after the lock is released, so it can call Messages() or Contains()
          // without deadlocking on the mutex.
          if (g_capture->m_onMessage)
            g_capture->m_onMessage(line);
        }
      });
}

TTestLogCapture::~TTestLogCapture()
{
  qInstallMessageHandler(g_previous);
  g_capture = nullptr;
}

QStringList TTestLogCapture::Messages() const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_messages;
}

bool TTestLogCapture::Contains(const QString& part) const
{
  for (const QString& line : Messages())
    if (line.contains(part))
      return true;
  return false;
}
