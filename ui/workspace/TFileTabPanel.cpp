/*
 * Wraps one document view in a file tab, identified by the file item's UUID. Title, icon and focus
 * are taken from the view, and each has a fallback for a panel without one.
 */
#include "ui/workspace/TFileTabPanel.h"

#include "platform/zid/TDocManager.h"
#include "platform/zid/TDocument.h"
#include "platform/zid/TView.h"
#include "ui/workspace/FileTabTitles.h"

#include <QVBoxLayout>

TFileTabPanel::TFileTabPanel(const QUuid& fileItem, TView* view, QWidget* parent)
    : TAbstractTabPanel(TContent("File", fileItem.toByteArray()), parent), m_view(view)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (view) {
    layout->addWidget(view);
    view->show();
  }
}

TFileTabPanel::~TFileTabPanel() = default;

QString TFileTabPanel::Title() const
{
  // Both a missing view and a view without a document lead to the base class's title.
  const TDocument* document = m_view ? m_view->GetDocument() : nullptr;
  return document ? FileTabTitle(*document, TDocManager::Instance().Documents()) : TAbstractTabPanel::Title();
}

QIcon TFileTabPanel::TabIcon() const
{
  return m_view ? m_view->TabIcon() : QIcon();
}

void TFileTabPanel::SetDefaultFocus()
{
  if (m_view)
    m_view->setFocus(Qt::OtherFocusReason);
}
