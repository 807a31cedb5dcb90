/*
 * Builds a page made of an icon, a title and one centred sentence that names the title, and
 * decides whether its entry can be chosen in the current context.
 */
#include "gui/backstage/TBackstagePlaceholderPage.h"

#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/backstage/BackstagePages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

TBackstagePlaceholderPage::TBackstagePlaceholderPage(TBackstageView* view, int pageType, const QString& title,
                                                     const char* icon)
    : TBackstagePage(view, true), m_pageType(pageType)
{
  setWindowTitle(title);
  SetPageIcon(Icon(icon));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(
      QCoreApplication::translate("TBackstagePlaceholderPage", "The page \"%1\" is not available yet.")
          .arg(title),
      this);
  label->setObjectName("m_placeholderText");
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}

bool TBackstagePlaceholderPage::IsEnabledForContext(const TDocument* document)
{
  // Page types other than Save All are enabled without looking at documents. For Save All a given
  // document is enough, changed or not.
  return m_pageType != kBackstageSaveAll || document || TDocManager::Instance().ExistsAnyChangedDocument();
}
