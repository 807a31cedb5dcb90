#pragma once

#include <QByteArray>
#include <QObject>

class QKeyEvent;
class TMontageView;

// The keys the track area answers while it has the focus: the cursor, zoom
// and track commands bound to keys that stay the fields' and lists'
// elsewhere in the window (arrows, Home and End, the zoom keys, Tab and
// Shift+Tab, Ctrl+L). The track area takes them before the window's
// shortcuts and the focus chain; each runs as its command runs from a menu.
class TMontageViewKeys : public QObject
{
  Q_OBJECT
public:
  explicit TMontageViewKeys(TMontageView& view);

  // The command the key runs in the view, empty when none.
  QByteArray KeyCommand(const QKeyEvent& event) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TMontageView& m_view;
};
