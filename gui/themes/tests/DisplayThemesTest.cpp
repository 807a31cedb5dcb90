/*
 * Exercises the start-up choice, the presets, saving and the file format with real files under the
 * settings root and the compiled-in ones. A typical test puts a file in place or none, calls
 * ReadTheme or a preset, and then looks at the theme ids and the shared style list. MainWave is
 * the plain wave colour of the first lane in the default style's main view. The ids, the style
 * list and g_developerUi are shared state that each test changes directly.
 */
#include "gui/themes/tests/ThemeFixture.h"

#include "foundation/testkit/TPermissionsApply.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/StyleFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QColor Rgb(const char* text)
{
  return QColor(QString::fromLatin1(text));
}

// Errors of a load wait in a zero timer, so a message appears only after this. Several rounds give
// events that post further events their turn.
void RunEvents()
{
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(TThemeFixture, FirstStartTakesTheApplicationThemeFromTheCompiledInFiles)
{
  SetThemeExt(kThemeDark);
  // No id stored and no user file: both sets go on to the application's theme.
  ReadTheme(kThemeNone, kThemeNone);
  EXPECT_EQ(CurrentWaveTheme(), kThemeDark);
  EXPECT_EQ(CurrentMontageTheme(), kThemeDark);
  ASSERT_EQ(WaveStyleList().size(), size_t(kWaveStyleCount));
  // The wave colour of Dark's default table, which proves that the compiled-in file was read and
  // not the built-in defaults used.
  EXPECT_EQ(MainWave(), Rgb("#1888C9"));
  EXPECT_EQ(WaveStyleList()[0].name, "Default");
  // The factory's "Mid/Side Editing" is shown under the name every list gives style 1.
  EXPECT_EQ(WaveStyleList()[1].name, "Conditional #1");
  EXPECT_EQ(WaveStyleList()[2].name, "Conditional #2");
  // Only a file from before themes leads to a custom copy; a plain first start writes nothing.
  EXPECT_FALSE(QFileInfo::exists(WaveFile(kThemeCustom)));
}

// The colours of the default and the Mid/Side style of each factory theme.
struct TFactoryCase
{
  int theme;
  // The two midSide colours are those of lanes 0 and 1 in style 1.
  const char *wave, *separator, *playback, *midSideLeft, *midSideRight;
  int markerAlpha, cursorAlpha, defaultOverviewLevelLines;
};

class TFactoryColors : public TThemeFixture, public ::testing::WithParamInterface<TFactoryCase>
{
};

TEST_P(TFactoryColors, AreThoseOfTheTheme)
{
  const TFactoryCase& c = GetParam();
  // Leaves the current theme id alone, so only the list is looked at below.
  ASSERT_TRUE(ApplyWaveStylePreset(c.theme).IsOk());
  const std::vector<TWaveStyle>& list = WaveStyleList();
  ASSERT_EQ(list.size(), size_t(kWaveStyleCount));
  // Main view and overview of the default style must agree in all of these.
  for (const TWaveColorScheme& scheme : list[0].schemes) {
    EXPECT_EQ(scheme.lanes[0].wave.nor, Rgb(c.wave));
    EXPECT_EQ(scheme.lanes[1].wave.nor, Rgb(c.wave));
    EXPECT_EQ(scheme.laneSeparator, Rgb(c.separator));
    EXPECT_EQ(scheme.playbackCursor, Rgb(c.playback));
    EXPECT_EQ(scheme.rulerMarkLine.alpha(), c.markerAlpha);
    EXPECT_EQ(scheme.cursorFocused.alpha(), c.cursorAlpha);
    EXPECT_EQ(scheme.timeRuler.tickColor, Qt::black);
  }
  EXPECT_EQ(list[0].schemes[0].lanes[0].levelLineStyle, 6);
  // The one place where the two views of the default style may differ: 4 for Sonmira 8, 6 for the
  // others.
  EXPECT_EQ(list[0].schemes[1].lanes[0].levelLineStyle, c.defaultOverviewLevelLines);
  EXPECT_EQ(list[1].schemes[0].lanes[0].wave.nor, Rgb(c.midSideLeft));
  EXPECT_EQ(list[1].schemes[0].lanes[1].wave.nor, Rgb(c.midSideRight));
  // A fresh style is the measure for styles 2 to 14, whose main view the factory leaves as built
  // in. Their overview is not compared, because its level line style has been changed.
  const TWaveStyle builtIn;
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_EQ(list[i].schemes[1].lanes[1].levelLineStyle, 4) << "style " << i;
  for (size_t i = 2; i < list.size(); ++i)
    EXPECT_EQ(list[i].schemes[0], builtIn.schemes[0]) << "style " << i;
  // No factory style may come with a test on file extension or sample rate in its main view.
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_FALSE(list[i].schemes[0].condition.testExtensions || list[i].schemes[0].condition.testRate);
}

// Sonmira 8 shows the built-in colours, so its Mid/Side lanes have the colour of its default wave
// and its marker lines have the built-in alpha of 100 instead of 155.
INSTANTIATE_TEST_SUITE_P(
    Themes, TFactoryColors,
    ::testing::Values(
        TFactoryCase{kThemeLight, "#3C89B5", "#2E2E2E", "#000000", "#C67D46", "#C6B346", 155, 255, 6},
        TFactoryCase{kThemeDark, "#1888C9", "#646464", "#50EB7C", "#C67D46", "#C6B346", 155, 255, 6},
        TFactoryCase{kThemeBlack, "#028BD2", "#646464", "#50EB7C", "#C67D46", "#C6B346", 155, 255, 6},
        TFactoryCase{kThemeSonmira8, "#AAD2FF", "#808080", "#FF6347", "#AAD2FF", "#AAD2FF", 100, 255, 4}));

TEST_F(TThemeFixture, ColoursFromBeforeThemesBecomeTheCustomTheme)
{
  // Fewer than kWaveStyleCount, so that the load has to add ten.
  std::vector<TWaveStyle> old(5);
  old[0].schemes[0].lanes[0].wave.nor = Qt::red;
  old[3].name = QStringLiteral("Mine");
  // The file goes to the place without a theme, where ChooseStartupStyleFile looks when no id is
  // stored.
  ASSERT_TRUE(WriteWaveStyleFile(old, WaveFile(kThemeNone)).IsOk());

  ReadTheme(kThemeNone, kThemeNone);
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
  // The start itself has made this copy, so later choices of Custom find a file.
  EXPECT_TRUE(QFileInfo::exists(WaveFile(kThemeCustom)));
  ASSERT_EQ(WaveStyleList().size(), size_t(kWaveStyleCount));
  EXPECT_EQ(MainWave(), QColor(Qt::red));
  EXPECT_EQ(WaveStyleList()[0].name, "Default");
  EXPECT_EQ(WaveStyleList()[1].name, "Conditional #1");
  // Names past the first two come from the file; only those at 0 and 1 are set by the load.
  EXPECT_EQ(WaveStyleList()[3].name, "Mine");
  // Past the five styles of the file: an added style, which gets no "Conditional" name.
  EXPECT_EQ(WaveStyleList()[5].name, "");
  // The montage had no file from that time: it takes the application's theme.
  EXPECT_EQ(CurrentMontageTheme(), kThemeLight);
}

TEST_F(TThemeFixture, CustomThemeWithoutFilesFallsBackToTheApplicationTheme)
{
  SetThemeExt(kThemeBlack);
  // With neither a custom file nor an old one, the ids themselves are changed and not just the
  // colours.
  ReadTheme(kThemeCustom, kThemeCustom);
  EXPECT_EQ(CurrentWaveTheme(), kThemeBlack);
  EXPECT_EQ(CurrentMontageTheme(), kThemeBlack);
  EXPECT_EQ(MainWave(), Rgb("#028BD2"));
  // A later choice of the custom theme without its file ends on the application's theme too.
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeCustom).IsOk());
  EXPECT_EQ(MainWave(), Rgb("#028BD2"));
}

