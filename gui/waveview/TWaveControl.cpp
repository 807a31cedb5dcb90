/*
 * Joins the waveform scene with its level ruler, scroll bars, zoom wheels and button bar.
 * Construction wires the widgets, Attach supplies view and document and connects the sliders, and
 * the first usable resize of the scene finishes the setup through a queued slot. Until then
 * m_initializationDone is false and a resize fits the shown range to the width; afterwards the
 * zoom stays and the range grows or shrinks instead. Command keys go to a command family or to the
 * control itself, and navigation steps run through the operation history.
 */
#include "gui/waveview/TWaveControl.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/TWaveCommandFamilies.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewIcons.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPainter>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleFactory>

namespace {

// The look of the display-type tab bar under the controls: no frame line,
// tight tabs, labels moved up a little. One for the process, made on first
// use and deleted before the application object goes.
class TSceneTabBarStyle : public QProxyStyle
{
public:
  TSceneTabBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
  {
    // Leaving out this one primitive removes the line beneath the tabs; everything else is drawn
    // by the base style.
    if (element == PE_FrameTabBarBase)
      return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
  {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    return element == SE_TabBarTabText ? rect.translated(0, -2) : rect;
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
  {
    return metric == PM_TabBarTabVSpace ? 2 : QProxyStyle::pixelMetric(metric, option, widget);
  }

  static QStyle* Instance()
  {
    static QMutex lock;
    static TSceneTabBarStyle* style = nullptr;
    QMutexLocker locker(&lock);
    if (!style) {
      style = new TSceneTabBarStyle;
      // The routine runs when the application object is destroyed. Clearing the pointer as well
      // lets a later call make a new style instead of returning a deleted one.
      qAddPostRoutine([] {
        delete style;
        style = nullptr;
      });
    }
    return style;
  }
};

// A tool button's icon recoloured for the control's bar.
void TintToolButtonIcon(QToolButton* button)
{
  // The button's dynamic property CheckStateWithIcon is passed on to the tinting; a button without
  // it counts as false.
  button->setIcon(WaveViewTintedIcon(button->icon(), ModernStyleData::Color(ModernStyleData::kToolIcon),
                                     button->property("CheckStateWithIcon").toBool()));
  button->setProperty("_zid_GroupColor", 1);
}

// Whether interface updates are suspended while the window layout is set up.
bool UpdatesSuspended()
{
  return TGuiApplication::StartupOrRestoringGeneralWindowLayout();
}

} // namespace

// The scene state lies in a nested section, and RestoreState must use the same name to find it.
void TWaveControlMemento::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  m_sceneState.WriteState(stream, "wsm");
}

bool TWaveControlMemento::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  // A missing section leaves the memento as it was and tells the caller so.
  if (!scope.Exists())
    return false;
  m_sceneState.RestoreState(stream, "wsm");
  return true;
}

TWaveControl::TWaveControl(QWidget* parent)
    : QWidget(parent), TChiefOperator("WaveControl", 1000, 300),
      m_commands(std::make_unique<TWaveCommandFamilies>(*this))
{
  setupUi(this);
  // The paint fills the whole control with a plain colour: nothing beneath
  // it needs filling first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(m_vertScrollBar, &TScrollBar::SignalDoubleClick, this, &TWaveControl::_ResetVerticalOffset);
  connect(m_vertZoom, &QtThumbWheel::SignalDoubleClick, this, &TWaveControl::_ResetVerticalZoom);
  connect(m_horzZoom, &QtThumbWheel::SignalDoubleClick, this, &TWaveControl::_ResetHorizontalZoom);
  m_vertScrollBar->setWhatsThis(QCoreApplication::translate(
      "WaveControl", "Move the waveform up and down.\n\nDouble-click to set the centered position."));
  m_horzScrollBar->setWhatsThis(
      QCoreApplication::translate("WaveControl", "Move to display the waveform on the left or right."));
  // The scene's size changes arrive in eventFilter, which is where the scroll bar and zoom wheel
  // learn of a new width.
  m_scene->installEventFilter(this);
  // The pane's keys are the waveform's (the cursor and zoom keys answer
  // only there): the focus given to the pane goes to it.
  setFocusProxy(m_scene);
}

