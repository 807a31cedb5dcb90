/*
 * Opens real plug-in windows on an X display and compares screen pixels with a two-colour pattern
 * that the editors draw into their native parent. Most tests make a host, open and show its
 * window, wait for it, grab the screen where the view lies, save a picture and close the window.
 * The pattern comes from the qbx2 fixture or, for a version 3 plug-in, from TPatternView. One test
 * works on native views alone through Xlib. The switches for title bar and window modes are
 * process-wide and have to be set before a window opens and put back after it closes.
 */
#include "foundation/base/plugins/AEffect.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/NativeViews.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TLabelBox.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TQbxPluginUi.h"
#include "gui/pluginwindow/tests/EditorHostTestKit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>

namespace {

QRgb Rgb(std::uint32_t colour)
{
  // The colour holds red, green and blue from the high byte down: 0x102030 gives 16, 32 and 48.
  // qRgb adds full opacity, as pixel() returns for an RGB32 image, so the two can be compared as
  // whole values.
  return qRgb(int(colour >> 16) & 0xFF, int(colour >> 8) & 0xFF, int(colour) & 0xFF);
}

// What the screen shows at a rectangle, in global coordinates.
QImage Screen(const QRect& rect)
{
  // Window 0 stands for the whole screen. The grab therefore includes windows that the editor
  // created in the X server by itself, which rendering the Qt widget would miss.
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The screen at the editor's rectangle once the X server drew the editor's
// own windows there, which it does in its own time: a loaded machine may
// need more than the first moment.
QImage WaitForPattern(const QRect& viewRect)
{
  QElapsedTimer waited;
  waited.start();
  QImage picture = Screen(viewRect);
  // One pixel of the left half decides whether the pattern is there. It is looked at every 100 ms
  // for up to 10 seconds; after that the last picture is returned as it is, and the caller's
  // comparison fails.
  while (picture.pixel(60, 60) != Rgb(kEditorFixtureLeftColour) && waited.elapsed() < 10000) {
    QTest::qWait(100);
    picture = Screen(viewRect);
  }
  return picture;
}

// The fixture's pattern of 240 x 120 on the screen at the rectangle: red
// in the left half, blue in the right, up to the corners.
void ExpectPatternAt(const QRect& viewRect)
{
  const QImage picture = WaitForPattern(viewRect);
  EXPECT_EQ(picture.pixel(60, 60), Rgb(kEditorFixtureLeftColour));
  // The halves meet at x = 120. The points at 60 and 180 lie in the middle of each half, while
  // these near two opposite corners catch a pattern that is shifted or cut off.
  EXPECT_EQ(picture.pixel(5, 115), Rgb(kEditorFixtureLeftColour));
  EXPECT_EQ(picture.pixel(180, 60), Rgb(kEditorFixtureRightColour));
  EXPECT_EQ(picture.pixel(235, 5), Rgb(kEditorFixtureRightColour));
}

// A picture of the window with a margin around it among the screenshots.
bool SaveWindowPicture(QWidget* window, const char* file, int margin)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  // Frame geometry includes the window manager's decoration. The margin widens it on all four
  // sides, and a margin of 0 leaves the frame alone.
  const QRect frame = window->frameGeometry().adjusted(-margin, -margin, margin, margin);
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
      .save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/") + QLatin1String(file));
}

// Closes a window that goes away on closing, with what it deferred.
void CloseAndFlush(QWidget* window)
{
  // Closing may only schedule the deletion. Delivering the deferred deletes at once lets a caller
  // check its guarded pointers on the next line.
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TEditorPictureTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Skipping in SetUp also keeps the test body from running, so no test of this fixture reaches
    // an X call on another platform.
    if (!HasNativeViews() || QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X display";
  }
};

TEST_F(TEditorPictureTest, TheOwnEditorDrawsItsPatternInThePluginWindow)
{
  TEditorFixture fixture("EditorChunks.qbx", "Editor Chunks", "3001");
  ASSERT_NE(fixture.state, nullptr);
  QPointer<TQbxPluginUi> host = new TQbxPluginUi(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  ASSERT_TRUE(window);
  // These hold before show(): OpenEditorWindow itself opens the effect's editor, and the fixture
  // noted its parent and the parent's size at that moment.
  EXPECT_NE(fixture.state->lastParent, 0) << "the editor got a native parent";
  EXPECT_EQ(fixture.state->parentWidthAtOpen, 240) << "sized to the rectangle before it opened";
  EXPECT_EQ(fixture.state->parentHeightAtOpen, 120);
  window->setWindowTitle(QStringLiteral("Editor Chunks"));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // The view's global position is read once below and not again while waiting for the pattern, so
  // the window should have stopped moving by then.
  QTest::qWait(400);

  TPluginViewWidget* view = window->GetPluginView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetContainer(), nullptr);
  EXPECT_EQ(view->GetContainer()->size(), QSize(240, 120));
  ExpectPatternAt(QRect(view->mapToGlobal(QPoint(0, 0)), QSize(240, 120)));

  EXPECT_TRUE(SaveWindowPicture(window, "plugin-window-own-editor.png", 8));

  CloseAndFlush(window);
  // Closing the window takes the host with it, and the effect is told once to close its editor.
  // The fixture outlives both, so its counter can still be read.
  EXPECT_TRUE(host.isNull());
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(fixture.state->calls[QbxOpcode::kEditorClose], 1);
}

TEST_F(TEditorPictureTest, AFramelessWindowShowsItsOwnTitleBarAboveTheEditor)
{
  // Comes before the window opens, because the window is made with or without its own bar.
  PluginWindowsHaveOwnTitleBar() = true;
  TEditorFixture fixture("EditorChunks.qbx", "Editor Chunks", "3001");
  auto* host = new TQbxPluginUi(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  window->SetTitle(QStringLiteral("Editor Chunks (clip: Drums)"));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(400);
  TPluginViewWidget* view = window->GetPluginView();
  ASSERT_NE(view, nullptr);
  // The position is relative to the window, so 0 would mean that nothing lies above the view. The
  // pixels below then show that the native editor moved down along with the Qt widget.
  EXPECT_GT(view->mapTo(window, QPoint(0, 0)).y(), 0) << "the bar lies above the editor";
  const QImage picture = WaitForPattern(QRect(view->mapToGlobal(QPoint(0, 0)), QSize(240, 120)));
  EXPECT_EQ(picture.pixel(60, 60), Rgb(kEditorFixtureLeftColour));
  EXPECT_EQ(picture.pixel(180, 60), Rgb(kEditorFixtureRightColour));
  // No margin here, since a frameless window has no decoration to show.
  EXPECT_TRUE(SaveWindowPicture(window, "plugin-window-own-title-bar.png", 0));
  CloseAndFlush(window);
  EXPECT_TRUE(window.isNull());
  PluginWindowsHaveOwnTitleBar() = false;
}

// A montage chain of three slots, the second free, showing the first.
class TChainNeighbours : public IPluginWindowNeighbours, public IMontageChainAnswers
{
public:
  std::vector<TChainSlot> MontageChainSlots(QObject*, int) const override
  {
    return {TChainSlot{1, true, QStringLiteral("Editor Chunks"), QStringLiteral("Warm")},
            TChainSlot{2, false}, TChainSlot{3, true, QStringLiteral("Verb")}};
  }
  // Rows count from zero and index the list above, whose own numbers start at 1.
  int MontageCurrentRow(QObject*, int) const override { return 0; }
  QString MontageChainName(QObject*, int) const override { return QStringLiteral("Drums"); }
};

TEST_F(TEditorPictureTest, AChainWindowShowsTabsAndCommandsAboveTheOwnEditor)
{
  PluginWindowsHaveOwnTitleBar() = true;
  TChainNeighbours neighbours;
  // Both scopes come before the window, which asks for slots, current row and chain name through
  // them.
  TScopedPluginWindowNeighbours scope(neighbours);
  TScopedMontageChainAnswers chainScope{neighbours};
  TEditorFixture fixture("EditorChunks.qbx", "Editor Chunks", "3001");
  auto* host = new TQbxPluginUi(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  // A bare object is enough as the montage, since the answers above ignore the object they are
  // asked about.
  QObject montage;
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  params.owner = &montage;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  ASSERT_NE(window->GetSelectionBar(), nullptr);
  window->SetPresetBoxText(QStringLiteral("Warm"));
  window->PlaceWindow(QByteArray(), false);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(400);
  TPluginViewWidget* view = window->GetPluginView();
  ASSERT_NE(view, nullptr);
  // The lower edge of the command bar in window coordinates. A view that starts at this height or
  // further down overlaps neither this bar nor what lies above it.
  const int barsBottom =
      window->GetCommandBar()->mapTo(window, QPoint(0, window->GetCommandBar()->height())).y();
  EXPECT_GE(view->mapTo(window, QPoint(0, 0)).y(), barsBottom) << "the editor lies below all bars";
  const QImage picture = WaitForPattern(QRect(view->mapToGlobal(QPoint(0, 0)), QSize(240, 120)));
  EXPECT_EQ(picture.pixel(60, 60), Rgb(kEditorFixtureLeftColour));
  EXPECT_EQ(picture.pixel(180, 60), Rgb(kEditorFixtureRightColour));
  EXPECT_TRUE(SaveWindowPicture(window, "plugin-window-chain-tabs.png", 0));
  CloseAndFlush(window);
  EXPECT_TRUE(window.isNull());
  PluginWindowsHaveOwnTitleBar() = false;
}

TEST_F(TEditorPictureTest, TheGenericEditorShowsARowPerParameter)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain Fixture"), 7, "3005");
  auto* host =
      new TGenericQbxPluginUi(ref, QStringLiteral(SONMIRA_EDITOR_FIXTURES "/GainFixture.qbx"), nullptr, 2);
  // Fatal, because the loop and the height check below reach for sliders 0 to 2.
  ASSERT_EQ(host->RowCount(), 3);
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  // One window per plug-in, so no tab strip takes part in the height checked below.
  PluginWindowModes().mod = 0;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  QPointer<TPluginWindow> window = host->GetWindow();
  window->SetTitle(QStringLiteral("Gain Fixture (clip: Drums)"));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(300);
  for (int r = 0; r < 3; ++r)
    EXPECT_TRUE(host->Slider(r)->isVisible()) << r;
  // isVisible() stays true for a row that the window cuts off, so the lower edge of the last
  // slider is compared with the window's height as well.
  EXPECT_GE(window->height(), host->Slider(2)->mapTo(window, QPoint(0, host->Slider(2)->height())).y())
      << "every row fits";
  EXPECT_TRUE(SaveWindowPicture(window, "plugin-window-generic-editor.png", 8));
  CloseAndFlush(window);
  EXPECT_TRUE(window.isNull());
  // Puts every mode back to its default, not just the one changed above.
  PluginWindowModes() = TPluginWindowModes();
}

TEST_F(TEditorPictureTest, ATinyRectangleDoesNotSizeTheParentBeforeOpening)
{
  TEditorFixture fixture("EditorChunks.qbx", "Editor Chunks", "3001");
  // Set before opening, when the rectangle is read. A width of 9 is not taken as a size for the
  // parent, unlike the 240 of the first test.
  fixture.state->rectWidth = 9;
  auto* host = new TQbxPluginUi(fixture.ref, fixture.path, nullptr, nullptr, false, 2);
  TPluginUiOpenParams params;
  params.context = PluginUiContext::kClipChain;
  ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
  EXPECT_EQ(fixture.state->parentWidthAtOpen, 1) << "the empty parent as it was made";
  // The window was never shown, so the host is destroyed directly.
  host->_DestroyUi(true, true);
}

// The six native view operations, on windows of the test's own.
TEST_F(TEditorPictureTest, NativeViewsMoveASubviewAboveTheTopDownAndReleaseInScopes)
{
  // A connection of the test's own, so it sees the windows as the X server has them, not as Qt
  // remembers them.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  TNativeView view = CreateNativeView();
  ASSERT_NE(view, nullptr);
  // The view handle is a pointer type that carries the X window's number, so it is converted
  // rather than dereferenced.
  const Window parent = static_cast<Window>(reinterpret_cast<std::uintptr_t>(view));
  // Starts 30 pixels above the parent's top edge. Resizing the view must bring y from -30 to 0 and
  // leave x at 5.
  const Window child = XCreateSimpleWindow(display, parent, 5, -30, 50, 40, 0, 0, 0);
  // Xlib buffers requests. Without this the server might not know the child yet when the view
  // functions ask for it over another connection.
  XSync(display, False);

  ResizeNSView(view, 200, 100);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(display, parent, &attributes));
  EXPECT_EQ(attributes.width, 200);
  EXPECT_EQ(attributes.height, 100);
  ASSERT_TRUE(XGetWindowAttributes(display, child, &attributes));
  EXPECT_EQ(attributes.x, 5);
  EXPECT_EQ(attributes.y, 0) << "moved down to the top edge";

  ReattachSingleSubview(view);
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(XQueryTree(display, parent, &root, &up, &children, &count));
  // Exactly one child means that taking the subview out and putting it back neither lost it nor
  // left it elsewhere.
  EXPECT_EQ(count, 1u) << "the subview is back in its view";
  // XQueryTree leaves the list to the caller to free, and it is null when there are no children.
  if (children)
    XFree(children);

  // A view released inside a scope lives until the scope drains.
  TAutoreleaseScope scope = CreateAutoreleaseScope();
  ReleaseNativeView(view);
  EXPECT_TRUE(XGetWindowAttributes(display, parent, &attributes));
  DrainAutoreleaseScope(scope);
  XSync(display, False);
  // Asking for a window that is gone raises an X error, and Xlib's default handler would end the
  // process. This one swallows it, so the call simply returns zero. It is installed after the
  // sync, so errors of earlier requests still reach the usual handler.
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  EXPECT_FALSE(XGetWindowAttributes(display, parent, &attributes)) << "gone with the scope";
  // The handler applies to the whole process, so the former one is put back.
  XSetErrorHandler(previous);
  XCloseDisplay(display);
}

} // namespace

