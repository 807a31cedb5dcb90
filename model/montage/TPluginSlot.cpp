/*
 * Holds one plug-in's description and, from Instantiate to RemovePlugin, the running plug-in made
 * from it. Reading fills in only the description; the plug-in is created later and then given the
 * saved state. While a montage is read, unknown plug-ins are first noted in the reading context,
 * and in its substitution phase they are replaced by what was chosen. Saving writes the saved
 * state, so changes in a running plug-in reach the file only after CaptureState.
 */
#include "model/montage/TPluginSlot.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TMontageReadingContext.h"

namespace {

// The owner kinds the missing-plug-ins list shows, by the kind of the chain.
int MissingOwnerKind(int chainKind)
{
  switch (chainKind) {
  case 0:
    return 4;
  case 1:
    return 5;
  default:
    return 6;
  }
}

} // namespace

// Copies draw a new serial number as well, so a slot and its copy can be told apart.
TPluginSlot::TPluginSlot() : m_serial(NextMontageId(EMontageCounter::kSlot)) {}

TPluginSlot::~TPluginSlot()
{
  // Shuts a running plug-in down in order instead of just deleting it with the member.
  RemovePlugin(false);
}

TObject* TPluginSlot::Clone() const
{
  return new TPluginSlot(*this);
}

TObject* TPluginSlot::CreateEmpty() const
{
  return new TPluginSlot;
}

// The running plug-in is left out, so the copy has to be instantiated before it is active; the
// disconnected flag starts as false.
TPluginSlot::TPluginSlot(const TPluginSlot& other)
    : TObject(other), m_identity(other.m_identity), m_editorGeometry(other.m_editorGeometry),
      m_presetState(other.m_presetState), m_tail(other.m_tail), m_level(other.m_level),
      m_mixMode(other.m_mixMode), m_serial(NextMontageId(EMontageCounter::kSlot)),
      m_channelProcessing(other.m_channelProcessing), m_bypass(other.m_bypass), m_failed(other.m_failed)
{
}

TPluginSlot& TPluginSlot::operator=(const TPluginSlot& other)
{
  // Needed because RemovePlugin would clear the very identity and state that are to be copied.
  if (&other == this)
    return *this;
  // The running plug-in belongs to the old identity. The serial number is not assigned: the slot
  // keeps its own.
  RemovePlugin(false);
  m_identity = other.m_identity;
  m_presetState = other.m_presetState;
  m_level = other.m_level;
  m_bypass = other.m_bypass;
  m_mixMode = other.m_mixMode;
  m_channelProcessing = other.m_channelProcessing;
  m_tail = other.m_tail;
  m_failed = other.m_failed;
  m_editorGeometry = other.m_editorGeometry;
  m_disconnected = false;
  return *this;
}

void TPluginSlot::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(QString::fromUtf8(m_identity.GetKey()), "uid");
  // The title is asked from the plug-in hook, not taken from the identity's own name.
  stream.SetValue(g_montagePluginHook->GetDisplayName(m_identity), "tit");
  stream.SetValue(int(m_identity.GetType()), "typ");
  stream.SetValue(QString::fromUtf8(m_identity.GetUniqueId()), "id3");
  m_presetState.Write(stream, "pre", 0);
  stream.SetValue(m_bypass, "byp");
  stream.SetValue(m_channelProcessing, "cpm");
  stream.SetValue(m_mixMode, "bus");
  stream.SetValue(m_level, "per");
  stream.SetValue(m_tail, "tai");
  stream.SetValue(m_editorGeometry, "geo");
}

void TPluginSlot::ReadIdentity(TTaggedInputStream& stream, void* context, bool& readPreset)
{
  const QByteArray key = stream.GetValue(QString(), "uid").toUtf8();
  const QString name = stream.GetValue(QString(), "tit");
  const int type = stream.GetValue(0, "typ");
  QByteArray uniqueId = stream.GetValue(QString(), "id3").toUtf8();
  if (uniqueId.isEmpty()) {
    // Older files kept a number.
    const int number = stream.GetValue(0, "id");
    // 0 means no number; any other becomes its decimal text, so 1234 turns into "1234".
    if (number != 0)
      uniqueId = QByteArray::number(number);
  }
  IMontagePluginHost& host = g_montagePluginHook.Get();
  m_identity = host.Resolve(key, name, uniqueId, type);
  readPreset = true;
  // The context is an untyped pointer: it must be null or a TMontageReadingContext. Without one,
  // an unknown plug-in is neither recorded nor replaced.
  auto* reading = static_cast<TMontageReadingContext*>(context);
  if (!reading || m_identity.IsEmpty() || host.IsKnown(m_identity))
    return;
  const QByteArray missingKey = m_identity.GetKey();
  if (reading->substitutionPhase) {
    // A key that is absent and a key with no choice made both give an empty reference; the slot
    // then keeps its missing plug-in and still reads its saved state.
    const TPluginRef replacement = reading->substitutions.value(missingKey);
    if (replacement.IsEmpty())
      return;
    // A special identity stands for removing the slot's plug-in; choosing it leaves the slot free.
    const TPluginRef removeSlot = host.GetRemoveSlotIdentity();
    m_identity = !removeSlot.IsEmpty() && replacement.HasSameKey(removeSlot) ? TPluginRef() : replacement;
    // The saved state belongs to the missing plug-in and would mean nothing to its replacement, so
    // it is cleared and the caller is told not to read it.
    m_presetState.Clear();
    readPreset = false;
    return;
  }
  // The first slot that misses a plug-in decides the owner shown for it; later slots with the same
  // key add nothing.
  if (!reading->missingPlugins.contains(missingKey))
    reading->missingPlugins.insert(
        missingKey,
        TMontageMissingPlugin{m_identity, MissingOwnerKind(reading->chainKind), reading->ownerName});
  // Reserves a place with no choice made, without overwriting a choice already there.
  if (!reading->substitutions.contains(missingKey))
    reading->substitutions.insert(missingKey, TPluginRef());
}

