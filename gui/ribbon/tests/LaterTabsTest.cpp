// A ribbon that builds its tabs when first needed: the tab row looks as the
// row of a ribbon built at once, before and after the tabs are built, and a
// tab is built as soon as anything asks for it.
#include "gui/appkit/TLineEdit.h"
#include "gui/ribbon/tests/RibbonFixtures.h"

#include <QTabBar>

#include <initializer_list>

#include <gtest/gtest.h>

namespace {

// The tab row as the user sees it: titles, disabled tabs marked, the current one starred.
QStringList TabRow(TRibbonControl& ribbon)
{
  QStringList row;
  QTabBar* bar = ribbon.TabBar();
  for (int i = 0; i < bar->count(); ++i)
    row << bar->tabText(i) + (bar->isTabEnabled(i) ? "" : "(off)") + (i == bar->currentIndex() ? "*" : "");
  return row;
}

// The section at the front by name, a placeholder by its tab's title.
QString FrontSectionName(const TRibbonControl& ribbon)
{
  const TRibbonSection* front = ribbon.CurrentSection();
  if (!front)
    return QString();
  return front->Type() == TRibbon::kPlaceholderSection ? "-" + front->Title() : QString(front->Name());
}

class LaterTabs : public RibbonFixture
{
protected:
  void SetUp() override
  {
    RibbonFixture::SetUp();
    later = MakeLaterRibbon();
  }
  void TearDown() override
  {
    later.reset();
    RibbonFixture::TearDown();
  }
  std::unique_ptr<TRibbonControl> MakeLaterRibbon()
  {
    return std::make_unique<TRibbonControl>(nullptr, &laterWindow,
                                            TRibbonControl::ETabBuilding::kWhenFirstNeeded);
  }
  int BuiltTabs() const
  {
    int built = 0;
    for (int tab = 0; tab < kTabCount; ++tab)
      built += later->IsTabBuilt(tab);
    return built;
  }

  TMainWindow laterWindow{nullptr, "Later", "LaterRibbonTestRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> later;
};

TEST_F(LaterTabs, TheTabRowIsTheSameBeforeAndAfterTheTabsAreBuilt)
{
  TTextDocument wave(&waves), podcast(&podcasts), batch(&batches);
  TTextDocument montage(&montages);
  for (const bool autoHide : {false, true}) {
    for (TDocument* document :
         std::initializer_list<TDocument*>{nullptr, &wave, &montage, &podcast, &batch}) {
      const int type = document ? document->GetDocType() : 0;
      // Fresh ribbons, as the program starts with the document.
      ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
      later = MakeLaterRibbon();
      ribbon->SetAutoHideTabs(autoHide);
      later->SetAutoHideTabs(autoHide);
      ribbon->ConfigureForDocument(document);
      later->ConfigureForDocument(document);
      EXPECT_EQ(TabRow(*later), TabRow(*ribbon)) << type << " auto-hide " << autoHide;
      EXPECT_LE(BuiltTabs(), 1) << "only the tab at the front, for " << type;
      later->BuildLaterTabs();
      EXPECT_EQ(BuiltTabs(), kTabCount);
      EXPECT_EQ(TabRow(*later), TabRow(*ribbon)) << type << " auto-hide " << autoHide;
      EXPECT_EQ(FrontSectionName(*later), FrontSectionName(*ribbon)) << type << " auto-hide " << autoHide;
    }
  }
}

TEST_F(LaterTabs, ATabIsBuiltWhenItComesToTheFrontOrItsSectionIsAskedFor)
{
  TTextDocument wave(&waves), otherWave(&waves);
  TTextDocument montage(&montages);
  later->ConfigureForDocument(&wave);
  ASSERT_TRUE(later->IsTabBuilt(kTabEdit));
  EXPECT_EQ(later->CurrentSection()->Name(), "EditWave") << "the default section of audio files";
  EXPECT_EQ(BuiltTabs(), 1);

  // A click on the tab.
  const int insert = later->TabSections().indexOf(later->CurrentSection()) + 1;
  emit later->TabBar()->tabBarClicked(insert);
  EXPECT_TRUE(later->IsTabBuilt(kTabInsert));
  EXPECT_EQ(later->CurrentSection()->Name(), "MontageInsert");
  EXPECT_EQ(TabRow(*later).at(insert), "Insert*");

  EXPECT_TRUE(later->ActivateTab(kTabProcess, true));
  EXPECT_EQ(later->CurrentSection()->Name(), "WaveProcess");

  ASSERT_TRUE(later->SectionOfKey(kKeyRender));
  EXPECT_TRUE(later->IsTabBuilt(kTabRender));
  EXPECT_FALSE(later->SectionOfKey(kKeyRender)->isHidden()) << "built for the document shown";
  EXPECT_TRUE(later->ActivateTab(kTabInsert, true));

  // Another document type: its section, in a tab not built yet, comes to the front.
  later->ConfigureForDocument(&montage);
  EXPECT_TRUE(later->IsTabBuilt(kTabEdit));
  EXPECT_EQ(later->CurrentSection()->Name(), "MontageInsert") << "the same tab";
  EXPECT_TRUE(later->ActivateSectionByKey(kKeyMontageFade, false, false));
  EXPECT_EQ(later->CurrentSection()->Name(), "MontageFade");
  EXPECT_FALSE(later->IsTabBuilt(kTabView));
}

TEST_F(LaterTabs, TheCommandsATabMakesWhenBuiltLaterTakeTheirStateAtOnce)
{
  TActionRegistry& registry = *laterWindow.GetActionRegistry();
  TTextDocument wave(&waves);
  later->ConfigureForDocument(&wave);
  ASSERT_EQ(registry.Find("ActImmobileView"), nullptr) << "made by the View tab";
  later->BuildLaterTabs();
  ASSERT_NE(registry.Find("ActImmobileView"), nullptr);
  EXPECT_FALSE(registry.Find("ActImmobileView")->isEnabled()) << "nothing serves it here";
}

TEST_F(LaterTabs, TheMarkerNamesOfATabNeverBuiltAreKept)
{
  ribbon->MarkerNameField()->setText("Verse");
  ribbon->EndMarkerNameField()->setText("Verse end");
  ribbon.reset(); // saves
  later = MakeLaterRibbon();
  ASSERT_FALSE(later->IsTabBuilt(kTabInsert));
  later.reset(); // saves without the tab
  ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
  EXPECT_EQ(ribbon->MarkerNameField()->text(), "Verse");
  EXPECT_EQ(ribbon->EndMarkerNameField()->text(), "Verse end");

  // Once built, the fields are what is saved.
  later = MakeLaterRibbon();
  ribbon.reset();
  later->SectionOfKey(kKeyMontageInsert);
  later->MarkerNameField()->setText("Chorus");
  later.reset();
  ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
  EXPECT_EQ(ribbon->MarkerNameField()->text(), "Chorus");
  EXPECT_EQ(ribbon->EndMarkerNameField()->text(), "Verse end");
}

} // namespace