#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "engine/plugins/qbx3/gain/TAbstractQbx3Controller.h"

#include <cstring>

namespace {

// A version 3 editor view of 240 x 120 that draws the fixture's pattern
// into the X window it is attached to: the left half red, the right blue.
class TPatternView final : public TQbxUnknown<Qbx::IPlugView>
{
public:
  // Static because the plug-in creates the view and the test never holds a pointer to it. They are
  // not reset, so the expected counts of 1 rely on a single test attaching such a view per
  // process.
  static inline int s_attached = 0;
  static inline int s_removed = 0;
  static inline std::intptr_t s_parent = 0;

  ResultCode isPlatformTypeSupported(const char* type) override
  {
    // The one window type accepted is the X11 one, since attached() reads its parent as an X
    // window number.
    return std::strcmp(type, "X11Window") == 0 ? resultOk : resultFalse;
  }
  ResultCode attached(void* parent, const char*) override
  {
    // Counted before the checks below, so a failed attempt counts too.
    ++s_attached;
    s_parent = reinterpret_cast<std::intptr_t>(parent);
    m_display = XOpenDisplay(nullptr);
    if (!m_display || !parent)
      return resultFalse;
    const Window window = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
    const unsigned long colours[2] = {kEditorFixtureLeftColour, kEditorFixtureRightColour};
    for (int i = 0; i < 2; ++i) {
      // The first half starts at x = 0 and the second at 120, each 120 x 120, which makes 240 x
      // 120. The colour is the window's background, which the server paints by itself, so the view
      // needs no drawing code and no event loop.
      m_halves[i] = XCreateSimpleWindow(m_display, window, i * 120, 0, 120, 120, 0, colours[i], colours[i]);
      XMapWindow(m_display, m_halves[i]);
    }
    // Nothing else pumps this connection, so without the sync the windows could stay in its buffer
    // and never appear.
    XSync(m_display, False);
    return resultOk;
  }
  ResultCode removed() override
  {
    ++s_removed;
    // A view that was never attached, or was already removed, has no display and does nothing but
    // count.
    if (m_display) {
      // The numbers stay 0 if attaching stopped before the windows were made.
      for (Window& half : m_halves)
        if (half)
          XDestroyWindow(m_display, half);
      XCloseDisplay(m_display);
      m_display = nullptr;
    }
    return resultOk;
  }
  ResultCode onWheel(float) override { return resultFalse; }
  ResultCode onKeyDown(Qbx::TChar, std::int16_t, std::int16_t) override { return resultFalse; }
  ResultCode onKeyUp(Qbx::TChar, std::int16_t, std::int16_t) override { return resultFalse; }
  ResultCode getSize(Qbx::ViewRect* rect) override
  {
    *rect = {0, 0, 240, 120};
    return resultOk;
  }
  ResultCode onSize(Qbx::ViewRect*) override { return resultOk; }
  ResultCode onFocus(bool) override { return resultOk; }
  ResultCode setFrame(Qbx::IPlugFrame*) override { return resultOk; }
  // The size is fixed: getSize() reports 240 x 120 whatever happened before.
  ResultCode canResize() override { return resultFalse; }
  ResultCode checkSizeConstraint(Qbx::ViewRect*) override { return resultOk; }

private:
  Display* m_display = nullptr;
  Window m_halves[2] = {0, 0};
};

class TPatternController : public TAbstractQbx3Controller
{
public:
  Qbx::IPlugView* createView(const char* name) override
  {
    // Any other view name gets null, so the host has to ask for the editor by this name.
    return std::strcmp(name, "editor") == 0 ? new TPatternView : nullptr;
  }
  static FUnknown* Create(void*) { return static_cast<Qbx::IEditController*>(new TPatternController); }
};

} // namespace