void TWaveControl::MakeBarButtons()
{
  // The bar is made on demand and once; until then m_sceneSwitches is null, which is why Attach
  // tests it.
  if (m_sceneSwitches)
    return;
  setupBarButtons(this);
  TintToolButtonIcon(m_viewSettings);
  TintToolButtonIcon(m_sync);
  m_sceneSwitches->setShape(QTabBar::TriangularSouth);
  m_sceneSwitches->setProperty("_zid_TabTextAltColors", true);
  m_sceneSwitches->setFocusPolicy(Qt::NoFocus);
  m_sceneSwitches->addTab(QCoreApplication::translate("Audio", "Waveform"));
  m_sceneSwitches->setTabWhatsThis(
      0, QCoreApplication::translate("Audio", "This selects the standard waveform display mode."));
  // The bar may be made after Attach, so it catches up with the scene's display type here; in the
  // other order Attach sets the index.
  if (m_document) {
    const QSignalBlocker block(m_sceneSwitches);
    m_sceneSwitches->setCurrentIndex(m_scene->GetDisplayIndex());
  }
  m_sync->setChecked(m_syncPartner != nullptr);
  connect(m_sceneSwitches, &QTabBar::currentChanged, this, &TWaveControl::_NewDisplayType);
  connect(m_viewSettings, &QToolButton::clicked, this, &TWaveControl::_ViewSettings);
  connect(m_sync, &QToolButton::clicked, this, &TWaveControl::_SyncViews);
  m_sceneSwitches->setStyle(TSceneTabBarStyle::Instance());
  m_sceneSwitches->setFont(TCommonFontSet::Font(4));
}

TWaveControl::~TWaveControl()
{
  // A mouse action still running reaches back into this control.
  if (m_scene)
    m_scene->GetMouseObserver().DiscardAction();
  // The steps of the history refer to this control: they go first.
  CleanupHistory(true);
  // A navigation still pending has not been handed to the history and is deleted separately.
  delete m_pendingNavigation;
  m_pendingNavigation = nullptr;
}

// Ties the control to its document and view. Expected once per control, as the connections are
// added without removing earlier ones. The scene is attached before the wheel and scroll bar are
// set, because both take their values from it.
void TWaveControl::Attach(TWaveView* view, TWave* document, int isSecondary, const TWaveSceneState* state)
{
  m_isSecondary = isSecondary;
  m_document = document;
  m_view = view;
  if (m_midSide)
    m_midSide->hide();
  m_levelRuler->InitUnit(m_isSecondary ? LevelRulerDefaultUnit(true) : LevelRulerDefaultUnit(false));
  connect(document, &TAudioObject::SignalUpdatedChannels, m_levelRuler, qOverload<>(&QWidget::update));
  m_scene->AttachDocument(document, m_isSecondary != 0, state);
  m_scene->setWhatsThis(
      m_isSecondary ? QCoreApplication::translate(
                          "WaveControl", "This is a secondary place to visualize various "
                                         "representations of the audio. It is usually for overviews.")
                    : QCoreApplication::translate("WaveControl",
                                                  "This is the main place to visualize and interact with "
                                                  "various representations of the audio."));
  if (m_sceneSwitches) {
    const QSignalBlocker block(m_sceneSwitches);
    m_sceneSwitches->setCurrentIndex(m_scene->GetDisplayIndex());
  }
  m_vertZoomMap.Reset(1.0, 1048576.0, 5);
  {
    // The wheel works in indexes of the zoom map, not in zoom factors, and is set silently so that
    // the scene's own zoom is not sent back to it.
    const QSignalBlocker block(m_vertZoom);
    m_vertZoom->setPageStep(10);
    m_vertZoom->setRange(0, m_vertZoomMap.IndexCount() - 1);
    m_vertZoom->setValue(m_vertZoomMap.ValueToIndex(m_scene->GetVerticalZoom(), false));
  }
  UpdateVertScrollBar(nullptr, m_scene->GetVerticalZoom());

  // Connected after the initial values are in place, so that filling the widgets does not count as
  // user input.
  connect(m_vertZoom, &QAbstractSlider::valueChanged, this, &TWaveControl::_GuiOnVertZooming);
  connect(m_horzZoom, &QAbstractSlider::valueChanged, this, &TWaveControl::_GuiOnHorzZooming);
  m_horzScrollBar->SetRangeResizable(true);
  connect(m_horzScrollBar, &TScrollBar::SignalNewScrollPosition, this, &TWaveControl::_GuiOnHorzScrolling);
  connect(m_horzScrollBar, &TScrollBar::SignalResizedRange, this, &TWaveControl::_GuiOnResizedRange);
  connect(m_vertScrollBar, &TScrollBar::SignalNewScrollPosition, this, &TWaveControl::_GuiOnVertScrolling);
  connect(document, &TAudioObject::SignalNewSize, this, &TWaveControl::_OnNewAudioObjectSize);
  connect(document, &TAudioObject::SignalNewCursorPosition, this, &TWaveControl::_NewCursorPosition);

  // Taken last, so that it records the fully attached state.
  m_attachSnapshot = TWaveControlSnapshot(*this, true, 0);
}

