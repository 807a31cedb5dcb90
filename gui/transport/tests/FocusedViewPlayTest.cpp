#include "framework/appkit/PlaybackQueryHint.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportState.h"
#include "gui/viewbase/IFocusedViewPlayer.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window that plays what it shows; the focus is on a field inside it.
class TPlayingWindow : public QWidget, public IFocusedViewPlayer
{
public:
  TPlayingWindow()
  {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field = new QLineEdit);
  }
  QString _Play(QString hint, EPlayRangeOptions mode) override
  {
    hints << hint;
    modes << mode;
    return QStringLiteral("key");
  }
  QLineEdit* field;
  QStringList hints;
  QList<EPlayRangeOptions> modes;
};

bool Focus(QWidget& window, QWidget& widget)
{
  window.show();
  QApplication::setActiveWindow(&window);
  widget.setFocus();
  return widget.hasFocus();
}

} // namespace

// The transport's play reaches the nearest ancestor of the focused widget
// that plays, with the key and the options; the query hint only asks. A
// window without one plays nothing from the focus, even inside a window
// that plays.
TEST(FocusedViewPlay, ThePlayReachesTheViewAroundTheFocus)
{
  TPlayingWindow window;
  if (!Focus(window, *window.field))
    GTEST_SKIP() << "no keyboard focus on this platform";
  ASSERT_TRUE(TTransportCommands::PlayInFocusedView(QStringLiteral("last"), EPlayRangeOption::kRangeOnly));
  EXPECT_EQ(PlayContextKey(), "key");
  EXPECT_EQ(TTransportCommands::QueryPlayHintOfFocusedView({}), "key");
  ASSERT_EQ(window.hints, (QStringList{"last", ks_playbackQueryHint}));
  EXPECT_EQ(window.modes[0], EPlayRangeOptions(EPlayRangeOption::kRangeOnly));

  QWidget inner(&window, Qt::Window);
  auto* field = new QLineEdit(&inner);
  if (!Focus(inner, *field))
    GTEST_SKIP() << "no keyboard focus on this platform";
  EXPECT_FALSE(TTransportCommands::PlayInFocusedView(QString(), {}));
  EXPECT_EQ(window.hints.size(), 2) << "the search ends at the focused widget's window";
}
