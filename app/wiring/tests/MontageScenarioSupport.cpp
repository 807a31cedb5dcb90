#include "app/wiring/tests/MontageScenarioSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/montage/TMontage.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace TRunningProgram {

TMontageView* ActiveMontageView()
{
  return dynamic_cast<TMontageView*>(TDocManager::Instance().ActiveView());
}

TMontage* NewMontage()
{
  MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
  RunFor(100);
  TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().ExistingView();
  if (!backstage)
    return nullptr;
  TBackstageNewPage* page = backstage->NewPage();
  if (!page->Navigator()->TriggerParentAndChild("AudioMontage", int(TBackstageNewPage::kMontageCustom)))
    return nullptr;
  RunFor(50);
  page->m_customMontage->click();
  if (!RunUntil([] { return ActiveMontageView() != nullptr; }))
    return nullptr;
  backstage->_Hide();
  RunFor(50);
  return qobject_cast<TMontage*>(ActiveMontageView()->GetMontage());
}

bool CloseActiveMontageWithoutSaving()
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == "Don't Save")
          button->click();
  };
  return Commands().TriggerAction("ActClose") && RunUntil([] { return ActiveMontageView() == nullptr; });
}

void CloseMontageWithoutSaving()
{
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  CloseAllDocuments();
}

} // namespace TRunningProgram
