/*
 * Arranges the ribbon, documents and transport bar of the main window and keeps the file tabs in
 * step with the project. Setup builds the widgets and connects the project's signals, through
 * which inserted, closed and activated file items arrive; a tab chosen by the user goes back
 * through TProject::ActivateFileItem. The stack holds a dock site per file group that has been
 * needed, and m_visibleSite is the one in front. Activation ends in OnActivatedFileItem, which
 * hands actions, ribbon and registry from the last focused document to the new one. While
 * m_rearranging is set, tab changes do not activate files.
 */
#include "gui/workspace/TEditArea.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/workspace/TEditAreaLayout.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/ModernStyleData.h"
#include "framework/appkit/StateToByteArray.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFileTabGroupOptions.h"
#include "framework/appkit/TProject.h"
#include "framework/runtime/THiddenKeys.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/FileTabGroupPrecedence.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/TWorkspace.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TransportBarPosition.h"
#include "gui/workspace/FileTypePrecedenceMenu.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditingModeCommands.h"
#include "gui/workspace/TFileGroupStack.h"
#include "gui/workspace/TFileTabPanel.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TProjectTabBar.h"
#include "gui/workspace/TabGroupSearch.h"
#include "gui/workspace/WorkspaceBars.h"
#include "model/audio/TAudioObject.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

Q_LOGGING_CATEGORY(LogEditArea, "Workspace.EditArea")

namespace {

// The document that OnActivatedFileItem last gave the focus to. The QPointer turns null when that
// document is destroyed, so a later activation does not reach for it.
QPointer<TDocument> s_lastFocused;
// The depth of running _ActivatedFileItem calls. Selecting a tab there can activate the file item
// again and come back through the project's signal; the inner call then returns at once.
int s_activationNesting = 0;

const char* const kCenterHeader = "Center";

// Null for no document as well as for a document without views, so callers can pass what they have
// and test the result.
TView* FirstView(const TDocument* document)
{
  return document && !document->GetViews().isEmpty() ? TView::Of(document->GetViews().first()) : nullptr;
}

// A group's options: the document types it prefers (0: none given).
QByteArray PrecedenceOptions(int mask)
{
  if (!mask)
    return {};
  TFileTabGroupOptions options;
  options.precedence = mask;
  return options.ToByteArray();
}

QByteArray NewUuidAsString()
{
  return QUuid::createUuid().toByteArray();
}

// The search starts at the object itself, so a tab group is its own answer. An object that is no
// widget gives null.
TFileTabGroup* FileTabGroupAbove(QObject* object)
{
  for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget())
    if (auto* group = qobject_cast<TFileTabGroup*>(w))
      return group;
  return nullptr;
}

} // namespace

TEditArea::TEditArea(QWidget* parent) : TAbstractEditArea(parent)
{
  // dropEvent sends this type through a queued call by slot name, and Qt can store such an
  // argument only when its type is registered.
  qRegisterMetaType<ShMimeData>();
  setObjectName(QStringLiteral("EditArea"));
  if (qApp)
    connect(qApp, &QApplication::focusChanged, this, &TEditArea::_FocusChanged);
  setAcceptDrops(true);
}

TEditArea::~TEditArea()
{
  // Children that lose the focus while they go must not reach this half-gone area.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // Tabs hold views that belong to their documents.
  for (TFileTabPanel* panel : findChildren<TFileTabPanel*>())
    if (TView* view = panel->View()) {
      view->hide();
      // Without a parent the view is not deleted along with its tab panel.
      view->setParent(nullptr);
    }
}

void TEditArea::SetMainWindow(QWidget* window, TActionRegistry* registry)
{
  m_mainWindow = window;
  m_registry = registry;
}

// On 1920 x 1080 both factors are 0.5, giving 960 x 540. On 2560 x 1440 both are 0.4, giving 1024
// x 576, and the floor lifts the height to 600. On 1280 x 800 the floor shrinks to half the
// screen, so the result is 640 x 400.
QSize TEditArea::MinimumSizeForScreen(const QSize& available)
{
  const int w = available.width();
  const int h = available.height();
  const double heightFactor = h < 1201 ? 0.5 : h <= 1600 ? 0.4 : 0.3;
  const double widthFactor = w < 1921 ? 0.5 : 0.4;
  // The floor of 800 x 600 keeps the area usable on mid-sized screens; on
  // a small one it would leave no room for the tool windows beside it and
  // push the window off the screen, so there it is half the screen.
  const int floorWidth = qMin(800, w / 2);
  const int floorHeight = qMin(600, h / 2);
  return {qMax(floorWidth, int(std::lround(w * widthFactor))),
          qMax(floorHeight, int(std::lround(h * heightFactor)))};
}

void TEditArea::FitMinimumToScreen(const QSize& available)
{
  m_minimumSize = MinimumSizeForScreen(available);
  // The tool windows docked around the area share what it leaves of the
  // screen, one side each, less the room of their frames and splitters:
  // every layout then fits the screen.
  constexpr int kFramesAndSplitters = 24;
  for (QWidget* around = parentWidget(); around; around = around->parentWidget())
    if (auto* site = qobject_cast<TDockSite*>(around)) {
      // For a screen width of 1920 the area keeps 960, so the limit is (1920 - 960) / 2 - 24 = 456
      // pixels.
      site->LimitDockedPanelMinimumWidth((available.width() - m_minimumSize.width()) / 2 -
                                         kFramesAndSplitters);
      // The nearest dock site around the area is the one that gets the limit; sites further out
      // are left alone.
      break;
    }
  // Makes the surrounding layout ask minimumSizeHint again, which answers with the new minimum.
  updateGeometry();
}

void TEditArea::showEvent(QShowEvent* event)
{
  TAbstractEditArea::showEvent(event);
  // A window moved to another screen, or a screen whose size changed, gets
  // the minimum of that screen.
  QWindow* handle = window()->windowHandle();
  // A widget has a window handle only once its native window exists, so this waits for a show that
  // has one. Later shows with the same handle stop here and do not connect a second time.
  if (!handle || m_screenWatched == handle)
    return;
  m_screenWatched = handle;
  FollowScreen(handle->screen());
  connect(handle, &QWindow::screenChanged, this, &TEditArea::FollowScreen);
}

void TEditArea::FollowScreen(QScreen* screen)
{
  // The screen left behind is disconnected first; a change of its geometry would otherwise still
  // set the minimum of this area.
  if (m_followedScreen)
    disconnect(m_followedScreen, &QScreen::availableGeometryChanged, this, &TEditArea::FollowScreenGeometry);
  m_followedScreen = screen;
  // With no screen the last minimum stays in force.
  if (!screen)
    return;
  FitMinimumToScreen(screen->availableSize());
  connect(screen, &QScreen::availableGeometryChanged, this, &TEditArea::FollowScreenGeometry);
}

void TEditArea::FollowScreenGeometry(const QRect& available)
{
  FitMinimumToScreen(available.size());
}

// The layout may ask for more than the screen's minimum, but not for less.
QSize TEditArea::minimumSizeHint() const
{
  return TAbstractEditArea::minimumSizeHint().expandedTo(m_minimumSize);
}

