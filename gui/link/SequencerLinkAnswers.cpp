#include "gui/link/SequencerLinkAnswers.h"

#include "engine/link/SequencerDriverAnswer.h"
#include "engine/link/SequencerRemote.h"
#include "framework/appkit/TDocManager.h"
#include "gui/ribbon/SequencerApplications.h"
#include "gui/waveview/WaveEditorServices.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>

namespace {

LocationFinder::Info InfoOf(const SequencerApplicationInfo& application)
{
  LocationFinder::Info info;
  info.name = application.name;
  info.version = {int(application.version.first), int(application.version.second),
                  int(application.version.third), int(application.version.fourth)};
  info.executable = application.executable;
  info.argumentTemplates = application.argumentTemplates;
  return info;
}

TWave* ActiveWave()
{
  return qobject_cast<TWave*>(TDocManager::Instance().ActiveDoc());
}

bool ReadProject(TWave& document, TSequencerProjectInfo& info)
{
  const TRecordedSequencerProject project = TWaveMetadataServices::ReadSequencerProjectInfo(document);
  if (!project.project || project.project->IsEmpty())
    return false;
  info = {project.project->qString(), project.startTime, project.length};
  return true;
}

// Opens the project; with a named application on a copy of the link that
// starts that one, so that the link keeps its own choice.
void OpenProjectIn(const QString& projectFile, double startTime, double length, const QString& application,
                   const VersionNumber* version = nullptr)
{
  SequencerRemote& link = SequencerRemote::instance();
  if (application.isEmpty()) {
    link.openProject(projectFile, startTime, length);
    return;
  }
  for (const auto& [name, installed] : link.installedApplications()) {
    if (name != application || (version && installed.version != *version))
      continue;
    const SequencerApplicationInfo kept = link.chosenApplication();
    link.setApplication(installed);
    link.openProject(projectFile, startTime, length);
    link.setApplication(kept);
    return;
  }
}

class TSequencerLinkAnswer final : public ISequencerLinkHook
{
public:
  QList<LocationFinder::Info> InstalledApplications() const override
  {
    QList<LocationFinder::Info> applications;
    for (const auto& [name, application] : SequencerRemote::instance().installedApplications())
      applications << InfoOf(application);
    return applications;
  }
  void SetConnectionCallback(std::function<void(const QString&, bool)> callback) override
  {
    SequencerRemote::instance().setConnectionChangedCallback(std::move(callback));
  }
  LocationFinder::Info ConnectedApplication() const override
  {
    const SequencerRemote& link = SequencerRemote::instance();
    return link.isConnected() ? InfoOf(link.chosenApplication()) : LocationFinder::Info();
  }
  bool ActiveWaveHasSequencerProject() const override
  {
    TWave* wave = ActiveWave();
    return wave && wave->GetMainFile() && wave->GetMainFile()->HasSequencerProjectPath();
  }
  void EditProjectOfFocusedWave(const LocationFinder::Info& application) override
  {
    TWave* wave = ActiveWave();
    TSequencerProjectInfo info;
    if (!wave || !ReadProject(*wave, info))
      return;
    const VersionNumber version{std::uint32_t(application.version[0]), std::uint32_t(application.version[1]),
                                std::uint32_t(application.version[2]), std::uint32_t(application.version[3])};
    OpenProjectIn(info.projectFile, info.startTime, info.length, application.name, &version);
  }
};

class TSequencerRemoteAnswer final : public ISequencerRemoteHook
{
public:
  bool IsAvailable() const override { return SequencerRemote::instance().isAvailable(); }
  bool ReadProjectInfo(const TWave& document, TSequencerProjectInfo& info) const override
  {
    // Reading keeps the answer with the document; nothing of it changes.
    return ReadProject(const_cast<TWave&>(document), info);
  }
  void FinishedFileEdit(const QString& path) override { SequencerRemote::instance().finishedFileEdit(path); }
  void OpenProject(const QString& projectFile, double startTime, double length,
                   const QString& application) override
  {
    OpenProjectIn(projectFile, startTime, length, application);
  }
};

TSequencerLinkAnswer s_linkAnswer;
TSequencerRemoteAnswer s_remoteAnswer;
TSequencerDriverAnswer s_driverAnswer;
QMetaObject::Connection s_quitting;

void StartLink()
{
  InitZeltranoService();
  // The link withdraws its service while the program still runs its loop.
  s_quitting = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                [] { TerminateZeltranoService(); });
}

} // namespace

void InstallSequencerLinkAnswers()
{
  g_sequencerLinkHook.Install(&s_linkAnswer);
  g_sequencerRemoteHook.Install(&s_remoteAnswer);
  g_sequencerDriverHook.Install(&s_driverAnswer);
  WorkspaceStartUpSteps().initZeltranoService = &StartLink;
}

void RemoveSequencerLinkAnswers()
{
  WorkspaceStartUpSteps().initZeltranoService = nullptr;
  QObject::disconnect(s_quitting);
  g_sequencerDriverHook.Install(nullptr);
  g_sequencerRemoteHook.Install(nullptr);
  g_sequencerLinkHook.Install(nullptr);
}
