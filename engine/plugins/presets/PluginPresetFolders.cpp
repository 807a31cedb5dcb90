/*
 * Builds the preset folder of a plug-in from a base, a vendor part and a name part. A user folder
 * is composed whether or not it exists, while a factory folder is returned only when it is found
 * on disk. The system root, which SetSystemPresetRoot can override, serves both as a factory base
 * and as the user base when settings are kept for all users.
 */
#include "engine/plugins/presets/PluginPresetFolders.h"

#include "foundation/core/TFileName.h"
#include "framework/appkit/TAppSettings.h"
#include "model/audio/TPluginRef.h"

#include <QDir>
#include <QFileInfo>

namespace PluginPresets {

namespace {

QString& SystemRootOverride()
{
  static QString folder;
  return folder;
}

// cleanPath drops a trailing slash of the base, so the parts join with exactly one; empty parts
// are left out. "/a/" with vendor "V" and no name gives "/a/V".
QString Join(const QString& base, const QString& vendor, const QString& name)
{
  QString folder = QDir::cleanPath(base);
  if (!vendor.isEmpty())
    folder += QLatin1Char('/') + vendor;
  if (!name.isEmpty())
    folder += QLatin1Char('/') + name;
  return folder;
}

QString UserBase(int type)
{
  if (type != kPluginTypeQbx3)
    return TAppSettings::GetSettingPath(QStringLiteral("Presets/Plugins"));
  switch (TAppSettings::GetDesiredSettingScope()) {
  case TAppSettings::kEachUser:
    return TAppSettings::UserLibraryPath() + QStringLiteral("Audio/Presets");
  case TAppSettings::kAllUsers:
    return SystemPresetRoot();
  default:
    return TAppSettings::GetSettingPath(QStringLiteral("Plugins/QBX3 Presets"));
  }
}

} // namespace

QString SystemPresetRoot()
{
  return SystemRootOverride().isEmpty() ? QStringLiteral("/usr/share/sonmira/presets") : SystemRootOverride();
}

void SetSystemPresetRoot(const QString& folder)
{
  SystemRootOverride() = folder;
}

QString VendorFolderName(const QString& vendor)
{
  // Only these exact spellings are mapped; other vendors go to the clean-up as they are.
  QString name = vendor;
  if (name == QLatin1String("Vantorell"))
    name = QStringLiteral("Vantorell Audio");
  else if (name == QLatin1String("iZotope, Inc."))
    name = QStringLiteral("iZotope, Inc_");
  return TFileName::MakeGoodElementFormat(name, QLatin1Char('-'));
}

QString PluginFolderName(const QString& pluginName, int type)
{
  QString name = pluginName;
  if (type == kPluginTypeQbx3) {
    // Cuts a prefix up to the first ": ", so "Maker: Synth" becomes "Synth" and "A: B: C" becomes
    // "B: C".
    const int colon = name.indexOf(QLatin1String(": "));
    if (colon >= 0)
      name = name.mid(colon + 2);
  }
  return TFileName::MakeGoodElementFormat(name, QLatin1Char('-'));
}

QString Folder(const QString& pluginName, const QString& vendor, bool factory, int type, bool baseOnly)
{
  const QString vendorPart = baseOnly ? QString() : VendorFolderName(vendor);
  const QString namePart = baseOnly ? QString() : PluginFolderName(pluginName, type);
  if (!factory)
    return Join(UserBase(type), vendorPart, namePart);
  if (type != kPluginTypeQbx3)
    return {};
  // The order matters: the factory settings folder wins over the system root when both hold the
  // folder.
  for (const QString& base : {TAppSettings::GetSettingPath(QStringLiteral("Plugins"), TAppSettings::kFactory),
                              SystemPresetRoot()}) {
    // With baseOnly both parts are empty, so this tests the base itself.
    const QString folder = Join(base, vendorPart, namePart);
    if (QFileInfo(folder).isDir())
      return baseOnly ? QDir::cleanPath(base) : folder;
  }
  return {};
}

QString RegisteredPathKey(const QString& pluginName)
{
  return QStringLiteral("Preset-") + pluginName;
}

} // namespace PluginPresets
