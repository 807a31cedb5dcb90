#pragma once

#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"

#include <QList>

class TRenderSection;
class TRenderUiHelper;
class TRibbonControl;
class TTaggedInputStream;
class TTaggedOutputStream;

// The Render section's Output panel (name, location and format): it grows
// into the room the section's other panels leave.
class TOutputRibbonPanel : public TRibbonPanel
{
  Q_OBJECT
public:
  explicit TOutputRibbonPanel(TRenderSection* section);
  ~TOutputRibbonPanel() override;

  // None while the section lacks one of its five panels.
  QList<int> GetPreferredWidths() const override;
  // The widths for a section of that width whose other panels take
  // otherWidths: from the room left (at least 100, at most 600) down in
  // steps of 100 to no less than 200, ascending.
  static QList<int> WidthsFor(int sectionWidth, int otherWidths);

private:
  TRenderSection* m_renderSection;
};

// The ribbon's Render section: the source, result, output, options and
// Start of a rendering of the active audio file, driven by one render
// helper that lives as long as the section. Shown only while an audio file
// or a montage is active; every hiding keeps the widgets' settings in the
// dialog configuration "RenderRibbon" and writes the choices back into the
// render options.
class TRenderSection : public TRibbonSection
{
  Q_OBJECT
public:
  explicit TRenderSection(TRibbonControl& ribbon);
  ~TRenderSection() override;

  TRenderUiHelper* Helper() const { return m_helper; }
  // The panels in their order; null while not built yet.
  TRibbonPanel* SourcePanel() const { return m_source; }
  TRibbonPanel* ResultPanel() const { return m_result; }
  TOutputRibbonPanel* OutputPanel() const { return m_output; }
  TRibbonPanel* OptionsPanel() const { return m_options; }
  TRibbonPanel* RenderPanel() const { return m_render; }

  void RefreshSection() override;

  // The texts the name and folder fields remember (a missing file leaves
  // the widgets as built).
  void WriteControlSettings(TTaggedOutputStream& stream);
  void RestoreControlSettings(TTaggedInputStream& stream);
  static QString ConfigFileName();
  // The same through the configuration file.
  void SaveControlSettings();
  void LoadControlSettings();

protected:
  void hideEvent(QHideEvent* event) override;

private:
  void AddSourcePanel();
  void AddResultPanel();
  void AddOutputPanel();
  void AddOptionsPanel();
  void AddRenderPanel();

  TRenderUiHelper* m_helper;
  TRibbonPanel* m_source = nullptr;
  TRibbonPanel* m_result = nullptr;
  TOutputRibbonPanel* m_output = nullptr;
  TRibbonPanel* m_options = nullptr;
  TRibbonPanel* m_render = nullptr;
};
