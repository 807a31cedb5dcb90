/*
 * Keeps one fixed colour table per look and serves it as numbered colours and as palettes. Color,
 * Palette and IsDarkLook ask ThemeExt for the current look at each call, while LookPalette takes
 * the look as its argument. Palette starts from LookPalette for the two dark looks and keeps its
 * results; LookPalette builds a new palette each time. A theme id that is neither dark nor black
 * gets the light table, except in LookPalette, which answers an empty palette.
 */
#include "framework/appkit/ModernStyleData.h"

#include "framework/appkit/ApplicationTheme.h"

namespace {

// The colours of one look. The Light look's are the ones the painters were
// drawn with first; Dark is a mid grey, Black nearly black, both with light
// text.
struct TLookColors
{
  // Color hands these out by number; they never enter a palette.
  QColor rulerBackground, playbackRange, playbackRangeEdge, rulerForeground, markerPrefix, toolIcon,
      editAreaBackground;
  // The application palette's roles (active and inactive groups).
  QColor window, windowText, base, alternateBase, button, buttonText, light, midlight, dark, mid, shadow,
      highlight, highlightedText, link, linkVisited, toolTipBase, toolTipText, placeholder;
  // Text of disabled controls.
  QColor disabledText;
};

// The tables are function statics, built once and never changed, so the reference stays good for
// callers to hold.
const TLookColors& LookColors(int theme)
{
  // The members left out here stay invalid colours, so windowText or highlight of this look must
  // not be put into a palette. The initialisers have to follow the declaration order of
  // TLookColors, so a new colour goes to the same place in each table. A fourth number is the
  // alpha: 120 of 255 lets what lies under the playback band show through.
  static const TLookColors light{.rulerBackground{0xE4, 0xE6, 0xEB},
                                 .playbackRange{0x9C, 0xC4, 0x9C, 120},
                                 .playbackRangeEdge{0x3C, 0x7A, 0x3C},
                                 .rulerForeground{0x40, 0x40, 0x48},
                                 .markerPrefix{0x80, 0x20, 0x20},
                                 .toolIcon{0x50, 0x58, 0x68},
                                 .editAreaBackground{0xD8, 0xDB, 0xE2},
                                 // Of the palette only these serve (Palette).
                                 .window{0xEC, 0xEC, 0xEE},
                                 .button{0xDC, 0xDE, 0xE3},
                                 .dark{0x60, 0x64, 0x70}};
  // This table and the black one set every member, because LookPalette copies all the palette
  // colours from them; one left out would reach the widgets as an invalid colour.
  static const TLookColors dark{.rulerBackground{0x33, 0x36, 0x3C},
                                .playbackRange{0x4E, 0x8A, 0x4E, 120},
                                .playbackRangeEdge{0x7C, 0xC0, 0x7C},
                                .rulerForeground{0xC8, 0xCB, 0xD2},
                                .markerPrefix{0xF0, 0x90, 0x90},
                                .toolIcon{0xC4, 0xCA, 0xD4},
                                .editAreaBackground{0x2A, 0x2C, 0x30},
                                .window{0x3A, 0x3D, 0x42},
                                .windowText{0xE4, 0xE6, 0xEA},
                                .base{0x2B, 0x2D, 0x31},
                                .alternateBase{0x33, 0x36, 0x3B},
                                .button{0x46, 0x49, 0x4F},
                                .buttonText{0xE4, 0xE6, 0xEA},
                                .light{0x5C, 0x60, 0x67},
                                .midlight{0x50, 0x53, 0x59},
                                .dark{0x24, 0x26, 0x29},
                                .mid{0x34, 0x37, 0x3C},
                                .shadow{0x14, 0x15, 0x17},
                                .highlight{0x3D, 0x7A, 0xC0},
                                .highlightedText{0xFF, 0xFF, 0xFF},
                                .link{0x84, 0xB6, 0xF2},
                                .linkVisited{0xB8, 0xA0, 0xF0},
                                .toolTipBase{0x4A, 0x4D, 0x54},
                                .toolTipText{0xF2, 0xF2, 0xF2},
                                .placeholder{0x98, 0x9B, 0xA2},
                                .disabledText{0x80, 0x83, 0x8A}};
  static const TLookColors black{.rulerBackground{0x1E, 0x1F, 0x22},
                                 .playbackRange{0x3E, 0x7A, 0x3E, 120},
                                 .playbackRangeEdge{0x70, 0xB8, 0x70},
                                 .rulerForeground{0xBC, 0xBE, 0xC4},
                                 .markerPrefix{0xF0, 0x88, 0x88},
                                 .toolIcon{0xB8, 0xBC, 0xC4},
                                 .editAreaBackground{0x0C, 0x0C, 0x0E},
                                 .window{0x1A, 0x1A, 0x1C},
                                 .windowText{0xDC, 0xDD, 0xE0},
                                 .base{0x10, 0x10, 0x12},
                                 .alternateBase{0x18, 0x18, 0x1A},
                                 .button{0x28, 0x28, 0x2B},
                                 .buttonText{0xDC, 0xDD, 0xE0},
                                 .light{0x44, 0x44, 0x48},
                                 .midlight{0x34, 0x34, 0x38},
                                 .dark{0x08, 0x08, 0x09},
                                 .mid{0x1E, 0x1E, 0x21},
                                 .shadow{0x00, 0x00, 0x00},
                                 .highlight{0x2F, 0x6B, 0xB2},
                                 .highlightedText{0xFF, 0xFF, 0xFF},
                                 .link{0x7A, 0xAE, 0xEE},
                                 .linkVisited{0xAE, 0x96, 0xEA},
                                 .toolTipBase{0x30, 0x30, 0x34},
                                 .toolTipText{0xEE, 0xEE, 0xEE},
                                 .placeholder{0x86, 0x88, 0x8E},
                                 .disabledText{0x6C, 0x6E, 0x74}};
  switch (theme) {
  case kThemeDark:
    return dark;
  case kThemeBlack:
    return black;
  default:
    return light;
  }
}

} // namespace

