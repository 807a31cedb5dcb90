/*
 * Checks how the ribbon follows the focused document: which section each tab shows, which one
 * becomes current, and what minimizing, unknown keys and automatic hiding of tabs change. The
 * tests pass documents to ConfigureForDocument and read the outcome back through the fixture's
 * ShownSections and CurrentName, where a leading "-" marks a placeholder. Since the ribbon
 * remembers sections for document types, the order of the calls within a test is part of what it
 * checks. Further tests cover the main button, the bar position menu and the logged checkpoints.
 * Two of them change process-wide state and put it back.
 */
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "gui/transport/TransportBarPosition.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using RibbonControl = RibbonFixture;

TEST_F(RibbonControl, EveryTabShowsTheSectionOfTheFocusedDocument)
{
  TTextDocument wave(&waves), podcast(&podcasts), batch(&batches);
  TTextDocument montage(&montages);
  // A row lists the seven tabs in order. MontageInsert serves both audio files and montages, while
  // a batch looks just like no document at all.
  const struct
  {
    TDocument* document;
    QStringList shown;
  } cases[] = {
      {nullptr, {"-", "-", "-", "-", "-", "-", "-"}},
      {&wave, {"WaveView", "EditWave", "MontageInsert", "WaveProcess", "-", "-", "Render"}},
      {&montage,
       {"MontageView", "EditMontage", "MontageInsert", "-", "MontageFade", "MontageEnvelope", "Render"}},
      {&podcast, {"-", "EditPodcast", "-", "-", "-", "-", "-"}},
      {&batch, {"-", "-", "-", "-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    ribbon->ConfigureForDocument(c.document);
    EXPECT_EQ(ShownSections(), c.shown) << (c.document ? c.document->GetDocType() : 0);
  }
  // Placeholders fill a tab without offering anything to operate, so they are expected to be
  // disabled.
  for (int key : {2, 5, 13, 15, 18, 20, 22})
    EXPECT_FALSE(ribbon->SectionOfKey(key)->isEnabled()) << key;
  // These numbers are gaps in the key range: a lookup gives null, and the fixture's key list
  // leaves them out.
  for (int key : {8, 9, 10, 12})
    EXPECT_EQ(ribbon->SectionOfKey(key), nullptr) << key;

  ribbon->ConfigureForDocument(&montage);
  QStringList tabs;
  for (int i = 0; i < ribbon->TabBar()->count(); ++i)
    tabs << ribbon->TabBar()->tabText(i) + (ribbon->TabBar()->isTabEnabled(i) ? "" : "(off)");
  EXPECT_EQ(tabs, QStringList({"View", "Edit", "Insert", "Process(off)", "Fade", "Envelope", "Render"}));

  // With hiding on, a tab that has only a placeholder disappears instead of being disabled. No
  // document therefore leaves no tabs, and an audio file keeps five of the seven.
  ribbon->SetAutoHideTabs(true);
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_TRUE(ShownSections().isEmpty());
  EXPECT_EQ(ribbon->TabBar()->count(), 0);
  ribbon->ConfigureForDocument(&wave);
  EXPECT_EQ(ShownSections(), QStringList({"WaveView", "EditWave", "MontageInsert", "WaveProcess", "Render"}));
}

// The choice after a change of document type has three steps, tried in order: the section
// remembered for the new type, then the section under the tab title that was current, then the
// default of the type. The blocks below arrange the history so that each step in turn decides the
// result.
TEST_F(RibbonControl, ADocumentTypeComesBackToItsSectionElseTheSameTabElseItsDefault)
{
  TTextDocument wave(&waves), otherWave(&waves), podcast(&podcasts);
  TTextDocument montage(&montages);
  ribbon->ConfigureForDocument(&wave);
  EXPECT_EQ(CurrentName(), "EditWave") << "the default section of audio files";
  ASSERT_TRUE(ribbon->ActivateTab(kTabProcess, true));
  EXPECT_EQ(CurrentName(), "WaveProcess");

  // The montage has no Process section: the same-title step fails, the default comes.
  ribbon->ConfigureForDocument(&montage);
  // Leaving the audio file has stored its section under the type name "Wave"; the return to an
  // audio file below relies on this.
  EXPECT_EQ(ribbon->RememberedSectionKey("Wave"), kKeyWaveProcess);
  EXPECT_EQ(CurrentName(), "EditMontage");
  ribbon->ActivateTab(kTabView, true);
  ribbon->ConfigureForDocument(&wave);
  EXPECT_EQ(CurrentName(), "WaveProcess") << "remembered for audio files";
  ribbon->ConfigureForDocument(&montage);
  EXPECT_EQ(CurrentName(), "MontageView") << "remembered for montages";

  // A document of the same type keeps the tab.
  ribbon->ConfigureForDocument(&wave);
  ribbon->ActivateTab(kTabInsert, true);
  ribbon->ConfigureForDocument(&otherWave);
  EXPECT_EQ(CurrentName(), "MontageInsert");

  // Same title: the first montage after an audio file's Insert tab.
  auto fresh = std::make_unique<TRibbonControl>(nullptr, &window);
  // The swap puts a ribbon without any history into the fixture, and the reset then destroys the
  // old one. With the old ribbon, the montage's remembered View section would win before the title
  // was compared.
  ribbon.swap(fresh);
  fresh.reset();
  ribbon->ConfigureForDocument(&wave);
  // Render is not the default of a montage, which is EditMontage, so ending on Render proves that
  // the title decided.
  ribbon->ActivateTab(kTabRender, true);
  ribbon->ConfigureForDocument(&montage);
  EXPECT_EQ(CurrentName(), "Render") << "kept on the tab of the same title";

  // From a placeholder the same-title step is skipped: a podcast gets its default.
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_EQ(CurrentName(), "-View") << "only placeholders: the first tab";
  ribbon->ConfigureForDocument(&podcast);
  EXPECT_EQ(CurrentName(), "EditPodcast");
}

TEST_F(RibbonControl, PlaceholdersSkipTheSameTitleStep)
{
  TTextDocument podcast(&podcasts), batch(&batches);
  TTextDocument montage(&montages);
  ribbon->ConfigureForDocument(&podcast);
  // Only placeholders but "EditPodcast": nothing but it can be current.
  EXPECT_EQ(CurrentName(), "EditPodcast");
  ribbon->ConfigureForDocument(&batch);
  EXPECT_EQ(CurrentName(), "-View") << "a batch has no section; every tab is a placeholder";
  // The batch left the View placeholder current. If its title counted, the montage would open on
  // MontageView; EditMontage shows that the step was skipped and the default used.
  ribbon->ConfigureForDocument(&montage);
  EXPECT_EQ(CurrentName(), "EditMontage");
}

// While the ribbon is minimized, activation by key is refused unless the second argument asks for
// it. Changing the document still selects a section, because the step that compares titles is not
// held back in the same way.
TEST_F(RibbonControl, AMinimizedRibbonActivatesNoSectionByKey)
{
  TTextDocument wave(&waves);
  TTextDocument montage(&montages);
  ribbon->ConfigureForDocument(&wave);
  ribbon->ActivateTab(kTabRender, true);
  ribbon->SetMinimized(true);
  EXPECT_FALSE(ribbon->ActivateSectionByKey(kKeyWaveView, false, false));
  EXPECT_TRUE(ribbon->ActivateSectionByKey(kKeyWaveView, true, false)) << "even when minimized";
  // The forced activation above moved to the View tab. Going back to Render gives the montage a
  // title to match that is not its default.
  ribbon->ActivateTab(kTabRender, true);
  ribbon->ConfigureForDocument(&montage);
  EXPECT_EQ(CurrentName(), "Render") << "the same-title step still runs";
  // An unknown key is answered with false, an empty title or a null icon, so callers need no check
  // of their own beforehand.
  EXPECT_FALSE(ribbon->ActivateSectionByKey(99, true, false));
  EXPECT_EQ(ribbon->TabTitleForKey(99), "");
  EXPECT_TRUE(ribbon->TabIconForKey(99).isNull());
  EXPECT_EQ(ribbon->TabTitleForKey(kKeyRender), "Render");
  // An unknown group is reported the same way, by returning false.
  EXPECT_FALSE(ribbon->ConfigureSectionGroup(7, &wave));
}

TEST_F(RibbonControl, SectionsCarryTheirTabsTitleAndCommand)
{
  const struct
  {
    int key;
    const char* title;
    const char* command;
  } cases[] = {{kKeyWaveView, "View", "ActActivateRibbonView"},
               {kKeyEditWave, "Edit", "ActActivateRibbonEdit"},
               {kKeyMontageInsert, "Insert", "ActActivateRibbonInsert"},
               {kKeyWaveProcess, "Process", "ActActivateRibbonProcess"},
               {kKeyMontageFade, "Fade", "ActActivateRibbonFade"},
               {kKeyMontageEnvelope, "Envelope", "ActActivateRibbonEnvelope"},
               {kKeyRender, "Render", "ActActivateRibbonRender"}};
  for (const auto& c : cases) {
    TRibbonSection* section = ribbon->SectionOfKey(c.key);
    ASSERT_TRUE(section) << c.key;
    EXPECT_EQ(section->Title(), c.title);
    EXPECT_EQ(section->ActivationCommand(), c.command);
    EXPECT_EQ(section->Type(), 0);
  }
  // Type tells the two kinds apart, 0 for real sections and 1 for placeholders. The braces mark a
  // placeholder's name, and the names differ between tabs so that a section can still be told by
  // its name.
  TRibbonSection* placeholder = ribbon->SectionOfKey(kKeyViewPlaceholder);
  EXPECT_EQ(placeholder->Type(), 1);
  EXPECT_TRUE(placeholder->Name().startsWith('{') && placeholder->Name().endsWith('}'));
  EXPECT_NE(placeholder->Name(), ribbon->SectionOfKey(kKeyEditPlaceholder)->Name());
}

TEST_F(RibbonControl, TheMainButtonTogglesTheBackstageView)
{
  // The spy is connected before the clicks, since it counts only what is emitted after that. Each
  // click has to give one signal, for opening and closing alike.
  QSignalSpy toggles(ribbon.get(), &TAbstractRibbon::SignalToggleBackstage);
  TRibbonMainButton* button = ribbon->MainButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), "FILE");
  EXPECT_EQ(button->DefaultAction()->property("_zid_RelatedActionForShortcut").toByteArray(),
            "ActToggleBackstageView");
  button->click();
  button->click();
  EXPECT_EQ(toggles.count(), 2);
}

