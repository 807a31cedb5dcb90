#pragma once

#include <QToolButton>

class TActionRegistry;

// A status-bar indicator: flat text with an optional small icon that acts
// on clicks. It tells left, right and any clicks apart; the slots it drives
// are command slots, so the registry argument is null (run at once).
class TStatusBarLabel : public QToolButton
{
  Q_OBJECT
public:
  explicit TStatusBarLabel(QWidget* parent = nullptr);
  TStatusBarLabel(const QIcon& icon, QWidget* parent = nullptr);

signals:
  void SignalLeftClick(const TActionRegistry* registry);
  void SignalRightClick(const TActionRegistry* registry);
  void SignalAnyClick(const TActionRegistry* registry);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
