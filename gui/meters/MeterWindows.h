#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class TAbstractTabPanel;
class TTaggedInputStream;
class TTaggedOutputStream;
class TAudioMeterManager;
class TMeterFrame;
class QWidget;

// The meter tool windows of the workspace and what they share.

// The nine meter window ids, in their order; only "LevelMeterWindow",
// "SpectroscopeWindow" and "OscilloscopeWindow" have windows.
const QList<QByteArray>& MeterWindowIds();
// The window of one of the three meter ids on the manager; none for other ids.
TMeterFrame* CreateMeterWindow(const QByteArray& id, TAudioMeterManager* manager);

// The floating meters the last hiding closed (settings group "Meters").
QStringList& RememberedFloatingMeters();

// The floating window that holds the panel; none while it is docked.
QWidget* PanelFrameOf(TAbstractTabPanel* panel);

// Hides the visible floating meters, or shows again those the last call
// hid. Only asked (query), it answers whether there is anything to do.
// Answers false, and sets *message to the text to show, when there is
// nothing to hide or show.
bool ToggleFloatingMeters(const QList<TAbstractTabPanel*>& meters, bool query, QString* message = nullptr);

// The settings group "Spectroscope": "HideFrame", the play and record
// ranges ("playOptions", "recordOptions": "min", "max") and the two window
// geometries ("geo" 0 and 1). A stored range whose top is not above its
// bottom is read as one decibel high.
void ReadSpectroscopeSettings(TTaggedInputStream& stream);
void WriteSpectroscopeSettings(TTaggedOutputStream& stream);
