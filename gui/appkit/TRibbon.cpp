/*
 * Lays out a tab row, a stack of section pages and a movable command bar, and keeps the tabs in
 * step with the sections' visibility and enabled state. Changes go through SectionStateChanged,
 * which rebuilds the tabs at once or only marks them dirty while an update or a layout skip is on.
 * Selecting a tab leads through SetCurrentSection, which sets m_current and then makes stack and
 * tab bar follow it. State is read once from a file into memory, and written by tasks that each
 * fill a section of their own.
 */
#include "gui/appkit/TRibbon.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/appkit/TRibbonSection.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kStateHeader = QStringLiteral("RibbonState");
// The ribbon's own section of its state: "qab" the command bar's position.
const char kOwnStateSection[] = "Ribbon";

} // namespace

TRibbon::TRibbon(QWidget* parent)
    : QWidget(parent), m_tabBar(new QTabBar(this)), m_stack(new QStackedWidget(this)),
      m_emptyPage(new QWidget(m_stack)), m_quickBar(new QToolBar(this))
{
  setObjectName(QStringLiteral("Ribbon"));
  m_autoHideTabs = WorkspaceOptions().autoHideRibbonTabs;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_topRowWidget = new QWidget(this);
  m_topRow = new QHBoxLayout(m_topRowWidget);
  m_topRow->setContentsMargins(2, 0, 2, 0);
  m_topRow->setSpacing(4);
  m_tabBar->setObjectName(QStringLiteral("RibbonTabs"));
  m_tabBar->setDrawBase(false);
  m_tabBar->setExpanding(false);
  // Every tab shows its whole title: the top row's other parts give way
  // first (the command bar folds into its extension), and the row's minimum
  // holds all tabs, so that a side dock never scrolls them out of view.
  m_tabBar->setUsesScrollButtons(false);
  m_tabBar->setElideMode(Qt::ElideNone);
  m_tabBar->installEventFilter(this);
  m_topRow->addWidget(m_tabBar);
  m_topRow->addStretch(1);
  m_logoLabel = new QLabel(m_topRowWidget);
  m_logoLabel->hide();
  m_topRow->addWidget(m_logoLabel);
  column->addWidget(m_topRowWidget);
  m_stack->setObjectName(QStringLiteral("RibbonSections"));
  // The empty page gives the stack something to show when no section is current.
  m_stack->addWidget(m_emptyPage);
  column->addWidget(m_stack);
  auto* bottom = new QWidget(this);
  m_bottomRow = new QHBoxLayout(bottom);
  m_bottomRow->setContentsMargins(2, 0, 2, 0);
  column->addWidget(bottom);
  m_quickBar->setObjectName(QStringLiteral("QuickAccessBar"));
  m_quickBar->setIconSize({16, 16});
  m_quickBar->hide();
  PlaceQuickAccessBar();
  // tabBarClicked comes from the user's clicks only, so setting the current index in code does not
  // select a section again.
  connect(m_tabBar, &QTabBar::tabBarClicked, this, &TRibbon::_TabClicked);
  RegisterWriteStateTask(kOwnStateSection,
                         [this](TTaggedOutputStream& stream) { stream.SetValue(m_quickPosition, "qab"); });
}

TRibbon::~TRibbon()
{
  // Sections leave with their pages, after the members they would update.
  for (TRibbonSection* section : m_sections)
    disconnect(section, nullptr, this, nullptr);
  m_sections.clear();
  m_tabSections.clear();
}

// Only the first call creates the button; later ones return it and ignore their icon and text.
TRibbonMainButton* TRibbon::AddMainButton(const QIcon& icon, const QString& text)
{
  if (!m_mainButton) {
    m_mainButton = new TRibbonMainButton(icon, text, m_topRowWidget);
    m_topRow->insertWidget(0, m_mainButton);
  }
  return m_mainButton;
}

TRibbonSection* TRibbon::AddSection(const QByteArray& name, const QIcon& icon, const QString& title,
                                    const QByteArray& activationCommand, ERibbonSectionType type)
{
  return AddSection(new TRibbonSection(this, name, icon, title, activationCommand, type, nullptr));
}