TEST_F(TThemeFixture, DamagedStyleFileGivesTheDefaultsAndTellsTheUser)
{
  // Three ways to fail: no known format, a sound file of the other kind, and a style file cut off
  // after 40 bytes.
  for (const QByteArray& damage :
       {QByteArray("not a style file at all"), MontageStyleFileBytes(TMontageViewOptions()),
        WaveStyleFileBytes(std::vector<TWaveStyle>(3)).left(40)}) {
    ASSERT_TRUE(TTestEnvironment::WriteFile(WaveFile(kThemeCustom), damage));
    TScopedScriptedMessages messages;
    // Set up before the read, so that the message finds its answer whenever it comes.
    messages->Expect(EMessageKind::kStop, QStringLiteral("could not be read"));
    // The montage takes Light, which reads without error, so exactly one message is due.
    ReadTheme(kThemeCustom, kThemeLight);
    // The choice looks only at whether the file exists, so a damaged one still keeps the custom
    // theme.
    EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
    ASSERT_EQ(WaveStyleList().size(), size_t(kWaveStyleCount));
    // Nothing half read may remain: the list consists of built-in styles alone.
    EXPECT_EQ(WaveStyleList()[0].schemes[0], TWaveStyle().schemes[0]);
    EXPECT_EQ(WaveStyleList()[0].name, "Default");
    // Until here the message is only queued.
    RunEvents();
    EXPECT_EQ(messages->PendingSteps(), 0);
    ASSERT_EQ(messages->Shown().size(), 1);
    EXPECT_TRUE(messages->Shown()[0].contains(QStringLiteral("AudioFile.dat")));
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
}

TEST_F(TThemeFixture, OnlyTheCustomThemeIsSaved)
{
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeDark).IsOk());
  // Set by hand, since applying a preset does not change the current theme and the save goes by
  // it.
  SetCurrentWaveTheme(kThemeDark);
  WaveStyleList()[0].schemes[0].lanes[0].wave.nor = Qt::green;
  // OK although nothing is written, as the two missing files below show.
  EXPECT_TRUE(SaveWaveStyles().IsOk());
  EXPECT_FALSE(QFileInfo::exists(WaveFile(kThemeCustom)));
  EXPECT_FALSE(QFileInfo::exists(WaveFile(kThemeDark)));

  SetCurrentWaveTheme(kThemeCustom);
  ASSERT_TRUE(SaveWaveStyles().IsOk());
  // A copy and not a reference, because the preset below replaces the shared list.
  const std::vector<TWaveStyle> saved = WaveStyleList();
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeCustom).IsOk());
  EXPECT_EQ(WaveStyleList(), saved);

  // The developer edits the factory theme itself: a user copy, preferred from then on.
  g_developerUi = true;
  // The save now goes to a user file of Dark under the settings root; the compiled-in file cannot
  // change.
  SetCurrentWaveTheme(kThemeDark);
  WaveStyleList()[0].schemes[0].lanes[0].wave.nor = Qt::blue;
  ASSERT_TRUE(SaveWaveStyles().IsOk());
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeDark).IsOk());
  EXPECT_EQ(MainWave(), QColor(Qt::blue));
  // The blue copy is still on disk, but without the developer interface the compiled-in colour has
  // to come back.
  g_developerUi = false;
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeDark).IsOk());
  EXPECT_EQ(MainWave(), Rgb("#1888C9"));
}

