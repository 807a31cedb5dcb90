#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include <QIcon>

// The montage view's colour commands: a clip's own colour ("ActClipColor0"
// resets it to the colour conditions, 1 to 20 are the user colours of the
// montage colour set) and the track colour that reaches all clips of the
// focused track ("ActTrackDefColor", "ActTrackColor1" to 20), whose texts and
// swatches show the colour set's schemes.
class TMontageColorCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

  // Colours the focused clip: the ribbon's clip colour gallery runs this too.
  void ApplyClipColor(const TActionRegistry* registry, int color);
  void ApplyTrackColor(const TActionRegistry* registry, int color);
  // The 16 x 16 swatch of the scheme, drawn once and kept in the pixmap cache.
  static QIcon SchemeSwatch(int scheme);

public slots:
  void _ActClipColor0(const TActionRegistry* r) { ApplyClipColor(r, 0); }
  void _ActTrackDefColor(const TActionRegistry* r) { ApplyTrackColor(r, 0); }
  void _ActClipColor1(const TActionRegistry* r) { ApplyClipColor(r, 1); }
  void _ActClipColor2(const TActionRegistry* r) { ApplyClipColor(r, 2); }
  void _ActClipColor3(const TActionRegistry* r) { ApplyClipColor(r, 3); }
  void _ActClipColor4(const TActionRegistry* r) { ApplyClipColor(r, 4); }
  void _ActClipColor5(const TActionRegistry* r) { ApplyClipColor(r, 5); }
  void _ActClipColor6(const TActionRegistry* r) { ApplyClipColor(r, 6); }
  void _ActClipColor7(const TActionRegistry* r) { ApplyClipColor(r, 7); }
  void _ActClipColor8(const TActionRegistry* r) { ApplyClipColor(r, 8); }
  void _ActClipColor9(const TActionRegistry* r) { ApplyClipColor(r, 9); }
  void _ActClipColor10(const TActionRegistry* r) { ApplyClipColor(r, 10); }
  void _ActClipColor11(const TActionRegistry* r) { ApplyClipColor(r, 11); }
  void _ActClipColor12(const TActionRegistry* r) { ApplyClipColor(r, 12); }
  void _ActClipColor13(const TActionRegistry* r) { ApplyClipColor(r, 13); }
  void _ActClipColor14(const TActionRegistry* r) { ApplyClipColor(r, 14); }
  void _ActClipColor15(const TActionRegistry* r) { ApplyClipColor(r, 15); }
  void _ActClipColor16(const TActionRegistry* r) { ApplyClipColor(r, 16); }
  void _ActClipColor17(const TActionRegistry* r) { ApplyClipColor(r, 17); }
  void _ActClipColor18(const TActionRegistry* r) { ApplyClipColor(r, 18); }
  void _ActClipColor19(const TActionRegistry* r) { ApplyClipColor(r, 19); }
  void _ActClipColor20(const TActionRegistry* r) { ApplyClipColor(r, 20); }
  void _ActTrackColor1(const TActionRegistry* r) { ApplyTrackColor(r, 1); }
  void _ActTrackColor2(const TActionRegistry* r) { ApplyTrackColor(r, 2); }
  void _ActTrackColor3(const TActionRegistry* r) { ApplyTrackColor(r, 3); }
  void _ActTrackColor4(const TActionRegistry* r) { ApplyTrackColor(r, 4); }
  void _ActTrackColor5(const TActionRegistry* r) { ApplyTrackColor(r, 5); }
  void _ActTrackColor6(const TActionRegistry* r) { ApplyTrackColor(r, 6); }
  void _ActTrackColor7(const TActionRegistry* r) { ApplyTrackColor(r, 7); }
  void _ActTrackColor8(const TActionRegistry* r) { ApplyTrackColor(r, 8); }
  void _ActTrackColor9(const TActionRegistry* r) { ApplyTrackColor(r, 9); }
  void _ActTrackColor10(const TActionRegistry* r) { ApplyTrackColor(r, 10); }
  void _ActTrackColor11(const TActionRegistry* r) { ApplyTrackColor(r, 11); }
  void _ActTrackColor12(const TActionRegistry* r) { ApplyTrackColor(r, 12); }
  void _ActTrackColor13(const TActionRegistry* r) { ApplyTrackColor(r, 13); }
  void _ActTrackColor14(const TActionRegistry* r) { ApplyTrackColor(r, 14); }
  void _ActTrackColor15(const TActionRegistry* r) { ApplyTrackColor(r, 15); }
  void _ActTrackColor16(const TActionRegistry* r) { ApplyTrackColor(r, 16); }
  void _ActTrackColor17(const TActionRegistry* r) { ApplyTrackColor(r, 17); }
  void _ActTrackColor18(const TActionRegistry* r) { ApplyTrackColor(r, 18); }
  void _ActTrackColor19(const TActionRegistry* r) { ApplyTrackColor(r, 19); }
  void _ActTrackColor20(const TActionRegistry* r) { ApplyTrackColor(r, 20); }

private:
  void RefreshDisplayedColors(const TActionRegistry* registry);
};
