/*
 * Drives the global preferences through the program's own action, mouse clicks and the Escape key;
 * opening and closing then run the event loop until the backstage page shows or hides. No page is
 * kept between calls: each looks it up afresh, so accepting needs a page that is already shown.
 */
#include "app/wiring/tests/GlobalPreferencesSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace TRunningProgram {

namespace {

TSonmiraBackstageView* Backstage()
{
  return MainWindow().OwnBackstage().View();
}

TBackstageOptionsPage* ShownPreferencesPage()
{
  TSonmiraBackstageView* view = Backstage();
  // The cast is unchecked, so it holds only while kBackstagePreferences stands for a
  // TBackstageOptionsPage.
  auto* page = view ? static_cast<TBackstageOptionsPage*>(view->Page(kBackstagePreferences)) : nullptr;
  return page && page->isVisible() && page->Adapter() ? page : nullptr;
}

} // namespace

QWidget* OpenGlobalPreferences(const QString& tab)
{
  if (!Commands().TriggerAction("ActEditPreferences") || !RunUntil([] { return ShownPreferencesPage(); })) {
    ADD_FAILURE() << "File > Preferences... showed no page";
    return nullptr;
  }
  QWidget* dialog = ShownPreferencesPage()->Adapter()->Dialog();
  auto* tabs = dialog->findChild<QTabWidget*>("m_tabs");
  if (!tabs) {
    ADD_FAILURE() << "the page shows no global preferences";
    return nullptr;
  }
  QTabBar* bar = tabs->tabBar();
  // Titles are compared without their mnemonic marks, so "&File" matches "File".
  for (int i = 0; i < bar->count(); ++i)
    if (bar->tabText(i).remove('&') == tab)
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  // Reading the current tab back catches both a missing title and a click that switched nothing.
  if (bar->tabText(tabs->currentIndex()).remove('&') != tab) {
    ADD_FAILURE() << "no tab " << tab.toStdString();
    return nullptr;
  }
  SettleEvents();
  return dialog;
}

bool AcceptGlobalPreferences()
{
  TBackstageOptionsPage* page = ShownPreferencesPage();
  if (!page)
    return false;
  // The search covers all descendants, so a hidden OK is passed over.
  for (QPushButton* button : page->findChildren<QPushButton*>())
    if (button->isVisible() && button->text().remove('&') == "OK") {
      QTest::mouseClick(button, Qt::LeftButton);
      return RunUntil([] { return !Backstage()->isVisible(); });
    }
  return false;
}

bool LeaveGlobalPreferences()
{
  QTest::keyClick(Backstage(), Qt::Key_Escape);
  return RunUntil([] { return !Backstage()->isVisible(); });
}

void ClickCheckBox(QWidget* box)
{
  // A failure here leaves only this function; the caller runs on.
  ASSERT_TRUE(box && box->isVisible());
  // Near the left edge at half height: a box 20 high is clicked at (8, 10).
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace TRunningProgram