bool TPluginSlot::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  bool readPreset = true;
  ReadIdentity(stream, context, readPreset);
  if (readPreset)
    (void)m_presetState.Read(stream, "pre", 0); // a slot without a saved state keeps its empty one
  // Each present value serves as the default, so a missing tag leaves its field as it was.
  m_bypass = stream.GetValue(m_bypass, "byp");
  m_channelProcessing = stream.GetValue(m_channelProcessing, "cpm");
  m_mixMode = stream.GetValue(m_mixMode, "bus");
  m_level = stream.GetValue(m_level, "per");
  m_tail = stream.GetValue(m_tail, "tai");
  // Editor placements of the first plug-in data version belong to another
  // window system.
  const auto* reading = static_cast<const TMontageReadingContext*>(context);
  if (!reading || reading->pluginDataVersion == 2)
    m_editorGeometry = stream.GetValue(m_editorGeometry, "geo");
  return true;
}

bool TPluginSlot::Instantiate(TMontage& montage, bool reportFailures, QStringList* failedNames,
                              EMontagePluginContext context)
{
  if (m_hosted)
    return true;
  if (!IsOccupied())
    return false;
  m_hosted = g_montagePluginHook->Create(montage, m_identity, m_channelProcessing, context);
  if (m_hosted) {
    // Without a valid saved state the new plug-in stays as it was created.
    if (m_presetState.valid)
      m_hosted->RestoreState(m_presetState);
    m_disconnected = false;
    m_failed = false;
    return true;
  }
  // Identity and saved state stay, so a later call can try again and saving loses nothing.
  m_failed = true;
  if (reportFailures && failedNames)
    failedNames->append(m_identity.GetName());
  return false;
}

void TPluginSlot::RemovePlugin(bool saveParameters)
{
  if (m_hosted) {
    // The editor closes and the plug-in is switched off while the object still exists; only then
    // is it destroyed.
    m_hosted->CloseEditor(saveParameters);
    m_hosted->SwitchOff();
    m_hosted.reset();
  }
  // Done for a slot without a running plug-in too, so a missing or failed one is also cleared.
  m_identity = TPluginRef();
  m_tail = 0;
  m_presetState.Clear();
  m_failed = false;
}

bool TPluginSlot::SetPlugin(TMontage& montage, const TPluginRef& plugin, EMontagePluginContext context)
{
  bool changed = false;
  if (m_hosted) {
    RemovePlugin(false);
    changed = true;
  }
  // Set only after RemovePlugin, which empties the identity.
  m_identity = plugin;
  m_editorGeometry.clear();
  if (plugin.GetType() != 0 && Instantiate(montage, false, nullptr, context)) {
    m_failed = false;
    changed = true;
  }
  return changed;
}

void TPluginSlot::CaptureState()
{
  // A slot whose plug-in is not running (missing, failed, not yet loaded)
  // keeps the state it was read with: that is still the plug-in's state.
  if (m_hosted)
    m_hosted->TakeState(m_presetState);
}

// The bits add up: only another level gives 2, another plug-in with another bypass gives 3. Editor
// geometry, serial number and the run-time flags do not count.
int TPluginSlot::Compare(const TPluginSlot& other, bool ignoreChangeRecord) const
{
  int bits = 0;
  if (!m_identity.HasSameKey(other.m_identity)) {
    bits |= kPluginDiffers;
  } else if (!m_identity.GetName().isEmpty()) {
    // The saved state of a running plug-in may be behind its real one, so its own change record is
    // asked if it has one; otherwise the two saved states are compared.
    if (m_hosted && m_hosted->HasChangeRecord() && !ignoreChangeRecord) {
      if (m_hosted->IsChangedSinceTaken())
        bits |= kPluginDiffers;
    } else if (m_presetState != other.m_presetState) {
      bits |= kPluginDiffers;
    }
  }
  if (m_level != other.m_level || m_bypass != other.m_bypass || m_mixMode != other.m_mixMode ||
      m_tail != other.m_tail || m_channelProcessing != other.m_channelProcessing)
    bits |= kSettingsDiffer;
  return bits;
}
