/*
 * Connects the montage code to the program's hooks and signalers at start-up, and disconnects it
 * again with the hooks emptied before the clipboard is cleared.
 */
#include "model/montage/MontageAnswers.h"

#include "model/montage/MontageClipboard.h"
#include "model/montage/MontageSamplePattern.h"
#include "model/montage/RenderedClip.h"
#include "model/montage/TMontageSignaler.h"

namespace {

TMontageSamplePatternAnswer g_samplePatterns;
TMontageRenderedDocuments g_renderedDocuments;

} // namespace

void InstallMontageAnswers()
{
  RegisterMontageSignaler();
  g_montageSamplePatterns.Provide(&g_samplePatterns);
  TMontageClipboard::Instance().FollowAudioClipboard();
  // Rendered and recorded audio for a montage lands on its tracks.
  g_renderedDocumentReceiver.Provide(&g_renderedDocuments);
}

void RemoveMontageAnswers()
{
  g_renderedDocumentReceiver.Provide(nullptr);
  g_montageSamplePatterns.Provide(nullptr);
  // Deletes the copied montage here already, not first when the static clipboard is destroyed.
  TMontageClipboard::Instance().Clear();
  UnregisterMontageSignaler();
}
