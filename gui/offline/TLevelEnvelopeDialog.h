#pragma once
// The level envelope ("Envelope") and pitch bend ("Pitch Bend") tools: a
// curve drawn in the envelope editor over the process range, applied by
// Apply. The editor keeps the curve stretched to the range while it draws.
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "gui/offline/TWaveBaseDialog.h"

class TDecimalNumberEditControl;
class TWaveEnvelopeControl;

class TLevelEnvelopeDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TLevelEnvelopeDialog(QWidget* parent);
  TLevelEnvelopeConfig& Preset() { return m_preset; }

protected:
  void LoadData() override;
  bool CanApply() const override { return ActiveWaveHasProcessRange(); }
  void Apply() override;

private:
  TLevelEnvelopeConfig m_preset;
  TWaveEnvelopeControl* m_envelopeControl;
};

class TPitchBendDialog : public TWaveBaseDialog
{
  Q_OBJECT
public:
  explicit TPitchBendDialog(QWidget* parent);
  TPitchBendConfig& Preset() { return m_preset; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override { return ActiveWaveHasProcessRange(); }
  void Apply() override;

private:
  TPitchBendConfig m_preset;
  TWaveEnvelopeControl* m_envelopeControl;
  TDecimalNumberEditControl* m_pitchRange;
};

// The one "LevelEnvelope" dialog below the parent, made when there is none, shown
// and raised.
void ShowLevelEnvelopeDialog(QWidget* parent);

// The one "PitchBend" dialog below the parent, made when there is none, shown
// and raised.
void ShowPitchBendDialog(QWidget* parent);