// Builds the area once; a further call finds m_grid and returns. SetMainWindow has to come first,
// because the window and the registry are passed on here to the bars, the command bar and the
// editing modes.
void TEditArea::Setup()
{
  if (m_grid)
    return;
  // The primary screen gives a first minimum until showEvent knows the screen the window is really
  // on.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    FitMinimumToScreen(screen->availableSize());
  m_grid = new TEditAreaLayout(this);
  m_grid->setSpacing(0);
  m_grid->setContentsMargins(7, 0, 7, 3);
  m_ribbon = WorkspaceBars().CreateRibbon(this, m_mainWindow);
  // A minimized ribbon moves the band that paintEvent works from. The posted request reaches
  // event(), which repaints after the current change has run its course.
  connect(m_ribbon, &TAbstractRibbon::SignalMinimizeChanged, this,
          [this] { QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest)); });
  connect(m_ribbon, &TAbstractRibbon::SignalToggleBackstage, this, [this] { Backstage().Toggle(); });
  connect(m_ribbon, &TAbstractRibbon::SignalTransportBarPositionChosen, this,
          &TEditArea::SetTransportBarPosition);
  SetupCommandBar();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // This first site has no file group key yet. InstantiateActiveProjectTabGroups gives it to the
  // first group that needs one, provided it still has no tab groups.
  m_visibleSite = CreateDockSite();
  // The documents: the file-group tab bar in its own row above the dock sites.
  m_documents = new QWidget(this);
  auto* documentsLayout = new QVBoxLayout(m_documents);
  documentsLayout->setContentsMargins(0, 0, 0, 0);
  documentsLayout->setSpacing(0);
  m_projectTabBar = new TProjectTabBar(m_documents);
  m_stack = new TFileGroupStack(m_documents);
  m_stack->addWidget(m_visibleSite);
  m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  documentsLayout->addWidget(m_projectTabBar);
  documentsLayout->addWidget(m_stack, 1);
  m_documents->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_transportBar = WorkspaceBars().CreateTransportBar(this);
  m_ribbon->SetTransportBar(m_transportBar);
  m_transportBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  m_transportBar->SetUp(this, m_registry);
  // A toggle while the record dialog is active works its record button; any other request opens
  // the dialog.
  connect(m_transportBar, &TAbstractTransportBar::SignalRecordRequested, this, [this](bool toggle) {
    if (toggle && IsRecordDialogActive())
      RecordButtonAction(window());
    else
      OpenRecordDialog(window());
  });
  // The editing modes share the main window's registry with the transport.
  if (m_registry && qobject_cast<TTransportBar*>(m_transportBar) &&
      !m_transportBar->findChild<TEditingModeCommands*>())
    new TEditingModeCommands(*m_registry, m_transportBar);
  // Until this call the ribbon, the documents and the transport bar are in no grid cell, so it can
  // run only when all three exist.
  SetTransportBarPosition(g_transportBarSettings.position);

  // Views are made in a hidden holder and move into their tabs.
  m_viewHost = new QWidget(this);
  m_viewHost->hide();
  TProject& project = TProject::Instance();
  // The project asks for a parent for the views of a group. The QPointer answers null once the
  // area is gone, and the noted key tells IsHostingForCrowdedDockSpace which group the view is
  // being made for.
  project.SetViewHost([self = QPointer<TEditArea>(this)](const TFileGroup& group) -> QObject* {
    if (!self)
      return nullptr;
    self->m_hostedFileGroup = group.key;
    return self->m_viewHost;
  });
  connect(&project, &TProject::SignalInsertedFileItem, this, &TEditArea::_InsertedFileItem);
  connect(&project, &TProject::SignalClosedFileGroupItem, this, &TEditArea::_ClosedProjectItem);
  // A file of the same title coming or going changes how the tabs tell
  // their files apart.
  connect(&project, &TProject::SignalInsertedFileItem, this, &TEditArea::RefreshFileTabTitles,
          Qt::QueuedConnection);
  connect(&project, &TProject::SignalClosedFileGroupItem, this, &TEditArea::RefreshFileTabTitles,
          Qt::QueuedConnection);
  connect(&project, &TProject::SignalActiveFileItemChanged, this,
          [this](QUuid key) { _ActivatedFileItem(key, true); });
  connect(&project, &TProject::SignalAboutToChangeActiveFileGroup, this, &TEditArea::_SaveLayout);
  connect(&project, &TProject::SignalAboutToCloseFileGroup, this, &TEditArea::_SaveLayoutOf);
  connect(&project, &TProject::SignalNeedUpdatedFileGroupLayout, this, &TEditArea::_SaveLayoutOf);
  // Switching to a group brings its site forward without a reset, so a site that already stands
  // keeps its arrangement.
  connect(&project, &TProject::SignalActivatedFileGroup, this, [this](QUuid key) {
    if (TFileGroup* group = TProject::Instance().FileGroupOfKey(key))
      InstantiateActiveProjectTabGroups(nullptr, group->activeItem, false);
  });
}

int TEditArea::TransportBarPosition()
{
  return g_transportBarSettings.position;
}

// The position is stored even before the grid exists; Setup then applies the stored one. With a
// grid the three parts are put in their rows anew.
void TEditArea::SetTransportBarPosition(int code)
{
  const ETransportBarPosition position = TransportBarPositionFromCode(code);
  g_transportBarSettings.position = position;
  if (!m_grid)
    return;
  m_transportBar->setVisible(position != kTransportBarHidden);
  if (position == kTransportBarBottom) {
    m_transportBar->setContentsMargins(0, 5, 0, 0);
    m_transportBar->SetBackgroundState(0);
  } else if (position == kTransportBarTop || position == kTransportBarMiddle) {
    m_transportBar->setContentsMargins(0, 2, 0, 2);
    m_transportBar->SetBackgroundState(1);
  }
  // All three leave the grid before one is placed, since a new position can change the row of each
  // and an old cell would remain occupied.
  for (QWidget* w : {static_cast<QWidget*>(m_ribbon), m_documents, static_cast<QWidget*>(m_transportBar)})
    m_grid->removeWidget(w);
  const auto rows = EditAreaRows(position);
  for (int row = 0; row < 3; ++row) {
    // The documents take the height the ribbon and the transport bar leave.
    m_grid->setRowStretch(row, rows[row] == kRowDocuments ? 1 : 0);
    switch (rows[row]) {
    case kRowRibbon:
      m_grid->addWidget(m_ribbon, row, 0);
      break;
    case kRowDocuments:
      m_grid->addWidget(m_documents, row, 0);
      break;
    case kRowTransportBar:
      m_grid->addWidget(m_transportBar, row, 0);
      break;
    case kRowNone:
      break;
    }
  }
  m_grid->invalidate();
  update();
}

// Hands the focus from the last document to that of the item. A null or unknown key means no
// document, and the same steps then clear the view, the ribbon and the registry's active document.
void TEditArea::OnActivatedFileItem(const QUuid& fileItemKey, bool takeFocus)
{
  setUpdatesEnabled(false);
  TFileItem* item = TProject::Instance().FileItemFromKey(fileItemKey);
  TDocument* document = item ? item->document.data() : nullptr;
  TDocument* last = s_lastFocused;
  // The same document again is no change unless m_refresh asks for one full pass. This exit too
  // must switch updates back on.
  if (document == last && !m_refresh) {
    setUpdatesEnabled(true);
    return;
  }
  m_refresh = false;

  TView* view = FirstView(document);
  DefineActiveView(view);

  // Type 0 stands for no document or one without a factory.
  const int newType = document && document->GetFactory() ? document->GetFactory()->DocType() : 0;
  const bool typeChanged = newType != m_docType;
  if (typeChanged) {
    m_docType = newType;
    SetLogoPixmap();
    if (g_windowManager)
      g_windowManager->ConfigureMainWindowsForDocumentType(TDocManager::DocTypeName(newType));
    if (Backstage().IsVisible())
      Backstage().ConfigureForDocumentType(newType);
    if (m_transportBar)
      m_transportBar->ConfigureForDocType(newType);
    update(TabBandRect());
  }
  // The old document lets go of the shared registry before the new one connects, so that the new
  // connections are not undone by the old document's leaving.
  if (last && m_registry)
    last->DisconnectActions(m_registry);
  if (document && m_registry)
    document->ConnectActions(m_registry);
  emit SignalNewFocusedDocument(last, document);
  if (TView* lastView = FirstView(last))
    lastView->FrontViewChange(false);
  if (view) {
    view->FrontViewChange(true);
    // The focus is set by a later call, when the rest of this change is done.
    if (takeFocus)
      CallSlotAsync(view, "_SetFocusOnDefaultChildWidget");
  }
  if (m_ribbon) {
    if (last)
      m_ribbon->DisconnectFromDocument(last);
    m_ribbon->ConfigureForDocument(document);
  }
  if (Backstage().IsVisible())
    Backstage().ConfigureForDocument(document);
  if (m_registry) {
    if (typeChanged)
      m_registry->NotifyActiveDocChange(document, newType);
    else
      m_registry->NotifyActiveDocChange(document);
  }
  if (m_mainWindow && document)
    m_mainWindow->setWindowFilePath(document->GetTitle());
  // Changed at the end, so that during all the steps above the static still names the previous
  // document.
  s_lastFocused = document;
  RememberView(view);
  setUpdatesEnabled(true);
}

