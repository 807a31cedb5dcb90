/*
 * Shows one file item's view as a tab, with the item's id as the panel's name, from which
 * FileItemKey reads it back. The view is held by a guarded pointer: once it is deleted, or if none
 * was given, the title falls back to the base class, the icon is empty and focus requests do
 * nothing.
 */
#include "gui/workspace/TFileTabPanel.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TView.h"
#include "gui/workspace/FileTabTitles.h"

#include <QVBoxLayout>

TFileTabPanel::TFileTabPanel(const QUuid& fileItem, TView* view, QWidget* parent)
    : TAbstractTabPanel(TContent("File", fileItem.toByteArray()), parent), m_view(view)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (view) {
    layout->addWidget(view);
    view->show();
    // The view's caption follows its document's title and unsaved changes.
    connect(view, &QWidget::windowTitleChanged, this, &TAbstractTabPanel::SignalTitleChanged);
  }
}

TFileTabPanel::~TFileTabPanel() = default;

QString TFileTabPanel::Title() const
{
  const TDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document)
    return TAbstractTabPanel::Title();
  // The document's own mark of unsaved changes (" *" for audio files)
  // follows the name the tab shows.
  const QString plain = document->GetTitle();
  const QString marked = document->GetTitle(TDocument::kTitleModifiedMark);
  // For the titles "a" and "a *" the mark is " *"; if the marked title does not begin with the
  // plain one, no mark is shown.
  const QString mark = marked.startsWith(plain) ? marked.mid(plain.size()) : QString();
  return FileTabTitle(*document, TDocManager::Instance().Documents()) + mark;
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