// The main control answers the secondary one and the reverse; null before Attach.
TWaveControl* TWaveControl::GetPartnerControl() const
{
  if (!m_view)
    return nullptr;
  return m_isSecondary ? m_view->GetMainControl() : m_view->GetSecondaryControl();
}

const TWaveColorScheme& TWaveControl::GetColorScheme() const
{
  const std::vector<TWaveStyle>& styles = WaveStyleList();
  // An index outside the list falls back to the first style. The list must not be empty, as at()
  // would throw.
  const int index = m_styleIndex >= 0 && m_styleIndex < int(styles.size()) ? m_styleIndex : 0;
  return styles.at(size_t(index)).schemes[m_isSecondary ? 1 : 0];
}

bool TWaveControl::IsCursorVisible() const
{
  return m_view && m_view->IsCursorVisible();
}

int TWaveControl::GetMouseTool() const
{
  // The view is told whether the main control is asking, and without a view the tool is 0.
  return m_view ? m_view->GetEffectiveTool(!m_isSecondary) : 0;
}

QString TWaveControl::FormatPosition(frame_t position) const
{
  return m_scene->GetTimeFormat().FormatPosition(position, true);
}

QString TWaveControl::FormatLength(frame_t length) const
{
  return m_scene->GetTimeFormat().FormatLength(length);
}

bool TWaveControl::GetTimeFormat(TTimeFormat& format) const
{
  format = m_scene->GetTimeFormat();
  return true;
}

void TWaveControl::GetSceneState(TWaveControlMemento& memento) const
{
  memento.m_sceneState = m_scene->GetState();
}

void TWaveControl::RepaintScene(bool skip)
{
  if (!skip)
    m_scene->update();
}

void TWaveControl::UpdateSceneIfUncovered()
{
  if (!WaveViewWindow().IsBackstageCovering())
    m_scene->update();
}

void TWaveControl::EnableAutoScroll(bool tall)
{
  // The area is in scene coordinates and reaches 80 pixels past each side. For a scene 600 wide
  // and 200 high, the tall form covers 760 by 600 pixels starting at (-80, -200), the other one
  // 760 by 200 starting at (-80, 0).
  const int top = tall ? -200 : 0;
  const int bottom = m_scene->height() + (tall ? 200 : 0);
  m_horzScrollBar->EnableAutoScroll(m_scene, QRect(-80, top, m_scene->width() + 160, bottom - top));
}

void TWaveControl::DisableAutoScroll()
{
  m_horzScrollBar->DisableAutoScroll();
}

void TWaveControl::SetChannelDisplay(int display)
{
  m_channelDisplay = display;
  // The document hears of this from the main control alone; a secondary control just keeps the
  // value.
  if (m_document && m_view && m_view->GetMainControl() == this)
    m_document->ViewRequests().SetViewShowsMidSide(m_view, display != 0);
}

void TWaveControl::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), ModernStyleData::Palette().brush(QPalette::Dark));
}

bool TWaveControl::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_scene && event->type() == QEvent::Resize) {
    const int width = static_cast<QResizeEvent*>(event)->size().width();
    // Changes of height alone are ignored. The last width is stored by OnSceneResized when it
    // completes, so a resize it turned away is tried again with the next event. The event still
    // goes on to the scene in either case.
    if (width != m_lastSceneWidth)
      OnSceneResized(width);
  }
  return QWidget::eventFilter(watched, event);
}

// Adapts range, scroll bar and zoom wheel to a new scene width. Nothing happens without a document
// or while the window layout is being restored.
void TWaveControl::OnSceneResized(int width)
{
  if (this->width() == 0 || UpdatesSuspended() || !m_document)
    return;
  // During setup a scene without a range shows the whole document, while one that already has a
  // range, such as a restored one, keeps it and gets a matching zoom.
  if (!m_scene->HasValidRange() && !m_initializationDone) {
    m_scene->FitWholeDocument(width);
  } else if (m_scene->HasValidRange() &&
             (!m_initializationDone || TGuiApplication::StartupOrRestoringGeneralWindowLayout())) {
    m_scene->FitVisibleRangeToWidth(width);
  }
  {
    // The counters stay raised for this block and mark the changes to wheel and scroll bar as the
    // control's own.
    TScopedCounter zooming(m_updatingHorzZoom);
    const TViewZoom& zoom = m_scene->GetZoom();
    TScopedCounter scrolling(m_updatingHorzScroll);
    // The scroll bar counts in pixels at the current zoom. Its last argument is a sixtieth of the
    // width but at least 1: 15 for a width of 900.
    m_horzScrollBar->SetMetrics(zoom.SampleToPixel(m_scene->GetFirstVisible()),
                                zoom.SamplesToPixels(GetScrollableLength(false)), width,
                                width < 60 ? 1 : width / 60);
    UpdateHorzZoomWheel(width, GetScrollableLength(false), zoom.m_samplesPerPixel);
  }
  if (m_initializationDone) {
    // The first sample stays and the end follows the width: from sample 1000 at 4 samples per
    // pixel, 500 columns show 1000..2999.
    const frame_t first = m_scene->GetFirstVisible();
    ApplyVisibleRange(TFrameRange(first, first + m_scene->GetZoom().PixelToSampleCeil(width) - 1), width,
                      false);
  }
  if (width > 0) {
    m_lastSceneWidth = width;
    // Queued by the slot's name, so renaming the slot means changing this text too. Several
    // resizes may queue it more than once.
    if (!m_initializationDone)
      CallSlotAsync(this, "_InitializationFullyDone");
  }
}

