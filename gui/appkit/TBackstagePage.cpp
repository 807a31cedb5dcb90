/*
 * Gives backstage pages their navigator column and the way from a document type to an entry in it.
 * A page first calls CreateMenuParentWidget and then passes the placeholder to SetupPageMenu;
 * until then the sub-page calls do nothing. SmartSwitchSubPage asks the view for the sub-page of a
 * type, and ActivateSubPage turns that into the id of a navigator entry. The free functions at the
 * end tidy help texts and swap form placeholders.
 */
#include "gui/appkit/TBackstagePage.h"

#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TNavigatorMenu.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

TBackstagePage::TBackstagePage(TBackstageView* view, bool alwaysEnabled)
    : QWidget(view), m_view(view), m_alwaysEnabled(alwaysEnabled)
{
}

TBackstagePage::~TBackstagePage() = default;

QWidget* TBackstagePage::CreateMenuParentWidget(QWidget** placeHolder)
{
  auto* parent = new QWidget(this);
  parent->setObjectName("m_menuParentWidget");
  auto* layout = new QGridLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  // At least 100 pixels, and never less than the navigator needs: a page
  // squeezed to its minimum keeps its navigator whole.
  layout->setColumnMinimumWidth(0, 100);
  *placeHolder = new QWidget(parent);
  (*placeHolder)->setObjectName("m_menuPlaceHolder");
  layout->addWidget(*placeHolder, 0, 0);
  // The column belongs to the page but sits in no layout yet; the caller has to place it.
  return parent;
}

void TBackstagePage::SetupPageMenu(QWidget* placeHolder, int width)
{
  m_navigator = new TNavigatorMenu(placeHolder);
  m_navigator->setMinimumWidth(width);
  // The placeholder must not have a layout yet, because Qt does not replace an existing one.
  auto* layout = new QGridLayout(placeHolder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_navigator, 0, 0);
}

void TBackstagePage::ActivateSubPage(int subPage, int flags)
{
  if (!m_navigator || !m_view)
    return;
  const QByteArray id = m_view->DocTypeNameOfSubPage(subPage);
  if (id.isEmpty())
    return;
  QAction* entry = m_navigator->StableAction(id);
  if (!entry)
    return;
  // A folder is tried first and the entry is triggered only if that fails. Checkable entries are
  // left alone, as trigger() would flip their state.
  if (!m_navigator->TriggerFolderAction(id, false) && entry->isEnabled() && !entry->isCheckable())
    entry->trigger();
}

void TBackstagePage::SmartSwitchSubPage(int docType)
{
  if (m_view)
    ActivateSubPage(m_view->SubPageOfDocType(docType), 0);
}

void TBackstagePage::CloseBackstageView()
{
  if (m_view)
    m_view->_Hide();
}

void TBackstagePage::UpdateDocTypeHistory()
{
  if (m_docTypeName.isEmpty())
    return;
  // Removing the name first keeps it unique and moves it to the front: with A, B, C in the list, C
  // gives C, A, B.
  m_docTypeHistory.removeAll(m_docTypeName);
  m_docTypeHistory.prepend(m_docTypeName);
}

void TBackstagePage::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
}

void SetLabelsWhatsThis(QWidget* widget, bool overwrite)
{
  if (!widget)
    return;
  for (QLabel* label : widget->findChildren<QLabel*>())
    if (label->buddy() && !label->buddy()->whatsThis().isEmpty() &&
        (overwrite || label->whatsThis().isEmpty()))
      label->setWhatsThis(label->buddy()->whatsThis());
}

void SetWhatsThisAsToolTip(QWidget* widget)
{
  if (!widget)
    return;
  // When both texts are set, the what's-this text wins and the old tooltip is lost.
  if (!widget->whatsThis().isEmpty())
    widget->setToolTip(widget->whatsThis());
  else
    widget->setWhatsThis(widget->toolTip());
}

bool ReplaceWidgetInLayout(QWidget* placeholder, QWidget* replacement)
{
  QWidget* parent = placeholder ? placeholder->parentWidget() : nullptr;
  QLayout* layout = parent ? parent->layout() : nullptr;
  QLayoutItem* replaced = layout ? layout->replaceWidget(placeholder, replacement) : nullptr;
  if (!replaced)
    return false;
  // replaceWidget hands the old layout item to the caller, and deleting that item does not delete
  // its widget. Hence the second delete, after which the caller's placeholder pointer is no longer
  // valid.
  delete replaced;
  delete placeholder;
  return true;
}
