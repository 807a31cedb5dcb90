/*
 * Offers to open an audio file's project in an installed sequencer. The connection object
 * remembers whether a sequencer is linked, and the enabling rules use that state to decide which
 * applications may be offered. Starting a project fills the file path into the application's
 * argument templates and launches it as a separate process.
 */
#include "gui/ribbon/SequencerApplications.h"

#include "gui/appkit/ImageLookup.h"

#include <QAction>
#include <QFileInfo>
#include <QProcess>

THook<ISequencerLinkHook> g_sequencerLinkHook("SequencerLink", EHookNeed::kOptional);

TSequencerConnection::TSequencerConnection()
{
  // The object listens to its own signal, so whoever emits it also updates the stored state.
  connect(this, &TSequencerConnection::SignalSxexConnectionChange, this,
          [this](bool connected) { m_connected = connected; });
}

TSequencerConnection& TSequencerConnection::Instance()
{
  static TSequencerConnection relay;
  return relay;
}

bool IsSequencerProjectEntryEnabled(const LocationFinder::Info& application, bool connected)
{
  return IsSequencerEditEnabled(application, connected, g_sequencerLinkHook->ActiveWaveHasSequencerProject());
}

// Without a project nothing is enabled, and without a connection every application is. While
// connected, name and the first two version numbers must match: a peer at 2.1 rules out the same
// application at 2.0.
bool IsSequencerEditEnabled(const LocationFinder::Info& application, bool connected, bool hasProject)
{
  if (!hasProject)
    return false;
  if (!connected)
    return true;
  const LocationFinder::Info peer = g_sequencerLinkHook->ConnectedApplication();
  return peer.name == application.name && peer.version[0] == application.version[0] &&
         peer.version[1] == application.version[1];
}

QAction* CreateSequencerEditAction(const LocationFinder::Info& application, QObject* parent)
{
  static const QStringList kHexmorFamily{QStringLiteral("Hexmor"), QStringLiteral("Hexmor Pro"),
                                         QStringLiteral("Hexmor Artist"), QStringLiteral("Hexmor Elements")};
  static const QString kPalrix = QStringLiteral("Palrix");
  const char* icon = kHexmorFamily.contains(application.name) ? "hexmor_ribbon 32"
                     : application.name == kPalrix            ? "palrix_ribbon 32"
                                                              : "sequencer_edit_ribbon 32";
  auto* action =
      new QAction(Icon(QLatin1String(icon)),
                  QStringLiteral("Edit Project in %1 %2")
                      .arg(application.name,
                           QStringLiteral("%1.%2").arg(application.version[0]).arg(application.version[1])),
                  parent);
  return action;
}

QStringList SequencerProjectArguments(const QStringList& templates, const QString& projectFile)
{
  QStringList arguments;
  // The loop variable is a copy, so the templates stay unchanged. A path with spaces remains one
  // argument, as the list is never joined.
  for (QString argument : templates)
    arguments << argument.replace(QLatin1String("%project%"), projectFile);
  return arguments;
}

bool StartSequencerProject(const LocationFinder::Info& application,
                           const QList<LocationFinder::Info>& installed, const QString& projectFile)
{
  // Just an executable from the installed list may be started; an empty path matches none.
  const bool known = std::any_of(installed.begin(), installed.end(), [&](const LocationFinder::Info& info) {
    return !info.executable.isEmpty() && info.executable == application.executable;
  });
  const QFileInfo program(application.executable);
  const QFileInfo project(projectFile);
  if (!known || !program.isFile() || !program.isExecutable() || !project.exists() || !project.isFile())
    return false;
  // True means that the process was started, not that the project was opened.
  return QProcess::startDetached(
      program.absoluteFilePath(),
      SequencerProjectArguments(application.argumentTemplates, project.absoluteFilePath()));
}
