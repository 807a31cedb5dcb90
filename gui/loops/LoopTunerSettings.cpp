#include "gui/loops/LoopTunerSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

void ReadLoopTuner(TTaggedInputStream& stream)
{
  TLoopTunerSettings& s = LoopTunerSettings();
  s.xZoom = stream.GetValue(1, "xZoom");
  s.yAutoZoom = stream.GetValue(true, "yAutoZoom");
  s.overlap = stream.GetValue(true, "overlap");
  s.merge = stream.GetValue(false, "merge");
  s.numCopies = stream.GetValue(s.numCopies, "numCopies");
}

void WriteLoopTuner(TTaggedOutputStream& stream)
{
  const TLoopTunerSettings& s = LoopTunerSettings();
  stream.SetValue(s.xZoom, "xZoom");
  stream.SetValue(s.yAutoZoom, "yAutoZoom");
  stream.SetValue(s.overlap, "overlap");
  stream.SetValue(s.merge, "merge");
  stream.SetValue(s.numCopies, "numCopies");
}

const TAutoSetting kLoopTunerSetting("LoopTuner", ReadLoopTuner, WriteLoopTuner);

} // namespace

TLoopTunerSettings& LoopTunerSettings()
{
  static TLoopTunerSettings settings;
  return settings;
}