// Brings the item's tab forward and then moves the focus. An item without a tab in the visible
// site goes through _InsertedFileItem, which makes the tab and activates the item itself.
void TEditArea::_ActivatedFileItem(const QUuid& newFileItemKey, bool takeFocus)
{
  // Counting in a constructor and destructor keeps the depth right on every way out of this
  // method.
  struct TNesting
  {
    TNesting() { ++s_activationNesting; }
    ~TNesting() { --s_activationNesting; }
  } nesting;
  if (s_activationNesting > 1)
    return;
  if (newFileItemKey.isNull()) {
    OnActivatedFileItem(newFileItemKey, takeFocus);
    return;
  }
  if (TFileTabGroup* group = FindTabGroupOfFileItem(newFileItemKey)) {
    const int index = group->TabIndexFromUuid(newFileItemKey);
    // The change of tab may activate the item once more; that nested call ends at the depth test,
    // and the activation is completed below.
    if (group->currentIndex() != index)
      group->setCurrentIndex(index);
    group->ForceShowTab(group->widget(index));
    OnActivatedFileItem(newFileItemKey, takeFocus);
    return;
  }
  // The placement names the item's file group but no tab group, which leaves the choice of tab
  // group to the insertion.
  TFilePlacement placement = TFilePlacement::DefaultValid();
  placement.SetFileGroup(TProject::Instance().FileGroupKeyFromFileItemKey(newFileItemKey));
  _InsertedFileItem(newFileItemKey, placement, true);
}

void TEditArea::_SelectedFileTab(int index)
{
  // Only the shown file group's tabs are chosen by the user; tabs made in a
  // group's hidden site do not take the focus.
  auto* group = qobject_cast<TTabGroup*>(sender());
  // Tab changes made while a layout is being rebuilt are ignored too, or each restored tab could
  // activate its file.
  if (!group || m_rearranging || !m_visibleSite || group->DockSpace() != m_visibleSite->DockSpace())
    return;
  // A tab without a key, such as for an index out of range, activates nothing.
  const QUuid key = group->TabUuid(index);
  if (!key.isNull())
    TProject::Instance().ActivateFileItem(key);
}

void TEditArea::SetupCommandBar()
{
  if (!m_ribbon)
    return;
  if (QAction* customize = m_ribbon->QuickAccessCustomizeAction()) {
    customize->setToolTip(tr("Customize Command Bar"));
    customize->setWhatsThis(tr("Define what buttons should be visible in the command bar."));
  }
  const auto newAction = [this](const char* icon, const QString& text, const QString& whatsThis) {
    auto* action = new QAction(Icon(QString::fromLatin1(icon)), text, this);
    action->setWhatsThis(whatsThis);
    return action;
  };
  // New and Open pop up the main window's file menus at once; a main window
  // without them (as in the edit area's own tests) opens the backstage pages.
  QAction* quickNew = newAction("new 16", tr("New"), tr("Create new file."));
  QAction* quickOpen = newAction("open 16", tr("Open"), tr("Open an existing file."));
  for (QAction* action : {quickNew, quickOpen})
    action->setProperty("_zid_ForceNoPopupMenuArrow", true);
  auto* workspace = qobject_cast<TMainWorkspace*>(m_mainWindow.data());
  if (workspace) {
    quickNew->setMenu(workspace->NewFileMenu());
    quickOpen->setMenu(workspace->OpenFileMenu());
  } else {
    connect(quickNew, &QAction::triggered, this, &TEditArea::_OpenBackstageNewPage);
    connect(quickOpen, &QAction::triggered, this, &TEditArea::_OpenBackstageOpenPage);
  }
  m_ribbon->SetQuickAccessAction("QuickNew", quickNew, false);
  m_ribbon->SetQuickAccessAction("QuickOpen", quickOpen, false);
  // The tool buttons can be looked up only after their actions are in the bar. With a menu set, a
  // click opens it at once.
  for (QAction* action : {quickNew, quickOpen})
    if (auto* button = qobject_cast<QToolButton*>(m_ribbon->QuickAccessBar()->widgetForAction(action)))
      button->setPopupMode(QToolButton::InstantPopup);
  // A command the registry does not know is left out of the bar, as are all of these when there is
  // no registry.
  const auto registered = [this](const char* key, const char* command, bool separator) {
    if (QAction* action = m_registry ? m_registry->Find(command) : nullptr)
      m_ribbon->SetQuickAccessAction(key, action, separator);
  };
  // The action belongs to the registry, so the help text set here shows wherever the action is
  // used.
  if (QAction* save = m_registry ? m_registry->Find("ActSave") : nullptr) {
    save->setWhatsThis(tr("Save active file."));
    m_ribbon->SetQuickAccessAction("QuickSave", save, true);
  }
  QAction* quickSaveAs = newAction("save_as 16", tr("Save As"), tr("Save the active file under a new name."));
  connect(quickSaveAs, &QAction::triggered, this, &TEditArea::_QuickSaveAs);
  m_ribbon->SetQuickAccessAction("QuickSaveAs", quickSaveAs, false);
  if (!THiddenKeys::Current().noExchange)
    registered("TriggerSequencerUpdate", "ActTriggerSequencerEventUpdate", true);
  registered("QuickUndo", "ActUndo2", true);
  registered("QuickRedo", "ActRedo2", false);
  registered("QuickBackwards", "ActNavigateBackwards2", true);
  registered("QuickForwards", "ActNavigateForwards2", false);
  m_ribbon->ShowQuickAccessBar(true);
}

namespace {

TDocFactory* FactoryOfType(int docType)
{
  return docType ? TDocManager::Instance().FindFactory(TDocManager::DocTypeName(docType)) : nullptr;
}

} // namespace

void TEditArea::SetLogoPixmap()
{
  if (!m_ribbon)
    return;
  TDocFactory* factory = FactoryOfType(m_docType);
  const QIcon icon = factory ? DocumentKindIcon(factory) : Icon(QStringLiteral("Sonmira 32"));
  QPixmap logo = icon.pixmap(48, 48, QIcon::Normal, QIcon::Off);
  // QIcon::pixmap does not enlarge, so an icon with a largest size of 32 x 32 comes back that
  // small and is scaled up to 48 x 48 here.
  if (!logo.isNull() && logo.size() != QSize(48, 48))
    logo = logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  m_ribbon->SetLogoPixmap(logo, 10, true);
}

