/*
 * Stores the meter windows' settings, creates meter windows by id, and hides or brings back
 * floating meters with one command. Each TAutoSetting object ties a section name to a reader and a
 * writer that work on static data of the pane and window classes. The list behind
 * RememberedFloatingMeters links the parts: ToggleFloatingMeters fills it when it hides meters,
 * the "Meters" section saves and restores it, and a later toggle shows what it names.
 */
#include "gui/meters/MeterWindows.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "gui/meters/TOscilloscopePane.h"
#include "gui/meters/TOscilloscopeWindow.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/meters/TSpectroscopeWindow.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The pointer carries no length, so the array must have at least two elements. A missing entry is
// read as an empty array.
void ReadGeometries(TTaggedInputStream& stream, QByteArray* geometries)
{
  geometries[0] = stream.GetValue(QByteArray(), "geo", 0);
  geometries[1] = stream.GetValue(QByteArray(), "geo", 1);
}

void WriteGeometries(TTaggedOutputStream& stream, const QByteArray* geometries)
{
  stream.SetValue(geometries[0], "geo", 0);
  stream.SetValue(geometries[1], "geo", 1);
}

const TAutoSetting s_metersSetting(
    "Meters",
    [](TTaggedInputStream& stream) {
      // Cleared first, so that reading replaces the list and doesn't add to it.
      RememberedFloatingMeters().clear();
      // Reading asks for the known ids one by one, so an unknown name in the stored settings is
      // ignored. The writer stores just the remembered ids as true; an absent one reads as false.
      for (const QByteArray& id : MeterWindowIds())
        if (stream.GetValue(false, id.constData()))
          RememberedFloatingMeters() << QString::fromLatin1(id);
    },
    [](TTaggedOutputStream& stream) {
      for (const QString& id : RememberedFloatingMeters())
        stream.SetValue(true, id.toLatin1().constData());
    });

const TAutoSetting s_oscilloscopeSetting(
    "Oscilloscope",
    [](TTaggedInputStream& stream) { ReadGeometries(stream, TOscilloscopePane::s_geometries); },
    [](TTaggedOutputStream& stream) { WriteGeometries(stream, TOscilloscopePane::s_geometries); });

const TAutoSetting s_levelMeterSetting(
    "LevelMeter",
    [](TTaggedInputStream& stream) {
      // Reader and writer use the same key and index, so a slot's name returns to its own slot. A
      // slot that was not stored gets an empty name.
      for (int i = 0; i < TLevelMeterWindow::kPresetSlots; ++i)
        TLevelMeterWindow::s_slotNames[i] = stream.GetValue(QString(), "levelMeter", i);
      TLevelMeterWindow::s_hideFrame = stream.GetValue(false, "HideFrame");
      ReadGeometries(stream, TLevelMeterPane::s_geometries);
    },
    [](TTaggedOutputStream& stream) {
      for (int i = 0; i < TLevelMeterWindow::kPresetSlots; ++i)
        stream.SetValue(TLevelMeterWindow::s_slotNames[i], "levelMeter", i);
      stream.SetValue(TLevelMeterWindow::s_hideFrame, "HideFrame");
      WriteGeometries(stream, TLevelMeterPane::s_geometries);
    });

void ReadRange(TTaggedInputStream& stream, const char* section, TSpectroscopeLevelRange& range)
{
  TTaggedSectionScope scope(stream, section);
  // Without the section the range keeps the values it had; the defaults of -70 and -10 apply to
  // single entries missing from a section that exists.
  if (!scope.Exists())
    return;
  // A hand-edited range is read into what the range commands offer, its
  // top above its bottom.
  range.min = std::clamp(stream.GetValue(-70, "min"), TSpectroscopeLevelRange::kLowestMin,
                         TSpectroscopeLevelRange::kHighestMin);
  // min has to be settled first because it sets the lower limit here: with min at -70, a stored
  // max of -90 becomes -69. std::clamp needs its limits in order, so kHighestMax must stay above
  // kHighestMin.
  range.max = std::clamp(stream.GetValue(-10, "max"), range.min + 1, TSpectroscopeLevelRange::kHighestMax);
}

void WriteRange(TTaggedOutputStream& stream, const char* section, const TSpectroscopeLevelRange& range)
{
  // The scope puts both values inside the named section until the function returns, which lets the
  // play and record ranges share the keys "min" and "max".
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(range.min, "min");
  stream.SetValue(range.max, "max");
}

// This section uses named functions from outside the unnamed namespace, so other code can read and
// write the same settings through them.
const TAutoSetting s_spectroscopeSetting("Spectroscope", &ReadSpectroscopeSettings,
                                         &WriteSpectroscopeSettings);

} // namespace