TEST_F(TThemeFixture, FailedSaveSaysWhyAndKeepsTheOldFile)
{
  SetCurrentWaveTheme(kThemeCustom);
  // An empty name counts as a missing file, which fills the list with the defaults and is no
  // error.
  ASSERT_TRUE(LoadWaveStyles(QString()).IsOk());
  // Makes the file that the failing save must leave untouched.
  ASSERT_TRUE(SaveWaveStyles().IsOk());
  const QByteArray before = TTestEnvironment::ReadFile(WaveFile(kThemeCustom));
  const QString folder = QFileInfo(WaveFile(kThemeCustom)).absolutePath();
  // Without write permission the folder accepts neither a new file nor a rename.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // Makes the list differ from the file, so a save that got through would show in the comparison.
  WaveStyleList()[4].name = QStringLiteral("Changed");
  TStatus saved;
  {
    TPermissionsApply permissions;
    saved = SaveWaveStyles();
  }
  // Given back before the first assertion that can leave the test, so the folder can be removed
  // afterwards.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_FALSE(saved.IsOk());
  EXPECT_TRUE(saved.Error().text.contains(QStringLiteral("AudioFile.dat"))) << qPrintable(saved.Error().text);
  EXPECT_EQ(TTestEnvironment::ReadFile(WaveFile(kThemeCustom)), before);
  // No temporary file may be left beside the old one.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("AudioFile.dat")});
}

TEST_F(TThemeFixture, StyleFilesKeepEveryStyleTheyHold)
{
  // Two more than kWaveStyleCount: the reader must not cut the list, and adding styles is left to
  // LoadWaveStyles.
  std::vector<TWaveStyle> many(17);
  many[16].name = QStringLiteral("Seventeenth");
  // Touches both views and fields that are not colours, so that a field missing from the format
  // would break the equality.
  many[7].schemes[1].condition.testRate = true;
  many[7].schemes[1].condition.lowestRate = 44100;
  many[2].schemes[0].cursorWidth = 3;
  const TResult<std::vector<TWaveStyle>> read = ReadWaveStyleBytes(WaveStyleFileBytes(many), "memory");
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(read.Value(), many);

  TMontageViewOptions montage;
  // A scheme far beyond the named ones, and below it a colour outside the schemes.
  montage.schemes[33].playbackCursor = Qt::yellow;
  montage.trackGroups = Qt::cyan;
  // Read into a fresh set, so that equality can only come from the bytes.
  TMontageViewOptions back;
  ASSERT_TRUE(ReadMontageStyleBytes(back, MontageStyleFileBytes(montage), "memory").IsOk());
  EXPECT_EQ(back, montage);
}

