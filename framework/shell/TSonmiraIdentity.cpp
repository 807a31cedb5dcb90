/*
 * Builds the identity record from fixed values and publishes a pointer to the one in use.
 * SetRunning neither copies nor owns the record, so it must outlive its readers. The atomic
 * protects the pointer only, not the texts behind it.
 */
#include "framework/shell/TSonmiraIdentity.h"

#include <atomic>

namespace {

std::atomic<const TSonmiraIdentity*> s_running{nullptr};

// Both forms come from the same text, so they cannot differ.
TSonmiraIdentity::THostText HostText(const QString& text)
{
  return {text, text.toUtf8()};
}

} // namespace

const TSonmiraIdentity* TSonmiraIdentity::Running()
{
  return s_running;
}

void TSonmiraIdentity::SetRunning(const TSonmiraIdentity* identity)
{
  s_running = identity;
}

TSonmiraIdentity MakeSonmiraIdentity()
{
  TSonmiraIdentity id;
  id.displayName = QStringLiteral("Sonmira Quenby");
  id.internalName = QStringLiteral("SonmiraQuenby");
  id.family = QStringLiteral("Sonmira");
  id.edition = QStringLiteral("Quenby");
  id.versionMajor = 9;
  id.versionMinor = 0;
  id.versionRelease = 35;
  id.build = 642;
  id.instanceKey = QStringLiteral("SonmiraQuenby-9");
  // The image paths are built from the edition, which must be set before them.
  id.splashImage = ":/splashs/Splash" + id.edition + ".png";
  id.startupImage = ":/splashs/startup" + id.edition + ".png";
  id.aboutImage = ":/splashs/about" + id.edition + ".png";
  id.hostName = HostText(id.displayName);
  id.hostVersion = HostText(id.VersionText());
  id.hostCode = HostText(QStringLiteral("1002"));
  return id;
}

void TSonmiraIdentity::SetApplicationPath(const QString& path)
{
  // MakeSonmiraIdentity leaves this text empty; it is filled only here.
  hostPath = HostText(path);
}

QLocale::Language TSonmiraIdentity::Language()
{
  return QLocale().language();
}
