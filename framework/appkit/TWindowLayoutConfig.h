#pragma once

#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>

// A stored window layout: the main window's geometry, its dock site (tool
// windows and their docks) and the centre's own block (the edit area's file
// groups). A preset of the kind "WindowLayout" in "Presets/WindowLayout";
// the factory layouts are presets of this kind compiled in as resources.
class TWindowLayoutConfig : public TAbstractPreset
{
public:
  TWindowLayoutConfig();

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  bool IsEmpty() const { return m_site.isEmpty() && m_center.isEmpty() && m_geometry.isEmpty(); }

  QByteArray m_geometry; // "geo"
  QByteArray m_site;     // "sit"
  QByteArray m_center;   // "cen"
};