// With no factory for the current type the icon is null and name keeps what the caller put in it.
// The styled title goes before the display name when there is one.
QIcon TEditArea::DocTypeIconAndName(QString* name) const
{
  TDocFactory* factory = FactoryOfType(m_docType);
  if (!factory)
    return {};
  if (name)
    *name = factory->StyledTitle().isEmpty() ? factory->DisplayName() : factory->StyledTitle();
  return DocumentKindIcon(factory);
}

// The ribbon's band in the coordinates of this area. With a band from 30 to 56 and a transport bar
// 40 high above the ribbon, the result runs from 30 + 40 = 70 to 56 - 4 + 40 = 92; in other
// positions the shift is 0.
QRect TEditArea::TabBandRect() const
{
  const int top = m_ribbon ? m_ribbon->BandTop() : 0;
  const int bottom = m_ribbon ? m_ribbon->BandBottom() - 4 : 0;
  const int shift =
      g_transportBarSettings.position == kTransportBarTop && m_transportBar ? m_transportBar->height() : 0;
  return QRect(QPoint(0, top + shift), QPoint(width() - 1, bottom + shift));
}

// The painted areas depend on the heights of the ribbon and the transport bar, which can change
// while the area keeps its size and so would cause no full repaint.
bool TEditArea::event(QEvent* event)
{
  if (event->type() == QEvent::LayoutRequest)
    update();
  return TAbstractEditArea::event(event);
}

void TEditArea::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::StyleChange)
    SetLogoPixmap();
  TAbstractEditArea::changeEvent(event);
}

void TEditArea::paintEvent(QPaintEvent* event)
{
  TAbstractEditArea::paintEvent(event);
  QPainter painter(this);
  const QRect band = TabBandRect();
  const int w = width();
  if (g_transportBarSettings.position == kTransportBarTop) {
    const QColor dark = palette().color(QPalette::Dark);
    // With the transport bar on top, a strip 17 pixels wide at the left and one at the right fill
    // the height above the band. Rectangles made from two points include both, hence the 16 and
    // the w - 17.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(16, band.top() - 1)), dark);
    painter.fillRect(QRect(QPoint(w - 17, 0), QPoint(w - 1, band.top() - 1)), dark);
    painter.setPen(Qt::black);
    painter.drawPoint(0, 0);
    painter.drawPoint(w - 1, 0);
  }
  // The background ends above the bottom margin, and above the transport bar too when that lies at
  // the bottom.
  int bottom = height() - 2;
  if (g_transportBarSettings.position == kTransportBarBottom && m_transportBar)
    bottom -= m_transportBar->height();
  painter.fillRect(QRect(QPoint(5, band.bottom() + 5), QPoint(w - 6, bottom)),
                   ModernStyleData::Color(ModernStyleData::kEditAreaBackground));
}

// The main window decides about a drag, with the active tab group as the target. If it is no
// document workspace, the event is ignored and the drag is refused here.
void TEditArea::dragEnterEvent(QDragEnterEvent* event)
{
  if (auto* window = qobject_cast<TDocWorkspace*>(m_mainWindow.data()))
    window->OnDragEnterEvent(event, ActiveTabGroup());
  else
    event->ignore();
}

void TEditArea::dragMoveEvent(QDragMoveEvent* event)
{
  if (auto* window = qobject_cast<TDocWorkspace*>(m_mainWindow.data()))
    window->OnDragMoveEvent(event, ActiveTabGroup());
  else
    event->ignore();
}

void TEditArea::dragLeaveEvent(QDragLeaveEvent* event)
{
  if (auto* window = qobject_cast<TDocWorkspace*>(m_mainWindow.data()))
    window->OnDragLeaveEvent(event);
}

// A drop is taken in two passes: the first only accepts it, so that the
// dragging application is released at once; the dropped data is handled
// from the event loop afterwards.
void TEditArea::dropEvent(QDropEvent* event)
{
  if (!m_secondPassDrop) {
    event->acceptProposedAction();
    // The event's data belongs to the drag and may be gone when the queued call runs, so every
    // format is copied. The shared pointer keeps the copy alive until the slot has finished.
    auto copy = std::make_shared<QMimeData>();
    if (const QMimeData* data = event->mimeData())
      for (const QString& format : data->formats())
        copy->setData(format, data->data(format));
    // The posted call carries only the data; position, actions, buttons and modifiers wait here to
    // rebuild the event.
    m_pendingDrop = {event->posF(), event->possibleActions(), event->mouseButtons(),
                     event->keyboardModifiers()};
    QMetaObject::invokeMethod(this, "_PostedDropEvent", Qt::QueuedConnection, Q_ARG(ShMimeData, copy));
    return;
  }
  auto* window = qobject_cast<TDocWorkspace*>(m_mainWindow.data());
  if (!window)
    return;
  TFilePlacement placement = TFilePlacement::DefaultValid();
  placement.SetFileGroup(TProject::Instance().ActiveFileGroupKey());
  placement.SetTabGroupId(objectName().toLatin1()); // the edit area itself, not one of its groups
  placement.SetTabPosition(kTabPosDropOnEditArea);
  window->OnDropEvent(event, placement);
}

// Rebuilds the drop from the copied data and the stored state and runs dropEvent again. The flag
// leads it past the accepting pass and is cleared afterwards, so that the next real drop starts
// with that pass.
void TEditArea::_PostedDropEvent(ShMimeData mimeData)
{
  if (!mimeData)
    return;
  QDropEvent event(m_pendingDrop.position, m_pendingDrop.actions, mimeData.get(), m_pendingDrop.buttons,
                   m_pendingDrop.modifiers);
  m_secondPassDrop = true;
  dropEvent(&event);
  m_secondPassDrop = false;
}

// Tells the views of the document that played before and of the one playing now, so that one can
// stop polling and the other begin. In a rearranging context the tabs and m_played stay as they
// are.
void TEditArea::OnPlayStopChange(bool rearrangeContext)
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  // The views poll the playing position only while their document plays.
  TDocument* playing = engine ? engine->GetPlayingDocument() : nullptr;
  for (TDocument* document : {m_played.data(), playing})
    if (document)
      for (IDocumentView* shown : document->GetViews())
        if (TView* view = TView::Of(shown))
          view->PlaybackStateChanged();
  if (rearrangeContext)
    return;
  // The old document's tab is redrawn before m_played moves on and the new one's after it, so both
  // show the change.
  RefreshTabOfDocument(m_played);
  m_played = playing;
  RefreshTabOfDocument(m_played);
}

void TEditArea::RefreshFileTabTitles()
{
  if (!m_visibleSite)
    return;
  for (TTabGroup* group : m_visibleSite->DockSpace()->TabGroups())
    for (int index = 0; index < group->count(); ++index)
      group->RefreshTab(index);
}

// Works on the first file item of the document, and in the visible site alone. A document without
// an item or a tab there needs no redraw.
void TEditArea::RefreshTabOfDocument(TDocument* document)
{
  TFileItem* item = document ? TProject::Instance().FindFirstFileItemReferringTo(document) : nullptr;
  if (!item || !m_visibleSite)
    return;
  for (TTabGroup* group : m_visibleSite->DockSpace()->TabGroups())
    if (const int index = group->TabIndexFromUuid(item->key); index >= 0) {
      group->RefreshTab(index);
      return;
    }
}

// Goes through the sites in stack order, hidden ones included, and takes the first selection that
// is not empty.
QSet<QUuid> TEditArea::FirstTabSelection() const
{
  for (int i = 0; m_stack && i < m_stack->count(); ++i)
    if (auto* site = qobject_cast<TDockSite*>(m_stack->widget(i)))
      for (TTabGroup* group : site->DockSpace()->TabGroups())
        if (auto* file = qobject_cast<TFileTabGroup*>(group); file && !file->CurrentTabSelection().isEmpty())
          return file->CurrentTabSelection();
  return {};
}