TEST_F(TThemeFixture, MontageColoursHaveBuiltInDefaultsThatTheFactoryFilesReplace)
{
  // The built-in set, for what a style file leaves out.
  const TMontageViewOptions builtIn;
  const auto argb = [](quint32 value) { return QColor::fromRgba(value); };
  // The default scheme, two custom ones and two of the clip states; 23 alone has a yellow plain
  // background.
  for (int index : {0, 5, 20, 23, 24}) {
    SCOPED_TRACE(index);
    const TWaveColorScheme& scheme = builtIn.schemes[size_t(index)];
    for (const TWaveChannelColors& lane : scheme.lanes) {
      EXPECT_EQ(lane.axis, argb(0xFFA6CAF0));
      EXPECT_EQ(lane.axisStyle, 6);
      EXPECT_EQ(lane.backTop.nor, index == 23 ? argb(0xFFFFFF00) : QColor(Qt::white));
      EXPECT_EQ(lane.backTop.hil, argb(0xFF00FFFF));
      EXPECT_EQ(lane.backTop.sel, QColor(Qt::black));
      EXPECT_EQ(lane.waveOutline.nor, QColor(Qt::black));
    }
    EXPECT_EQ(scheme.labelText, argb(0xFF0000FF));
    EXPECT_EQ(scheme.selectedLabelBackground, argb(0xFFFF0000));
    EXPECT_EQ(scheme.labelBackground, QColor(Qt::transparent));
  }
  const struct
  {
    int scheme, lane;
    // Plain, highlighted, selected, whereas TStateColors takes the selected colour second; the
    // comparison below swaps them.
    quint32 nor, hil, sel;
  } waves[] = {{0, 0, 0xFF000080, 0xFF0000FF, 0xFF00FFFF},
               {21, 1, 0xFF008080, 0xFF008080, 0xFF00FFFF},
               {22, 0, 0xFFC0C0C0, 0xFFC0C0C0, 0xFFFFFFFF},
               {24, 0, 0xFF008000, 0xFF00FF00, 0xFFFFFF00},
               {24, 1, 0xFF800000, 0xFFFF0000, 0xFFFF00FF}};
  for (const auto& w : waves) {
    SCOPED_TRACE(testing::Message() << "scheme " << w.scheme << " lane " << w.lane);
    const TStateColors& wave = builtIn.schemes[size_t(w.scheme)].lanes[w.lane].wave;
    EXPECT_EQ(wave, TStateColors(argb(w.nor), argb(w.sel), argb(w.hil)));
  }
  // Each custom scheme under its own number.
  for (int index = 1; index <= 20; ++index)
    EXPECT_EQ(builtIn.schemes[size_t(index)].name, QStringLiteral("Custom %1").arg(index));
  EXPECT_EQ(builtIn.clipBackground.nor, argb(0xFFC0C0C0));
  EXPECT_EQ(builtIn.clipBackground.sel, argb(0xFF808080));
  EXPECT_EQ(builtIn.clipBackground.hil.alpha(), 0) << "no colour";
  EXPECT_EQ(builtIn.focusedCursor, argb(0xFF9300AD));
  EXPECT_EQ(builtIn.playbackCursor, argb(0xFFA00000));
  EXPECT_EQ(builtIn.trackGroups, QColor(Qt::white));

  // A factory theme's file gives every colour: its own look, not the
  // built-in one, and its schemes' names.
  ASSERT_TRUE(ApplyMontageStylePreset(kThemeLight).IsOk());
  // Taken after the load, which replaces the object behind this reference.
  const TMontageViewOptions& loaded = MontageColorSet();
  // The axis is that of a plain scheme record, no longer the montage set's own 0xFFA6CAF0.
  EXPECT_EQ(loaded.schemes[0].lanes[0].axis, TWaveColorScheme().lanes[0].axis);
  EXPECT_EQ(loaded.clipBackground.nor, Rgb("#4A5568"));
  // Same as built in, because the factory table sets this clip state to the same colours again
  // after resetting every scheme.
  EXPECT_EQ(loaded.schemes[24].lanes[0].wave.nor, argb(0xFF008000));
  EXPECT_EQ(loaded.schemes[0].name, "Default");
  EXPECT_EQ(loaded.schemes[20].name, "Custom 20");
}
