#pragma once

#include <QList>

class QObject;
class TRibbonControl;
class TRibbonSection;
class TRenderUiHelper;

// The Render section's panels: Source, Result, Output (name, location and
// format), Options (the options menu) and Render (Start), driven by one
// render helper that lives as long as the section.
TRenderUiHelper* CreateRenderSection(TRibbonControl& ribbon, TRibbonSection& section);
// A document became active: an audio file's render options go into the
// controls (those of the previous one are written back first).
void UpdateRenderSection(TRibbonSection& section, QObject* document);

// The widths the Output panel may take in a section of that width whose
// other panels take otherWidths: from the room left (at least 100, at most
// 600) down in steps of 100 to no less than 200, ascending.
QList<int> OutputPanelWidths(int sectionWidth, int otherWidths);

class QString;
class TTaggedInputStream;
class TTaggedOutputStream;

// The section's widget settings, the dialog configuration "RenderRibbon":
// saved whenever the section hides, restored when it is built (a missing
// file leaves the widgets as built).
QString RenderRibbonSettingsFile();
void WriteRenderRibbonSettings(TRibbonSection& section, TTaggedOutputStream& stream);
void RestoreRenderRibbonSettings(TRibbonSection& section, TTaggedInputStream& stream);
void SaveRenderRibbonSettings(TRibbonSection& section);
void LoadRenderRibbonSettings(TRibbonSection& section);
