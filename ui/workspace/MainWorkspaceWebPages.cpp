// The main window's commands that open pages of the maker's web site.
#include "platform/zid/TAppSettings.h"
#include "ui/workspace/TMainWorkspace.h"
#include "ui/workspace/WebPages.h"

#include <QDesktopServices>
#include <QLocale>
#include <QSettings>

namespace {

const char kGroup[] = "WebPages";

// Reads the key relative to the store's current group, so the caller must have entered kGroup
// first.
QString Site(QSettings& settings)
{
  return settings.value(QStringLiteral("Site")).toString();
}

} // namespace

// Looks up the page's number under its kind in the start-up store and builds the address from
// site, number and language. With "Forum" stored as 12, page 12 of the site is opened. A missing,
// zero, negative or non-numeric entry yields an empty URL, and nothing is opened.
void TMainWorkspace::OpenWebPage(const char* pageKind)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->beginGroup(kGroup);
  const int page = settings->value(QString::fromLatin1(pageKind), 0).toInt();
  const QUrl url = page > 0 ? WebPageUrl(Site(*settings), page, WebLanguageCode(QLocale())) : QUrl();
  if (url.isValid() && !url.isEmpty())
    QDesktopServices::openUrl(url);
}

// This slot and those below differ only in the key they pass, which must match an entry of the
// group exactly or the command does nothing.
void TMainWorkspace::_ActUrlSonmiraProductPage()
{
  OpenWebPage("ProductPage");
}
void TMainWorkspace::_ActUrlSupport()
{
  OpenWebPage("Support");
}
void TMainWorkspace::_ActUrlUpdate()
{
  OpenWebPage("Update");
}
void TMainWorkspace::_ActForum()
{
  OpenWebPage("Forum");
}
void TMainWorkspace::_ActQbxPlugInZone()
{
  OpenWebPage("QbxPlugInZone");
}
void TMainWorkspace::_ActUrlVantorellHome()
{
  OpenWebPage("Home");
}
void TMainWorkspace::_ActFacebook()
{
  OpenWebPage("Facebook");
}
void TMainWorkspace::_ActGoogle()
{
  OpenWebPage("Google");
}
void TMainWorkspace::_ActTwitter()
{
  OpenWebPage("Twitter");
}
void TMainWorkspace::_ActSoundcloud()
{
  OpenWebPage("Soundcloud");
}
void TMainWorkspace::_ActInstagram()
{
  OpenWebPage("Instagram");
}
void TMainWorkspace::_ActYouTube()
{
  OpenWebPage("YouTube");
}

// Opened by its own address, without a language, and only on the site.
void TMainWorkspace::_ActCopyrights()
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->beginGroup(kGroup);
  // StrictMode makes a malformed address invalid instead of letting QUrl correct it.
  const QUrl address(settings->value(QStringLiteral("Copyrights")).toString(), QUrl::StrictMode);
  if (IsWebPageOfSite(address, Site(*settings)))
    QDesktopServices::openUrl(address);
}