// Together with FirstTabSelection this lets one group at a time hold checked tabs. A null keep
// clears them all.
void TEditArea::ResetCheckedFileItemsExcept(TFileTabGroup* keep)
{
  for (int i = 0; m_stack && i < m_stack->count(); ++i)
    if (auto* site = qobject_cast<TDockSite*>(m_stack->widget(i)))
      for (TTabGroup* group : site->DockSpace()->TabGroups())
        if (auto* file = qobject_cast<TFileTabGroup*>(group); file && file != keep)
          file->ResetCheckedFileItems();
}

// The shared default object takes the calls when no backstage is set, so callers need no null
// test.
IWorkspaceBackstage& TEditArea::Backstage() const
{
  static IWorkspaceBackstage none;
  return m_backstage ? *m_backstage : none;
}

void TEditArea::_OpenBackstageNewPage()
{
  // With no active document the page for new files still opens, on the montage sub page; the open
  // and save pages below need the document's type and do nothing without it.
  TDocument* active = TDocManager::Instance().ActiveDoc();
  Backstage().OpenPage(kBackstageNew,
                       active ? BackstageSubPageOfDocType(active->GetDocType()) : kSubPageAudioMontage);
}

void TEditArea::_OpenBackstageOpenPage()
{
  if (TDocument* active = TDocManager::Instance().ActiveDoc())
    Backstage().OpenPage(kBackstageOpen, BackstageSubPageOfDocType(active->GetDocType()));
}

void TEditArea::_QuickSaveAs()
{
  if (TDocument* active = TDocManager::Instance().ActiveDoc())
    Backstage().OpenPage(kBackstageSaveAs, BackstageSubPageOfDocType(active->GetDocType()));
}

TFileTabGroup* TEditArea::ActiveTabGroup() const
{
  return m_activeTabGroup;
}

void TEditArea::RememberView(TView* view)
{
  m_history.Remember(view);
}

QList<QPointer<TView>> TEditArea::ViewHistory()
{
  return m_history.Views();
}

TView* TEditArea::PreviousView(const TView* current) const
{
  return m_history.Previous(current);
}

// False means that the group was active already and that nothing was echoed to the project. A
// caller that needs the echo in that case has to make it itself, as
// InstantiateActiveProjectTabGroups does.
bool TEditArea::SetActiveTabGroup(TFileTabGroup* group, bool force)
{
  if (group == m_activeTabGroup)
    return false;
  if (m_activeTabGroup)
    m_activeTabGroup->update();
  m_activeTabGroup = group;
  // The stamp in the dock space lets FindStampedActiveTabGroup name this group later, when no
  // particular file item is asked for.
  if (m_visibleSite)
    m_visibleSite->DockSpace()->StampActiveTabGroup(group);
  EchoCurrentTabToProject(group);
  return true;
}

// The group's current tab becomes the project's active file item, so the
// focus follows the tab group the user works in.
void TEditArea::EchoCurrentTabToProject(TFileTabGroup* group)
{
  const QUuid key = group ? group->CurrentTabKey() : QUuid();
  if (!key.isNull())
    TProject::Instance().ActivateFileItem(key);
}

void TEditArea::_FocusChanged(QWidget* old, QWidget* now)
{
  // Focus that leaves the application or goes to a widget outside the area, such as a tool window,
  // leaves the active tab group as it was.
  if (!now || !isAncestorOf(now))
    return;
  if (TFileTabGroup* group = FileTabGroupAbove(now))
    SetActiveTabGroup(group, false);
}

// The site is neither in the stack nor tied to a file group yet; both are up to the caller. Its
// file tab groups hear whenever their number changes.
TDockSite* TEditArea::CreateDockSite()
{
  auto* site = new TDockSite(this);
  site->setObjectName(QStringLiteral("EditArea"));
  site->AddCompatibleDockableCategory("File", false);
  connect(site->DockSpace(), &TDockSpace::SignalNewNumberOfTabGroups, this, [site](int count) {
    for (TTabGroup* group : site->DockSpace()->TabGroups())
      if (auto* file = qobject_cast<TFileTabGroup*>(group))
        file->_NewNumberOfTabGroups(count);
  });
  return site;
}

// Searches by file group key, hidden sites included. When nothing is found the result is null and
// index becomes -1.
TDockSite* TEditArea::FindDockSite(const QUuid& fileGroupKey, int* index) const
{
  for (int i = 0; m_stack && i < m_stack->count(); ++i)
    if (auto* site = qobject_cast<TDockSite*>(m_stack->widget(i));
        site && site->FileGroupKey() == fileGroupKey) {
      if (index)
        *index = i;
      return site;
    }
  if (index)
    *index = -1;
  return nullptr;
}

// True when parent is the hidden view holder and the group that the holder was last asked for has
// a site with two or more tab groups. Any other parent gives false.
bool TEditArea::IsHostingForCrowdedDockSpace(QWidget* parent) const
{
  if (!parent || parent != m_viewHost)
    return false;
  const TDockSite* site = FindDockSite(m_hostedFileGroup);
  return site && site->DockSpace()->TabGroups().size() > 1;
}

// Returns the group's site, making one behind the visible site if needed. It does not change
// m_visibleSite, so files can be added to a group that is not in front.
TDockSite* TEditArea::FindOrCreateDockSite(TFileGroup* group)
{
  if (!group)
    return nullptr;
  if (TDockSite* site = FindDockSite(group->key))
    return site;
  TDockSite* site = CreateDockSite();
  site->SetFileGroupKey(group->key);
  // The site is not in view: its tabs must not activate their files as they come.
  if (!group->layout.isEmpty())
    site->RestoreLayout(group->layout, BRestoreFileContent(true), BBlockTabSignals(true));
  m_stack->addWidget(site);
  return site;
}

