/*
 * Runs the window around a plug-in editor from the arrival of its host until the window is hidden,
 * emptied or deleted. SetPluginUi records plug-in, host, context and chain and refreshes tabs,
 * title and buttons from them, while SetupBars and CreateViewWidget build the bars and the centre.
 * An editor goes through OnEditorLeaving and then OnEditorRemoved, which deletes the window or
 * leaves an empty frame that a queued slot finishes. Host, view and montage are QPointers that
 * turn null when their objects die, so they are tested before use. Input, paint and change events
 * are passed on to the host.
 */
#include "gui/pluginwindow/TPluginWindow.h"

#include "engine/processing/TPlugin.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TLabelBox.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "gui/pluginwindow/TPluginWindowHelp.h"
#include "gui/pluginwindow/TTitleBarAsCommandBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include <cmath>

namespace {

bool ShuttingDown()
{
  return TAppRunState::IsShuttingDown();
}

// The fold button's icon: a window when unfolded, a dash when folded.
QIcon FoldIcon()
{
  // Built on the first call, since a QPixmap needs the running QGuiApplication, and shared
  // afterwards. The On pixmap shows while the action is checked, that is, folded.
  static const QIcon icon = [] {
    QIcon built;
    built.addPixmap(Pixmap(QStringLiteral("window 16")), QIcon::Normal, QIcon::Off);
    built.addPixmap(Pixmap(QStringLiteral("minus 16")), QIcon::Normal, QIcon::On);
    return built;
  }();
  return icon;
}

} // namespace