// Writes a menu as a flat list that can be compared: a plain separator becomes "|", a separator
// with text becomes "[Command Bar]", and a checked entry gets a star, as in "Top Right*".
// Separators keep their place, so an index in this list is also the index in the menu's actions.
QStringList MenuEntries(const QMenu& menu)
{
  QStringList entries;
  for (QAction* action : menu.actions())
    entries << (action->isSeparator()
                    ? (action->text().isEmpty() ? QStringLiteral("|") : "[" + action->text() + "]")
                    : action->text() + (action->isChecked() ? "*" : ""));
  return entries;
}

TEST_F(RibbonControl, TheBarPositionMenuShowsTheCurrentPositions)
{
  // The settings are global and outlive the test, so they are copied here and put back on the last
  // line. The checks between are EXPECTs, which let the test run on after a failure; an ASSERT
  // would return early and leave the changed values to later tests.
  const TTransportBarSettings saved = g_transportBarSettings;
  g_transportBarSettings.position = kTransportBarMiddle;
  g_transportBarSettings.positionH = 7; // none of the listed values
  ribbon->_SetQuickAccessBarPos(TRibbon::kQuickAccessTopRight);
  TMenu menu;
  ribbon->FillBarPositionMenu(&menu);
  EXPECT_EQ(MenuEntries(menu),
            QStringList({"[Command Bar]", "Top Right*", "Top Left", "Bottom Left", "[Transport Bar]", "Top",
                         "Middle*", "Bottom", "Hidden", "|", "Left", "Centered", "Right"}));
  // The index counts the headings too: 0 is "[Command Bar]", 1 and 2 are the top positions, 3 is
  // Bottom Left. Left is 10, after the second heading, its four positions and the separator at 9.
  menu.actions().at(3)->trigger(); // Bottom Left
  EXPECT_EQ(ribbon->QuickAccessBarPosition(), 1);
  menu.actions().at(10)->trigger(); // Left
  EXPECT_EQ(g_transportBarSettings.positionH, 1);
  // A second menu is filled so that the marks are read from the changed positions. Left now has a
  // star, while the first list had none in that group because 7 matched no entry.
  TMenu again;
  ribbon->FillBarPositionMenu(&again);
  EXPECT_EQ(MenuEntries(again).mid(1, 3), QStringList({"Top Right", "Top Left", "Bottom Left*"}));
  EXPECT_EQ(MenuEntries(again).mid(10), QStringList({"Left*", "Centered", "Right"}));
  g_transportBarSettings = saved;
}

} // namespace

