#include "gui/render/QuickRender.h"

#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "framework/appkit/TMessageBox.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

} // namespace

bool RenderAudioFileQuick(TWave& document, EQuickRender kind)
{
  const bool selected = document.HasSelection();
  const bool wholeWhenNone = WaveEditorPreferences().processAllIfNoSelection;
  TRenderOptions options;
  if (kind == EQuickRender::kInPlace) {
    if (!selected && !wholeWhenNone) {
      AutoCloseMessage_Info(Tr("There is no audio selection to process."), 2000);
      return false;
    }
    options.crossFade = selected;
    options.bypassMasterSectionOnResult = false;
    options.openResult = false;
    options.inPlace = true;
    options.excludeBypassedPlugins = true;
  } else {
    if (!selected && !wholeWhenNone)
      return false;
    // The Render section's last settings, into a temporary file.
    options = GetRenderOptions(kRenderContextWave);
    options.useSpecifiedFile = false;
    options.reopenCueSheet = false;
    options.inPlace = false;
  }
  options.scope = selected ? kRenderSelection : kRenderWhole;

  // No question: a quick rendering starts at once.
  TRenderRequest request;
  TResult<TRenderJob> started = RenderAudioFile(request, document, options);
  if (!started) {
    if (!started.Error().IsSilent())
      StopMessage(started.Error().text);
    return false;
  }
  TRenderJob job = started.Value();
  // The result itself is what the user sees: the changed range, or the new
  // document. Only a failure is told.
  QObject::connect(job.data(), &TRenderingOpcodes::Finished, job.data(), [raw = job.data()](bool success) {
    const TStatus result = raw->Result();
    if (!success && !result && !result.Error().IsSilent())
      StopMessage(result.Error().text);
  });
  return true;
}
