#pragma once
// A sub-preset that mirrors one blob of a format preset while an editor
// shows it: the encoder settings ("encoding") or the metadata
// ("attributes"). The format preset keeps the linked blob equal to its own
// after every change; the editor owns the sub-preset.
#include "platform/zid/TAbstractPreset.h"

#include <QByteArray>

class TPseudoConfig : public TAbstractPreset
{
public:
  // kind is "encoding" or "attributes".
  explicit TPseudoConfig(const QString& kind, const QString& folder = QString());

  const QByteArray& GetBlob() const { return m_blob; }
  void SetBlob(const QByteArray& blob) { m_blob = blob; }

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

private:
  QByteArray m_blob;
};
