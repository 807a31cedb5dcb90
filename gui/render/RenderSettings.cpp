// The setting "RenderSettings": automatic naming, the stored choice of the
// source, and the render options of each source kind, so the last choices
// of the render controls survive a restart.
#include "gui/render/RenderSettings.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/render/TRenderUiHelper.h"

namespace {

bool g_autoTitle = true;
bool g_autoSelectSource = false; // kept for the settings file; nothing else reads it

// The third kind's record is stored like the others; no rendering reads it.
TRenderOptions& KeduOptions()
{
  static TRenderOptions kedu;
  return kedu;
}

TRenderOptions& ContextRecord(int kind)
{
  return kind == kRenderContextKedu ? KeduOptions() : GetRenderOptions(kind);
}

} // namespace

void ReadRenderSettings(TTaggedInputStream& stream)
{
  g_autoTitle = stream.GetValue(true, "autoTitle");
  g_autoSelectSource = stream.GetValue(false, "autoSelectSource");
  for (const int kind : {kRenderContextWave, kRenderContextMontage, kRenderContextKedu}) {
    TRenderOptions record;
    record.Read(stream, kind == kRenderContextMontage, RenderContextSection(kind));
    ContextRecord(kind) = record;
  }
}

void WriteRenderSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(g_autoTitle, "autoTitle");
  stream.SetValue(g_autoSelectSource, "autoSelectSource");
  for (const int kind : {kRenderContextWave, kRenderContextMontage, kRenderContextKedu})
    ContextRecord(kind).Write(stream, RenderContextSection(kind));
}

namespace {
const TAutoSetting kRenderSettings("RenderSettings", ReadRenderSettings, WriteRenderSettings);
} // namespace

bool& TRenderUiHelper::AutoTitle()
{
  return g_autoTitle;
}