// The look is asked for at each call, so a colour that a caller has stored does not follow a later
// change of look.
QColor ModernStyleData::Color(int number)
{
  const TLookColors& look = LookColors(ThemeExt());
  switch (number) {
  case kRulerBackground:
    return look.rulerBackground;
  case kPlaybackRange:
    return look.playbackRange;
  case kPlaybackRangeEdge:
    return look.playbackRangeEdge;
  case kRulerForeground:
    return look.rulerForeground;
  case kMarkerPrefix:
    return look.markerPrefix;
  case kToolIcon:
    return look.toolIcon;
  case kEditAreaBackground:
    return look.editAreaBackground;
  default:
    // A number outside EColor gets a mid grey, which is a valid colour, so the caller can still
    // paint with it.
    return QColor(0x80, 0x80, 0x80);
  }
}

const QPalette& ModernStyleData::Palette()
{
  const auto make = [](int theme) {
    const TLookColors& look = LookColors(theme);
    // The light table has no text or highlight colours, so that look starts from a default palette
    // and has just the three roles below replaced. For the dark looks LookPalette has already set
    // these roles to the same values.
    QPalette p = theme == kThemeLight ? QPalette() : LookPalette(theme);
    p.setColor(QPalette::Button, look.button);
    p.setColor(QPalette::Dark, look.dark);
    p.setColor(QPalette::Window, look.window);
    return p;
  };
  // The first call builds all three, whichever look is current; later calls only choose among
  // them, so a change of look costs nothing here and returned references stay valid.
  static const QPalette light = make(kThemeLight), dark = make(kThemeDark), black = make(kThemeBlack);
  switch (ThemeExt()) {
  case kThemeDark:
    return dark;
  case kThemeBlack:
    return black;
  default:
    return light;
  }
}

QPalette ModernStyleData::LookPalette(int theme)
{
  // Without this check an unknown id would get the light table from LookColors, and its unset
  // colours would end up in the palette.
  if (theme != kThemeDark && theme != kThemeBlack)
    return QPalette();
  const TLookColors& look = LookColors(theme);
  // This constructor works out a full palette from the two colours, so a role missing from the
  // list below still gets a value that suits the look.
  QPalette p(look.button, look.window);
  // Text shares windowText, so labels and input fields write in one colour; BrightText is white in
  // both dark looks.
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, look.window},
      {QPalette::WindowText, look.windowText},
      {QPalette::Base, look.base},
      {QPalette::AlternateBase, look.alternateBase},
      {QPalette::Button, look.button},
      {QPalette::ButtonText, look.buttonText},
      {QPalette::Text, look.windowText},
      {QPalette::BrightText, QColor(Qt::white)},
      {QPalette::Light, look.light},
      {QPalette::Midlight, look.midlight},
      {QPalette::Dark, look.dark},
      {QPalette::Mid, look.mid},
      {QPalette::Shadow, look.shadow},
      {QPalette::Highlight, look.highlight},
      {QPalette::HighlightedText, look.highlightedText},
      {QPalette::Link, look.link},
      {QPalette::LinkVisited, look.linkVisited},
      {QPalette::ToolTipBase, look.toolTipBase},
      {QPalette::ToolTipText, look.toolTipText},
      {QPalette::PlaceholderText, look.placeholder},
  };
  // Without a colour group, setColor writes the active, inactive and disabled groups alike. The
  // loop must therefore run before the disabled colours are set, or it would overwrite them.
  for (const auto& [role, colour] : roles)
    p.setColor(role, colour);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, look.disabledText);
  // A disabled selection fades to the mid tone, and a disabled field takes the window's colour: in
  // the dark look its base goes from 2B2D31 to 3A3D42.
  p.setColor(QPalette::Disabled, QPalette::Highlight, look.mid);
  p.setColor(QPalette::Disabled, QPalette::Base, look.window);
  return p;
}

bool ModernStyleData::IsDarkLook()
{
  return ThemeExt() == kThemeDark || ThemeExt() == kThemeBlack;
}
