/*
 * Sends a render command either to the quick rendering or, by two signals, to the render page. The
 * kind of document and the mode decide: an audio file renders directly unless the page is asked
 * for, while other documents go to the page or, in place, get a message.
 */
#include "gui/render/RenderActiveDocument.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/render/QuickRender.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

TRenderPageRequests& TRenderPageRequests::Instance()
{
  static TRenderPageRequests requests;
  return requests;
}

namespace {

// Above zero while RenderActiveDocument runs, so a command raised from inside it is ignored. It
// does not cover the rendering itself, which goes on after the call returns.
int s_running = 0;

void RequestExportRenderEntry()
{
  TRenderPageRequests& requests = TRenderPageRequests::Instance();
  emit requests.SignalExportPageOptionsWanted();
  emit requests.SignalExportRenderEntryRequested();
}

} // namespace

void RenderActiveDocument(TDocument* document, ERenderActiveMode mode)
{
  if (mode == ERenderActiveMode::kBatch || s_running > 0)
    return;
  ++s_running;
  if (!document)
    document = GetCurrentAudioObject();
  // The quick render and the render in place are an audio file's own.
  if (TWave* wave = AudioFileOf(document)) {
    if (mode == ERenderActiveMode::kExportPage)
      RequestExportRenderEntry();
    else
      // The quick render shows its own errors to the user.
      (void)RenderAudioFileQuick(*wave, mode == ERenderActiveMode::kInPlace ? EQuickRender::kInPlace
                                                                            : EQuickRender::kLastSettings);
  } else if (mode == ERenderActiveMode::kInPlace) {
    InfoMessage(QCoreApplication::translate(
        "Render", "This function can only be applied to files opened in the Audio Editor."));
  } else {
    RequestExportRenderEntry();
  }
  // Every path after the increment has to reach this line; an early return would block all later
  // calls.
  --s_running;
}
