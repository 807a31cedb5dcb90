/*
 * Turns one item of the filter combo into a checkable tool button: the constructor takes over the
 * item's text and filter flag, and a click sends that flag on. ApplyLook sets text colour and
 * icon, first from the constructor and then through changeEvent.
 */
#include "gui/filebrowser/TComboPushButton.h"

#include "framework/appkit/ModernStyleData.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/TCommonFontSet.h"

#include <QEvent>
#include <QStandardItem>

namespace {
constexpr int kFlagRole = Qt::UserRole + 1;
}

TComboPushButton::TComboPushButton(QWidget* parent, QStandardItem* item) : QToolButton(parent)
{
  setText(item->text());
  // Emptied only after setText has read it; the other order would leave the button blank.
  item->setText(QString());
  setFont(TCommonFontSet::Font(8, 1));
  m_filter = item->data(kFlagRole).toUInt();
  setCheckable(true);
  // Checking one button unchecks the others under the same parent.
  setAutoExclusive(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(this, &QToolButton::clicked, this, &TComboPushButton::_Clicked);
  ApplyLook();
}

void TComboPushButton::_Clicked()
{
  emit SignalClicked(m_filter);
}

void TComboPushButton::ApplyLook()
{
  QPalette colors = palette();
  const QColor text = ModernStyleData::Color(ModernStyleData::kToolIcon);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    colors.setColor(group, QPalette::ButtonText, text);
  setPalette(colors);
  if (TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(int(m_filter)))
    setIcon(DocumentKindIcon(factory));
}

void TComboPushButton::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::StyleChange)
    ApplyLook();
  QToolButton::changeEvent(event);
}
