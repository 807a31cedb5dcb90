/*
 * Changes the rulers of one pane or of its partner. The unit, format and default slots hand a
 * fixed unit or a pane choice to private helpers, which find the control, ask ExecutesCommand
 * whether to go on and then act on the scene's time format or the level ruler. The origin slots
 * make that check themselves before SetTimeRulerOrigin. No state is held here: the settings are
 * read from the scene or the level ruler at each command.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"
#include "model/audio/AudioTypes.h"

// The ruler commands of an audio-file pane: the time ruler's unit, format, origin and
// default, and the level ruler's unit and default; the "2" commands act on the other pane.
class TWaveRulerCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActTimeRulerTimeCode(const TActionRegistry* ar);
  void _ActTimeRulerClock(const TActionRegistry* ar);
  void _ActTimeRulerSamples(const TActionRegistry* ar);
  void _ActTimeRulerMeter(const TActionRegistry* ar);
  void _ActTimeRulerFileSize(const TActionRegistry* ar);
  void _ActTimeRulerFormat(const TActionRegistry* ar);
  void _ActTimeRulerSaveDef(const TActionRegistry* ar);
  void _ActTimeRulerTimeCode2(const TActionRegistry* ar);
  void _ActTimeRulerClock2(const TActionRegistry* ar);
  void _ActTimeRulerSamples2(const TActionRegistry* ar);
  void _ActTimeRulerMeter2(const TActionRegistry* ar);
  void _ActTimeRulerFileSize2(const TActionRegistry* ar);
  void _ActTimeRulerFormat2(const TActionRegistry* ar);
  void _ActTimeRulerSaveDef2(const TActionRegistry* ar);
  // The three origin commands have no form for the other pane and act on this pane's scene.
  void _ActTimeRulerOffset0(const TActionRegistry* ar);
  void _ActTimeRulerOffsetBwf(const TActionRegistry* ar);
  void _ActTimeRulerOffsetCursor(const TActionRegistry* ar);
  void _ActLevelRulerDB(const TActionRegistry* ar);
  void _ActLevelRulerPercent(const TActionRegistry* ar);
  void _ActLevelRulerNorm(const TActionRegistry* ar);
  void _ActLevelRuler16bit(const TActionRegistry* ar);
  void _ActLevelRuler24bit(const TActionRegistry* ar);
  void _ActLevelRulerSaveDef(const TActionRegistry* ar);
  void _ActLevelRulerDB2(const TActionRegistry* ar);
  void _ActLevelRulerPercent2(const TActionRegistry* ar);
  void _ActLevelRulerNorm2(const TActionRegistry* ar);
  void _ActLevelRuler16bit2(const TActionRegistry* ar);
  void _ActLevelRuler24bit2(const TActionRegistry* ar);
  void _ActLevelRulerSaveDef2(const TActionRegistry* ar);

private:
  // Can return null for the other pane, which the callers must turn into a disabled command.
  TWaveControl* RulerCommandControl(bool other);
  void TimeRulerUnitCommand(const TActionRegistry* ar, int unit, bool other);
  void TimeRulerFormatCommand(const TActionRegistry* ar, bool other);
  void TimeRulerSaveDefaultCommand(const TActionRegistry* ar, bool other);
  // Callers must have passed ExecutesCommand already; this makes no check of its own.
  void SetTimeRulerOrigin(frame_t offset);
  void LevelRulerUnitCommand(const TActionRegistry* ar, int unit, bool other);
  void LevelRulerSaveDefaultCommand(const TActionRegistry* ar, bool other);
};