// Each section sits in a page of its own. The stack hides and shows the pages, so a section's own
// isHidden keeps meaning that it has no tab.
TRibbonSection* TRibbon::AddSection(TRibbonSection* section)
{
  auto* page = new QWidget(m_stack);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // A section made without a parent counts as hidden only when it was hidden on purpose.
  const bool hidden = section->testAttribute(Qt::WA_WState_ExplicitShowHide) && section->isHidden();
  // setParent hides a widget, so the visibility read above is set again.
  section->setParent(page);
  section->setHidden(hidden);
  layout->addWidget(section);
  m_stack->addWidget(page);
  // When m_insertBefore is null or not in the list, find answers the end and the section is
  // appended.
  m_sections.insert(std::find(m_sections.begin(), m_sections.end(), m_insertBefore), section);
  m_pages[section] = page;
  // By the time this runs the section is only a QObject, so the pointer serves as a key and
  // nothing is called on it.
  connect(section, &QObject::destroyed, this, [this, section] {
    m_sections.erase(std::remove(m_sections.begin(), m_sections.end(), section), m_sections.end());
    m_pages.erase(section);
    m_tabSections.removeAll(section);
  });
  SectionStateChanged();
  return section;
}

void TRibbon::RemoveSection(TRibbonSection* section)
{
  auto it = m_pages.find(section);
  if (it == m_pages.end())
    return;
  // The section goes with its page; its destruction takes it out of the lists.
  delete it->second;
  SectionStateChanged();
}

TRibbonSection* TRibbon::SectionAt(int index) const
{
  return index >= 0 && index < SectionCount() ? m_sections[size_t(index)] : nullptr;
}

int TRibbon::IndexOfSection(const TRibbonSection* section) const
{
  auto it = std::find(m_sections.begin(), m_sections.end(), section);
  return it == m_sections.end() ? -1 : int(it - m_sections.begin());
}

TRibbonSection* TRibbon::CurrentSection() const
{
  return m_current;
}

bool TRibbon::IsCurrentSection(const TRibbonSection* section) const
{
  return section && section == m_current.data();
}

int TRibbon::CurrentSectionIndex() const
{
  return IndexOfSection(m_current);
}

// The section at the index may be replaced by the one SectionToShow answers, and the checks then
// apply to that one. Force admits a disabled section but never a hidden one. Asking for the
// section already current answers true without refreshing it or emitting anything.
bool TRibbon::SetCurrentSection(int index, BForce force)
{
  TRibbonSection* section = SectionAt(index);
  if (section)
    section = SectionToShow(section);
  if (!section || section->isHidden() || (!section->isEnabled() && !force))
    return false;
  if (section == m_current)
    return true;
  // Set before the refresh and the signals, so that code they run already finds the new section as
  // the current one.
  m_current = section;
  // A section coming to the front shows the state of now.
  section->RefreshSection();
  ShowCurrentPage();
  emit section->SignalActivated();
  emit SignalCurrentSectionChanged(section);
  return true;
}

bool TRibbon::ActivateNamedSection(const QString& title, bool userAction)
{
  if (title.isEmpty())
    return false;
  // The first usable section with the title wins; hidden or disabled ones of the same title are
  // passed over.
  for (TRibbonSection* section : m_sections)
    if (!section->isHidden() && section->isEnabled() && section->Title() == title)
      return SetCurrentSection(IndexOfSection(section), false);
  return false;
}

// Picks in this order: the current section if still usable, the first enabled tab that can be
// activated, the first tab even though disabled, and at last none, which shows the empty page.
void TRibbon::EnsureValidActiveSection()
{
  if (m_current && !m_current->isHidden() && m_current->isEnabled()) {
    ShowCurrentPage();
    return;
  }
  // A copy: bringing a section to the front may build sections and so change the tabs.
  const QList<TRibbonSection*> tabs = m_tabSections;
  for (TRibbonSection* section : tabs)
    if (section->isEnabled() && SetCurrentSection(IndexOfSection(section), false))
      return;
  if (!m_tabSections.isEmpty()) {
    SetCurrentSection(IndexOfSection(m_tabSections.first()), true);
    return;
  }
  m_current = nullptr;
  ShowCurrentPage();
}

void TRibbon::SetAutoHideTabs(bool autoHide)
{
  if (m_autoHideTabs == autoHide)
    return;
  m_autoHideTabs = autoHide;
  SectionStateChanged();
}

void TRibbon::SetMinimized(bool minimized)
{
  if (m_minimized == minimized)
    return;
  m_minimized = minimized;
  m_stack->setVisible(!minimized);
  emit SignalMinimizeChanged(minimized);
}

