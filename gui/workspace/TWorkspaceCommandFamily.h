#pragma once

#include <QObject>

class TActionRegistry;
class TMainWorkspace;

// A family of the main window's commands: a small object of the window
// whose slots "_Act<Name>(const TActionRegistry*)" serve the commands of one
// kind (layouts and tool windows, file tab groups, preferences...). The
// window answers the first of its families that has a command's slot as the
// command's receiver (TMainWorkspace::CommandReceiver). Each slot hands its
// state to the registry first and acts only when that answers true.
class TWorkspaceCommandFamily : public QObject
{
  Q_OBJECT
public:
  explicit TWorkspaceCommandFamily(TMainWorkspace& window) : m_window(window) {}

  TMainWorkspace& Window() const { return m_window; }

private:
  TMainWorkspace& m_window;
};
