/*
 * Drives the Edit tab of a real ribbon against a fake sequencer link and a QObject that serves the
 * edit commands. The hook to the link is in place before a test body runs; the test first fills
 * link.installed, then calls Build, which maps the commands and makes the ribbon. From there tests
 * trigger actions or call the stored callback as the link would, and read the results back from
 * the lists of what was opened or ran. The last test calls the functions that start a sequencer
 * directly, without a ribbon.
 */
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/ribbon/SequencerApplications.h"
#include "gui/ribbon/tests/RibbonFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The installed sequencers of a test, and what the ribbon asked of the link.
class TFakeSequencerLink : public ISequencerLinkHook
{
public:
  QList<LocationFinder::Info> InstalledApplications() const override { return installed; }
  void SetConnectionCallback(std::function<void(const QString&, bool)> callback) override
  {
    // Keeps the ribbon's callback so that a test can report a connection, or its loss, by calling
    // report itself.
    report = callback;
  }
  LocationFinder::Info ConnectedApplication() const override { return connected; }
  bool ActiveWaveHasSequencerProject() const override { return hasProject; }
  void EditProjectOfFocusedWave(const LocationFinder::Info& application) override
  {
    // Name and major version together tell two versions of one program apart: "Hexmor" 12.0 is
    // noted as "Hexmor12".
    opened << application.name + QString::number(application.version[0]);
  }

  QList<LocationFinder::Info> installed;
  LocationFinder::Info connected;
  bool hasProject = true;
  std::function<void(const QString&, bool)> report;
  QStringList opened;
};

LocationFinder::Info Application(const QString& name, int major, int minor)
{
  LocationFinder::Info info;
  info.name = name;
  info.version = {major, minor, 0, 0};
  return info;
}

// Serves the crossfade and snapping commands.
class TEditCommands : public QObject
{
  Q_OBJECT
public:
  QStringList ran;
  bool userMagnets = true;

public slots:
  void _ActXFadeLinear(const TActionRegistry* r) { Run(r, "linear"); }
  void _ActXFadeSinus(const TActionRegistry* r) { Run(r, "sinus"); }
  void _ActXFadeSquareRoot(const TActionRegistry* r) { Run(r, "square root"); }
  void _ActSnapToUserMagnets(const TActionRegistry* r)
  {
    // With a registry given, the call takes the enabled and the checked state, and the slot goes
    // on to toggle only if it returns true.
    if (r && !r->IsExecuteContext(true, userMagnets))
      return;
    userMagnets = !userMagnets;
  }

private:
  void Run(const TActionRegistry* r, const char* what)
  {
    if (r && !r->IsExecuteContext(true))
      return;
    ran << what;
  }
};

class EditTab : public RibbonFixture
{
protected:
  // Replaces the fixture's own set-up with nothing, so that a test can set link.installed before
  // Build makes the ribbon.
  void SetUp() override {}
  void Build()
  {
    Registry().AddToActionMap(
        &commands, {"ActXFadeLinear", "ActXFadeSinus", "ActXFadeSquareRoot", "ActSnapToUserMagnets"});
    // A QAction ignores setChecked while it is not checkable, and the magnets menu follows this
    // command's checked state.
    Registry().CreateAction("ActSnapToUserMagnets")->setCheckable(true);
    ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
  }
  TRibbonPanel* Panel(const char* title) const
  {
    return ribbon->SectionOfKey(kKeyEditWave)->FindPanel(title);
  }
  QToolButton* EditProjectButton() const
  {
    return qobject_cast<QToolButton*>(Panel("Source")->Controls().value(0));
  }
  QList<QAction*> Entries() const
  {
    QMenu* menu = EditProjectButton()->menu();
    // The button has no menu with fewer than two applications installed; the list is then empty.
    return menu ? menu->actions() : QList<QAction*>();
  }

  TFakeSequencerLink link;
  // Declared after link, so it is destroyed before the object it points to.
  TScopedHook<decltype(g_sequencerLinkHook)> hook{g_sequencerLinkHook, &link};
  TEditCommands commands;
};

