#include "gui/appkit/ScreenFit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void KeepWithinScreen(QWidget& window)
{
  QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (!screen)
    screen = window.screen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QRect inner = window.geometry();
  const QRect frame = window.frameGeometry();
  // What the frame adds around the window: title bar and borders.
  const QSize border = frame.size() - inner.size();
  const QSize fitting = inner.size().boundedTo(area.size() - border).expandedTo(window.minimumSize());
  if (fitting != inner.size())
    window.resize(fitting);
  const QSize frameSize = fitting + border;
  const int x =
      std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frameSize.width()));
  const int y =
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frameSize.height()));
  if (x != frame.left() || y != frame.top())
    window.move(x, y);
}

namespace {

// Looks for the frame from the window's first show on: the window manager
// frames a window after it is mapped, and the toolkit learns the frame's
// size a moment later still, with no event of its own. Fits the window
// once the frame is known and goes; gives up after a few seconds (no
// window manager: no frame to fit). It looks often at first, when a frame
// usually comes, and ever less often after, so that a display with no
// window manager does not wake the program twenty times a second.
class TFrameWatcher : public QObject
{
public:
  explicit TFrameWatcher(QWidget& window) : QObject(&window), m_window(window)
  {
    window.installEventFilter(this);
    m_poll.setInterval(kFirstPollMs);
    connect(&m_poll, &QTimer::timeout, this, &TFrameWatcher::FitIfFramed);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == &m_window && event->type() == QEvent::Show && !m_poll.isActive()) {
      m_shown.start();
      m_poll.start();
    }
    return false;
  }

private:
  static constexpr int kFirstPollMs = 50;
  static constexpr int kLongestPollMs = 800;
  static constexpr qint64 kGiveUpMs = 5000;

  void FitIfFramed()
  {
    const bool framed = m_window.frameGeometry() != m_window.geometry();
    if (!framed && m_shown.elapsed() < kGiveUpMs) {
      m_poll.setInterval(std::min(2 * m_poll.interval(), kLongestPollMs));
      return;
    }
    m_poll.stop();
    m_window.removeEventFilter(this);
    if (framed)
      KeepWithinScreen(m_window);
    deleteLater();
  }

  QWidget& m_window;
  QTimer m_poll;
  QElapsedTimer m_shown;
};

} // namespace

void KeepWithinScreenOnceFramed(QWidget& window)
{
  new TFrameWatcher(window);
}
