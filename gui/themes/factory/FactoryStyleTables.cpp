/*
 * Builds the style sets of the factory themes in memory from the colour tables below. For Light,
 * Dark and Black, FactoryWaveStyles makes one scheme from the theme's default table, uses it for
 * both views of style 0, and lays the Mid/Side table over a copy of it for style 1. The other
 * styles keep the built-in colours of TWaveStyle, and so do all styles of Sonmira 8 apart from a
 * few touches. FactoryMontageColors gives the same set for any theme.
 */
#include "gui/themes/factory/FactoryStyleTables.h"

#include "framework/appkit/ApplicationTheme.h"

namespace {

// Takes 0xRRGGBB without an alpha byte: fromRgb ignores that byte and gives an opaque colour, and
// the alpha is then set on its own. Rgb(0x4B2169, 155) is therefore #4B2169 at about 61% opacity.
QColor Rgb(quint32 rgb, int alpha = 255)
{
  QColor color = QColor::fromRgb(QRgb(rgb));
  color.setAlpha(alpha);
  return color;
}

// One theme's colours of a style, where the two channels may differ.
struct TStyleColors
{
  // The index in each pair is the lane. The tables are filled by position, so a field added or
  // moved here must be moved in all three of them.
  quint32 wave[2], waveSelected[2], outline[2], outlineSelected[2];
  quint32 backTop, backBottom, backSelected;
  quint32 axis, levelLines, separator, playbackCursor, markerLines, endOfFile;
};

// The default style of the Light, Dark and Black themes: both views and
// both channels alike (the highlight colours aside).
struct TDefaultColors
{
  // Filled by position as well, but in another order than TStyleColors: each selected background
  // follows its plain one.
  quint32 wave, waveSelected, outline, outlineSelected;
  quint32 backTop, backTopSelected, backBottom, backBottomSelected;
  quint32 separator, playbackCursor, markerLines, endOfFile;
};

void SetRulersBlack(TWaveColorScheme& scheme)
{
  scheme.timeRuler.tickColor = scheme.timeRuler.textColor = Rgb(0x000000);
  scheme.levelRuler.tickColor = scheme.levelRuler.textColor = Rgb(0x000000);
}

TWaveColorScheme DefaultScheme(const TDefaultColors& c)
{
  // Starts from the built-in scheme, so what is not set below, such as the highlight colours and
  // the condition, keeps its built-in value.
  TWaveColorScheme scheme;
  for (TWaveChannelColors& lane : scheme.lanes) {
    lane.wave.nor = Rgb(c.wave);
    lane.wave.sel = Rgb(c.waveSelected);
    lane.waveOutline.nor = Rgb(c.outline);
    lane.waveOutline.sel = Rgb(c.outlineSelected);
    lane.backTop.nor = Rgb(c.backTop);
    lane.backTop.sel = Rgb(c.backTopSelected);
    lane.backBottom.nor = Rgb(c.backBottom);
    lane.backBottom.sel = Rgb(c.backBottomSelected);
    lane.axis = Rgb(0x666666);
    lane.axisStyle = 10;
    lane.levelLines = Rgb(0x646464);
    // The overview of the conditional styles, and of Sonmira 8's default style, gets 4 instead,
    // through HideOverviewLevelLines.
    lane.levelLineStyle = 6;
  }
  scheme.laneSeparator = Rgb(c.separator);
  // The two edit cursors are the same in all three themes and so have no place in the tables.
  scheme.cursorFocused = Rgb(0xFF031C);
  scheme.cursorUnfocused = Rgb(0x950C1A);
  scheme.playbackCursor = Rgb(c.playbackCursor);
  scheme.rulerMarkLine = Rgb(c.markerLines, 155);
  scheme.endOfAudio = Rgb(c.endOfFile);
  SetRulersBlack(scheme);
  return scheme;
}

// Expects a scheme that DefaultScheme has filled: line styles, edit cursors and rulers are not
// touched here and stay those of the default style.
void ApplyStyleColors(TWaveColorScheme& scheme, const TStyleColors& c)
{
  for (int i = 0; i < 2; ++i) {
    TWaveChannelColors& lane = scheme.lanes[i];
    lane.wave.nor = Rgb(c.wave[i]);
    lane.wave.sel = Rgb(c.waveSelected[i]);
    lane.waveOutline.nor = Rgb(c.outline[i]);
    lane.waveOutline.sel = Rgb(c.outlineSelected[i]);
    lane.backTop.nor = Rgb(c.backTop);
    lane.backBottom.nor = Rgb(c.backBottom);
    // One selected colour serves top and bottom, unlike TDefaultColors, which has a field for
    // each.
    lane.backTop.sel = lane.backBottom.sel = Rgb(c.backSelected);
    lane.axis = Rgb(c.axis);
    lane.levelLines = Rgb(c.levelLines);
  }
  // These belong to the whole scheme and replace the default style's too: in Light the playback
  // cursor goes from 0x000000 to 0x50EB7C.
  scheme.laneSeparator = Rgb(c.separator);
  scheme.playbackCursor = Rgb(c.playbackCursor);
  scheme.rulerMarkLine = Rgb(c.markerLines, 155);
  scheme.endOfAudio = Rgb(c.endOfFile);
}

// Read by position, the plain background runs from 0xC4CACE at the top to 0xB9C0C5 at the bottom,
// and both selected ones are 0xBFD8E1.
const TDefaultColors kLightDefault{0x3C89B5, 0x10547B, 0x004068, 0x004068, 0xC4CACE, 0xBFD8E1,
                                   0xB9C0C5, 0xBFD8E1, 0x2E2E2E, 0x000000, 0x4B2169, 0x9B0031};
const TDefaultColors kDarkDefault{0x1888C9, 0x10547B, 0x5EAFBD, 0x0B334C, 0x3A3B3E, 0xBFD8E1,
                                  0x313234, 0xBFD8E1, 0x646464, 0x50EB7C, 0x9981AD, 0xCC5B7F};
// Differs from Dark only in the wave, its outline and the plain background, which here has the
// same colour at top and bottom.
const TDefaultColors kBlackDefault{0x028BD2, 0x10547B, 0x2E9BD6, 0x0B334C, 0x282828, 0xBFD8E1,
                                   0x282828, 0xBFD8E1, 0x646464, 0x50EB7C, 0x9981AD, 0xCC5B7F};

// The plain wave colours of the two lanes are the same in all three Mid/Side tables; what
// surrounds them changes with the theme.
const TStyleColors kLightMidSide{{0xC67D46, 0xC6B346},
                                 {0x975E37, 0x988A39},
                                 {0x24150A, 0x28230A},
                                 {0x24150A, 0x28230A},
                                 0xC4CACE,
                                 0xC4CACE,
                                 0xE3D7C9,
                                 0x808080,
                                 0xB0B0B0,
                                 0x2E2E2E,
                                 0x50EB7C,
                                 0x4B2169,
                                 0x9B0031};
const TStyleColors kDarkMidSide{{0xC67D46, 0xC6B346},
                                {0x83512F, 0x6E6326},
                                {0xE8A273, 0xE6D77E},
                                {0x4D2910, 0x453D14},
                                0x3A3A3E,
                                0x313134,
                                0xE3D7C9,
                                0x808080,
                                0xB0B0B0,
                                0x000000,
                                0x1CDF54,
                                0x8A64A4,
                                0x9B0031};
// Dark's values except for the plain outlines, the plain background and the separator.
const TStyleColors kBlackMidSide{{0xC67D46, 0xC6B346},
                                 {0x83512F, 0x6E6326},
                                 {0xE4843A, 0xE3CF38},
                                 {0x4D2910, 0x453D14},
                                 0x282828,
                                 0x282828,
                                 0xE3D7C9,
                                 0x808080,
                                 0xB0B0B0,
                                 0x646464,
                                 0x1CDF54,
                                 0x8A64A4,
                                 0x9B0031};

// The overview of a conditional style hides its 50% axes.
void HideOverviewLevelLines(TWaveStyle& style)
{
  // Scheme 1 of a style is its overview and scheme 0 its main view, which keeps its lines.
  for (TWaveChannelColors& lane : style.schemes[1].lanes)
    lane.levelLineStyle = 4;
}

} // namespace