TEST_F(EditTab, WithoutAnInstalledSequencerEditProjectStaysDisabled)
{
  Build();
  QAction* button = EditProjectButton()->defaultAction();
  EXPECT_EQ(button->text(), "Edit Project");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(EditProjectButton()->menu(), nullptr);
  // An audio file with a project (hasProject starts true) is not enough to enable the button.
  TTextDocument wave(&waves);
  Registry().NotifyActiveDocChange(&wave);
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(EditTab, OneSequencerHasNoMenuAndIgnoresConnectionReports)
{
  link.installed = {Application("Hexmor", 12, 0)};
  Build();
  QAction* button = EditProjectButton()->defaultAction();
  EXPECT_EQ(EditProjectButton()->menu(), nullptr);
  TTextDocument wave(&waves);
  Registry().NotifyActiveDocChange(&wave);
  EXPECT_TRUE(button->isEnabled());
  button->trigger();
  EXPECT_EQ(link.opened, QStringList({"Hexmor12"}));
  // Names an application that is not among the installed ones; the single entry stays the target.
  link.report("Palrix", true);
  button->trigger();
  EXPECT_EQ(link.opened, QStringList({"Hexmor12", "Hexmor12"}));
  link.hasProject = false;
  // The changed hasProject reaches the button through this notification, which makes it ask the
  // link again.
  Registry().NotifyActiveDocChange(&wave);
  EXPECT_FALSE(button->isEnabled()) << "an audio file without a project";
}

TEST_F(EditTab, TheButtonStandsForTheEntryUsedOrConnectedLast)
{
  link.installed = {Application("Hexmor", 12, 0), Application("Palrix", 3, 1)};
  Build();
  ASSERT_EQ(Entries().size(), 2);
  EXPECT_EQ(Entries()[0]->text(), "Edit Project in Hexmor 12.0");
  EXPECT_EQ(Entries()[1]->text(), "Edit Project in Palrix 3.1");
  QAction* button = EditProjectButton()->defaultAction();
  // Nothing was used yet, so the button opens the first entry. Choosing the second makes that the
  // default, and the next press repeats it: Hexmor12, Palrix3, Palrix3.
  button->trigger();
  Entries()[1]->trigger();
  button->trigger();
  EXPECT_EQ(link.opened, QStringList({"Hexmor12", "Palrix3", "Palrix3"}));

  link.connected = Application("Hexmor", 12, 0);
  link.report("Hexmor", true);
  EXPECT_TRUE(Entries()[0]->isEnabled());
  EXPECT_FALSE(Entries()[1]->isEnabled()) << "not the connected application";
  button->trigger();
  EXPECT_EQ(link.opened.last(), "Hexmor12") << "the connected entry became the default";
  // link.connected still holds Hexmor here, so it is the false in the report that enables the
  // other entry again.
  link.report("Hexmor", false);
  EXPECT_TRUE(Entries()[1]->isEnabled());
  button->trigger();
  EXPECT_EQ(link.opened.last(), "Hexmor12") << "a lost connection keeps the default";
}

TEST_F(EditTab, OfTwoEntriesOfOneNameTheSecondIsTheDefault)
{
  link.installed = {Application("Hexmor", 11, 0), Application("Hexmor", 12, 0)};
  Build();
  // With equal names the later entry is the default from the start, while with different names it
  // is the first.
  EditProjectButton()->defaultAction()->trigger();
  EXPECT_EQ(link.opened, QStringList({"Hexmor12"}));
  // Set before the report, because the callback carries only a name, which both entries share.
  // Version 11 can be told from 12 only through ConnectedApplication().
  link.connected = Application("Hexmor", 11, 0);
  link.report("Hexmor", true);
  EXPECT_TRUE(Entries()[0]->isEnabled());
  EXPECT_FALSE(Entries()[1]->isEnabled()) << "another version";
}

TEST_F(EditTab, TheCrossfadeButtonRepeatsTheShapeChosenLast)
{
  Build();
  TRibbonPanel* clipboard = Panel("Clipboard");
  EXPECT_EQ(clipboard->ControlKeys(),
            QList<QByteArray>({"ActCutWave", "ActCopyWave", "ActPasteWave", "ActXFade"}));
  QToolButton* button = qobject_cast<QToolButton*>(clipboard->Controls().last());
  ASSERT_TRUE(button && button->menu());
  QAction* crossfade = button->defaultAction();
  EXPECT_EQ(crossfade->property("_zid_ActionKey").toByteArray(), "ActXFadeLinear");
  crossfade->trigger();
  // The sinus command gets a plain red icon before it is chosen, so the red pixel read at the end
  // shows that the button took over that command's icon.
  QPixmap sinusIcon(16, 16);
  sinusIcon.fill(Qt::red);
  Registry().Find("ActXFadeSinus")->setIcon(QIcon(sinusIcon));
  button->menu()->actions().at(1)->trigger();
  crossfade->trigger();
  EXPECT_EQ(commands.ran, QStringList({"linear", "sinus", "sinus"}));
  EXPECT_EQ(crossfade->property("_zid_ActionKey").toByteArray(), "ActXFadeSinus");
  EXPECT_EQ(crossfade->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(EditTab, TheMagnetsMenuFollowsUserMagnets)
{
  Build();
  TRibbonPanel* snapping = Panel("Snapping");
  auto* magnets = qobject_cast<QToolButton*>(snapping->Controls().last());
  ASSERT_TRUE(magnets);
  EXPECT_TRUE(magnets->defaultAction()->isEnabled()) << "checked at start";
  Registry().TriggerAction("ActSnapToUserMagnets");
  // Triggering only flips userMagnets; the update then fetches the new checked state from the
  // slot, and the menu's action follows it.
  Registry().UpdateAction("ActSnapToUserMagnets");
  EXPECT_FALSE(magnets->defaultAction()->isEnabled());
  Registry().TriggerAction("ActSnapToUserMagnets");
  Registry().UpdateAction("ActSnapToUserMagnets");
  EXPECT_TRUE(magnets->defaultAction()->isEnabled());
  EXPECT_TRUE(qobject_cast<TMenu*>(magnets->defaultAction()->menu())->IsSticky());
}

TEST(SequencerStart, OnlyAnInstalledProgramWithAnExistingProjectStarts)
{
  QTemporaryDir dir;
  const QString project = dir.filePath("song.hxp");
  // The temporary QFile closes at the end of the statement and leaves an empty file behind: the
  // start asks for an existing file, not for its content.
  QFile(project).open(QIODevice::WriteOnly);
  LocationFinder::Info app = Application("Hexmor", 12, 0);
  app.executable = "/bin/true";
  app.argumentTemplates = QStringList{"--open", "%project%", "-x"};
  // The placeholder is replaced within its own list element, so three templates give three
  // arguments, whatever spaces or semicolons the path contains.
  EXPECT_EQ(SequencerProjectArguments(app.argumentTemplates, "/a b/c; rm -rf ~"),
            QStringList({"--open", "/a b/c; rm -rf ~", "-x"}))
      << "one argument, never a shell text";
  EXPECT_FALSE(StartSequencerProject(app, {}, project)) << "not an installed application";
  LocationFinder::Info other = app;
  // Name and version stay equal; the differing executable alone makes it another application.
  other.executable = "/bin/false";
  EXPECT_FALSE(StartSequencerProject(app, {other}, project));
  EXPECT_FALSE(StartSequencerProject(app, {app}, dir.filePath("missing.hxp")));
  EXPECT_FALSE(StartSequencerProject(app, {app}, dir.path())) << "a folder is no project";
  EXPECT_TRUE(StartSequencerProject(app, {app}, project));
  // The folder is also the executable in the installed list and the project exists, so only the
  // check of the executable itself can refuse the start.
  app.executable = dir.path();
  EXPECT_FALSE(StartSequencerProject(app, {app}, project)) << "not a program";
}

} // namespace

#include "EditTabTest.moc"