void TRibbon::ShowQuickAccessBar(bool show)
{
  m_quickBar->setVisible(show);
}

void TRibbon::_SetQuickAccessBarPos(int position)
{
  // An unknown position changes nothing, which lets SetStateFile pass on whatever number the file
  // holds.
  if (position != kQuickAccessTopRight && position != kQuickAccessTopLeft &&
      position != kQuickAccessBottomLeft)
    return;
  m_quickPosition = position;
  PlaceQuickAccessBar();
}

void TRibbon::PlaceQuickAccessBar()
{
  // isHidden tells what was asked for; isVisible would also be false merely because the window is
  // not shown yet. Moving to a new parent hides the bar, so this is applied again at the end.
  const bool shown = !m_quickBar->isHidden();
  // Taken out of both rows, as removing a widget from a layout that does not hold it has no
  // effect.
  m_topRow->removeWidget(m_quickBar);
  m_bottomRow->removeWidget(m_quickBar);
  switch (m_quickPosition) {
  case kQuickAccessTopLeft:
    m_quickBar->setParent(m_topRowWidget);
    // Place 1 is right after the main button. A main button added later goes in at 0 and pushes
    // the bar there by itself.
    m_topRow->insertWidget(m_mainButton ? 1 : 0, m_quickBar);
    break;
  case kQuickAccessBottomLeft:
    m_quickBar->setParent(m_bottomRow->parentWidget());
    m_bottomRow->insertWidget(0, m_quickBar);
    break;
  default:
    m_quickBar->setParent(m_topRowWidget);
    m_topRow->addWidget(m_quickBar);
    break;
  }
  m_quickBar->setVisible(shown);
}

void TRibbon::SetSkipLayout(bool skip)
{
  m_skipLayout = skip;
  if (!skip && m_tabsDirty)
    SectionStateChanged();
}

void TRibbon::BeginUpdate()
{
  // Updates nest: two begins count to 2, and only the second end reaches 0 and rebuilds the tabs,
  // once for all changes between.
  ++m_updates;
}

void TRibbon::EndUpdate()
{
  // An end without a begin is ignored. If layout is still being skipped, the tabs stay dirty until
  // SetSkipLayout(false).
  if (m_updates > 0 && --m_updates == 0 && m_tabsDirty)
    SectionStateChanged();
}

void TRibbon::SectionStateChanged()
{
  // Marked before the test, so a change that is held back is not forgotten.
  m_tabsDirty = true;
  if (m_skipLayout || m_updates > 0)
    return;
  m_tabsDirty = false;
  RebuildTabs();
}

void TRibbon::RebuildTabs()
{
  // A hidden section never gets a tab; a disabled one gets a greyed tab, or none when tabs are
  // hidden automatically.
  QList<TRibbonSection*> shown;
  for (TRibbonSection* section : m_sections)
    if (!section->isHidden() && !(m_autoHideTabs && !section->isEnabled()))
      shown << section;
  // While this is set, _TabClicked ignores the tab bar, whose indexes may not match m_tabSections
  // yet.
  m_rebuilding = true;
  // Sections of a tab share its title and icon: when the shown ones change
  // but their faces do not (a placeholder gives way to the tab's content),
  // the tab bar keeps its tabs rather than measure them all again.
  bool sameFaces = m_tabBar->count() == shown.size();
  // Icons are compared by cache key, not by pixels: copies of one icon match, while equal pictures
  // loaded separately cause a rebuild.
  for (int i = 0; sameFaces && i < shown.size(); ++i)
    sameFaces = m_tabBar->tabText(i) == shown[i]->Title() &&
                m_tabBar->tabIcon(i).cacheKey() == shown[i]->Icon().cacheKey();
  if (!sameFaces) {
    while (m_tabBar->count() > 0)
      m_tabBar->removeTab(0);
    for (TRibbonSection* section : shown)
      m_tabBar->addTab(section->Icon(), section->Title());
  }
  // From here on entry i belongs to tab i; _TabClicked and ShowCurrentPage depend on that.
  m_tabSections = shown;
  for (int i = 0; i < m_tabSections.size(); ++i)
    m_tabBar->setTabEnabled(i, m_tabSections[i]->isEnabled());
  m_rebuilding = false;
  ShowCurrentPage();
}