std::vector<TWaveStyle> FactoryWaveStyles(int theme)
{
  // As many as kWaveStyleCount, so LoadWaveStyles has nothing to add to a factory file.
  std::vector<TWaveStyle> styles(15);
  styles[0].name = QStringLiteral("Default");
  // Begins at 2 because the name of style 1 depends on the theme and is set further down.
  for (int i = 2; i < 15; ++i)
    styles[size_t(i)].name = QStringLiteral("Conditional #%1").arg(i);
  for (int i = 1; i < 15; ++i)
    HideOverviewLevelLines(styles[size_t(i)]);

  // Leaves early: this theme keeps the built-in colours and only gets opaque cursors, black rulers
  // and a default overview with hidden level lines.
  if (theme == kThemeSonmira8) {
    styles[1].name = QStringLiteral("Conditional #1");
    for (TWaveColorScheme& scheme : styles[0].schemes) {
      scheme.cursorFocused.setAlpha(255);
      scheme.cursorUnfocused.setAlpha(255);
      SetRulersBlack(scheme);
    }
    HideOverviewLevelLines(styles[0]);
    return styles;
  }

  // Any id other than Dark, Black and Sonmira 8 ends up with Light's tables.
  const TDefaultColors& defaults = theme == kThemeDark    ? kDarkDefault
                                   : theme == kThemeBlack ? kBlackDefault
                                                          : kLightDefault;
  const TStyleColors& midSide = theme == kThemeDark    ? kDarkMidSide
                                : theme == kThemeBlack ? kBlackMidSide
                                                       : kLightMidSide;
  const TWaveColorScheme scheme = DefaultScheme(defaults);
  styles[0].schemes[0] = styles[0].schemes[1] = scheme;
  // Stored in the file only; LoadWaveStyles renames style 1 on every load.
  styles[1].name = QStringLiteral("Mid/Side Editing");
  for (TWaveColorScheme& part : styles[1].schemes) {
    part = scheme;
    ApplyStyleColors(part, midSide);
  }
  // Needed a second time: copying the default scheme over both parts has put the overview's level
  // line style back from 4 to 6.
  HideOverviewLevelLines(styles[1]);
  return styles;
}

