/*
 * Checks how web addresses are built and vetted, and that the window's commands open nothing else.
 * The first tests call the address functions directly. The others write a site and page numbers to
 * the startup settings, make a main window, trigger its commands and read the addresses from a
 * catcher that takes the browser's place. Settings must be written before the window is made, and
 * they are removed at the end together with the other shared state.
 */
#include "gui/workspace/WebPages.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TContent.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TWebPageCommands.h"
#include "gui/workspace/TWorkspaceCommandFamilies.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "gui/workspace/tests/TFakeWorkspaceStartUp.h"

#include <QDesktopServices>
#include <QLocale>
#include <QSettings>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Catches what would go to the browser.
class TUrlCatcher : public QObject
{
  Q_OBJECT
public:
  TUrlCatcher()
  {
    // The slot is called by name, so it must stay a public slot called Catch. Schemes the commands
    // should refuse are caught too, so that a wrongly opened address is counted instead of
    // reaching the desktop.
    for (const char* scheme : {"http", "https", "file", "mailto", "custom"})
      QDesktopServices::setUrlHandler(scheme, this, "Catch");
  }
  // The handlers are registered for the whole process and would otherwise point to a destroyed
  // object.
  ~TUrlCatcher() override
  {
    for (const char* scheme : {"http", "https", "file", "mailto", "custom"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> caught;

public slots:
  void Catch(const QUrl& url) { caught << url; }
};

} // namespace

TEST(WebPages, LanguageCodes)
{
  EXPECT_EQ(WebLanguageCode(QLocale(QLocale::French)), "FR");
  // The site's codes are not always the ISO language codes: Japanese is JP, not JA. A language
  // without a code of its own, such as Portuguese here, falls back to EN.
  EXPECT_EQ(WebLanguageCode(QLocale(QLocale::Japanese)), "JP");
  EXPECT_EQ(WebLanguageCode(QLocale(QLocale::Spanish)), "ES");
  EXPECT_EQ(WebLanguageCode(QLocale(QLocale::Portuguese)), "EN");
}

TEST(WebPages, OnlyPlainWebAddressesOfTheSiteAreMade)
{
  const QUrl url = WebPageUrl("https://www.example.com", 42, "DE");
  EXPECT_EQ(url.toString(), "https://www.example.com/goto/?id=42&plc=HM&lang=DE");
  // The ampersand in the language value is escaped, so the query still holds one id, 7, and no
  // second one with 9.
  EXPECT_EQ(QUrlQuery(WebPageUrl("http://example.com/", 7, "x&id=9").query()).allQueryItemValues("id"),
            QStringList{"7"})
      << "a value cannot add to the query";
  // Each entry breaks one demand on the site: a web scheme, no user name, no path, no query, and
  // not empty.
  for (const char* site :
       {"file:///etc", "javascript:alert(1)", "custom://example.com", "https://user@example.com",
        "https://example.com/other", "https://example.com?x=1", "example.com", ""})
    EXPECT_TRUE(WebPageUrl(site, 1, "EN").isEmpty()) << site;
  EXPECT_TRUE(IsWebPageOfSite(QUrl("https://example.com/credits.html"), "https://example.com"));
  EXPECT_FALSE(IsWebPageOfSite(QUrl("https://evil.org/credits.html"), "https://example.com"));
  EXPECT_FALSE(IsWebPageOfSite(QUrl("file:///etc/passwd"), "https://example.com"));
}

TEST(WebPages, TheCommandsOpenOnlyWhatTheSettingsAllow)
{
  TUrlCatcher catcher;
  {
    // The block ends the settings object, which writes its values out before the window is made.
    const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
    settings->beginGroup("WebPages");
    settings->setValue("Site", "https://www.example.com");
    settings->setValue("Forum", 12);
    settings->setValue("Copyrights", "file:///etc/passwd");
  }
  TFakeWorkspaceStartUp startUp;
  TWindowLayoutConfig().SaveAsLastUsed();
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "components of other parties");
  {
    TMainWorkspace window;
    // The commands take the language from the default locale, hence lang=IT in the address caught
    // below.
    QLocale::setDefault(QLocale(QLocale::Italian));
    window.Commands().WebPages()._ActForum(nullptr);
    // No number was stored for this page, so the command has nothing to open.
    window.Commands().WebPages()._ActUrlSupport(nullptr);
    window.Commands().WebPages()._ActCopyrights(nullptr);
    QLocale::setDefault(QLocale::c());
  }
  // Off the site the page does not open: the program's own acknowledgements show instead.
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  ASSERT_EQ(messages->Shown().size(), 1);
  for (const char* component : {"Qt 5", "FLAC", "Vorbis", "WavPack", "mpg123", "Rubber Band Library", "FFTW"})
    EXPECT_TRUE(messages->Shown()[0].contains(component)) << component;
  g_tabPanelRegistry.clear();
  g_tabPanelSortPriority.clear();
  TProject::Instance().EndProject();
  // Three commands ran, but only the forum had a valid page: number 12 on the configured site.
  ASSERT_EQ(catcher.caught.size(), 1) << "no page number, and an address off the site, open nothing";
  EXPECT_EQ(catcher.caught[0].toString(), "https://www.example.com/goto/?id=12&plc=HM&lang=IT");
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  // Removing the group's name deletes every key below it.
  settings->remove("WebPages");
}

TEST(WebPages, TheHelpMenuOpensThePagesOnlyWhenTriggered)
{
  TUrlCatcher catcher;
  {
    const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
    settings->beginGroup("WebPages");
    settings->setValue("Site", "https://www.example.com");
    settings->setValue("Support", 3);
  }
  // The seeds must be registered before the window, which builds its menus and their commands from
  // them. The test above does without them because it calls the command methods directly.
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  TActionRegistry::RegisterMenuSeeds(kWorkspaceMenuSeeds);
  TFakeWorkspaceStartUp startUp;
  TWindowLayoutConfig().SaveAsLastUsed();
  {
    TMainWorkspace window;
    window.RunStartUp();
    TActionRegistry& registry = *window.GetActionRegistry();
    registry.UpdateAllActions();
    ASSERT_NE(registry.Find("ActUrlSupport"), nullptr) << "the Help menu made the command";
    EXPECT_TRUE(registry.Find("ActUrlSupport")->isEnabled());
    // Checked before the trigger, so the single address counted at the end can only come from the
    // command itself.
    EXPECT_TRUE(catcher.caught.isEmpty()) << "refreshing the commands opens nothing";
    registry.TriggerAction("ActUrlSupport");
  }
  TActionRegistry::ClearRegisteredSeeds();
  g_tabPanelRegistry.clear();
  g_tabPanelSortPriority.clear();
  TProject::Instance().EndProject();
  ASSERT_EQ(catcher.caught.size(), 1);
  EXPECT_EQ(QUrlQuery(catcher.caught[0].query()).queryItemValue("id"), "3");
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->remove("WebPages");
}

#include "WebPagesTest.moc"