TEST_F(TEditorPictureTest, AVersion3PluginsOwnViewDrawsItsPatternInThePluginWindow)
{
  const FUID processorId(0x50617474, 0x65726e21, 0x56696577, 0x51627833);
  // The factory and the plug-in reference below are built from the same id, so the plug-in can
  // find its processor in the factory.
  CPluginFactory* factory = MakeTestQbx3Factory(processorId, "Pattern", &TPatternController::Create);
  {
    const TPluginRef ref =
        TPluginRef::Create(QStringLiteral("Pattern"), kPluginTypeQbx3, TestQbx3Id(processorId));
    TQbx3Plugin plugin(factory, ref);
    ASSERT_TRUE(plugin.HasComponent());
    // The host is given the address of a plug-in on the stack. The window, and the host with it,
    // must therefore be gone before the block ends, which CloseAndFlush sees to.
    QPointer<TQbxPluginUi> host = new TQbxPluginUi(ref, &plugin, 2);
    TPluginUiOpenParams params;
    params.context = PluginUiContext::kClipChain;
    ASSERT_TRUE(TPluginEditorHost::OpenEditorWindow(nullptr, host, nullptr, params, false));
    QPointer<TPluginWindow> window = host->GetWindow();
    ASSERT_TRUE(window);
    // Attached during opening, before the window is shown.
    EXPECT_EQ(TPatternView::s_attached, 1);
    EXPECT_NE(TPatternView::s_parent, 0) << "the view got a native parent";
    window->setWindowTitle(QStringLiteral("Pattern"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(400);

    TPluginViewWidget* view = window->GetPluginView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetContainer(), nullptr);
    EXPECT_EQ(view->GetContainer()->size(), QSize(240, 120)) << "the size the view asked for";
    ExpectPatternAt(QRect(view->mapToGlobal(QPoint(0, 0)), QSize(240, 120)));
    EXPECT_TRUE(SaveWindowPicture(window, "plugin-window-qbx3-own-editor.png", 8));

    CloseAndFlush(window);
    EXPECT_TRUE(host.isNull());
    EXPECT_EQ(TPatternView::s_removed, 1) << "closing the window removed the view";
  }
  // Released after the block, when the plug-in that was made from the factory has been destroyed.
  factory->release();
}
