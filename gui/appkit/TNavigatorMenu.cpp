/*
 * Builds a column of tool buttons over actions and keeps one folder open with its children placed
 * right below it. Opening a folder clears the previous folder's children, marks the new one active
 * and runs its builder, which is expected to hand back children through AddChildActions. An entry
 * counts as a folder if its action is a key in m_builders. The layout itself is searched to find a
 * folder's button, and it ends in a stretch that has to stay last.
 */
#include "gui/appkit/TNavigatorMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QIcon>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Dynamic property on each action that holds its id: a byte array for folders and plain actions, a
// variant for children.
const char* const kIdProperty = "_zid_NavigatorId";
// Set on a folder's button, not its action; the style sheet in AddButton selects on it.
const char* const kHeadsChildren = "_zid_HeadsChildren";
constexpr int kChildIndent = 18;
} // namespace

TNavigatorMenu::TNavigatorMenu(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_folderGroup(new QActionGroup(this))
{
  setObjectName("NavigatorMenu");
  m_layout->setContentsMargins(0, 4, 0, 4);
  m_layout->setSpacing(1);
  // The stretch keeps the entries at the top. Later entries are inserted at count() - 1, just
  // before it: with only the stretch present, that is index 0.
  m_layout->addStretch(1);
  m_folderGroup->setExclusive(true);
}

TNavigatorMenu::~TNavigatorMenu() = default;

// An indent of 0 means a top-level entry; any other value gives the lower, indented child look,
// without the heading style.
QToolButton* TNavigatorMenu::AddButton(QAction* action, const TGroupSpec& look, int indent)
{
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(indent ? 26 : 32);
  button->setIconSize(QSize(16, 16));
  button->setContentsMargins(indent, 0, 0, 0);
  // The folder that shows its children heads them in bold: its own
  // highlight beside the chosen child's would show two entries chosen.
  button->setStyleSheet(indent ? QStringLiteral("QToolButton { margin-left: %1px; }").arg(indent)
                               : QStringLiteral("QToolButton[%1=\"true\"]:checked { background: transparent; "
                                                "border: none; font-weight: bold; }")
                                     .arg(QLatin1String(kHeadsChildren)));
  button->setProperty("_zid_GroupStyle", look.style);
  return button;
}

QAction* TNavigatorMenu::AddStableFolder(const QByteArray& id, const QIcon& icon, const QString& text,
                                         const TGroupSpec& look, TFolderBuilder builder)
{
  auto* action = new QAction(icon, text, this);
  action->setProperty(kIdProperty, id);
  action->setCheckable(true);
  m_folderGroup->addAction(action);
  m_builders.insert(action, std::move(builder));
  m_stable.append(action);
  m_layout->insertWidget(m_layout->count() - 1, AddButton(action, look, 0));
  // Only triggered is connected, which setChecked does not emit, so TriggerFolderAction can check
  // the folder without calling itself again.
  connect(action, &QAction::triggered, this, [this, id] { TriggerFolderAction(id, true); });
  return action;
}

// No builder is stored, so TriggerFolderAction and AddChildActions refuse this id.
QAction* TNavigatorMenu::AddStableAction(const QByteArray& id, const QIcon& icon, const QString& text,
                                         const TGroupSpec& look)
{
  auto* action = new QAction(icon, text, this);
  action->setProperty(kIdProperty, id);
  m_stable.append(action);
  m_layout->insertWidget(m_layout->count() - 1, AddButton(action, look, 0));
  return action;
}

void TNavigatorMenu::AddSeparator()
{
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  m_layout->insertWidget(m_layout->count() - 1, line);
}

// With duplicate ids the entry added first wins.
QAction* TNavigatorMenu::StableAction(const QByteArray& id) const
{
  for (QAction* action : m_stable)
    if (action->property(kIdProperty).toByteArray() == id)
      return action;
  return nullptr;
}

int TNavigatorMenu::NumFolderActions() const
{
  return m_builders.size();
}

// Makes the action only. Its button is created in AddChildActions, which reads the style back from
// the property set here.
QAction* TNavigatorMenu::CreateActionAndButton(const QVariant& id, const QIcon& icon, const QString& text,
                                               bool checkable, const TGroupSpec& look)
{
  auto* action = new QAction(icon, text, this);
  action->setProperty(kIdProperty, id);
  action->setCheckable(checkable);
  action->setProperty("_zid_GroupStyle", look.style);
  return action;
}

// Deletes at once, so pointers taken earlier from ChildActions or ChildAction are invalid
// afterwards. The lists are emptied before the looks are updated, because a folder counts as
// heading only while child buttons exist.
void TNavigatorMenu::RemoveChildren()
{
  qDeleteAll(m_childButtons);
  m_childButtons.clear();
  qDeleteAll(m_children);
  m_children.clear();
  delete m_childGroup;
  m_childGroup = nullptr;
  UpdateFolderLooks();
}

void TNavigatorMenu::UpdateFolderLooks()
{
  for (int i = 0; i < m_layout->count(); ++i) {
    auto* button = qobject_cast<QToolButton*>(m_layout->itemAt(i)->widget());
    if (!button || !m_builders.contains(button->defaultAction()))
      continue;
    const bool heads = button->defaultAction() == m_activeFolder && !m_childButtons.isEmpty();
    // A button that never had the property reads as false, so only real changes pay for restyling.
    if (button->property(kHeadsChildren).toBool() == heads)
      continue;
    button->setProperty(kHeadsChildren, heads);
    // A style sheet rule that selects on a property is not evaluated again when the property
    // changes; unpolish and polish force it.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
  }
}

void TNavigatorMenu::AddChildActions(const QByteArray& folderId, const QList<QAction*>& children,
                                     bool animate)
{
  QAction* folder = StableAction(folderId);
  if (!folder || !m_builders.contains(folder)) {
    // Ownership passes with the call, so children that cannot be placed are deleted here.
    qDeleteAll(children);
    return;
  }
  RemoveChildren();
  m_childGroup = new QActionGroup(this);
  m_childGroup->setExclusive(true);
  int at = 0;
  for (int i = 0; i < m_layout->count(); ++i) {
    auto* button = qobject_cast<QToolButton*>(m_layout->itemAt(i)->widget());
    if (button && button->defaultAction() == folder) {
      // Children go right after the folder's button: a folder at index 2 gets them at 3, 4 and so
      // on, in list order.
      at = i + 1;
      break;
    }
  }
  for (QAction* child : children) {
    child->setParent(this);
    // Plain actions stay out of the exclusive group, so triggering one leaves the chosen child
    // checked.
    if (child->isCheckable())
      m_childGroup->addAction(child);
    m_children.append(child);
    QToolButton* button =
        AddButton(child, TGroupSpec(child->property("_zid_GroupStyle").toInt(), 1), kChildIndent);
    m_childButtons.append(button);
    m_layout->insertWidget(at++, button);
  }
  UpdateFolderLooks();
}

QAction* TNavigatorMenu::ChildAction(const QVariant& id) const
{
  for (QAction* child : m_children)
    if (child->property(kIdProperty) == id)
      return child;
  return nullptr;
}

void TNavigatorMenu::EnableChildAction(const QVariant& id, bool enable)
{
  if (QAction* child = ChildAction(id))
    child->setEnabled(enable);
}

QByteArray TNavigatorMenu::ActiveFolderId() const
{
  return m_activeFolder ? m_activeFolder->property(kIdProperty).toByteArray() : QByteArray();
}

QAction* TNavigatorMenu::ActiveChildAction() const
{
  for (QAction* child : m_children)
    if (child->isCheckable() && child->isChecked())
      return child;
  return nullptr;
}

bool TNavigatorMenu::TriggerFolderAction(const QByteArray& id, bool animate)
{
  QAction* folder = StableAction(id);
  if (!folder || !m_builders.contains(folder) || !folder->isEnabled())
    return false;
  // Opening the folder that is already open keeps its children until the builder replaces them.
  if (m_activeFolder != folder)
    RemoveChildren();
  // Set before the builder runs, so that StoreLastChildId and TriggerCheckableChildAction called
  // from it work on the new folder.
  m_activeFolder = folder;
  folder->setChecked(true);
  // The builder may replace the children and trigger one of them.
  const TFolderBuilder builder = m_builders.value(folder);
  if (builder)
    builder(id);
  return true;
}

bool TNavigatorMenu::TriggerCheckableChildAction(const QVariant& id)
{
  // A valid id is strict: if that child is missing, disabled or not checkable, the call fails. An
  // invalid id falls back instead: if 7 is remembered but disabled, the first enabled checkable
  // child is taken.
  QAction* child = id.isValid() ? ChildAction(id) : nullptr;
  if (!id.isValid() && m_activeFolder)
    child = ChildAction(m_memory.value(ActiveFolderId()));
  if (!child || !child->isCheckable() || !child->isEnabled()) {
    if (id.isValid())
      return false;
    child = nullptr;
    for (QAction* candidate : m_children)
      if (candidate->isCheckable() && candidate->isEnabled()) {
        child = candidate;
        break;
      }
  }
  if (!child)
    return false;
  child->trigger();
  return true;
}

bool TNavigatorMenu::TriggerParentAndChild(const QByteArray& folderId, const QVariant& childId)
{
  // A folder that is already open is not rebuilt. If the folder opens but the child cannot be
  // triggered, the result is false and the folder stays open.
  if (ActiveFolderId() != folderId && !TriggerFolderAction(folderId, false))
    return false;
  return TriggerCheckableChildAction(childId);
}

void TNavigatorMenu::StoreLastChildId(const QVariant& id)
{
  if (m_activeFolder)
    m_memory.insert(ActiveFolderId(), id);
}

void TNavigatorMenu::UpdateMenuWidth(bool force)
{
  int width = 0;
  for (int i = 0; i < m_layout->count(); ++i)
    if (QWidget* w = m_layout->itemAt(i)->widget())
      width = qMax(width, w->sizeHint().width());
  // Without force the minimum width only grows, so the column does not jump as folders with
  // shorter texts open; force also lets it shrink.
  if (force || width > minimumWidth())
    setMinimumWidth(width);
}
