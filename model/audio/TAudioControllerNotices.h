#pragma once
// What the remote-control operations of a document ask of the views that
// show it and of the transport bar, which the document cannot reach: one
// object for the program, which the workspace and the transport connect to
// once. Nothing happens while nobody listens (a program without windows).
// Main thread.
#include <QObject>

class TAudioObject;

class TAudioControllerNotices : public QObject
{
  Q_OBJECT
public:
  static TAudioControllerNotices& Instance();

signals:
  // The cursor of the document's current view moves: direction 1 forwards,
  // 2 backwards, 0 none; the unit code and the amount as the view's
  // MoveCursorByController takes them.
  void SignalMoveCursorRequested(TAudioObject* document, int direction, int unit, double amount);
  // The cursor steps through the main window's cursor commands.
  void SignalCursorStepRequested(TAudioObject* document, bool forwards);
  // The transport bar goes to its previous or next anchor.
  void SignalAnchorStepRequested(bool forwards);
};
