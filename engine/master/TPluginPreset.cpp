/*
 * Captures the state of one plug-in as a preset, and copies, compares and streams it.
 * TakeCurrentState picks the source: a configuration from the parameters, a data block for the QBX
 * 3 type, or bytes from the window callback when there is no plug-in or parameter set. The preset
 * keeps a bare pointer to the plug-in and does not own it, so the plug-in must outlive its use
 * here. The data-block methods refuse until SetPlugin has given them a QBX 3 plug-in.
 */
#include "engine/master/TPluginPreset.h"

#include "engine/master/TAudioQueuePreset.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace MasterSection {

namespace {

// One callback for the whole process. While it is null, TakeCurrentState returns false for a
// plug-in without parameters.
TPluginPreset::FTakeWindowState g_windowStateTaker = nullptr;

bool IsQbx3(const TPlugin* plugin)
{
  return plugin && plugin->ref.GetType() == kPluginTypeQbx3;
}

} // namespace

TPluginPreset::TPluginPreset(const QString& kind, const QString& folder, const QString& defaultFileName,
                             bool useQbxPresetExtension)
    : TAbstractPreset(kind, folder), m_defaultFileName(defaultFileName)
{
  if (useQbxPresetExtension)
    m_extension = QStringLiteral("qbxpreset");
}

// Builds the base from kind and folder and leaves the rest to the assignment, so a new member has
// to be added only there.
TPluginPreset::TPluginPreset(const TPluginPreset& other) : TAbstractPreset(other.Kind(), other.Folder())
{
  *this = other;
}

TPluginPreset& TPluginPreset::operator=(const TPluginPreset& other)
{
  // Needed because m_opcodes is reset before the other side is read: assigning a preset to itself
  // would lose its configuration.
  if (this == &other)
    return *this;
  TAbstractPreset::operator=(other);
  m_plugin = other.m_plugin;
  m_opcodes.reset();
  if (other.m_opcodes) {
    // Copies through the text form, so that each preset owns its own tree. The plug-in pointer, in
    // contrast, is shared.
    m_opcodes = std::make_unique<TConfig>(other.m_opcodes->GetName(), other.m_opcodes->GetMode());
    m_opcodes->BuildFromTextBlock(other.m_opcodes->GetAsBlock());
  }
  m_data = other.m_data;
  m_extension = other.m_extension;
  m_defaultFileName = other.m_defaultFileName;
  return *this;
}

TPluginPreset::~TPluginPreset() = default;

void TPluginPreset::SetWindowStateTaker(FTakeWindowState taker)
{
  g_windowStateTaker = taker;
}

bool TPluginPreset::HasSameContents(const TPluginPreset& other) const
{
  // QBX 3 presets hold only a data block: two without configuration are
  // equal when their blocks are.
  const bool configsEqual =
      (!m_opcodes && !other.m_opcodes) || (m_opcodes && other.m_opcodes && *m_opcodes == *other.m_opcodes);
  return configsEqual && m_data == other.m_data;
}

int TPluginPreset::Compare(const TAbstractPreset& other) const
{
  // A preset of another class gives a null pointer and thus 1. The result tells equal from
  // different and gives no order to sort by.
  const auto* preset = dynamic_cast<const TPluginPreset*>(&other);
  return preset && HasSameContents(*preset) ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TPluginPreset::Clone() const
{
  return std::make_unique<TPluginPreset>(*this);
}

std::unique_ptr<TAbstractPreset> TPluginPreset::CreateDefault() const
{
  return std::make_unique<TPluginPreset>(QString(), QString());
}

bool TPluginPreset::HasDataBlock() const
{
  return IsQbx3(m_plugin);
}

bool TPluginPreset::GetDataBlock(QByteArray& out) const
{
  // The result tells whether this plug-in type uses a data block, not whether there are bytes: a
  // QBX 3 preset with nothing captured gives true and an empty array. On false, `out` keeps its
  // contents.
  if (!IsQbx3(m_plugin))
    return false;
  out = m_data;
  return true;
}

bool TPluginPreset::SetDataBlock(const QByteArray& bytes)
{
  if (!IsQbx3(m_plugin))
    return false;
  m_data = bytes;
  return true;
}

void TPluginPreset::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WriteOpcodesBlock(stream, m_opcodes.get());
}

void TPluginPreset::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadOpcodesBlock(stream, m_opcodes);
}

bool TPluginPreset::TakeCurrentState(QObject* asking)
{
  // Both forms are emptied first, so a failed capture does not leave the previous state behind.
  m_opcodes.reset();
  m_data.clear();
  if (!m_plugin || !m_plugin->parameters) {
    if (!asking || !g_windowStateTaker)
      return false;
    m_data = g_windowStateTaker(asking);
    return !m_data.isEmpty();
  }
  // Has to come before the parameters are read below. The editor takes the request when there is
  // one, otherwise the plug-in itself.
  if (TPluginUi* editor = m_plugin->GetEditor())
    editor->CaptureState(m_plugin->parameters, TOpcodes::kSelectDefault);
  else
    m_plugin->Dispatch(kOpSaveProgram, m_plugin->parameters, TOpcodes::kSelectDefault);
  if (IsQbx3(m_plugin)) {
    // The QBX 3 preset-file form of the component and controller states;
    // a set that cannot give one is saved with an empty block.
    if (const auto* set = dynamic_cast<const TQbxOpcodes*>(TOpcodes::From(m_plugin->parameters)))
      m_data = set->ToQbx3Preset();
    return true;
  }
  // Made even when no opcode set is found. The configuration is then empty but present, which
  // HasSameContents does not treat like an absent one.
  m_opcodes = std::make_unique<TConfig>(QStringLiteral("Opcodes"), 0);
  if (TOpcodes* set = TOpcodes::From(m_plugin->parameters))
    SavePluginStateToConfig(*set, m_opcodes->Root());
  return true;
}

} // namespace MasterSection
