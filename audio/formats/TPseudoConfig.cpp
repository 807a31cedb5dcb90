/*
 * Implements a preset whose own content is a single block of bytes, saved after the base preset's
 * state and read back in the same order.
 */
#include "audio/formats/TPseudoConfig.h"

#include "platform/zodu/TTaggedInputStream.h"
#include "platform/zodu/TTaggedOutputStream.h"

namespace {
const char* const kBlobTag = "blb";
}

TPseudoConfig::TPseudoConfig(const QString& kind, const QString& folder) : TAbstractPreset(kind, folder) {}

int TPseudoConfig::Compare(const TAbstractPreset& other) const
{
  // The result only tells equal (0) from different (1) and cannot be used for sorting. Another
  // preset class or kind counts as different; the folder is not compared.
  const auto* pseudo = dynamic_cast<const TPseudoConfig*>(&other);
  return pseudo && pseudo->Kind() == Kind() && pseudo->m_blob == m_blob ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TPseudoConfig::Clone() const
{
  return std::make_unique<TPseudoConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TPseudoConfig::CreateDefault() const
{
  return std::make_unique<TPseudoConfig>(Kind(), Folder());
}

bool TPseudoConfig::ResetToDefaults()
{
  m_blob.clear();
  return true;
}

void TPseudoConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(m_blob, kBlobTag);
}

void TPseudoConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The default passed is an empty blob, not the current one.
  m_blob = stream.GetValue(QByteArray(), kBlobTag);
}
