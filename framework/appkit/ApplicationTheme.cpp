/*
 * Holds the current look in one process-wide value and maps theme ids to style file paths. The
 * settings group "AppTheme" reads and writes that value through SetThemeExt() and ThemeExt(), so a
 * stored id passes the same check as one set by code. Path building accepts more ids than the look
 * does.
 */
#include "framework/appkit/ApplicationTheme.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

int& CurrentTheme()
{
  static int theme = kThemeLight;
  return theme;
}

// The look is the platform's own setting, beside the style sets' "Theme".
const TAutoSetting kApplicationThemeSetting(
    "AppTheme", [](TTaggedInputStream& in) { SetThemeExt(in.GetValue(int(kThemeLight), "id")); },
    [](TTaggedOutputStream& out) { out.SetValue(ThemeExt(), "id"); });

QString FactoryFolder(int theme)
{
  switch (theme) {
  case kThemeLight:
    return QStringLiteral("Light");
  case kThemeDark:
    return QStringLiteral("Dark");
  case kThemeBlack:
    return QStringLiteral("Black");
  case kThemeSonmira8:
    return QStringLiteral("Sonmira8");
  // Reached from StylePresetRelativeFileName() for 1001 and 1002, which give "Theme1001" and
  // "Theme1002".
  default:
    return QStringLiteral("Theme%1").arg(theme);
  }
}

} // namespace

bool IsApplicationTheme(int theme)
{
  return theme == kThemeLight || theme == kThemeDark || theme == kThemeBlack;
}

bool IsFactoryStyleTheme(int theme)
{
  return IsApplicationTheme(theme) || theme == kThemeSonmira8 || theme == kThemeFactory1001 ||
         theme == kThemeFactory1002;
}

int ThemeExt()
{
  return CurrentTheme();
}

bool SetThemeExt(int theme)
{
  // A refused id, such as 1000, leaves the current look unchanged.
  if (!IsApplicationTheme(theme))
    return false;
  CurrentTheme() = theme;
  return true;
}

QString StylePresetRelativeFileName(const QString& baseName, int theme)
{
  // Must come first: -1 is no factory theme either and would otherwise end up in the Custom
  // folder.
  if (theme == kThemeNone)
    return QStringLiteral("Preferences/") + baseName;
  if (!IsFactoryStyleTheme(theme))
    return QStringLiteral("Preferences/Style/Custom/") + baseName;
  return QStringLiteral("Preferences/Style/") + FactoryFolder(theme) + '/' + baseName;
}
