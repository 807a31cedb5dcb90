/*
 * Lets the main ribbon answer the hooks for marker names and clip envelope capture.
 */
#include "gui/ribbon/RibbonAnswers.h"

#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "model/audio/MarkerNaming.h"

namespace {

// New markers are named by the ribbon's Insert tab.
class TRibbonMarkerNaming : public IMarkerNamingHook
{
public:
  QString NextMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    // The ribbon is looked up at each call, so the hook may be installed before one exists; until
    // then the name is empty.
    return ribbon ? ribbon->NextMarkerName(type) : QString();
  }
  QString NextEndMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    return ribbon ? ribbon->NextEndMarkerName(type) : QString();
  }

private:
  static TRibbonControl* Ribbon() { return TRibbonControl::MainRibbon(); }
};

} // namespace

void InstallRibbonAnswers()
{
  // Static, because the hook is given its address and uses it after this function has returned.
  static TRibbonMarkerNaming markerNaming;
  g_markerNamingHook.Install(&markerNaming);
  // Saving clip envelope presets asks the ribbon's montage side.
  static TRibbonClipEnvelopeCapture clipEnvelopeCapture;
  g_clipEnvelopeCaptureHook.Install(&clipEnvelopeCapture);
}

void RemoveRibbonAnswers()
{
  g_clipEnvelopeCaptureHook.Install(nullptr);
  g_markerNamingHook.Install(nullptr);
}