void TRibbon::ShowCurrentPage()
{
  auto it = m_current ? m_pages.find(m_current.data()) : m_pages.end();
  // Without a current section the iterator is the end, so the first test keeps isHidden from being
  // called on null.
  m_stack->setCurrentWidget(it == m_pages.end() || m_current->isHidden() ? m_emptyPage : it->second);
  const int tab = m_current ? m_tabSections.indexOf(m_current.data()) : -1;
  m_rebuilding = true;
  // A current section without a tab leaves the tab bar's selection as it was.
  if (tab >= 0)
    m_tabBar->setCurrentIndex(tab);
  m_rebuilding = false;
}

void TRibbon::_TabClicked(int tabIndex)
{
  if (m_rebuilding || tabIndex < 0 || tabIndex >= m_tabSections.size())
    return;
  SetCurrentSection(IndexOfSection(m_tabSections[tabIndex]), false);
}

bool TRibbon::eventFilter(QObject* watched, QEvent* event)
{
  // A double click on a tab folds the ribbon or opens it again.
  if (watched == m_tabBar && event->type() == QEvent::MouseButtonDblClick) {
    SetMinimized(!m_minimized);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TRibbon::contextMenuEvent(QContextMenuEvent* event)
{
  TMenu menu(this);
  FillBarPositionMenu(&menu);
  if (!menu.isEmpty())
    RunPopupMenu(menu, event->globalPos());
}

int TRibbon::TabRowTop() const
{
  return m_topRowWidget->geometry().top();
}

int TRibbon::TabRowBottom() const
{
  return m_topRowWidget->geometry().bottom();
}

int TRibbon::BackstageViewTopPos() const
{
  // QRect's bottom is the last row inside: a tab row of height 24 at 0 ends at 23, and the view
  // starts at 24.
  return TabRowBottom() + 1;
}

void TRibbon::SetStateFile(const QString& fileName)
{
  m_stateFile = fileName;
  // Cleared first, so a file that is missing or cannot be opened leaves an empty state and not
  // that of the previous file.
  m_loadedState.clear();
  QFile file(fileName);
  if (file.open(QIODevice::ReadOnly))
    m_loadedState = file.readAll();
  std::unique_ptr<TTaggedInputStream> stream = CreateConfigInputStream();
  const TTaggedSectionScope scope(*stream, kOwnStateSection);
  // The present position is the default, so a section without the value moves nothing.
  if (scope.Exists())
    _SetQuickAccessBarPos(stream->GetValue(int(m_quickPosition), "qab")); // unknown positions are ignored
}

std::unique_ptr<TTaggedInputStream> TRibbon::CreateConfigInputStream() const
{
  // Each caller gets a fresh stream over the bytes read by SetStateFile, so one reader's position
  // does not affect another's. SaveState does not update these bytes.
  return std::make_unique<TTaggedInputStream>(TTaggedStream::kBinaryMode, m_loadedState);
}

// The task is kept and runs at every WriteState, so whatever it captures must stay alive until
// then. Keys are not checked for duplicates; registering one twice writes two sections.
void TRibbon::RegisterWriteStateTask(const QByteArray& key, std::function<void(TTaggedOutputStream&)> task)
{
  if (task)
    m_writeTasks.emplace_back(key, std::move(task));
}

void TRibbon::WriteState(TTaggedOutputStream& stream) const
{
  for (const auto& [key, task] : m_writeTasks) {
    // The scope ends with each round, which closes a task's section before the next one opens.
    TTaggedSectionScope scope(stream, key.constData());
    task(stream);
  }
}

QByteArray TRibbon::StateToBytes() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kStateHeader);
  WriteState(stream);
  return stream.GetAsByteArray();
}

bool TRibbon::SaveState() const
{
  // Without a state file nothing is written, and false is the answer, just as for a failed save.
  if (m_stateFile.isEmpty())
    return false;
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kStateHeader);
  WriteState(stream);
  return stream.SaveAs(TFileName(m_stateFile));
}

void TRibbon::SetLogoPixmap(const QPixmap& pixmap, int margin, bool enabled)
{
  m_logo = pixmap;
  m_logoLabel->setPixmap(pixmap);
  m_logoLabel->setContentsMargins(margin, 0, margin, 0);
  m_logoLabel->setEnabled(enabled);
  // A null pixmap removes the logo from the row.
  m_logoLabel->setVisible(!pixmap.isNull());
}
