#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include "model/audio/TTimeFormat.h"

// The montage view's time-ruler commands: the ruler's unit, its format, its
// zero point and the default format of new montages.
class TMontageRulerCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActTimeRulerClock(const TActionRegistry* registry);
  void _ActTimeRulerTimeCode(const TActionRegistry* registry);
  void _ActTimeRulerSamples(const TActionRegistry* registry);
  void _ActTimeRulerMeter(const TActionRegistry* registry);
  void _ActTimeRulerFormat(const TActionRegistry* registry);
  void _ActTimeRulerSaveDef(const TActionRegistry* registry);
  void _ActTimeRulerOffset0(const TActionRegistry* registry);
  void _ActTimeRulerOffsetCursor(const TActionRegistry* registry);

private:
  void UnitCommand(const TActionRegistry* registry, ETimeRulerUnit unit);
  void SetOrigin(const TActionRegistry* registry, frame_t offset);
  // Stores the format and tells the ruler, the view's labels and the
  // transport's clock.
  void Apply(const TTimeFormat& format);
};
