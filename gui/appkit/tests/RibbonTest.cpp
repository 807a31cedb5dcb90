/*
 * Drives the ribbon widgets through their public calls and checks what a user would see: tab
 * titles, button faces, folded panels and the commands that ran. A ribbon holds sections, a
 * section holds panels and a panel makes the buttons, so the tests build in that order and give
 * the ribbon its registry before they add command keys. A triggered action goes through the
 * registry to a slot of TCommands, whose list of runs the tests then compare. The folding and
 * separator tests share TWideRibbon and let events run after a resize, so that the layout has
 * settled before they read it.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/PresetLinks.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Serves two commands and records what ran.
class TCommands : public QObject
{
  Q_OBJECT
public:
  QStringList ran;
  // The state that _ActOne reports for its command. Setting it changes no button by itself; the
  // registry has to ask the slot again through UpdateAction.
  bool checked = false;

public slots:
  // The same slot answers questions about the command and runs it. When the registry only asks,
  // IsExecuteContext takes the enabled and checked values and returns false, so nothing is
  // recorded. A null registry skips the question and counts as a run.
  void _ActOne(const TActionRegistry* r)
  {
    if (r && !r->IsExecuteContext(true, checked))
      return;
    ran << "one";
  }
  void _ActTwo(const TActionRegistry* r)
  {
    if (r && !r->IsExecuteContext(true))
      return;
    ran << "two";
  }
  // The per-preset commands of "ActOne"'s presets.
  void _ActExplicitOne(const TActionRegistry* r)
  {
    if (r && !r->IsExecuteContext(true))
      return;
    // The file name comes from the key being run, the part after ">": "ActExplicitOne>Loud.dat"
    // records "preset Loud.dat". A factory preset's name keeps its "%factory%/" prefix.
    ran << "preset " + ExtractActionPresetFileName(r);
  }
};

// A preset kind of its own folder, for the preset menus.
class TLinkedPreset : public TAbstractPreset
{
public:
  // "Linked" is the kind name by which FindPresetLinkOfKind finds the link again.
  TLinkedPreset() : TAbstractPreset("Linked", "Presets/Linked") {}
  // The preset adds no data of its own, so two of them have nothing to differ in.
  int Compare(const TAbstractPreset&) const override { return 0; }
  std::unique_ptr<TAbstractPreset> Clone() const override { return std::make_unique<TLinkedPreset>(*this); }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override
  {
    return std::make_unique<TLinkedPreset>();
  }
  bool ResetToDefaults() override { return true; }
};

// Flattens a menu into strings that one comparison can check: a separator becomes "|" and a
// disabled entry gets "(off)" after its text.
QStringList EntryTexts(const QMenu& menu)
{
  QStringList texts;
  for (const QAction* action : menu.actions())
    texts << (action->isSeparator() ? "|" : action->text() + (action->isEnabled() ? "" : "(off)"));
  return texts;
}

// Reads the tab bar, not the list of sections, so a section without a tab is absent here and a
// disabled tab is marked "(off)".
QStringList TabTitles(const TRibbon& ribbon)
{
  QStringList titles;
  for (int i = 0; i < ribbon.TabBar()->count(); ++i)
    titles << ribbon.TabBar()->tabText(i) + (ribbon.TabBar()->isTabEnabled(i) ? "" : "(off)");
  return titles;
}

TEST(Ribbon, ShownSectionsGetTabsAndOnlyEnabledOnesComeToTheFront)
{
  TRibbon ribbon;
  // The placeholder and the content section share a title, so a "View" tab alone does not tell
  // which one it stands for; the checks need the enabled state or CurrentSection() as well.
  TRibbonSection* view = ribbon.AddSection("v", {}, "View", "ActView", TRibbon::kPlaceholderSection);
  view->setEnabled(false);
  TRibbonSection* waveView = ribbon.AddSection("wv", {}, "View", "ActView", TRibbon::kContentSection);
  TRibbonSection* edit = ribbon.AddSection("e", {}, "Edit", "ActEdit", TRibbon::kContentSection);
  waveView->hide();
  // Hiding a section takes its tab away at once, with no turn of the event loop in between.
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View(off)", "Edit"}));
  EXPECT_FALSE(ribbon.SetCurrentSection(ribbon.IndexOfSection(view), false)) << "a disabled section";
  EXPECT_FALSE(ribbon.SetCurrentSection(ribbon.IndexOfSection(waveView), false)) << "a hidden section";
  // "Edit" is the one section that is both shown and enabled at this point, so it must be the one
  // chosen.
  ribbon.EnsureValidActiveSection();
  EXPECT_EQ(ribbon.CurrentSection(), edit);

  QSignalSpy activated(waveView, &TRibbonSection::SignalActivated);
  waveView->show();
  view->hide();
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View", "Edit"}));
  // The name is looked up among sections that can come to the front: the hidden placeholder has
  // the same title and was added first, yet waveView is activated.
  EXPECT_TRUE(ribbon.ActivateNamedSection("View", true));
  EXPECT_EQ(ribbon.CurrentSection(), waveView);
  EXPECT_EQ(activated.size(), 1);
  // Tab positions count only sections with a tab: waveView was added second, but its tab is number
  // 0 while the placeholder is hidden.
  EXPECT_EQ(ribbon.TabBar()->currentIndex(), 0);
  EXPECT_FALSE(ribbon.ActivateNamedSection("Render", true));
  EXPECT_EQ(ribbon.IndexOfSection(nullptr), -1);

  // Auto-hidden tabs leave out the disabled placeholders.
  view->show();
  ribbon.SetAutoHideTabs(true);
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View", "Edit"}));
  ribbon.SetAutoHideTabs(false);
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View(off)", "View", "Edit"}));
}

TEST(Ribbon, SectionsAddedLaterTakeTheirPlaceInTheRowAndARemovedOneTakesItsTab)
{
  TRibbon ribbon;
  ribbon.AddSection("v", {}, "View", {}, TRibbon::kContentSection);
  TRibbonSection* later = ribbon.AddSection("l", {}, "Edit", {}, TRibbon::kContentSection);
  ribbon.AddSection("r", {}, "Render", {}, TRibbon::kContentSection);
  ribbon.SetCurrentSection(ribbon.IndexOfSection(later), false);

  // New sections go in front of this one, in the order they are added: "Edit" lands before the old
  // "Edit", and "Insert" between the two. A null insertion point sends later sections to the end
  // of the row again, as "Last" shows.
  ribbon.SetInsertionPoint(later);
  TRibbonSection* edit = ribbon.AddSection("e", {}, "Edit", {}, TRibbon::kContentSection);
  ribbon.AddSection("i", {}, "Insert", {}, TRibbon::kContentSection);
  ribbon.SetInsertionPoint(nullptr);
  ribbon.AddSection("last", {}, "Last", {}, TRibbon::kContentSection);
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View", "Edit", "Insert", "Edit", "Render", "Last"}));

  // Removal goes by pointer, so the other section titled "Edit" keeps its tab. No neighbour takes
  // over as the current section; a caller has to activate one.
  ribbon.RemoveSection(later);
  EXPECT_EQ(TabTitles(ribbon), QStringList({"View", "Edit", "Insert", "Render", "Last"}));
  EXPECT_EQ(ribbon.SectionCount(), 5);
  EXPECT_EQ(ribbon.CurrentSection(), nullptr) << "the removed section was the current one";
  EXPECT_TRUE(ribbon.ActivateNamedSection("Edit", true));
  EXPECT_EQ(ribbon.CurrentSection(), edit);
}

TEST(Ribbon, TabsAreRebuiltOnceAfterSkippedLayoutAndUpdates)
{
  TRibbon ribbon;
  // While layout is skipped, sections are taken in but no tab is made, so the count stays 0.
  // Switching it off builds the whole row.
  ribbon.SetSkipLayout(true);
  ribbon.AddSection("a", {}, "A", {}, TRibbon::kContentSection);
  ribbon.AddSection("b", {}, "B", {}, TRibbon::kContentSection);
  EXPECT_EQ(ribbon.TabBar()->count(), 0);
  ribbon.SetSkipLayout(false);
  EXPECT_EQ(TabTitles(ribbon), QStringList({"A", "B"}));
  // Between BeginUpdate and EndUpdate the old tabs stay: section "A" is hidden, yet the bar still
  // counts 2 until the update ends.
  ribbon.BeginUpdate();
  ribbon.SectionAt(0)->hide();
  EXPECT_EQ(ribbon.TabBar()->count(), 2);
  ribbon.EndUpdate();
  EXPECT_EQ(TabTitles(ribbon), QStringList({"B"}));
}

TEST(Ribbon, SavedStateComesBackToTheBuilders)
{
  QTemporaryDir dir;
  const QString file = dir.filePath("Ribbon.dat");
  {
    // The writing ribbon lives in its own block and is gone before the second one is made, so the
    // state has to come back through the file.
    TRibbon ribbon;
    ribbon.SetStateFile(file);
    // Tasks under one section name add up: the second "Insert" task does not replace the first,
    // and both values are read back below.
    ribbon.RegisterWriteStateTask("Insert",
                                  [](TTaggedOutputStream& out) { out.SetValue(QString("A"), "mna"); });
    ribbon.RegisterWriteStateTask("Insert",
                                  [](TTaggedOutputStream& out) { out.SetValue(QString("B"), "ena"); });
    ribbon._SetQuickAccessBarPos(TRibbon::kQuickAccessBottomLeft);
    // A value outside the known positions is ignored, so the bottom left position set before it is
    // the one saved.
    ribbon._SetQuickAccessBarPos(7); // no such position
    ASSERT_TRUE(ribbon.SaveState());
  }
  TRibbon ribbon;
  ribbon.SetStateFile(file);
  // Naming the file is enough to get the saved position back; no separate load call is made.
  EXPECT_EQ(ribbon.QuickAccessBarPosition(), TRibbon::kQuickAccessBottomLeft);
  auto stream = ribbon.CreateConfigInputStream();
  // The scope works on the stream, so it is declared after it and therefore ends before the stream
  // is destroyed.
  TTaggedSectionScope scope(*stream, "Insert");
  ASSERT_TRUE(scope.Exists());
  EXPECT_EQ(stream->GetValue(QString(), "mna"), "A");
  EXPECT_EQ(stream->GetValue(QString(), "ena"), "B");

  TRibbon fresh;
  fresh.SetStateFile(dir.filePath("missing.dat"));
  // A missing file still gives a stream to read from, one without sections, so builders can use
  // the same code on a first run.
  auto empty = fresh.CreateConfigInputStream();
  EXPECT_FALSE(empty->MoveDown("Insert"));
}

TEST(RibbonPanel, ButtonsStandForCommandsAndSplitButtonsRunTheirChosenKey)
{
  TActionRegistry registry("test");
  TCommands commands;
  // A key is matched to the slot with the same name behind an underscore: "ActOne" runs _ActOne.
  registry.AddToActionMap(&commands, {"ActOne", "ActTwo"});
  registry.CreateAction("ActOne")->setCheckable(true);
  TRibbon ribbon;
  ribbon.SetActionRegistry(&registry);
  TRibbonSection* section = ribbon.AddSection("s", {}, "S", {}, TRibbon::kContentSection);
  TRibbonPanel* panel = section->AddPanel("Panel", TRibbonPanel::kColumns);
  QAction* one = panel->AddActionKey("ActOne", TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
  panel->AddSeparator();
  auto* menu = new TMenu(panel);
  QAction* split = panel->AddActionKeyWithMenu(
      "ActOne", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon, menu, QToolButton::MenuButtonPopup);
  QCheckBox* box = panel->AddCheckBox("ActOne", false);
  // Separators take a place in the list as "|", and a check box is listed under its command's key
  // just as a button is.
  EXPECT_EQ(panel->ControlKeys(), QList<QByteArray>({"ActOne", "|", "ActOne", "ActOne"}));
  ASSERT_TRUE(panel->FindButtonWithAction(one));
  EXPECT_EQ(panel->FindButtonWithAction(split)->menu(), menu);

  split->trigger();
  // The split button's action looks at this property when it is triggered, so a new value sends
  // the same button to another command: the first trigger records "one", the second "two".
  split->setProperty("_zid_ActionKey", QByteArray("ActTwo"));
  split->trigger();
  EXPECT_EQ(commands.ran, QStringList({"one", "two"}));

  commands.checked = true;
  // Makes the registry ask _ActOne for its state again; without it the box would not learn of the
  // changed flag.
  registry.UpdateAction("ActOne");
  EXPECT_TRUE(box->isChecked()) << "the box follows the command";
  box->click();
  // The list ended in "two" before, so "one" at its end shows that the click ran the command and
  // did not merely toggle the box.
  EXPECT_EQ(commands.ran.last(), "one");

  // Without a registry a panel returns null and adds no control, so callers that may lack one must
  // check the result.
  TRibbon bare;
  TRibbonPanel* orphan = bare.AddSection("s", {}, "S", {}, TRibbon::kContentSection)->AddPanel("P", 0);
  EXPECT_EQ(orphan->AddActionKey("ActOne", 0, Qt::ToolButtonIconOnly), nullptr) << "no registry, no button";
  EXPECT_TRUE(orphan->Controls().isEmpty());
}

TEST(RibbonPanel, APresetMenuListsTheLinkedKindsPresetsWhenItOpensAndEachEntryAppliesItsFile)
{
  TActionRegistry registry("test");
  TCommands commands;
  registry.AddToActionMap(&commands, {"ActOne", "ActExplicitOne"});
  TRibbon ribbon;
  ribbon.SetActionRegistry(&registry);
  TRibbonPanel* panel =
      ribbon.AddSection("s", {}, "S", {}, TRibbon::kContentSection)->AddPanel("Panel", TRibbonPanel::kRow);
  // The button is made before the tool links its presets.
  QAction* button =
      panel->AddActionWithPresetMenu("ActOne", TRibbonPanel::kIconSmall, Qt::ToolButtonTextBesideIcon);
  ASSERT_TRUE(button);
  QToolButton* tool = panel->FindButtonWithAction(button);
  ASSERT_TRUE(tool && tool->menu());
  EXPECT_EQ(tool->popupMode(), QToolButton::MenuButtonPopup);
  QMenu& menu = *tool->menu();
  // The menu is filled when it is about to show. Emitting the signal by hand runs that step
  // without opening a popup, which would need a user to close it.
  emit menu.aboutToShow();
  EXPECT_EQ(EntryTexts(menu), QStringList{"(No Presets)(off)"}) << "no link yet";

  // The link ties the command to its per-preset command and to a function that makes a preset of
  // the kind. It belongs to no registry or ribbon, so it also reaches the button made earlier.
  RegisterPresetLink({"ActOne", "ActExplicitOne", [] { return std::make_unique<TLinkedPreset>(); }});
  TLinkedPreset preset;
  // Files left in these folders by another run would appear as entries and spoil the comparison.
  QDir(preset.UserFolder()).removeRecursively();
  QDir(preset.FactoryFolder()).removeRecursively();
  emit menu.aboutToShow();
  EXPECT_EQ(EntryTexts(menu), QStringList{"(No Presets)(off)"}) << "a kind without presets";

  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "Soft.dat", preset.ToBytes()));
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "Loud.dat", preset.ToBytes()));
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.FactoryFolder() + "Flat.dat", preset.ToBytes()));
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "notes.txt", "not a preset"));
  emit menu.aboutToShow();
  // "Soft" was written before "Loud", so the order is by name and not by time. User presets come
  // first, factory ones after the separator, and notes.txt is left out.
  EXPECT_EQ(EntryTexts(menu), QStringList({"Loud", "Soft", "|", "Flat"}));
  EXPECT_EQ(menu.actions().front(), registry.Find("ActExplicitOne>Loud.dat")) << "the per-preset command";

  // Back, front, then the button itself: a factory entry, a user entry and the plain command. The
  // main face of the button still runs "ActOne" after presets were chosen from its menu.
  menu.actions().back()->trigger();
  menu.actions().front()->trigger();
  button->trigger();
  EXPECT_EQ(commands.ran, QStringList({"preset %factory%/Flat.dat", "preset Loud.dat", "one"}));

  // A preset saved meanwhile is offered the next time; opening twice adds nothing twice.
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "Mid.dat", preset.ToBytes()));
  emit menu.aboutToShow();
  emit menu.aboutToShow();
  EXPECT_EQ(EntryTexts(menu), QStringList({"Loud", "Mid", "Soft", "|", "Flat"}));
  EXPECT_EQ(FindPresetLinkOfKind("Linked"), FindPresetLink("ActOne"));
  EXPECT_EQ(FindPresetLink("ActTwo"), nullptr);
}

// The presets made commands, in the order they were made; one whose preset
// file has gone leaves the menu and the store.
TEST(PresetCommandMenu, ListsThePresetsMadeCommandsAndForgetsOneWhosePresetHasGone)
{
  TActionRegistry registry("test");
  TCommands commands;
  registry.AddToActionMap(&commands, {"ActExplicitOne"});
  RegisterPresetLink({"ActOne", "ActExplicitOne", [] { return std::make_unique<TLinkedPreset>(); }});
  TLinkedPreset preset;
  QDir(preset.UserFolder()).removeRecursively();
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "Soft.dat", preset.ToBytes()));
  ASSERT_TRUE(TTestEnvironment::WriteFile(preset.UserFolder() + "Loud.dat", preset.ToBytes()));
  TMenu menu;
  // Each call fills the menu afresh: the disabled "(No Commands)" entry is gone after the next
  // one.
  FillPresetCommandMenu(menu, registry, 0x10100);
  EXPECT_EQ(EntryTexts(menu), QStringList{"(No Commands)(off)"});

  // The store is reached through static calls and is not part of this registry, so what is put in
  // here outlasts the test unless it is removed.
  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActExplicitOne>Soft.dat", 0x10100, "Soft.dat"));
  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActExplicitOne>Loud.dat", 0x10100, "Loud.dat"));
  ASSERT_TRUE(TActionRegistry::StoreCustomAction("ActOther>x.dat", 0x400, "x.dat"));
  FillPresetCommandMenu(menu, registry, 0x10100);
  // "Soft" stays before "Loud" because it was stored first, unlike the preset menu, which sorts by
  // name. "x.dat" is missing since it was stored with 0x400 and the menu asks for 0x10100.
  EXPECT_EQ(EntryTexts(menu), QStringList({"Soft", "Loud"})) << "the context's own, as made";
  EXPECT_TRUE(IsPresetACommand("ActExplicitOne>Loud.dat", 0x10100));
  menu.actions().back()->trigger();
  EXPECT_EQ(commands.ran, QStringList({"preset Loud.dat"}));

  ASSERT_TRUE(QFile::remove(preset.UserFolder() + "Soft.dat"));
  // Filling the menu also cleans the store: an entry whose preset file is gone is removed for
  // good, not just left out of this menu.
  FillPresetCommandMenu(menu, registry, 0x10100);
  EXPECT_EQ(EntryTexts(menu), QStringList({"Loud"}));
  EXPECT_FALSE(IsPresetACommand("ActExplicitOne>Soft.dat", 0x10100)) << "nor in the next run";
  EXPECT_TRUE(IsPresetACommand("ActOther>x.dat", 0x400)) << "another context's, untouched";

  // Only two keys are left to remove, since filling the menu already dropped the one for
  // "Soft.dat".
  for (const char* key : {"ActExplicitOne>Loud.dat", "ActOther>x.dat"})
    EXPECT_TRUE(TActionRegistry::RemoveStoredCustomAction(key));
  QDir(preset.UserFolder()).removeRecursively();
}

TEST(RibbonPanel, ACommandWithoutAnImageShowsItsTextInsteadOfAnEmptyFace)
{
  TActionRegistry registry("test");
  TRibbon ribbon;
  ribbon.SetActionRegistry(&registry);
  TRibbonPanel* panel = ribbon.AddSection("s", {}, "S", {}, TRibbon::kContentSection)
                            ->AddPanel("Panel", TRibbonPanel::kColumns);
  QAction* named = panel->AddActionKey("ActOne", TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
  // The text is set after the button exists, so the button must follow its action's changes.
  named->setText("Nudge &Left...");
  QAction* bare = panel->AddActionKey("ActWaveNudgeRight", TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
  QAction* split =
      panel->AddActionKeyWithMenu("ActPasteWave", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon,
                                  new TMenu(panel), QToolButton::MenuButtonPopup);
  QToolButton* namedButton = panel->FindButtonWithAction(named);
  QToolButton* bareButton = panel->FindButtonWithAction(bare);
  QToolButton* splitButton = panel->FindButtonWithAction(split);
  ASSERT_TRUE(namedButton && bareButton && splitButton);

  EXPECT_EQ(namedButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
  // The face drops what belongs to a menu entry, the "&" of the shortcut and the trailing dots:
  // "Nudge &Left..." becomes "Nudge Left".
  EXPECT_EQ(namedButton->text(), "Nudge Left");
  EXPECT_EQ(bareButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
  // The words come from the key without its "Act", split at the capitals: "ActWaveNudgeRight"
  // gives "Wave Nudge Right".
  EXPECT_EQ(bareButton->text(), "Wave Nudge Right") << "a command without a text shows the words of its key";
  EXPECT_EQ(splitButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "laid out for a text already";
  EXPECT_EQ(splitButton->text(), "Paste Wave");

  // An image that comes later brings the icon-only face back, and a text
  // that comes later replaces the words of the key.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  named->setIcon(QIcon(pixmap));
  EXPECT_EQ(namedButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
  // For a key that already has an action, CreateAction hands back that action, so the text reaches
  // the button made above.
  registry.CreateAction("ActPasteWave")->setText("Paste");
  EXPECT_EQ(splitButton->text(), "Paste");
  // The choice between image and text is made again at each change, so losing the image brings the
  // text back.
  named->setIcon(QIcon());
  EXPECT_EQ(namedButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

// A ribbon with one section of four panels, each of four wide buttons.
struct TWideRibbon
{
  // The registry and the commands are declared before the ribbon, so they are destroyed after it
  // and outlive the buttons that use them.
  TActionRegistry registry{"test"};
  TCommands commands;
  TRibbon ribbon;
  // Owned by the ribbon; the pointer is good as long as the ribbon lives.
  TRibbonSection* section = nullptr;

  TWideRibbon()
  {
    registry.AddToActionMap(&commands, {"ActOne", "ActTwo"});
    ribbon.SetActionRegistry(&registry);
    section = ribbon.AddSection("s", {}, "Edit", {}, TRibbon::kContentSection);
    QPixmap picture(32, 32);
    picture.fill(Qt::darkGreen);
    registry.CreateAction("ActOne")->setIcon(QIcon(picture));
    // The long text under a large icon is what makes the buttons, and so the panels, wide enough
    // for the folding tests.
    registry.CreateAction("ActOne")->setText("A command with a long name");
    for (const char* title : {"First", "Time && Pitch", "Third", "Last"}) {
      TRibbonPanel* panel = section->AddPanel(title, TRibbonPanel::kRow);
      for (int i = 0; i < 4; ++i)
        panel->AddActionKey("ActOne", TRibbonPanel::kIconLarge, Qt::ToolButtonTextUnderIcon);
    }
    ribbon.EnsureValidActiveSection();
    // Qt lays out shown widgets, so the ribbon must be on screen before its panels can fold or
    // have a position.
    ribbon.show();
  }
  // Lists the titles in the order of Panels(), so a comparison checks both which panels are folded
  // and where they stand.
  QStringList Folded() const
  {
    QStringList titles;
    for (TRibbonPanel* panel : section->Panels())
      if (panel->IsFolded())
        titles << panel->Title();
    return titles;
  }
  // Changes the width only. The layout requests that a resize causes are posted, so events must
  // run before the folded state can be read.
  void Resize(int width)
  {
    ribbon.resize(width, ribbon.sizeHint().height());
    QCoreApplication::processEvents();
  }
};

TEST(RibbonSection, PanelsThatDoNotFitFoldRightMostFirstAndUnfoldWhenThereIsRoom)
{
  TWideRibbon wide;
  const int unfoldedWidth = wide.section->sizeHint().width();
  ASSERT_GT(unfoldedWidth, 1000) << "the test needs panels wider than the narrow window";
  EXPECT_LT(wide.ribbon.minimumSizeHint().width(), 400) << "every panel folded";

  wide.Resize(unfoldedWidth + 20);
  EXPECT_TRUE(wide.Folded().isEmpty());
  wide.Resize(unfoldedWidth - 30);
  EXPECT_EQ(wide.Folded(), QStringList({"Last"}));
  // The four panels hold the same buttons, so each takes about a quarter of the full width. A
  // third has room for the first one unfolded and leaves about a twelfth for the three fold
  // buttons.
  wide.Resize(unfoldedWidth / 3);
  EXPECT_EQ(wide.Folded(), QStringList({"Time && Pitch", "Third", "Last"}));
  for (TRibbonPanel* panel : wide.section->Panels()) {
    if (!panel->IsFolded())
      continue;
    EXPECT_TRUE(panel->FoldButton()->isVisible()) << panel->Title().toStdString();
    EXPECT_LE(panel->FoldButton()->geometry().right(), wide.section->width()) << "the button is on screen";
  }
  // A panel that may not show takes no room, folded or not.
  wide.section->FindPanel("Third")->SetAllowedVisibility(false);
  // A panel that may not show does not count as folded, and the room of its fold button is not
  // enough to unfold "Time && Pitch". No events are run here: the change takes effect at once.
  EXPECT_EQ(wide.Folded(), QStringList({"Time && Pitch", "Last"}));
  EXPECT_FALSE(wide.section->FindPanel("Third")->isVisible());
  EXPECT_FALSE(wide.section->FindPanel("Third")->FoldButton()->isVisible());
  wide.section->FindPanel("Third")->SetAllowedVisibility(true);
  EXPECT_EQ(wide.Folded(), QStringList({"Time && Pitch", "Third", "Last"}));
  wide.Resize(150);
  EXPECT_EQ(wide.Folded().size(), 4);
  wide.Resize(unfoldedWidth + 20);
  EXPECT_TRUE(wide.Folded().isEmpty()) << "room again: every panel back in place";
  for (TRibbonPanel* panel : wide.section->Panels()) {
    // A folded panel is shown in its fold button's menu, so unfolding has to bring it back under
    // the section. Qt hides a widget whose parent changes, so its visibility is checked too.
    EXPECT_EQ(panel->parentWidget(), wide.section);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->FoldButton()->isVisible());
  }
}

// The columns of the section's picture that a separator line draws: the
// section paints its lines in a colour nothing else uses, and a line runs
// down most of the section's height.
QList<int> SeparatorColumns(TRibbonSection& section)
{
  QPalette palette = section.palette();
  // Each shading role gets the marker colour, so a line is found whichever of them it is painted
  // with.
  for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Light, QPalette::Mid, QPalette::Shadow})
    palette.setColor(role, QColor(255, 0, 255));
  section.setPalette(palette);
  const QImage picture = section.grab().toImage();
  QList<int> columns;
  for (int x = 0; x < picture.width(); ++x) {
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y)
      marked += picture.pixelColor(x, y) == QColor(255, 0, 255);
    // More than half the height must be marked, so a few stray pixels do not count as a line. A
    // line two pixels wide counts once: with marks at 10 and 11, 10 is kept, and at 11 the test 10
    // < 10 fails.
    if (marked > picture.height() / 2 && (columns.isEmpty() || columns.last() < x - 1))
      columns << x;
  }
  return columns;
}

// A panel that may not show takes its separator with it: hiding panels
// once left their lines standing side by side ("|||").
TEST(RibbonSection, SeparatorsStandOnlyBetweenShownPanels)
{
  TWideRibbon wide;
  wide.Resize(wide.section->sizeHint().width() + 20);
  // Four panels have three gaps. This also proves that the colour search finds lines at all,
  // without which the empty result further down would mean nothing.
  ASSERT_EQ(SeparatorColumns(*wide.section).size(), 3);
  const QList<TRibbonPanel*> panels = wide.section->Panels();
  panels[1]->SetAllowedVisibility(false);
  panels[2]->SetAllowedVisibility(false);
  QCoreApplication::processEvents();
  // With the two middle panels gone, the first and the last are neighbours and share a single
  // line.
  const QList<int> one = SeparatorColumns(*wide.section);
  ASSERT_EQ(one.size(), 1);
  EXPECT_GT(one[0], panels[0]->geometry().right());
  EXPECT_LT(one[0], panels[3]->geometry().left());
  // Only the last panel is left, and a lone panel has nothing to be separated from.
  panels[0]->SetAllowedVisibility(false);
  QCoreApplication::processEvents();
  EXPECT_TRUE(SeparatorColumns(*wide.section).isEmpty()) << "no line before the first shown panel";
  for (TRibbonPanel* panel : panels)
    panel->SetAllowedVisibility(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(SeparatorColumns(*wide.section).size(), 3);
}

// Counts the layout requests a widget gets.
class TLayoutRequestCounter : public QObject
{
public:
  int requests = 0;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::LayoutRequest)
      ++requests;
    // Returning false lets the event go on to its widget, so counting does not change the layout
    // being watched.
    return false;
  }
};

// Measuring a section asks each panel for its folded width; setting the
// fold button's picture there again asked for a new layout each time, so a
// ribbon at rest laid itself out and repainted the window without end.
TEST(RibbonSection, ARibbonAtRestAsksForNoNewLayout)
{
  // From a wide window down to 150, the width at which every panel is folded, since measuring a
  // folded panel takes a path of its own.
  for (const int width : {3000, 600, 150}) {
    SCOPED_TRACE(width);
    TWideRibbon wide;
    wide.Resize(width);
    // The requests from showing and resizing are let through first; the counter is installed
    // afterwards and sees only what a ribbon at rest asks for.
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
    // Declared after the ribbon, the counter is destroyed first, and Qt then drops it as an event
    // filter.
    TLayoutRequestCounter counter;
    wide.section->installEventFilter(&counter);
    // A request may go to a nested widget without reaching the section, so the children are
    // watched as well.
    for (QWidget* child : wide.section->findChildren<QWidget*>())
      child->installEventFilter(&counter);
    for (int i = 0; i < 20; ++i)
      QCoreApplication::processEvents();
    EXPECT_EQ(counter.requests, 0);
  }
}

TEST(RibbonSection, AFoldedPanelDropsDownItsOwnControlsUnderItsTitle)
{
  TWideRibbon wide;
  wide.Resize(200);
  TRibbonPanel* time = wide.section->FindPanel("Time && Pitch");
  ASSERT_TRUE(time && time->IsFolded());
  QToolButton* fold = time->FoldButton();
  // "&&" is how a button writes one "&": the user reads "Time & Pitch", on
  // the button and on the panel's own title.
  EXPECT_EQ(fold->text(), "Time && Pitch");
  EXPECT_EQ(time->findChild<QLabel*>("RibbonPanelTitle")->text(), "Time & Pitch");
  EXPECT_FALSE(fold->icon().isNull()) << "the panel's first picture";
  ASSERT_TRUE(fold->menu());

  // Must be set up before showMenu(), which does not return until the menu closes. The timer fires
  // inside the menu's own event loop, while the local variables captured by reference are still
  // alive.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(time->isVisible()) << "the dropped-down menu shows the panel";
    // Its title stands on the fold button above: repeated in grey under the
    // controls it looked like a disabled entry.
    EXPECT_FALSE(time->findChild<QLabel*>("RibbonPanelTitle")->isVisible());
    QToolButton* button = time->FindButtonWithAction(wide.registry.Find("ActOne"));
    ASSERT_TRUE(button);
    button->click();
    // If the click left the menu open, showMenu() would wait forever; closing it here turns a hang
    // into a failed check.
    if (fold->menu()->isVisible()) {
      ADD_FAILURE() << "a command chosen in the panel closes the menu";
      fold->menu()->close();
    }
  });
  fold->showMenu();
  EXPECT_EQ(wide.commands.ran, QStringList({"one"}));
  wide.Resize(wide.section->sizeHint().width() * 4);
  ASSERT_FALSE(time->IsFolded());
  // The title was hidden for the drop-down menu, so unfolding has to show it again.
  EXPECT_TRUE(time->findChild<QLabel*>("RibbonPanelTitle")->isVisible())
      << "unfolded, the panel shows its title";
}

// Folded, a panel measures the width it takes unfolded with its title, even
// where the title is wider than its controls: otherwise it would unfold into
// too little room and fold again.
TEST(RibbonSection, AFoldedPanelWithATitleWiderThanItsControlsMeasuresItsWholeWidth)
{
  TWideRibbon wide;
  TRibbonPanel* narrow = wide.section->AddPanel("A title much wider than its one button", TRibbonPanel::kRow);
  narrow->AddActionKey("ActTwo", TRibbonPanel::kIconSmall, Qt::ToolButtonIconOnly);
  // The hint is read after the extra panel was added, so the window has room for all five panels
  // unfolded.
  wide.Resize(wide.section->sizeHint().width() + 200);
  ASSERT_FALSE(narrow->IsFolded());
  const int unfolded = narrow->UnfoldedWidth();
  // Makes sure the case is the intended one: at more than three times the button's width, the
  // panel's width must come from its title.
  ASSERT_GT(unfolded, narrow->FindButtonWithAction(wide.registry.Find("ActTwo"))->sizeHint().width() * 3);
  wide.Resize(150);
  ASSERT_TRUE(narrow->IsFolded());
  // Dropped down once, the panel is laid out in the menu without its title.
  QTimer::singleShot(0, narrow, [narrow] { narrow->FoldButton()->menu()->close(); });
  narrow->FoldButton()->showMenu();
  QCoreApplication::processEvents();
  // The title hidden for the menu must still count, or the folded panel would report little more
  // than the width of its button.
  EXPECT_EQ(narrow->UnfoldedWidth(), unfolded);
}

TEST(RibbonGallery, ClicksNameTheItemPosition)
{
  TRibbonGalleryGroup group;
  TRibbonGallery gallery;
  // The group is attached while still empty, so the gallery has to make its buttons as items are
  // appended. The group is declared first and so outlives the gallery.
  gallery.SetGalleryGroup(&group);
  for (QColor color : {QColor(Qt::red), QColor(Qt::green)})
    group.AppendItem(std::make_unique<TGalleryItemColor>(color, QString()));
  QSignalSpy clicks(&gallery, &TRibbonGallery::SignalItemClicked);
  // Positions count from 0, so the second button, the green one, reports 1.
  gallery.findChildren<QToolButton*>().at(1)->click();
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 1);
  // With two items only positions 0 and 1 exist; any other position sends no signal.
  gallery.ClickItem(5);
  EXPECT_EQ(clicks.size(), 1) << "no item there";
}

} // namespace

#include "RibbonTest.moc"