// Brings the active file group's site to the front, restores or builds its tab groups, adds the
// missing tabs, picks the active tab and then shows the views. A given layout takes the place of
// the group's stored one; it is applied on a reset, on the first call or for a new site.
void TEditArea::InstantiateActiveProjectTabGroups(const TDockSiteLayout* layout, const QUuid& fileItemKey,
                                                  BReset reset)
{
  if (!m_stack)
    return;
  bool restore = reset || !m_instantiated;
  m_instantiated = true;
  TFileGroup* group = TProject::Instance().ActiveFileGroup();
  if (m_visibleSite->FileGroupKey() != group->key) {
    TDockSite* site = FindDockSite(group->key);
    if (!site && m_visibleSite->FileGroupKey().isNull() && m_visibleSite->DockSpace()->TabGroups().isEmpty())
      site = m_visibleSite; // the first site, made before any group was known
    if (!site) {
      site = CreateDockSite();
      m_stack->addWidget(site);
      restore = true;
    }
    site->SetFileGroupKey(group->key);
    m_visibleSite = site;
  }
  m_stack->setCurrentWidget(m_visibleSite);
  if (restore) {
    const TDockSiteLayout& bytes = layout ? *layout : group->layout;
    // Restoring selects tabs, and the flag keeps _SelectedFileTab from activating their files.
    // File content is restored along with the group's own layout, but not with a layout passed in.
    m_rearranging = true;
    if (!bytes.isEmpty())
      m_visibleSite->RestoreLayout(bytes, BRestoreFileContent(!layout), BBlockTabSignals(false));
    m_rearranging = false;
  }
  // The preset is used up here. If the site is ever without tab groups again, BuildPresetLayout
  // falls to its default, a single group.
  if (m_visibleSite->DockSpace()->TabGroups().isEmpty()) {
    BuildPresetLayout(EDockSpaceLayoutPreset(group->layoutPreset));
    group->layoutPreset = kLayoutPresetNone;
  }
  // Restored and newly docked groups need the file group key, and they must exist before the
  // missing items are given tabs.
  StampFileGroupKey();
  InsertMissingFileItems();

  // The tab of the requested item comes first, then the group stamped as active, and last the
  // first tab of the first group that has one.
  TFileTabGroup* active = FindTabGroupOfFileItem(fileItemKey);
  if (active) {
    // With the bar's signals blocked, choosing the tab activates nothing by itself. The file is
    // then activated through SetActiveTabGroup or, if the group was active already, by the direct
    // echo.
    const bool blocked = active->TabBar()->blockSignals(true);
    active->setCurrentIndex(active->TabIndexFromUuid(fileItemKey));
    active->TabBar()->blockSignals(blocked);
    if (!SetActiveTabGroup(active, true))
      EchoCurrentTabToProject(active);
  } else if (auto* stamped =
                 qobject_cast<TFileTabGroup*>(m_visibleSite->DockSpace()->FindStampedActiveTabGroup())) {
    if (!SetActiveTabGroup(stamped, true))
      EchoCurrentTabToProject(stamped);
  } else
    for (TTabGroup* g : m_visibleSite->DockSpace()->TabGroups())
      if (g->count()) {
        TProject::Instance().ActivateFileItem(g->TabUuid(0));
        break;
      }
  // The current tab of every group is shown, and the document kinds hear of its view.
  for (TTabGroup* g : m_visibleSite->DockSpace()->TabGroups())
    if (TAbstractTabPanel* current = g->CurrentPanel()) {
      g->ForceShowTab(current);
      auto* file = qobject_cast<TFileTabGroup*>(g);
      TView* view = file ? file->TabView(file->currentIndex()) : nullptr;
      // A hidden view is queued and comes up in ShowLateWidgets below, after the pending events
      // have been worked off.
      if (view && view->isHidden())
        ShowLate(view);
      if (view)
        NotifyViewShown(view);
    }
  // The views appear once the arrangement has settled, painted once.
  setUpdatesEnabled(false);
  // Updates are off and user input waits, so the arrangement settles
  // without a paint or a command that could arrange it again.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  ShowLateWidgets();
  setUpdatesEnabled(true);
}

QList<TTabGroup*> TEditArea::BuildPresetLayout(EDockSpaceLayoutPreset preset)
{
  return BuildPresetLayoutIn(m_visibleSite->DockSpace(), preset);
}

// Docks the tab groups of a preset into an empty space, under m_rearranging. The mask gives the
// kinds a group prefers, and 0 gives it no preference; an unknown preset yields one group that
// fills the space.
QList<TTabGroup*> TEditArea::BuildPresetLayoutIn(TDockSpace* space, EDockSpaceLayoutPreset preset)
{
  m_rearranging = true;
  constexpr int kAudio = 1, kMontage = 2;
  // Each group docks beside the whole area unless a group is named.
  const auto dock = [space](TDockSpace::EDockPosition position, int mask, TTabGroup* beside = nullptr) {
    return space->DockTabGroup({beside, position}, NewUuidAsString(), PrecedenceOptions(mask));
  };
  switch (preset) {
  case kLayoutPresetTwoTabGroupsHorz:
    dock(TDockSpace::kFill, 0);
    dock(TDockSpace::kBelow, kAudio);
    break;
  case kLayoutPresetTwoTabGroupsVert:
    dock(TDockSpace::kFill, 0);
    dock(TDockSpace::kRight, kAudio);
    break;
  case kLayoutPresetThreeTabGroupsHorz: {
    dock(TDockSpace::kFill, kMontage);
    // The third group is docked beside this one alone, so the montage group keeps the full width
    // above an audio group on the left and a group for the rest on the right.
    TTabGroup* second = dock(TDockSpace::kBelow, kAudio);
    dock(TDockSpace::kRight, 0, second);
    break;
  }
  case kLayoutPresetThreeTabGroupsVert:
    dock(TDockSpace::kFill, kMontage);
    dock(TDockSpace::kBelow, kAudio);
    dock(TDockSpace::kBelow, 0);
    break;
  case kLayoutPresetThreeTabGroupsExt:
    dock(TDockSpace::kFill, kMontage);
    dock(TDockSpace::kBelow, kAudio);
    // No group is named, so this one stands at the left of the whole area, beside both groups
    // stacked before it.
    dock(TDockSpace::kLeft, 0);
    break;
  default:
    dock(TDockSpace::kFill, 0);
    break;
  }
  m_rearranging = false;
  return space->TabGroups();
}

void TEditArea::StampFileGroupKey()
{
  for (TTabGroup* group : m_visibleSite->DockSpace()->TabGroups())
    if (auto* file = qobject_cast<TFileTabGroup*>(group))
      file->SetFileGroupKey(m_visibleSite->FileGroupKey());
}

void TEditArea::InsertMissingFileItems()
{
  TFileGroup* group = TProject::Instance().ActiveFileGroup();
  // The loop runs over a copy, so a change to the group's list during an insertion does not
  // disturb it. The tabs are added without becoming current, which leaves the choice of the active
  // one to the caller.
  for (const QUuid& key : QList<QUuid>(group->items))
    if (!FindTabGroupOfFileItem(key)) {
      TFilePlacement placement = TFilePlacement::DefaultValid();
      placement.SetFileGroup(group->key);
      _InsertedFileItem(key, placement, false);
    }
}

// Gives a file item its tab, and makes the site and the tab groups of its file group first if they
// are not there. Nothing happens when the placement wants no tab, the item is unknown or it has a
// tab in that site already.
void TEditArea::_InsertedFileItem(const QUuid& key, const TFilePlacement& placement, bool setAsCurrentTab)
{
  if (placement.TabPosition() == kTabPosNoTab)
    return;
  TProject& project = TProject::Instance();
  TFileItem* item = project.FileItemFromKey(key);
  if (!item || !m_stack)
    return;
  // The tab goes into the item's own group when the placement names none
  // that exists.
  TFilePlacement target = placement;
  if (target.FileGroup().isNull() || !target.IsValidForFileGroup())
    target.SetFileGroup(item->group);
  TFileGroup* group = project.FileGroupOfKey(target.FileGroup());
  TDockSite* site = group ? FindOrCreateDockSite(group) : nullptr;
  if (!site)
    return;
  TDockSpace* space = site->DockSpace();
  // A site whose layout was never built gets its groups first, so that the
  // window's search can choose among them the tab group for the kind.
  if (space->TabGroups().isEmpty()) {
    BuildPresetLayoutIn(space, EDockSpaceLayoutPreset(group->layoutPreset));
    group->layoutPreset = kLayoutPresetNone;
  }
  target.Validate(item->document ? item->document->GetDocType() : 0);
  for (TTabGroup* g : space->TabGroups())
    if (g->TabIndexFromUuid(key) >= 0)
      return; // the item has its tab already
  // The named tab group at the placement's position, else the first group at the end.
  TTabGroup* tabGroup = target.TabGroupId().isEmpty()
                            ? nullptr
                            : qobject_cast<TFileTabGroup*>(space->FindTabGroup(target.TabGroupId()));
  // A position counts only inside the tab group the placement names; in the fallback group the tab
  // goes to the end.
  const int position =
      tabGroup ? target.TabPos().DeduceConcreteTabIndex(tabGroup->count()) : kTabPosAfterLast;
  if (!tabGroup)
    tabGroup = space->TabGroups().value(0);
  if (!tabGroup)
    return;
  // The panel is made around the item's view, which until now may have been in the hidden holder.
  auto* panel = new TFileTabPanel(key, TView::Of(item->view));
  const int index = tabGroup->AddPanel(panel, TabInsertPosFromIndex(position));
  if (index >= 0 && item->document)
    qCInfo(LogEditArea).noquote() << "Shown in a file tab" << item->document->GetTitle() << "view"
                                  << item->view->ViewObject()->metaObject()->className();
  // Inserting a tab does not move the focus by itself; that happens here when the caller wants the
  // tab current.
  if (index >= 0 && setAsCurrentTab) {
    tabGroup->setCurrentIndex(index);
    tabGroup->ForceShowTab(panel);
    OnActivatedFileItem(key, true);
  }
}

