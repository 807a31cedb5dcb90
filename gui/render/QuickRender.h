#pragma once
// The quick renderings of the active audio file that the master section's
// commands start without the render controls: to a new temporary file with
// the last settings of the Render section, or in place (bypassed plug-ins
// left out, the selection's bounds crossfaded).
class TWave;

enum class EQuickRender
{
  kLastSettings,
  kInPlace,
};

// Starts the rendering of the document; false when nothing started (no
// selection where one is needed, or a check that failed, which is told).
bool RenderAudioFileQuick(TWave& document, EQuickRender kind);
