/*
 * Turns the numeric context and group of a command into translated names for display. Contexts
 * tied to a document kind take their name and icon from that kind's registered factory, two more
 * have fixed texts, and the rest go to the base class. Groups map straight to texts.
 */
#include "gui/commands/TSonmiraActionInformer.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/commands/ShellCommandTables.h"

#include <QCoreApplication>

QString TSonmiraActionInformer::GetActionContextUiName(int context, QIcon* icon) const
{
  const char* documentKind = nullptr;
  // Clearing the low byte lets variants share a case: 0x10203 becomes 0x10200, the montage editor.
  switch (context & ~0xFF) {
  case kContextWaveEditor:
    documentKind = "Wave";
    break;
  case kContextMontageEditor:
    documentKind = "AudioMontage";
    break;
  case kContextPodcastEditor:
    documentKind = "Podcast";
    break;
  case kContextWaveElseMontage:
    return tr("Shared Audio File and Montage");
  case kContextMasterSection:
    return tr("Master Section");
  default:
    return TActionInformer::GetActionContextUiName(context, icon);
  }
  const TDocFactory* factory = TDocManager::Instance().FindFactory(documentKind);
  // An unregistered document kind yields an empty name and leaves the caller's icon untouched.
  if (!factory)
    return {};
  // The icon is optional, so callers that want only the name may pass null.
  if (icon)
    *icon = DocumentKindIcon(factory);
  return factory->DisplayName();
}

// Unlisted groups give an empty string, among them group 0, which the wave editing and navigation
// seeds carry.
QString TSonmiraActionInformer::GetActionLogicalGroupUiName(int group, int /*subGroup*/) const
{
  switch (group) {
  case kGroupAudioMeters:
    return tr("Audio Meters");
  case kGroupTransport:
    return tr("Transport");
  case kGroupPodcastEpisodes:
    return QCoreApplication::translate("PodcastEpisodes", "Episode Commands", "Group of Commands");
  case kGroupPublishPodcast:
    return QCoreApplication::translate("PublishPodcast", "Publish Commands", "Group of Commands");
  default:
    return {};
  }
}