// Removes the item's tab from whichever site holds it, hidden ones included, and stops after the
// first.
void TEditArea::_ClosedProjectItem(const QUuid& key)
{
  for (int i = 0; m_stack && i < m_stack->count(); ++i) {
    auto* site = qobject_cast<TDockSite*>(m_stack->widget(i));
    TAbstractTabPanel* panel = site ? site->DockSpace()->FindTabPanel(key.toByteArray()) : nullptr;
    if (!panel)
      continue;
    // The group has to be found before the panel is undocked, because afterwards no group contains
    // it.
    TTabGroup* group = nullptr;
    for (TTabGroup* g : site->DockSpace()->TabGroups())
      if (g->IndexOf(panel) >= 0)
        group = g;
    const bool wasCurrent = group && group->CurrentPanel() == panel;
    {
      // The item usually closes while its document is being destroyed: the
      // tab that becomes current is activated afterwards, so that the focus
      // never passes from a half-destroyed document.
      const QSignalBlocker blocker(group);
      site->DockSpace()->UnDock(panel);
    }
    panel->deleteLater();
    // The next tab is read when the timer fires, not now, as the group may have changed or gone by
    // then; the QPointer covers the second case. A tab closed in a hidden site, or one that was
    // not current, moves no focus.
    if (wasCurrent && site == m_visibleSite)
      QTimer::singleShot(0, this, [this, group = QPointer<TTabGroup>(group)] {
        const QUuid next = group ? group->TabUuid(group->currentIndex()) : QUuid();
        if (!next.isNull() && !m_rearranging)
          TProject::Instance().ActivateFileItem(next);
      });
    return;
  }
}

// Moves a document's view to another tab group by closing its tab and inserting the item again at
// the target. Equal tab group ids mean that there is nothing to move.
void TEditArea::MoveViewToPlacement(const TFilePlacement& source, const QUuid& documentId,
                                    const TFilePlacement& target)
{
  if (source.TabGroupId() == target.TabGroupId())
    return;
  TProject& project = TProject::Instance();
  TDocument* document = TDocManager::Instance().FindDocument(documentId);
  TFileGroup* group = project.FileGroupOfKey(source.FileGroup());
  TFileItem* item = group ? project.FileItemOfDocument(*group, document) : nullptr;
  TView* view = FirstView(document);
  if (!item || !view)
    return;
  // The old tab goes first, since _InsertedFileItem returns without doing anything for an item
  // that still has a tab in the target site.
  for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
    if (auto* space = qobject_cast<TDockSpace*>(w)) {
      if (TAbstractTabPanel* panel = space->FindTabPanel(item->key.toByteArray())) {
        space->UnDock(panel);
        panel->deleteLater(); // the view moves into the new tab below
      }
      break;
    }
  _InsertedFileItem(item->key, target, true);
}

QByteArray TEditArea::BestTabGroupIdInSite(TDockSite* site, int docType, bool force) const
{
  TFileTabGroup* group =
      site ? FindBestTabGroupToHostDocument(*site->DockSpace(), docType, force, nullptr) : nullptr;
  return group ? group->Key() : QByteArray();
}

// Goes through the groups once per level, from exact to any, so an exact match in a hidden file
// group wins over a shared one in the visible group. With force a last pass also takes a group
// that would not otherwise qualify.
QByteArray TEditArea::FindTabGroupToHostDocument(int docType, bool force, QUuid* fileGroupKey) const
{
  for (int level : {kAffinityExact, kAffinityShared, kAffinityAny})
    if (QByteArray id = FindTabGroupAtPrecedence(docType, false, fileGroupKey, level); !id.isEmpty())
      return id;
  return force ? FindTabGroupAtPrecedence(docType, true, fileGroupKey, kAffinityAny) : QByteArray();
}

// One pass at a level: the visible site, the other shown sites in stack
// order, then the stored layouts of groups never shown, which answer only at
// exactly that level, also when forced.
QByteArray TEditArea::FindTabGroupAtPrecedence(int docType, bool force, QUuid* fileGroupKey, int level) const
{
  QList<TDockSite*> sites;
  if (m_visibleSite)
    sites << m_visibleSite;
  for (int i = 0; m_stack && i < m_stack->count(); ++i)
    if (auto* site = qobject_cast<TDockSite*>(m_stack->widget(i)); site && site != m_visibleSite)
      sites << site;
  // With force the first site that offers a group answers, whatever its level; otherwise the level
  // found must be the one of this pass.
  for (TDockSite* site : sites) {
    int found = kAffinityForced;
    TFileTabGroup* group = FindBestTabGroupToHostDocument(*site->DockSpace(), docType, force, &found);
    if (group && (force || found == level)) {
      if (fileGroupKey)
        *fileGroupKey = site->FileGroupKey();
      return group->Key();
    }
  }
  // File groups with a site were dealt with above, and their stored layout may be behind what the
  // site shows now.
  for (const auto& group : TProject::Instance().FileGroups()) {
    if (FindDockSite(group->key))
      continue;
    int found = kAffinityForced;
    const QByteArray id = FindTabGroupToHostDocumentInLayoutData(group->layout, docType, force, &found);
    if (!id.isEmpty() && found == level) {
      if (fileGroupKey)
        *fileGroupKey = group->key;
      return id;
    }
  }
  return {};
}

void TEditArea::NewFileGroup(EDockSpaceLayoutPreset preset)
{
  if (auto* window = qobject_cast<TWorkspace*>(m_mainWindow.data()))
    window->HideBackstageView();
  TProject::Instance().CreateEmptyFileGroup(preset, QUuid::createUuid(), false);
}

void TEditArea::_SaveLayout()
{
  _SaveLayoutOf(TProject::Instance().ActiveFileGroup());
}

void TEditArea::_SaveLayoutOf(TFileGroup* group)
{
  // The group's own site: the visible one belongs to another group when the
  // group is not the active one, and a group never shown has nothing to save.
  if (!group)
    return;
  // A later switch to the group, or the search through stored layouts, works from this captured
  // state.
  if (TDockSite* site = FindDockSite(group->key))
    group->layout = site->CaptureLayout();
}

void TEditArea::Split(TFileTabGroup* reference, Qt::Orientation orientation)
{
  TDockSpace* space = m_visibleSite->DockSpace();
  // Beside the reference's area, else beside the whole area.
  TTabGroup* beside = reference && space->TabGroups().contains(reference) ? reference : nullptr;
  // Qt::Horizontal means side by side, so the new group comes to the right; Qt::Vertical puts it
  // below.
  space->DockTabGroup({beside, orientation == Qt::Horizontal ? TDockSpace::kRight : TDockSpace::kBelow},
                      NewUuidAsString(), {});
  // Docking a group must not change which one counts as active, so the stamp is renewed. The new
  // group also needs the key of its file group.
  space->StampActiveTabGroup(m_activeTabGroup);
  StampFileGroupKey();
}

// Vertically: a new group to the right; horizontally: one below.
void TEditArea::_SplitVertically(TFileTabGroup* reference)
{
  Split(reference, Qt::Horizontal);
}