TPluginWindow::TPluginWindow(QWidget* parent, int context, QObject* montage, void* masterSection)
    : QMainWindow(parent, PluginWindowsHaveOwnTitleBar()
                              ? Qt::Tool | Qt::FramelessWindowHint
                              : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_context(context), m_masterSection(masterSection), m_montage(montage)
{
  m_help = new TPluginWindowHelp(*this);
  setObjectName(QStringLiteral("TPluginWindow"));
  // Registered only in chain mode; UpdateMasterSectionTitle looks the window up there before it
  // tries a plug-in's own editor.
  if (context == PluginUiContext::kMasterSection && PluginWindowNeighbours().MasterSectionInChainMode())
    PluginWindows::SetMasterSectionPluginWindow(this);
  // Closing by itself only hides the window; closeEvent and OnEditorRemoved decide whether it is
  // deleted. It also does not count as a last window whose closing ends the application.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAttribute(Qt::WA_QuitOnClose, false);
  setProperty("_zid_WindowWithNativeParts", true);
  setMinimumWidth(MinimumWidth());
  move(150, 150);
  // A montage's window goes with its montage.
  if (montage)
    connect(montage, &QObject::destroyed, this, &QWidget::close);
}

TPluginWindow::~TPluginWindow() = default;

bool TPluginWindow::SetPluginUi(TPlugin* plugin, TPluginEditorHost* host, int context, int chainId,
                                int slotToSelect)
{
  // A given host simply takes the place. Only a call without one asks the present host to destroy
  // its UI, and a refusal returns before any member has changed, so the window still matches the
  // editor it shows.
  if (host) {
    m_currentPlugin = plugin;
    m_host = host;
  } else {
    if (TPluginEditorHost* previous = m_host.data()) {
      if (!previous->_DestroyUi(true, false))
        return false;
    }
    m_currentPlugin = plugin;
    m_host = nullptr;
  }
  // Context and chain are set before the refreshes below, because the titles and the navigation
  // work from these members.
  m_context = context;
  m_chainId = chainId;
  if (m_selectionBar)
    m_selectionBar->UpdateTabs(context, slotToSelect);
  _UpdateCommandBarControls();
  if (m_context == PluginUiContext::kMasterSection)
    UpdateMasterSectionTitle(plugin, slotToSelect);
  else if (PluginUiContext::IsMontage(m_context))
    UpdateMontageTitle(false);
  UpdateNavigation();
  if (m_foldAction) {
    // setChecked does not emit triggered, so unchecking the button does not run _SetShading;
    // m_folded is therefore reset by hand below.
    m_foldAction->setEnabled(host != nullptr);
    if (!host)
      m_foldAction->setChecked(false);
  }
  if (!host) {
    m_folded = false;
    PluginViewResized(QSize(kEmptyFrameSize, kEmptyFrameSize), false, true);
  }
  return true;
}

void TPluginWindow::SetupBars(const TPluginRef& ref, int slotToSelect)
{
  // The title bar is built once. A later call for a reused window only returns the fold state to
  // unfolded and then refreshes tabs, command bar and titles. With a system title bar this whole
  // block is skipped, and the fold action and the tabs are not made here.
  if (PluginWindowsHaveOwnTitleBar()) {
    if (m_titleBar) {
      m_foldAction->setChecked(false);
      m_folded = false;
    } else {
      m_titleBar = new TTitleBarAsCommandBar(this);
      m_closeAction = m_titleBar->addAction(Icon(QStringLiteral("cancel 16")), QString());
      m_closeAction->setToolTip(tr("Close"));
      connect(m_closeAction, &QAction::triggered, this, &TPluginWindow::_ClickClose);
      m_help->AddTitleBarAction(*m_titleBar);
      m_foldAction = m_titleBar->addAction(FoldIcon(), QString());
      m_foldAction->setToolTip(tr("Fold/Unfold Window"));
      m_foldAction->setCheckable(true);
      connect(m_foldAction, &QAction::triggered, this, &TPluginWindow::_SetShading);
      // Keeps the button right when the window folds by another way than a click. It cannot loop,
      // because setChecked does not emit triggered.
      connect(this, &TPluginWindow::SignalUpdatedShading, m_foldAction, &QAction::setChecked);
      AddNavigationActions();
      m_iconLabel = new QLabel(m_titleBar);
      m_iconLabel->setMinimumWidth(0);
      m_iconLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_titleBar->addWidget(m_iconLabel);
      m_titleLabel = new TTitleLabel(m_titleBar);
      QPalette palette = m_titleLabel->palette();
      palette.setColor(QPalette::ButtonText, PluginWindowLook::TitleTextColour());
      palette.setColor(QPalette::WindowText, PluginWindowLook::TitleTextColour());
      m_titleLabel->setPalette(palette);
      // A title set before the label existed was kept as the window title, so it is taken from
      // there, with the same two leading spaces that SetTitle adds.
      m_titleLabel->setText(QStringLiteral("  ") + windowTitle());
      m_titleBar->addWidget(m_titleLabel);
      QAction* menu = m_titleBar->addAction(Icon(QStringLiteral("plugin 12")), QString());
      m_pluginMenuButton = qobject_cast<QToolButton*>(m_titleBar->widgetForAction(menu));
      if (m_pluginMenuButton) {
        m_pluginMenuButton->setToolTip(tr("Plug-in Menu"));
        // The menu opens from the event loop, after the button has finished handling its press.
        connect(m_pluginMenuButton, &QToolButton::pressed, this,
                [this] { CallSlotAsync(this, "_ClickPluginMenu"); });
      }
      addToolBar(Qt::TopToolBarArea, m_titleBar);
      // The break puts the bars added later to the top area into a row below the title bar.
      addToolBarBreak(Qt::TopToolBarArea);
    }
    m_foldAction->setEnabled(m_host != nullptr);
    const bool chainWindow =
        (PluginUiContext::IsMontage(m_context) && PluginWindowModes().MontageChainWindows()) ||
        (m_context == PluginUiContext::kMasterSection && PluginWindowNeighbours().MasterSectionInChainMode());
    if (chainWindow) {
      // The tab bar is created once, but its tabs are refilled on each call. The minimum width is
      // asked for again because the window now has the bar.
      if (!m_selectionBar)
        CreateSelectionBar(m_context);
      m_selectionBar->UpdateTabs(m_context, slotToSelect);
      setMinimumWidth(MinimumWidth());
    }
  }
  // The kind of master-section slot the command bar is built for: 1 an
  // effect slot, 2 the resampling slot, 3 the final slot.
  m_slotKind = 0;
  // Slots 0 to 4 give 1, slot 5 gives 2 and slot 6 gives 3. Another slot, such as -1, and the
  // montage contexts leave 0.
  if (m_context == PluginUiContext::kMasterSection) {
    if (slotToSelect >= 0 && slotToSelect <= 4)
      m_slotKind = 1;
    else if (slotToSelect == 5)
      m_slotKind = 2;
    else if (slotToSelect == 6)
      m_slotKind = 3;
  }
  BuildCommandBar(ref, m_context, false, m_slotKind);
  _UpdateCommandBarControls();
  UpdateMontageTitle(false);
  m_help->Update();
  UpdateNavigation();
}

// A generated editor gets a scroll area with the view inside it, and the native view arguments are
// not used. In the other modes the view itself is the central widget. A null or negative size is
// not stored, so the view's sizeHint then falls back to Qt's own hint.
void TPluginWindow::CreateViewWidget(int resizeMode, QSize* size, int context, void* nativeView,
                                     bool embedNative)
{
  const bool validSize = size && size->width() >= 0 && size->height() >= 0;
  if (resizeMode != TPluginUi::kGeneratedEditor) {
    auto* view = new TPluginViewWidget(this, nativeView, embedNative, resizeMode, HasSelectionBar());
    m_pluginView = view;
    if (validSize) {
      view->resize(*size);
      view->SetViewSize(*size);
    }
    setCentralWidget(view);
    return;
  }
  auto* scroll = new TMinScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The view grows with the scroll area, and scrolling starts only once the area is smaller than
  // the view's minimum.
  scroll->setWidgetResizable(true);
  QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(false);
  scroll->setSizePolicy(policy);
  m_scrollArea = scroll;
  auto* view = new TPluginViewWidget(scroll, nullptr, false, resizeMode, HasSelectionBar());
  m_pluginView = view;
  if (validSize) {
    view->resize(*size);
    view->SetViewSize(*size);
    qCInfo(LogPluginUi, "sizePluginView (%d, %d)", size->width(), size->height());
  }
  scroll->setWidget(view);
  setCentralWidget(scroll);
}

// Must run while the editor still exists: it reads the preset name and state from it, then opens
// the native view's release scope. Without a montage, a host or a current slot nothing is stored,
// but the scope is still opened.
void TPluginWindow::OnEditorLeaving(bool saveState)
{
  if (saveState && m_montage && m_host) {
    // The slot keeps what the user last saw: its preset name, the plug-in's
    // state and where the window was.
    int row = -1;
    if (CurrentChainSlot(nullptr, &row)) {
      if (m_presetBox)
        m_host->StorePresetName(m_presetBox->text());
      MontageChainAnswers().MontageStoreSlotState(m_montage.data(), m_chainId, row, GetGeometry());
    }
  }
  if (m_pluginView)
    m_pluginView->PrepareNativeTeardown();
}

void TPluginWindow::OnEditorRemoved(bool mayDelete, bool mustDelete)
{
  // Comes first because the window, and the view with it, may be deleted further down.
  if (m_pluginView)
    m_pluginView->ReleaseEmbeddedView();
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  // mustDelete decides alone; the other cases need mayDelete. A window without tabs then goes, and
  // so does one that is closing. A tabbed master-section window goes when it holds no plug-ins, is
  // not inserting one and m_pluginMenuDepth is 0. A montage window with tabs that is not closing
  // stays as an empty frame.
  const bool deleteNow =
      mustDelete || (mayDelete && m_closing) || (mayDelete && !HasSelectionBar()) ||
      (mayDelete && m_context == PluginUiContext::kMasterSection && m_pluginMenuDepth == 0 &&
       !neighbours.MasterSectionIsInserting() && !neighbours.MasterSectionHoldsPlugins());
  if (deleteNow) {
    if (m_inCloseEvent) {
      // Deleting the window inside its own close event would leave Qt's
      // close handling on a dead object: it goes as soon as that returns.
      hide();
      deleteLater();
    } else {
      // No member may be touched after this, hence the return. A caller that goes on using the
      // window has to watch it with a QPointer, as closeEvent does.
      delete this;
    }
    return;
  }
  // setCentralWidget deletes the old widget later, so these QPointers would stay set for a while.
  // They are cleared by hand so that the queued slot can tell a new editor from the one that left.
  m_currentPlugin = nullptr;
  m_pluginView = nullptr;
  m_scrollArea = nullptr;
  auto* frame = new QWidget(this);
  frame->setContextMenuPolicy(Qt::CustomContextMenu);
  frame->setMaximumHeight(kEmptyFrameSize);
  frame->resize(kEmptyFrameSize, kEmptyFrameSize);
  connect(frame, &QWidget::customContextMenuRequested, this, &TPluginWindow::_ClickPluginMenu2);
  setCentralWidget(frame);
  PluginViewResized(frame->size(), false, true);
  // Queued so that the tabs and titles are refreshed after the host's removal has returned; at
  // shutdown it is left out.
  if (!ShuttingDown())
    CallSlotAsync(this, "_AfterRemovingUiAndKeepingWindow");
}

void TPluginWindow::_AfterRemovingUiAndKeepingWindow()
{
  // A window reused meanwhile shows its new editor, whose plug-in stays.
  if (m_pluginView)
    return;
  // The title falls back to the chain's name. The slot -1 passed below makes the tabs select the
  // chain's current row.
  UpdateMontageTitle(true);
  SetPluginUi(m_currentPlugin, m_host.data(), m_context, m_chainId, -1);
}

// The editor changed its own size: the window unfolds if needed and follows. Reports during
// closing are ignored. The editors of one maker also get a redraw, queued so that it comes after
// the resize.
void TPluginWindow::_PluginHasResizedItself(QSize size)
{
  if (m_closing)
    return;
  PluginViewResized(size, true, false);
  if (m_host && m_pluginView && m_pluginView->GetNativeView() &&
      m_host->GetVendorName().compare(QLatin1String("Waves"), Qt::CaseInsensitive) == 0)
    CallSlotAsync(m_pluginView.data(), "_LateRedraw");
}

void TPluginWindow::_AdjustSize()
{
  // The minimum is used only when both sides are set: (300, 200) resizes to that, while (300, 0)
  // leaves the size to adjustSize.
  const QSize minimum = minimumSize();
  if (minimum.width() != 0 && minimum.height() != 0)
    resize(minimum);
  else
    adjustSize();
}

void TPluginWindow::_UpdateDecorations()
{
  update();
}

// A hidden window answers with the geometry saved earlier, or with an empty array if none was
// saved.
QByteArray TPluginWindow::GetGeometry()
{
  if (isVisible())
    m_savedGeometry = saveGeometry();
  return m_savedGeometry;
}

void TPluginWindow::SetPresetBoxText(const QString& name)
{
  // Kept apart from the box, so that GetPresetBoxText also answers while there is no box.
  m_presetBoxText = name;
  if (m_presetBox)
    m_presetBox->SetText5(name);
}

void TPluginWindow::SetTitle(const QString& title)
{
  setWindowTitle(title);
  if (m_titleLabel)
    m_titleLabel->setText(QStringLiteral("  ") + title);
}

QString TPluginWindow::GetTitleLabelText() const
{
  return m_titleLabel ? m_titleLabel->text() : QString();
}

void TPluginWindow::SetTitleIcon(const QString& name)
{
  // An empty name gives a null pixmap, which clears both the window icon and the label.
  const QPixmap pixmap =
      name.isEmpty() ? QPixmap() : Pixmap(name, PluginWindowLook::TitleTextColour(), k_colorizeFill);
  setWindowIcon(QIcon(pixmap));
  if (m_iconLabel)
    m_iconLabel->setPixmap(pixmap);
}

void TPluginWindow::UpdateMontageTitle(bool withoutPlugin)
{
  if (!PluginUiContext::IsMontage(m_context))
    return;
  // Without a montage there is no chain to name.
  if (!m_montage) {
    SetTitle(QString());
    SetTitleIcon(QString());
    return;
  }
  const QString chain = MontageChainAnswers().MontageChainName(m_montage.data(), m_chainId);
  QString title = chain;
  // With tabs the title is the chain's name alone. Without them a plug-in "Reverb" on the track
  // "Drums" gives "Reverb (track: Drums)".
  if (m_currentPlugin && !withoutPlugin && !HasSelectionBar()) {
    const char* pattern = m_context == PluginUiContext::kClipChain    ? "%1 (clip: %2)"
                          : m_context == PluginUiContext::kTrackChain ? "%1 (track: %2)"
                                                                      : "%1 (output: %2)";
    // Both values go into one arg call, so a "%2" inside a plug-in's name is not taken for a
    // placeholder.
    title = QCoreApplication::translate("Audio", pattern).arg(m_currentPlugin->ref.GetName(), chain);
  }
  SetTitle(title);
  SetTitleIcon(m_context == PluginUiContext::kClipChain    ? QStringLiteral("clip 16")
               : m_context == PluginUiContext::kTrackChain ? QStringLiteral("track 16")
                                                           : QStringLiteral("track_master 16"));
  if (m_host)
    SetPresetBoxText(m_host->GetPresetName());
}

// Static, because the window to be titled need not be the caller's. Outside chain mode slot 0 with
// "Reverb" and the preset "Hall" gives "1:Reverb (Hall)", and slot 6 gives "Final:Reverb (Hall)".
// The preset is left out of the title when the plug-in windows carry the controls themselves.
void TPluginWindow::UpdateMasterSectionTitle(TPlugin* plugin, int slot)
{
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  QString title = QCoreApplication::translate("Audio", "Master Section");
  QString icon = QStringLiteral("master_section 16");
  if (plugin && !neighbours.MasterSectionInChainMode()) {
    const QString name = plugin->ref.GetName();
    const QString preset = neighbours.PluginControlsInPluginWindow() ? QString() : plugin->text;
    if (slot == 6) {
      title = preset.isEmpty() ? QCoreApplication::translate("TPluginUi", "Final:%1").arg(name)
                               : QCoreApplication::translate("TPluginUi", "Final:%1 (%2)").arg(name, preset);
      icon = QStringLiteral("dither 16");
    } else {
      title = preset.isEmpty() ? QStringLiteral("%1:%2").arg(slot + 1).arg(name)
                               : QStringLiteral("%1:%2 (%3)").arg(slot + 1).arg(name, preset);
      icon = QStringLiteral("plugin 16");
    }
  }
  // The registered master-section window is preferred; failing that, the window of the plug-in's
  // own editor is used. With neither, nothing changes.
  TPluginWindow* target = PluginWindows::GetMasterSectionPluginWindow(false);
  if (!target && plugin)
    if (TPluginEditorHost* host = qobject_cast<TPluginEditorHost*>(plugin->GetEditor()))
      target = host->GetWindow();
  if (!target)
    return;
  target->SetPresetBoxText(plugin ? plugin->text : QString());
  target->SetTitle(title);
  target->SetTitleIcon(icon);
}

void TPluginWindow::closeEvent(QCloseEvent* event)
{
  QMainWindow::closeEvent(event);
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  // A montage window goes on closing. A master-section window goes only in chain mode and once the
  // section holds no plug-ins.
  const bool goes = PluginUiContext::IsMontage(m_context) ||
                    (m_context == PluginUiContext::kMasterSection && neighbours.MasterSectionInChainMode() &&
                     !neighbours.MasterSectionHoldsPlugins());
  if (!goes)
    return; // only hidden; the editor stays
  // Set before _DestroyUi, since OnEditorRemoved reads it to decide on deletion and
  // _PluginHasResizedItself to ignore late sizes.
  m_closing = true;
  TPluginEditorHost* host = m_host.data();
  if (host && !host->IsClosing()) {
    m_savedGeometry = saveGeometry();
    // Tells OnEditorRemoved to use deleteLater instead of deleting at once. The QPointer guards
    // the reset below in case the window is gone when _DestroyUi returns.
    m_inCloseEvent = true;
    QPointer<TPluginWindow> self(this);
    host->_DestroyUi(true, true);
    if (self)
      m_inCloseEvent = false;
  } else if (!host) {
    // An empty frame has no editor whose removal would delete the window, so it is done here. A
    // host that is already closing falls under neither branch and finishes its own teardown.
    deleteLater();
  }
}

void TPluginWindow::changeEvent(QEvent* event)
{
  QMainWindow::changeEvent(event);
  if (m_titleBar && event->type() == QEvent::ActivationChange)
    m_titleBar->update();
  if (m_host)
    m_host->OnWindowChange(this, event);
}

void TPluginWindow::mousePressEvent(QMouseEvent* event)
{
  QMainWindow::mousePressEvent(event);
  // Positions are in window coordinates and rounded to the nearest pixel: 10.6 becomes 11.
  if (m_host)
    m_host->OnWindowMousePress(int(std::lround(event->localPos().x())),
                               int(std::lround(event->localPos().y())));
}

void TPluginWindow::keyPressEvent(QKeyEvent* event)
{
  if (m_host) {
    // Qt delivers key events already accepted, so the host has to call ignore() on a key it does
    // not want; otherwise QMainWindow does not see it. Releases follow the same rule.
    m_host->OnWindowKeyPress(event);
    if (event->isAccepted())
      return;
  }
  QMainWindow::keyPressEvent(event);
}

void TPluginWindow::keyReleaseEvent(QKeyEvent* event)
{
  if (m_host) {
    m_host->OnWindowKeyRelease(event);
    if (event->isAccepted())
      return;
  }
  QMainWindow::keyReleaseEvent(event);
}

void TPluginWindow::paintEvent(QPaintEvent* event)
{
  QMainWindow::paintEvent(event);
  {
    // The border; its top edge lies outside, under the title bar.
    QPainter painter(this);
    // The braces end this painter before OnWindowPaint, because a widget takes one active painter
    // at a time.
    painter.setPen(palette().color(QPalette::Dark));
    // Qt draws the outline one pixel beyond the rectangle's right side, so width() - 2 puts the
    // line on the last column: x = 399 in a window 400 wide.
    painter.drawRect(QRect(QPoint(0, -1), QPoint(width() - 2, height() - 1)));
  }
  if (m_host)
    m_host->OnWindowPaint();
}

void TPluginWindow::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  if (m_context == PluginUiContext::kMasterSection && !ShuttingDown())
    PluginWindowNeighbours().MasterSectionDataChanged(-1);
}

