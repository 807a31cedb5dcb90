/*
 * Keeps a QTabBar and a QStackedWidget in step, so that one index means the same panel in both.
 * The stack holds the panels and answers for their count and order, while the tab bar decides
 * which one is current: its currentChanged signal runs OnCurrentChanged, which switches the stack
 * and then tells the outside. Panels enter and leave through AddPanel and RemovePanel, which
 * change the stack before the tab bar because the bar can emit during the change.
 */
#include "gui/appkit/TTabGroup.h"

#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TBusySpinner.h"
#include "gui/appkit/TDockSpace.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

TTabGroup::TTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2)
    : QWidget(space), m_space(space), m_key1(key1), m_key2(key2), m_tabBar(new QTabBar(this)),
      m_stack(new QStackedWidget(this)), m_header(new QHBoxLayout)
{
  m_tabBar->setDocumentMode(true);
  m_tabBar->setExpanding(false);
  m_header->setContentsMargins(0, 0, 0, 0);
  m_header->setSpacing(0);
  m_header->addWidget(m_tabBar, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(m_header);
  layout->addWidget(m_stack, 1);
  connect(m_tabBar, &QTabBar::currentChanged, this, &TTabGroup::OnCurrentChanged);
}

TTabGroup::~TTabGroup() = default;

int TTabGroup::AddPanel(TAbstractTabPanel* panel, int index)
{
  if (!panel)
    return -1;
  // A panel's parent is the stack and its grandparent the group. A panel already in this group is
  // taken out too, which is why the index is checked only afterwards: moving the first of three
  // tabs to index 3 finds two left and inserts at 2.
  if (auto* old =
          qobject_cast<TTabGroup*>(panel->parentWidget() ? panel->parentWidget()->parentWidget() : nullptr))
    old->RemovePanel(panel);
  if (index < 0 || index > count())
    index = count();
  // Inserting the first tab makes it current at once, and OnCurrentChanged then needs the panel to
  // be in the stack.
  m_stack->insertWidget(index, panel);
  const int tab = m_tabBar->insertTab(index, panel->TabIcon(), panel->ShownTitle());
  // The index is looked up at each signal, since other tabs coming and going shift it.
  connect(panel, &TAbstractTabPanel::SignalTitleChanged, this, [this, panel] { RefreshTab(IndexOf(panel)); });
  TabCountChanged();
  emit SignalTabCountChanged(count());
  return tab;
}

void TTabGroup::RefreshTab(int index)
{
  if (TAbstractTabPanel* panel = widget(index)) {
    m_tabBar->setTabText(index, panel->ShownTitle());
    m_tabBar->setTabIcon(index, panel->TabIcon());
  }
}

void TTabGroup::SetBusySpin(int index, bool on)
{
  if (index < 0 || index >= m_tabBar->count() || on == IsBusySpinning(index))
    return;
  // The tab bar hides a replaced button but keeps it.
  QWidget* old = m_tabBar->tabButton(index, QTabBar::LeftSide);
  m_tabBar->setTabButton(index, QTabBar::LeftSide, on ? new TBusySpinner(m_tabBar) : nullptr);
  // Only a busy mark is deleted; another widget that stood there is left alone.
  if (qobject_cast<TBusySpinner*>(old))
    delete old;
}

bool TTabGroup::IsBusySpinning(int index) const
{
  return index >= 0 && index < m_tabBar->count() &&
         qobject_cast<TBusySpinner*>(m_tabBar->tabButton(index, QTabBar::LeftSide));
}

void TTabGroup::RemovePanel(TAbstractTabPanel* panel)
{
  const int index = IndexOf(panel);
  if (index < 0)
    return;
  // Otherwise the panel would go on calling this group from its next one, and adding it here again
  // would connect it twice.
  disconnect(panel, &TAbstractTabPanel::SignalTitleChanged, this, nullptr);
  m_stack->removeWidget(panel);
  panel->hide();
  panel->setParent(nullptr);
  // Asked anew at each removal, as a subclass may answer differently, and set before removeTab
  // picks the next tab.
  m_tabBar->setSelectionBehaviorOnRemove(SelectionOnRemove());
  m_tabBar->removeTab(index);
  // An index past the new end is forgotten: 2 is no longer valid when two tabs remain.
  if (m_lastIndex >= count())
    m_lastIndex = -1;
  TabCountChanged();
  emit SignalTabCountChanged(count());
}

int TTabGroup::count() const
{
  return m_stack->count();
}

// Null for an index out of range, which RefreshTab and TabUuid rely on.
TAbstractTabPanel* TTabGroup::widget(int index) const
{
  return qobject_cast<TAbstractTabPanel*>(m_stack->widget(index));
}

int TTabGroup::IndexOf(const TAbstractTabPanel* panel) const
{
  return m_stack->indexOf(const_cast<TAbstractTabPanel*>(panel));
}

int TTabGroup::currentIndex() const
{
  return m_tabBar->currentIndex();
}

void TTabGroup::setCurrentIndex(int index)
{
  // Goes through the tab bar so that OnCurrentChanged moves the stack along; setting the stack
  // directly would leave the tab behind.
  m_tabBar->setCurrentIndex(index);
}

void TTabGroup::ForceShowTab(TAbstractTabPanel* panel)
{
  const int index = IndexOf(panel);
  if (index < 0)
    return;
  setCurrentIndex(index);
  panel->show();
}

QUuid TTabGroup::TabUuid(int index) const
{
  const TAbstractTabPanel* panel = widget(index);
  return panel && panel->Content().IsFile() ? QUuid(panel->PanelName()) : QUuid();
}

int TTabGroup::TabIndexFromUuid(const QUuid& key) const
{
  // Tool windows have a null key, so a null search key would match the first of them; it finds
  // nothing instead.
  for (int i = 0; i < count(); ++i)
    if (!key.isNull() && TabUuid(i) == key)
      return i;
  return -1;
}

void TTabGroup::SetCornerWidget(QWidget* widget)
{
  // The QPointer is null if the widget was already deleted elsewhere, and deleting null does
  // nothing.
  delete m_corner;
  m_corner = widget;
  if (widget) {
    widget->setParent(this);
    m_header->addWidget(widget, 0);
  }
}

void TTabGroup::OnCurrentChanged(int index)
{
  // Going from tab 0 to tab 2 stores 0 as the last index. When a removed tab's right neighbour
  // moves into the same index, the last index stays as it was.
  if (m_current != index)
    m_lastIndex = m_current;
  m_current = index;
  if (index >= 0)
    m_stack->setCurrentIndex(index);
  emit currentChanged(index);
}

// Tags of a group's section: "k1", "k2" keys, "tab" names, "fil" the file
// flags of the tabs ("1"/"0"), "cur" the current tab.
void TTabGroup::CaptureLayout(TTaggedOutputStream& stream) const
{
  // The two lists run in parallel, entry i of each describing tab i; a file tab followed by a tool
  // window gives "1", "0".
  QStringList names;
  QStringList files;
  for (int i = 0; i < count(); ++i) {
    names << QString::fromUtf8(widget(i)->PanelName());
    files << (widget(i)->Content().IsFile() ? QStringLiteral("1") : QStringLiteral("0"));
  }
  stream.SetValue(m_key1, "k1");
  stream.SetValue(m_key2, "k2");
  stream.SetValue(names, "tab");
  stream.SetValue(files, "fil");
  // Is -1 for a group without tabs.
  stream.SetValue(currentIndex(), "cur");
}