namespace {

// Global because a Qt message handler is a plain function pointer and can't carry a capture.
QStringList g_benchLines;

// Keeps the text before the last colon, which drops the part that may vary from run to run. It
// must be the last one, as the label itself contains "::". While this handler is installed,
// messages of other categories are dropped.
void CaptureBench(QtMsgType, const QMessageLogContext& context, const QString& text)
{
  if (QLatin1String(context.category) == QLatin1String("Bench.DocActivation"))
    g_benchLines << text.left(text.lastIndexOf(':'));
}

// The first activation changes the type and logs four checkpoints. The second brings another audio
// file, keeps the tab and so lacks the final "After ActivateSectionByKey #2", which makes seven
// lines in all.
TEST_F(RibbonControl, DocumentActivationReportsItsCheckpointsWhenAsked)
{
  TTextDocument wave(&waves), otherWave(&waves);
  QLoggingCategory::setFilterRules("Bench.DocActivation.debug=true");
  g_benchLines.clear();
  const QtMessageHandler previous = qInstallMessageHandler(CaptureBench);
  ribbon->ConfigureForDocument(&wave);
  ribbon->ConfigureForDocument(&otherWave);
  // The handler and the filter rule apply to the whole process, so both are reset before the
  // results are compared.
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules("Bench.DocActivation.debug=false");
  const QString label = "TRibbonControl::ConfigureForDocument ";
  EXPECT_EQ(g_benchLines,
            QStringList({label + "After docType != m_currentDocType", label + "After ConfigureSectionGroup",
                         label + "Before updateCurrentSection", label + "After ActivateSectionByKey #2",
                         label + "After docType != m_currentDocType", label + "After ConfigureSectionGroup",
                         label + "Before updateCurrentSection"}));
  g_benchLines.clear();
  ribbon->ConfigureForDocument(&wave);
  EXPECT_TRUE(g_benchLines.isEmpty()) << "off by default";
}

} // namespace