void TPluginWindow::hideEvent(QHideEvent* event)
{
  QMainWindow::hideEvent(event);
  // Unlike showing, hiding is reported only while there is a host, so an empty frame disappears
  // without a notice.
  if (m_context == PluginUiContext::kMasterSection && m_host && !ShuttingDown())
    PluginWindowNeighbours().MasterSectionDataChanged(-1);
}

// The empty override also suppresses QMainWindow's own menu for showing and hiding tool bars.
void TPluginWindow::contextMenuEvent(QContextMenuEvent* event)
{
  // No context menu of its own: the empty frame offers the plug-in menu.
}

bool TPluginWindow::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::ActivationChange:
    if (isActiveWindow())
      // Once the work that showed the window is done, and only while the
      // window is still the active one.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Asked again because the activation may have moved on before the queued call runs.
            // With the window as its context, the call is dropped if the window is destroyed
            // first.
            if (isActiveWindow())
              FocusOwnChain();
          },
          Qt::QueuedConnection);
    else
      KeepEditedSlotState();
    break;
  case QEvent::NonClientAreaMouseMove:
    // What's This mode has already set an override cursor, so it is changed rather than a second
    // one pushed, which would need its own restore.
    if (QWhatsThis::inWhatsThisMode())
      QApplication::changeOverrideCursor(Qt::WhatsThisCursor);
    break;
  case QEvent::NonClientAreaMouseButtonPress:
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // A press on the title bar while a popup is open only closes the popup; returning true keeps
      // it from also starting a move.
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        event->ignore();
        return true;
      }
      if (QWhatsThis::inWhatsThisMode()) {
        m_help->RequestFromWhatsThis(GetMacMilliseconds());
        QWhatsThis::leaveWhatsThisMode();
      }
    }
    break;
  case QEvent::NonClientAreaMouseButtonDblClick:
    // A double click on the title bar folds or unfolds the window, but only where the fold action
    // exists; otherwise Qt handles it.
    if (m_foldAction) {
      ToggleShading();
      event->accept();
      return true;
    }
    break;
  default:
    break;
  }
  return QMainWindow::event(event);
}
