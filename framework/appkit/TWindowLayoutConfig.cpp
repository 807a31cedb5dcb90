/*
 * Carries a window layout as three byte blocks that it copies, compares, clears and streams
 * without looking inside them.
 */
#include "framework/appkit/TWindowLayoutConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TWindowLayoutConfig::TWindowLayoutConfig() : TAbstractPreset("WindowLayout", "Presets/WindowLayout") {}

int TWindowLayoutConfig::Compare(const TAbstractPreset& other) const
{
  // A preset of another type gives null and counts as different. The answer is only 0 or 1, so it
  // cannot be used for sorting, and the base's own state is not compared.
  const auto* o = dynamic_cast<const TWindowLayoutConfig*>(&other);
  return o && o->m_geometry == m_geometry && o->m_site == m_site && o->m_center == m_center ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TWindowLayoutConfig::Clone() const
{
  return std::make_unique<TWindowLayoutConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TWindowLayoutConfig::CreateDefault() const
{
  return std::make_unique<TWindowLayoutConfig>();
}

bool TWindowLayoutConfig::ResetToDefaults()
{
  m_geometry.clear();
  m_site.clear();
  m_center.clear();
  return true;
}

void TWindowLayoutConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_geometry, "geo");
  stream.SetValue(m_site, "sit");
  stream.SetValue(m_center, "cen");
}

void TWindowLayoutConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The keys must match those in WriteState. The empty fallback keeps a block absent from the
  // stream from leaving the previous layout's data in place.
  m_geometry = stream.GetValue(QByteArray(), "geo");
  m_site = stream.GetValue(QByteArray(), "sit");
  m_center = stream.GetValue(QByteArray(), "cen");
}
