/*
 * Builds a page whose working part is its navigator menu: the constructor places a menu column
 * beside a stacked widget that it leaves empty, then adds two actions to the navigator. Triggering
 * an action only emits one of the page's own signals, so whoever is connected to the page does the
 * work.
 */
#include "gui/backstage/TBackstageToolsPage.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TNavigatorMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>

TBackstageToolsPage::TBackstageToolsPage(TBackstageView* view) : TBackstagePage(view, true)
{
  setObjectName("Backstage_Tools");
  resize(728, 581);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName("horizontalLayout");
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget);
  m_subPages = new QStackedWidget(this);
  m_subPages->setObjectName("m_subPages");
  layout->addWidget(m_subPages, 1);

  SetLabelsWhatsThis(this, false);
  setWindowTitle(QCoreApplication::translate("Backstage_Tools", "Tools"));
  SetPageIcon(Icon("tools 16"));

  // Needs the placeholder that CreateMenuParentWidget() handed back through its pointer argument,
  // so the menu column has to exist first.
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  QAction* dataCd = navigator->AddStableAction("DataCD", Icon("data_cd 16"),
                                               QCoreApplication::translate("Backstage_Tools", "Data CD/DVD"),
                                               TGroupSpec(6, 1));
  // Signal to signal: the action's checked argument is dropped, since SignalDataCd takes none.
  connect(dataCd, &QAction::triggered, this, &TBackstageToolsPage::SignalDataCd);
  navigator->AddSeparator();
  QAction* batch = navigator->AddStableAction(
      "BatchConvert", Icon("batch_convert 16"),
      QCoreApplication::translate("Backstage_Tools", "Batch Conversion"), TGroupSpec(6, 1));
  connect(batch, &QAction::triggered, this, &TBackstageToolsPage::SignalBatchFileConversion);
  navigator->UpdateMenuWidth(true);
}