// The parameter has no name because it has no effect.
TMontageViewOptions FactoryMontageColors(int)
{
  // Every theme's clips in the scheme record's own colours, the schemes of
  // clip states with waveforms of their own (locked teal, muted grey,
  // mid/side green and red; plain, inside the time selection, selected).
  TMontageViewOptions set;
  for (size_t index = 0; index < set.schemes.size(); ++index) {
    // Puts the plain scheme in place of the set's own built-in one, which has other colours, for
    // example for the axis.
    set.schemes[index] = TWaveColorScheme();
    if (index == 0)
      set.schemes[index].name = QStringLiteral("Default");
    else if (index <= 20)
      set.schemes[index].name = QStringLiteral("Custom %1").arg(index);
  }
  // The values carry their alpha in the top byte, hence fromRgba and not Rgb. The order is plain,
  // inside the time selection, selected, as TStateColors takes it.
  const auto waves = [&set](int scheme, quint32 first, quint32 selection, quint32 highlighted, int lane) {
    set.schemes[size_t(scheme)].lanes[lane].wave =
        TStateColors(QColor::fromRgba(first), QColor::fromRgba(selection), QColor::fromRgba(highlighted));
  };
  // Locked and muted clips look alike in both lanes; the mid/side scheme below has its own colours
  // for each.
  for (int lane = 0; lane < 2; ++lane) {
    waves(TMontageViewOptions::kLockedScheme, 0xFF008080, 0xFF00FFFF, 0xFF008080, lane);
    waves(TMontageViewOptions::kMutedScheme, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFC0C0C0, lane);
  }
  waves(TMontageViewOptions::kMidSideScheme, 0xFF008000, 0xFFFFFF00, 0xFF00FF00, 0);
  waves(TMontageViewOptions::kMidSideScheme, 0xFF800000, 0xFFFF00FF, 0xFFFF0000, 1);
  set.clipBackground = TStateColors(Rgb(0x4A5568), Rgb(0x6B7A99), Rgb(0x8090B0));
  set.clipBorder = TStateColors(Rgb(0x202020), Rgb(0xFFFFFF), Rgb(0xFFD700));
  set.focusedCursor = Rgb(0xC80000);
  set.unfocusedCursor = Rgb(0x323232);
  set.playbackCursor = Rgb(0xFF6347);
  set.markers = Rgb(0xB400B4);
  set.cuePoints = Rgb(0x00A0FF);
  set.groupCuePoints = Rgb(0x0060C0);
  set.selectedMarkers = Rgb(0xFF00FF);
  set.rulers = Rgb(0x000000);
  set.trackGroups = Rgb(0x808080);
  return set;
}
