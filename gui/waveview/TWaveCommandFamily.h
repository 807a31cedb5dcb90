#pragma once

#include <QObject>
#include <QString>

class TActionRegistry;
class TWave;
class TWaveControl;
class TWaveScene;
class TWaveView;

// A family of an audio-file pane's commands: a small object of the wave
// control whose slots "_Act<Name>(const TActionRegistry*)" serve the
// commands of one kind. The control answers the first of its families that
// has a command's slot as that command's receiver
// (TWaveControl::CommandReceiver). Each slot hands its state to the
// registry first (ExecutesCommand) and acts only when that answers true.
class TWaveCommandFamily : public QObject
{
  Q_OBJECT
public:
  explicit TWaveCommandFamily(TWaveControl& control);

  TWaveControl& Control() const { return m_control; }

protected:
  // What the control shows, as it is now (a control is made before it is
  // attached to its document).
  TWave* Document() const;
  TWaveView* View() const;
  TWaveScene* Scene() const;

private:
  TWaveControl& m_control;
};
