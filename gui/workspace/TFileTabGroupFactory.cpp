/*
 * Builds tab groups according to where their dock space sits in the widget tree. A space with an
 * edit area among its ancestors gets a file tab group whose signals, menus and corner widget are
 * wired to that area; any other space gets the group of the default factory. The parts are
 * parented to the group or its buttons, so they go when the group does.
 */
#include "gui/workspace/TFileTabGroupFactory.h"

#include "gui/appkit/TAbstractEditArea.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/workspace/TFileTabGroupStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpacerItem>
#include <QToolButton>

TFileTabGroupFactory::~TFileTabGroupFactory() = default;

namespace {

// The precedence pictures are drawn 32 pixels high.
constexpr int kCenterIconPixels = 32;

TAbstractEditArea* EditAreaAbove(const QWidget* widget)
{
  // The walk starts at the parent, so a widget never counts as its own edit area; a null widget
  // gives null.
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* area = qobject_cast<TAbstractEditArea*>(w))
      return area;
  return nullptr;
}

} // namespace

TTabGroup* TFileTabGroupFactory::CreateTabGroup(TDockSpace* space, const QByteArray& key1,
                                                const QByteArray& key2)
{
  TAbstractEditArea* area = EditAreaAbove(space);
  if (!area)
    return TTabGroupFactory().CreateTabGroup(space, key1, key2);

  auto* group = new TFileTabGroup(space, key1, key2);
  auto* style = new TFileTabGroupStyle;
  // QWidget::setStyle takes no ownership, so the group is made the parent to delete the style.
  style->setParent(group);
  group->setStyle(style);
  QObject::connect(group, &TTabGroup::currentChanged, area, &TAbstractEditArea::_SelectedFileTab);
  // The connection ends with either the area or the group, so the lambda cannot run with a dead
  // pointer.
  QObject::connect(group, &TFileTabGroup::SignalCheckedFileItemsChanged, area,
                   [area, group] { area->ResetCheckedFileItemsExcept(group); });

  if (QMenu* precedence = area->CreateFileTypePrecedenceMenu(group)) {
    QToolButton* center = group->CenterButton();
    // Passing the flags keeps the menu a popup window; setParent with the parent alone would clear
    // them and embed it in the button.
    precedence->setParent(center, precedence->windowFlags());
    center->setMenu(precedence);
    // Alone in an empty group, a bare small picture says nothing: the button
    // shows its picture at the size it is drawn for, with the menu's title
    // under it.
    center->setIconSize({kCenterIconPixels, kCenterIconPixels});
    center->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    center->setText(QCoreApplication::translate("TEditArea", "File Type Precedence"));
  }
  area->UpdatePrecedenceUi(group);

  auto* corner = new QWidget(group);
  corner->setObjectName(QStringLiteral("FileTabLayout"));
  auto* layout = new QHBoxLayout(corner);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  if (QWidget* control = group->ControlWidget()) {
    layout->addItem(new QSpacerItem(4, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->addWidget(control);
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
  }
  auto* options = new QToolButton(corner);
  options->setObjectName(QStringLiteral("FileTabGroupOptions"));
  options->setPopupMode(QToolButton::InstantPopup);
  options->setToolTip(QObject::tr("File Tab Group Options"));
  if (QMenu* menu = area->CreateTabGroupMenu(group)) {
    menu->setParent(options, menu->windowFlags());
    options->setMenu(menu);
  }
  layout->addWidget(options);
  group->SetCornerWidget(corner);

  // The count comes from the area's active dock space, not from the space passed in; without an
  // active one nothing is connected.
  if (TDockSpace* areaSpace = area->ActiveDockSpace())
    QObject::connect(areaSpace, &TDockSpace::SignalNewNumberOfTabGroups, group,
                     &TFileTabGroup::_NewNumberOfTabGroups);
  return group;
}
