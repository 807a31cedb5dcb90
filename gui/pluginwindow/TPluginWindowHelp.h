#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QToolBar;
class TPluginWindow;

// The help of a plug-in window: its title bar's help command and F1 key,
// the window's What's This text and help address for the program's own
// plug-ins, and help requests from What's This mode. The window owns it.
class TPluginWindowHelp : public QObject
{
  Q_OBJECT
public:
  explicit TPluginWindowHelp(TPluginWindow& window);

  void AddTitleBarAction(QToolBar& titleBar);
  // The F1 key; added once.
  void AddShortcut();
  // Follows the plug-in the window shows: the command shows only when it
  // has a help page.
  void Update();
  // A help request from What's This mode; those that follow within two
  // seconds are dropped. False when it was dropped.
  bool RequestFromWhatsThis(qint64 nowMs);
  QAction* Action() const { return m_action; }

public slots:
  // Opens the plug-in's help page, or says it has none.
  void _OpenHelp();

private:
  TPluginWindow& m_window;
  QAction* m_action = nullptr;
  QPointer<QAction> m_keyAction;
  qint64 m_lastRequestMs = -1;
};
