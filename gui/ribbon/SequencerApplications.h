#pragma once

// The company's sequencers installed on the computer, as the sequencer link
// finds them, and the safe start of one with a project. The link itself
// comes with a later subsystem; it answers the hook below.

#include "foundation/base/THook.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;

namespace LocationFinder {
// One installed sequencer application.
struct Info
{
  QString name;
  std::array<int, 4> version{}; // major, minor and two more
  QString executable;
  // The arguments of a start; "%project%" stands for the project file.
  QStringList argumentTemplates;
};
} // namespace LocationFinder

class ISequencerLinkHook
{
public:
  virtual ~ISequencerLinkHook() = default;
  // The installed applications, ordered by name; none by default.
  virtual QList<LocationFinder::Info> InstalledApplications() const { return {}; }
  // The link calls back (application name, connected) whenever its connection changes.
  virtual void SetConnectionCallback(std::function<void(const QString&, bool)> callback) {}
  // The application the link is connected to (empty name when none).
  virtual LocationFinder::Info ConnectedApplication() const { return {}; }
  // Whether the active audio file was rendered from a sequencer project.
  virtual bool ActiveWaveHasSequencerProject() const { return false; }
  // Opens, in the application, the project the focused audio file was rendered from.
  virtual void EditProjectOfFocusedWave(const LocationFinder::Info& application) {}
};
// Main thread.
extern THook<ISequencerLinkHook> g_sequencerLinkHook;

// Relays the link's connection reports to the Edit Project entries.
class TSequencerConnection : public QObject
{
  Q_OBJECT
public:
  static TSequencerConnection& Instance();
  // What the link reported last (false until it reports).
  static bool IsConnected() { return Instance().m_connected; }

signals:
  void SignalSxexConnectionChange(bool connected);

private:
  TSequencerConnection();
  bool m_connected = false;
};

// Whether the entry of the application may be used: the active audio file
// has a sequencer project, and while connected the application is the one
// connected (same name, major and minor version).
bool IsSequencerProjectEntryEnabled(const LocationFinder::Info& application, bool connected);
// The same for a document that has a project or not.
bool IsSequencerEditEnabled(const LocationFinder::Info& application, bool connected, bool hasProject);
// The menu entry "Edit Project in <name> <major>.<minor>" of the application,
// with the icon of its product family.
QAction* CreateSequencerEditAction(const LocationFinder::Info& application, QObject* parent);

// Starts the application with the project, without a shell: only the
// executable of an installed application, only an existing regular project
// file, each argument template filled in on its own. False when refused or
// when the program could not be started.
bool StartSequencerProject(const LocationFinder::Info& application,
                           const QList<LocationFinder::Info>& installed, const QString& projectFile);
// The argument list of such a start.
QStringList SequencerProjectArguments(const QStringList& templates, const QString& projectFile);
