#pragma once

class QObject;
class TRibbonControl;
class TRibbonSection;
class TRenderUiHelper;

// The Render section's panels: Source, Result, Output (name, location and
// format) and Render (Start), driven by one render helper that lives as
// long as the section.
TRenderUiHelper* BuildRenderSection(TRibbonControl& ribbon, TRibbonSection& section);
// A document became active: an audio file's render options go into the
// controls (those of the previous one are written back first).
void UpdateRenderSection(TRibbonSection& section, QObject* document);
