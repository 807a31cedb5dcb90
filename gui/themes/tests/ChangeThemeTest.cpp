/*
 * Checks which style sets follow a change of the application's theme and in what order the signals
 * go out. A TSignalOrder notes each signal by name as it arrives, and the tests compare its list
 * with the expected sequence.
 */
#include "framework/runtime/TAppSignals.h"
#include "gui/themes/tests/ThemeFixture.h"

#include <QSignalSpy>

// The order in which the application's signals arrive.
class TSignalOrder : public QObject
{
public:
  // Create it after the set-up, so that only the signals of the tested call are noted. The
  // connections end with the object, which is their context.
  TSignalOrder()
  {
    const TAppSignals* appSignals = &TAppSignals::Instance();
    connect(appSignals, &TAppSignals::SignalUpdatedMontageColors, this, [this] { names << "montage"; });
    connect(appSignals, &TAppSignals::SignalUpdatedWaveStyleCondition, this,
            [this] { names << "condition"; });
    connect(appSignals, &TAppSignals::SignalUpdatedWaveStyle, this, [this](TAppSignals::EStyleChange change) {
      // The kind of change is noted as its number; kStyle shows up as "style 2".
      names << QStringLiteral("style %1").arg(int(change));
    });
  }
  QStringList names;
};

TEST_F(TThemeFixture, SetsOnTheApplicationThemeFollowItsChange)
{
  SetThemeExt(kThemeDark);
  ReadTheme(kThemeCustom, kThemeDark); // no custom file: the audio-file styles take Dark too
  SetCurrentWaveTheme(kThemeCustom);   // as a user who chose Custom
  // A mark that exists only in memory: any reload of the styles would wipe it out.
  WaveStyleList()[0].schemes[0].lanes[0].wave.nor = Qt::magenta;
  TSignalOrder order;

  // The montage shows Dark, the previous look, and follows; the audio-file styles are on Custom
  // and stay. The views are told of both all the same.
  EXPECT_EQ(ChangeApplicationTheme(*m_app, kThemeLight), kThemeDark);
  EXPECT_EQ(ThemeExt(), kThemeLight);
  EXPECT_EQ(CurrentMontageTheme(), kThemeLight);
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
  EXPECT_EQ(MainWave(), QColor(Qt::magenta));
  EXPECT_EQ(order.names, (QStringList{"montage", "condition", "style 2"}));

  order.names.clear();
  // Now the styles show the look that is about to be left, so this time they follow and load
  // Black.
  SetCurrentWaveTheme(kThemeLight);
  EXPECT_EQ(ChangeApplicationTheme(*m_app, kThemeBlack), kThemeLight);
  EXPECT_EQ(CurrentWaveTheme(), kThemeBlack);
  EXPECT_EQ(MainWave(), QColor(QStringLiteral("#028BD2")));
  EXPECT_EQ(order.names, (QStringList{"montage", "condition", "style 2"}));
}

TEST_F(TThemeFixture, NoLookChangesNothing)
{
  ReadTheme(kThemeLight, kThemeLight);
  TSignalOrder order;
  // Sonmira 8 is a theme for style sets but no look of the application, so it is refused like
  // Custom.
  for (int notALook : {int(kThemeCustom), int(kThemeSonmira8), int(kThemeNone), 7})
    EXPECT_EQ(ChangeApplicationTheme(*m_app, notALook), -1);
  EXPECT_EQ(ThemeExt(), kThemeLight);
  EXPECT_EQ(CurrentWaveTheme(), kThemeLight);
  EXPECT_TRUE(order.names.isEmpty());
}

TEST_F(TThemeFixture, EditedLookTellsEveryView)
{
  TSignalOrder order;
  EditApplicationTheme(*m_app);
  EXPECT_EQ(order.names, (QStringList{"montage", "condition", "style 2"}));
}
