/*
 * Checks what plug-in windows write into their title and preset box, how a frameless window's own
 * title bar carries the title and folds the window, and how small the editor's scroll area may
 * get. TNeighbours answers what a window asks about the master section and the montage, so both
 * scopes have to be installed before TWindowWithHost opens its window. Each test then reads the
 * title back, directly or after an explicit update.
 */
#include "engine/processing/TPlugin.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TTitleBarAsCommandBar.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One object serves both interfaces, and its public fields let a test change an answer between two
// title updates on the same window.
class TNeighbours : public IPluginWindowNeighbours, public IMontageChainAnswers
{
public:
  bool MasterSectionInChainMode() const override { return chainMode; }
  bool PluginControlsInPluginWindow() const override { return presetBoxShown; }
  QString MontageChainName(QObject*, int) const override { return QStringLiteral("Drums"); }
  bool chainMode = false;
  bool presetBoxShown = true;
};

// A window of a context with a host for a plug-in handle.
struct TWindowWithHost
{
  TWindowWithHost(int context, QObject* montage = nullptr)
  {
    handle.ref = TPluginRef::Create(QStringLiteral("Glow"), 7, "1");
    handle.text = QStringLiteral("Warm");
    host = new TPluginEditorHost(handle.ref, TPluginUi::kResizableView, false);
    // The handle knows its editor before the window opens.
    handle.SetEditor(host);
    TPluginUiOpenParams params;
    params.context = context;
    params.owner = montage;
    TPluginEditorHost::OpenEditorWindow(&handle, host, nullptr, params, false);
    window = host->GetWindow();
  }
  ~TWindowWithHost()
  {
    // Both are guarded pointers. If deleting the host takes the window with it, window is null by
    // then and the second delete does nothing.
    delete host.data();
    delete window.data();
  }
  TPlugin handle;
  QPointer<TPluginEditorHost> host;
  QPointer<TPluginWindow> window;
};

TEST(TitleBarTest, MasterSectionTitlesNameSlotPluginAndPreset)
{
  TNeighbours neighbours;
  TScopedPluginWindowNeighbours scope(neighbours);
  TScopedMontageChainAnswers chainScope{neighbours};
  TWindowWithHost w(1);
  ASSERT_TRUE(w.window);
  struct TCase
  {
    int slot;
    bool presetBoxShown;
    bool chainMode;
    const char* title;
  };
  // Slots count from zero, so slot 2 reads "3:", while slot 6 reads "Final:". The preset goes into
  // the title in brackets when the preset box is hidden, as the box would show it otherwise. In
  // chain mode the plug-in is not named at all.
  for (const TCase& c : {TCase{2, false, false, "3:Glow (Warm)"}, TCase{2, true, false, "3:Glow"},
                         TCase{6, true, false, "Final:Glow"}, TCase{6, false, false, "Final:Glow (Warm)"},
                         TCase{0, false, true, "Master Section"}}) {
    neighbours.presetBoxShown = c.presetBoxShown;
    neighbours.chainMode = c.chainMode;
    TPluginWindow::UpdateMasterSectionTitle(&w.handle, c.slot);
    EXPECT_EQ(w.window->windowTitle(), QLatin1String(c.title));
    // The box keeps its text in every row, even where it is not shown.
    EXPECT_EQ(w.window->GetPresetBoxText(), QStringLiteral("Warm"));
  }
  // Without a handle there is no window to rename; the call just has to return.
  TPluginWindow::UpdateMasterSectionTitle(nullptr, -1);
}

TEST(TitleBarTest, AMontageWindowWithoutTabsNamesPluginAndChain)
{
  TNeighbours neighbours;
  TScopedPluginWindowNeighbours scope(neighbours);
  TScopedMontageChainAnswers chainScope{neighbours};
  QObject montage;
  for (const auto& [context, title] :
       {std::pair{2, "Glow (clip: Drums)"}, std::pair{3, "Glow (track: Drums)"},
        std::pair{4, "Glow (output: Drums)"}}) {
    TWindowWithHost w(context, &montage);
    EXPECT_EQ(w.window->windowTitle(), QLatin1String(title));
    w.window->UpdateMontageTitle(true);
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Drums")) << "without the plug-in, the chain alone";
  }
}

TEST(TitleBarTest, TheOwnTitleBarCarriesTheTitleAndFoldsTheWindow)
{
  // Switched on before the window is made, since the frameless flag is checked as soon as it has
  // opened.
  PluginWindowsHaveOwnTitleBar() = true;
  // One window per plug-in: no tab strip, so the title names the plug-in.
  const int mod = PluginWindowModes().mod;
  PluginWindowModes().mod = 0;
  {
    TNeighbours neighbours;
    TScopedPluginWindowNeighbours scope(neighbours);
    TScopedMontageChainAnswers chainScope{neighbours};
    QObject montage;
    TWindowWithHost w(2, &montage);
    EXPECT_TRUE(w.window->windowFlags() & Qt::FramelessWindowHint);
    TTitleBarAsCommandBar* bar = w.window->GetTitleBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.window->GetTitleLabelText(), QStringLiteral("  Glow (clip: Drums)"));
    auto* label = bar->findChild<TTitleLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->minimumSizeHint().width(), 20) << "a long title shrinks";

    // Gives the view a height of 150 that folding can take away, so the comparison of heights
    // below means something.
    w.host->ResizeWindowToView(QSize(200, 150), 0, 0);
    w.window->show();
    const int unfolded = w.window->height();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 4));
    EXPECT_TRUE(w.window->IsFolded());
    EXPECT_LT(w.window->height(), unfolded);
    // Folding by double click and unfolding by call work on one state, and the window must return
    // to exactly its earlier height.
    w.window->ToggleShading();
    EXPECT_FALSE(w.window->IsFolded());
    EXPECT_EQ(w.window->height(), unfolded);
  }
  // The block above has ended, so the window and the scopes are gone before the shared modes
  // change back.
  PluginWindowModes().mod = mod;
  PluginWindowsHaveOwnTitleBar() = false;
}

TEST(TitleBarTest, TheScrollAreaIsAsSmallAsItsEditorAllows)
{
  class TEditor : public QWidget
  {
  public:
    QSize minimumSizeHint() const override { return QSize(120, 80); }
  };
  TMinScrollArea area;
  // The scroll area takes ownership of the widget. A plain QScrollArea does not derive its minimum
  // from its content, which is what the check below is about.
  area.setWidget(new TEditor);
  EXPECT_EQ(area.minimumSizeHint(), QSize(120, 80));
}

} // namespace