void ReadSpectroscopeSettings(TTaggedInputStream& stream)
{
  TSpectroscopePane::s_hideFrame = stream.GetValue(false, "HideFrame");
  ReadRange(stream, "playOptions", TSpectroscopePane::s_playRange);
  ReadRange(stream, "recordOptions", TSpectroscopePane::s_recordRange);
  // The range sections are closed again by now, so the geometries are read beside "HideFrame" and
  // not inside a range. The writer keeps the same layout.
  ReadGeometries(stream, TSpectroscopePane::s_geometries);
}

void WriteSpectroscopeSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(TSpectroscopePane::s_hideFrame, "HideFrame");
  WriteRange(stream, "playOptions", TSpectroscopePane::s_playRange);
  WriteRange(stream, "recordOptions", TSpectroscopePane::s_recordRange);
  WriteGeometries(stream, TSpectroscopePane::s_geometries);
}

// These ids serve as keys in the "Meters" section, so a renamed id would no longer find its stored
// value. The list is wider than what CreateMeterWindow builds.
const QList<QByteArray>& MeterWindowIds()
{
  static const QList<QByteArray> ids = {"TimeCodeWindow",      "LevelMeterWindow",   "BitMeterWindow",
                                        "LoudnessMeterWindow", "SpectrometerWindow", "SpectroscopeWindow",
                                        "PhasescopeWindow",    "OscilloscopeWindow", "WavescopeWindow"};
  return ids;
}

// Gives null without a manager and for ids other than the three tested here, so callers must check
// the result.
TMeterFrame* CreateMeterWindow(const QByteArray& id, TAudioMeterManager* manager)
{
  if (!manager)
    return nullptr;
  if (id == "LevelMeterWindow")
    return new TLevelMeterWindow(nullptr, manager);
  if (id == "SpectroscopeWindow")
    return new TSpectroscopeWindow(nullptr, manager);
  if (id == "OscilloscopeWindow")
    return new TOscilloscopeWindow(nullptr, manager);
  return nullptr;
}

// Returned by reference because the settings and the toggle command change the same list. As a
// local static it is ready at the first call, even one made while other statics are being set up.
QStringList& RememberedFloatingMeters()
{
  static QStringList remembered;
  return remembered;
}

QWidget* PanelFrameOf(TAbstractTabPanel* panel)
{
  // Only a panel in a window of its own, above the main window, floats.
  QWidget* frame = panel ? panel->window() : nullptr;
  // A panel that is its own window has no frame around it, and a docked panel's window is the main
  // window, which has no parent. Both give null; a floating frame is a window with a parent
  // widget.
  if (!frame || frame == panel || frame->parentWidget() == nullptr)
    return nullptr;
  return frame;
}

// Sorts the floating frames into visible and hidden, then hides the visible ones or, when there
// are none, shows the remembered ones. With A visible and B hidden, the first call hides and
// remembers A, and the next brings back A but not B.
bool ToggleFloatingMeters(const QList<TAbstractTabPanel*>& meters, bool query, QString* message)
{
  QList<QWidget*> visible;
  QList<QPair<QWidget*, QString>> hidden;
  for (TAbstractTabPanel* panel : meters) {
    if (!panel)
      continue;
    QWidget* frame = PanelFrameOf(panel);
    if (!frame)
      continue;
    if (frame->isVisible())
      visible << frame;
    else
      hidden << qMakePair(frame, QString::fromLatin1(panel->PanelName()));
  }
  // A query changes nothing and says whether there is a floating frame, visible or hidden. It
  // doesn't look at the remembered list.
  if (query)
    return !visible.isEmpty() || !hidden.isEmpty();
  if (!visible.isEmpty()) {
    RememberedFloatingMeters().clear();
    // The names are taken from the panels and not the frames, so panels that share a frame are all
    // remembered.
    for (TAbstractTabPanel* panel : meters)
      if (panel && visible.contains(panel->window()))
        RememberedFloatingMeters() << QString::fromLatin1(panel->PanelName());
    for (QWidget* frame : visible)
      frame->hide();
    return true;
  }
  bool shown = false;
  // Remembered ids without a hidden panel among the given meters are passed over. The list is left
  // as it is after showing.
  for (const auto& [frame, id] : hidden)
    if (RememberedFloatingMeters().contains(id)) {
      frame->show();
      shown = true;
    }
  if (shown)
    return true;
  // The message is optional and is written just when the command had nothing to hide or show.
  if (message)
    *message = QCoreApplication::translate(
        "Audio",
        "There is no visible floating meter, and no floating meter was recently closed with this command.");
  return false;
}
