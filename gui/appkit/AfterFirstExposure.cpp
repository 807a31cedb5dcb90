/*
 * Delays work with a helper object that is a child of the window and so dies with it, pending
 * timers included. An expose event and a timer of one second both lead to Run, and whichever comes
 * first does the work, once.
 */
#include "gui/appkit/AfterFirstExposure.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr int kLatestMs = 1000;

// Runs the work once the watched window is exposed: the check comes after
// the exposure has been handled, when the window has painted.
class TAfterExposure : public QObject
{
public:
  TAfterExposure(QWidget* owner, QWindow* window, std::function<void()> work)
      : QObject(owner), m_window(window), m_work(std::move(work))
  {
    if (window)
      window->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &TAfterExposure::Run);
    // The window may be exposed already, in which case no further event need come.
    CheckSoon();
  }

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == m_window && event->type() == QEvent::Expose)
      CheckSoon();
    return false;
  }

private:
  void CheckSoon()
  {
    // A timer of zero fires after the current event has been handled. A missing native window
    // counts as ready, so the work is not held up by it.
    QTimer::singleShot(0, this, [this] {
      if (!m_window || m_window->isExposed())
        Run();
    });
  }
  void Run()
  {
    if (!m_work)
      return;
    if (m_window)
      m_window->removeEventFilter(this);
    // The work moves to a local and the member is emptied first: a second Run then returns at
    // once, and the work may even destroy the window, and this object with it, while it runs.
    const std::function<void()> work = std::exchange(m_work, {});
    deleteLater();
    work();
  }

  const QPointer<QWindow> m_window;
  std::function<void()> m_work;
};

} // namespace

void RunAfterFirstExposure(QWidget* window, std::function<void()> work)
{
  if (!window)
    return;
  // Without a native window there would be nothing to watch for exposure.
  if (!window->windowHandle())
    window->createWinId();
  new TAfterExposure(window, window->windowHandle(), std::move(work));
}