void TEditArea::_SplitHorizontally(TFileTabGroup* reference)
{
  Split(reference, Qt::Vertical);
}

// Looks at the visible site alone. A group that still has tabs stays, and after a removal the
// active group is stamped again.
void TEditArea::RemoveTabGroupIfEmpty(TFileTabGroup* group)
{
  if (!group || group->count())
    return;
  m_visibleSite->DockSpace()->RemoveTabGroup(group);
  m_visibleSite->DockSpace()->StampActiveTabGroup(m_activeTabGroup);
}

// A tab in a hidden site is not found, so null here means that the item is not in view, not that
// it has no tab.
TFileTabGroup* TEditArea::FindTabGroupOfFileItem(const QUuid& key) const
{
  if (!m_visibleSite || key.isNull())
    return nullptr;
  for (TTabGroup* group : m_visibleSite->DockSpace()->TabGroups())
    if (auto* file = qobject_cast<TFileTabGroup*>(group); file && file->TabIndexFromUuid(key) >= 0)
      return file;
  return nullptr;
}

TAbstractTabPanel* TEditArea::FindTabPanel(const QByteArray& name) const
{
  return m_visibleSite ? m_visibleSite->DockSpace()->FindTabPanel(name) : nullptr;
}

TDockSpace* TEditArea::ActiveDockSpace() const
{
  return m_visibleSite ? m_visibleSite->DockSpace() : nullptr;
}

// The entries are children of the tab group: the slots find the group from
// the action that sent them.
QMenu* TEditArea::CreateTabGroupMenu(TFileTabGroup* group)
{
  auto* menu = new TMenu(group);
  connect(menu, &QMenu::aboutToShow, this, &TEditArea::_AboutToShowTabGroupMenu);
  const auto entry = [menu, group](const QString& text, const char* icon, const char* data,
                                   const QString& whatsThis) {
    auto* action = new QAction(Icon(QString::fromLatin1(icon)), text, group);
    // _AboutToShowTabGroupMenu recognises the entries by these strings, not by their translated
    // texts.
    action->setData(QString::fromLatin1(data));
    action->setWhatsThis(whatsThis);
    menu->addAction(action);
    return action;
  };
  QAction* maximize =
      entry(tr("Hide Other File Tab Groups"), "maximize 16", "Maximize",
            tr("If the edit area is divided in several file tab groups, you can choose to display "
               "one or all of them."));
  QAction* splitV = entry(tr("Create a Tab Group (Split Vertically)"), "layout2v", "SplitVertically",
                          tr("Create a new tab group to the right of the active tab group."));
  QAction* splitH = entry(tr("Create a Tab Group (Split Horizontally)"), "layout2h", "SplitHorizontally",
                          tr("Create a new tab group below the active tab group."));
  // The text names what the next click will do, so it follows the state after the toggle.
  connect(maximize, &QAction::triggered, this, [maximize] {
    maximize->setText(ToggleMaximizedGroupOf(maximize) ? tr("Show Other File Tab Groups")
                                                       : tr("Hide Other File Tab Groups"));
  });
  AddFileTypePrecedenceEntries(menu, this, group);
  // The overload without arguments finds its tab group from the sending action, which triggered()
  // cannot pass along.
  connect(splitV, &QAction::triggered, this, qOverload<>(&TEditArea::_SplitVertically));
  connect(splitH, &QAction::triggered, this, qOverload<>(&TEditArea::_SplitHorizontally));
  return menu;
}

namespace {

// The file tab group of an entry of its menus (their parent), else none.
TFileTabGroup* TabGroupOfAction(QObject* sender)
{
  auto* action = qobject_cast<QAction*>(sender);
  return action ? FileTabGroupAbove(action->parentWidget()) : nullptr;
}

} // namespace

// Returns the state after the toggle. False therefore means restored, or that there was no tab
// group or window manager to work with.
bool TEditArea::ToggleMaximizedGroupOf(QObject* action)
{
  TFileTabGroup* group = TabGroupOfAction(action);
  if (!group || !g_windowManager)
    return false;
  g_windowManager->ToggleMaximizedState(group);
  return g_windowManager->IsAreaMaximized(group);
}

BMaximized TEditArea::_MaximizeFileTabGroup()
{
  return ToggleMaximizedGroupOf(sender());
}

void TEditArea::_SplitVertically()
{
  if (TFileTabGroup* group = TabGroupOfAction(sender()))
    _SplitVertically(group);
}

void TEditArea::_SplitHorizontally()
{
  if (TFileTabGroup* group = TabGroupOfAction(sender()))
    _SplitHorizontally(group);
}

// Sets the entries afresh at every opening: splitting is possible while the count is below
// MaxTabGroups(), and hiding the others makes sense from two groups on.
void TEditArea::_AboutToShowTabGroupMenu()
{
  auto* menu = qobject_cast<QMenu*>(sender());
  if (!menu)
    return;
  const int n = ActiveDockSpace() ? int(ActiveDockSpace()->TabGroups().size()) : 0;
  for (QAction* action : menu->actions()) {
    const QString data = action->data().toString();
    if (data == QLatin1String("SplitVertically") || data == QLatin1String("SplitHorizontally"))
      action->setEnabled(n < MaxTabGroups());
    else if (data == QLatin1String("Maximize"))
      action->setEnabled(n > 1);
  }
}

QMenu* TEditArea::CreateFileTypePrecedenceMenu(TFileTabGroup* group)
{
  return ::CreateFileTypePrecedenceMenu(this, group);
}

// The global function of the same name does the work; without the :: this method would call itself
// without end.
void TEditArea::UpdatePrecedenceUi(TFileTabGroup* group)
{
  ::UpdatePrecedenceUi(group);
}

void TEditArea::_SetTabGroupAffinity()
{
  auto* entry = qobject_cast<QAction*>(sender());
  if (!entry)
    return;
  TFileTabGroup* group = nullptr;
  // The entry sits in a menu, so the search climbs the chain of object parents until it meets the
  // tab group.
  for (QObject* o = entry->parent(); o && !group; o = o->parent())
    group = qobject_cast<TFileTabGroup*>(o);
  if (!group)
    return;
  // The entry's data is the kind it stands for and its check mark the new state; together with the
  // old mask they give the new one. The entries are then updated to match.
  group->SetPrecedence(ChangedPrecedence(group->Precedence(), entry->data().toInt(), entry->isChecked(),
                                         TDocManager::Instance().EditableDocTypeMask()));
  UpdatePrecedenceUi(group);
}

// The layout of the visible site as bytes, under the header that RestoreContentState tests for.
// Empty when there is no site.
QByteArray TEditArea::ContentState() const
{
  if (!m_visibleSite)
    return {};
  const TDockSpace* space = m_visibleSite->DockSpace();
  return StateToByteArray(kCenterHeader,
                          [space](TTaggedOutputStream& stream) { space->CaptureLayout(stream); });
}

bool TEditArea::RestoreContentState(const QByteArray& block)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, block);
  // A block with another header, or an unreadable one, is turned down before the present layout is
  // touched.
  if (!m_visibleSite || !stream.IsValid() || stream.GetHeaderText() != QLatin1String(kCenterHeader))
    return false;
  TTaggedSectionScope section(stream, "sta");
  m_rearranging = true;
  const bool ok = section.Exists() && m_visibleSite->DockSpace()->RestoreLayout(stream);
  m_rearranging = false;
  // The stored layout may lack files that belong to the group now, so those get their tabs here.
  // It runs after m_rearranging is cleared and makes none of them current.
  if (ok)
    InsertMissingFileItems();
  return ok;
}
