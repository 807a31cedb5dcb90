// The main window's commands that open pages of the maker's web site.
#include "gui/workspace/TWebPageCommands.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/Copyrights.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WebPages.h"

#include <QDesktopServices>
#include <QLocale>
#include <QSettings>

namespace {

const char kGroup[] = "WebPages";

// Reads a key relative to the open group, so the caller must have called beginGroup(kGroup)
// before; an unset key gives an empty string.
QString Site(QSettings& settings)
{
  return settings.value(QStringLiteral("Site")).toString();
}

} // namespace

// The page kind is the settings key: "Support" reads "WebPages/Support". An unset key, or text
// that is no number, becomes 0 and opens nothing.
void TWebPageCommands::OpenWebPage(const char* pageKind)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->beginGroup(kGroup);
  const int page = settings->value(QString::fromLatin1(pageKind), 0).toInt();
  // WebPageUrl is asked only for page numbers above 0; otherwise the empty QUrl fails the test
  // below and the command ends silently.
  const QUrl url = page > 0 ? WebPageUrl(Site(*settings), page, WebLanguageCode(QLocale())) : QUrl();
  if (url.isValid() && !url.isEmpty())
    QDesktopServices::openUrl(url);
}

// Each slot here starts with this guard: without a registry the command runs at once, with one it
// runs only when IsExecuteContext answers true. The settings key is the text passed to
// OpenWebPage, not the slot's name.
void TWebPageCommands::_ActUrlSonmiraProductPage(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("ProductPage");
}
void TWebPageCommands::_ActUrlSupport(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Support");
}
void TWebPageCommands::_ActUrlUpdate(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Update");
}
void TWebPageCommands::_ActForum(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Forum");
}
void TWebPageCommands::_ActQbxPlugInZone(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("QbxPlugInZone");
}
// Reads the key "Home", which differs from the slot's name.
void TWebPageCommands::_ActUrlVantorellHome(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Home");
}
void TWebPageCommands::_ActFacebook(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Facebook");
}
void TWebPageCommands::_ActGoogle(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Google");
}
void TWebPageCommands::_ActTwitter(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Twitter");
}
void TWebPageCommands::_ActSoundcloud(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Soundcloud");
}
void TWebPageCommands::_ActInstagram(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("Instagram");
}
void TWebPageCommands::_ActYouTube(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  OpenWebPage("YouTube");
}

// Opened by its own address, without a language, and only on the site.
// Without such a page the program shows the acknowledgements it carries,
// so that the command always shows its text.
void TWebPageCommands::_ActCopyrights(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->beginGroup(kGroup);
  // In strict mode a malformed address makes the QUrl invalid instead of being corrected.
  const QUrl address(settings->value(QStringLiteral("Copyrights")).toString(), QUrl::StrictMode);
  // The order matters: openUrl is tried only on an address that passed the site check. A false
  // from either one falls through to the built-in text.
  if (IsWebPageOfSite(address, Site(*settings)) && QDesktopServices::openUrl(address))
    return;
  InfoMessage(CopyrightsText());
}
