#include "gui/ribbon/SequencerApplications.h"

#include <QFileInfo>
#include <QProcess>

THook<ISequencerLinkHook> g_sequencerLinkHook("SequencerLink", EHookNeed::kOptional);

TSequencerConnection& TSequencerConnection::Instance()
{
  static TSequencerConnection relay;
  return relay;
}

bool IsSequencerProjectEntryEnabled(const LocationFinder::Info& application, bool connected)
{
  if (!g_sequencerLinkHook->ActiveWaveHasSequencerProject())
    return false;
  if (!connected)
    return true;
  const LocationFinder::Info peer = g_sequencerLinkHook->ConnectedApplication();
  return peer.name == application.name && peer.version[0] == application.version[0] &&
         peer.version[1] == application.version[1];
}

QStringList SequencerProjectArguments(const QStringList& templates, const QString& projectFile)
{
  QStringList arguments;
  for (QString argument : templates)
    arguments << argument.replace(QLatin1String("%project%"), projectFile);
  return arguments;
}

bool StartSequencerProject(const LocationFinder::Info& application,
                           const QList<LocationFinder::Info>& installed, const QString& projectFile)
{
  const bool known = std::any_of(installed.begin(), installed.end(), [&](const LocationFinder::Info& info) {
    return !info.executable.isEmpty() && info.executable == application.executable;
  });
  const QFileInfo program(application.executable);
  const QFileInfo project(projectFile);
  if (!known || !program.isFile() || !program.isExecutable() || !project.exists() || !project.isFile())
    return false;
  return QProcess::startDetached(
      program.absoluteFilePath(),
      SequencerProjectArguments(application.argumentTemplates, project.absoluteFilePath()));
}
