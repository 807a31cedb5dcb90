#pragma once

#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>

#include <memory>

class TConfig;
class TPlugin;

namespace MasterSection {

// The preset of one plug-in instance, made by the plug-in preset menu of
// the plug-in windows: its parameter values as a configuration named
// "Opcodes", or, for a QBX 3 plug-in (type code 5), a data block in the
// QBX 3 preset-file form. The file form holds "bas" and "opc"; the data
// block reaches the framework through the data-block operations.
class TPluginPreset : public TAbstractPreset
{
public:
  // Takes the current state of a plug-in without parameter set (the state
  // a plug-in window shows), as bytes; empty when there is none.
  using FTakeWindowState = QByteArray (*)(QObject* window);

  TPluginPreset(const QString& kind, const QString& folder, const QString& defaultFileName = QString(),
                bool useQbxPresetExtension = false);
  TPluginPreset(const TPluginPreset& other);
  TPluginPreset& operator=(const TPluginPreset& other);
  ~TPluginPreset() override;

  // 1 unless HasSameContents.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override { return false; }
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  bool AboutToSave(QObject* window) override { return TakeCurrentState(window); }

  bool TakeCurrentState(QObject* asking);
  // Equal configurations (both absent counts as equal) and equal data blocks.
  bool HasSameContents(const TPluginPreset& other) const;
  bool HasDataBlock() const;
  bool GetDataBlock(QByteArray& out) const;
  bool SetDataBlock(const QByteArray& bytes);
  // "qbxpreset" for QBX 3 plug-ins, else empty (the framework's own).
  const QString& PresetExtension() const { return m_extension; }

  void SetPlugin(TPlugin* plugin) { m_plugin = plugin; }
  TPlugin* Plugin() const { return m_plugin; }
  const TConfig* Opcodes() const { return m_opcodes.get(); }
  const QByteArray& Data() const { return m_data; }

  // The plug-in windows' answer for plug-ins without parameter set.
  static void SetWindowStateTaker(FTakeWindowState taker);

private:
  TPlugin* m_plugin = nullptr;
  QByteArray m_data;
  std::unique_ptr<TConfig> m_opcodes;
  QString m_extension;
  QString m_defaultFileName;
};

} // namespace MasterSection