void TWaveControl::_InitializationFullyDone()
{
  // Later queued calls end here, as does one that comes before the scene has had a usable width.
  if (m_lastSceneWidth < 1 || m_initializationDone)
    return;
  // Set before the resize below, which then takes the path that extends the range and does not
  // queue this slot again.
  m_initializationDone = true;
  const frame_t shown = m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1;
  // True when the range is shorter than the scene can hold, as after fitting a short range with a
  // whole-number zoom.
  if (shown < m_scene->GetZoom().PixelToSampleCeil(m_scene->width()))
    OnSceneResized(m_scene->width());
}

void TWaveControl::_NewDisplayType(int type)
{
  // One display type exists: the waveform. Its vertical record is the
  // scene's only one.
  Q_UNUSED(type);
  m_scene->ComputeLayout();
  UpdateVertScrollBar(nullptr, m_scene->GetVerticalZoom());
  m_scene->update();
  m_levelRuler->update();
  if (UpdatesSuspended())
    return;
  // The tool commands are refreshed so that their state matches the display type; there may be no
  // registry.
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry()) {
    for (const char* key :
         {"ActWaveToolTimeSelection", "ActWaveToolPlay", "ActWaveToolZoom", "ActWaveToolPen"})
      registry->UpdateMappedAction(key);
  }
}

void TWaveControl::_ViewSettings()
{
  if (m_scene->GetDisplayIndex() == 0)
    emit TWaveViewWindowSignaler::Instance().SignalShowWavePreferences(2);
}

void TWaveControl::_SyncViews(bool on)
{
  if (m_view)
    m_view->SetSynchronised(on, this);
}

void TWaveControl::_ResetVerticalOffset()
{
  m_vertScrollBar->ScrollToMiddle();
}

void TWaveControl::_ResetHorizontalZoom()
{
  // The slider's valueChanged signal carries the reset on to the zoom handler, as if the user had
  // turned the wheel.
  m_horzZoom->setValue(m_horzZoom->minimum());
}

QObject* TWaveControl::CommandReceiver(const QByteArray& key)
{
  QObject* family = m_commands->Receiver(key);
  // Commands that no family serves, such as the two navigation slots below, are looked for on the
  // control.
  return family ? family : this;
}

// With a registry, the enabled state is handed over first, and the step runs when the registry
// answers that this is an execution. A null registry skips that check and runs at once. The
// secondary control reports the command as unavailable.
void TWaveControl::_ActNavigateBackwards(const TActionRegistry* ar)
{
  if (ar && !ar->IsExecuteContext(!m_isSecondary && GetNumUndoableOperations() > 0))
    return;
  if (UndoOperation())
    emit SignalNavigationEvent();
}

void TWaveControl::_ActNavigateForwards(const TActionRegistry* ar)
{
  if (ar && !ar->IsExecuteContext(!m_isSecondary && GetNumRedoableOperations() > 0))
    return;
  if (RedoOperation())
    emit SignalNavigationEvent();
}

// Brackets a change of the view between BeginNavigation and EndNavigation, so that the end is
// reached on an early return too. With skip set the control is kept as null and neither call is
// made. The control must outlive the guard.
TWaveControlUpdateGuard::TWaveControlUpdateGuard(TWaveControl* control, bool closePending, bool intermediate,
                                                 bool skip)
    : m_control(skip ? nullptr : control)
{
  if (m_control)
    m_control->BeginNavigation(closePending, intermediate);
}

TWaveControlUpdateGuard::~TWaveControlUpdateGuard()
{
  if (m_control)
    m_control->EndNavigation();
}

// Answers the main control of the document's current view, even if the secondary one was used
// last, and null when there is no document or the view is of another kind.
TWaveControl* GetActiveWaveControl(const TWave* document)
{
  if (!document)
    return nullptr;
  auto* view = qobject_cast<TWaveView*>(TView::Of(document->GetCurrentView()));
  return view ? view->GetMainControl() : nullptr;
}
