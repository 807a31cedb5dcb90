/*
 * Keeps a recorded master section as plain data that can be copied, written to a tagged stream and
 * read back. A preset owns its elements and each element owns its parameter configuration, so
 * copies are deep and share neither. WriteState and RestoreState run the base class first and the
 * field list second, and the variants ending in "In" wrap that same form in a named section. Apart
 * from the element list, reading passes the value already held as the fallback for its tag.
 */
#include "engine/master/TAudioQueuePreset.h"

#include "engine/master/TMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextHelpers.h"

#include <QFileInfo>

bool TakeMasterSectionState(TAudioQueuePreset& preset);

namespace {

const QString kKind = QStringLiteral("AudioQueuePreset");
const QString kFolder = QStringLiteral("Presets/Master Section");

// Copies by way of the text block, so the copy holds what GetAsBlock writes plus the name and
// mode. Null stays null and marks an element without recorded parameters.
std::unique_ptr<TConfig> CopyOf(const TConfig* config)
{
  if (!config)
    return nullptr;
  auto copy = std::make_unique<TConfig>(config->GetName(), config->GetMode());
  copy->BuildFromTextBlock(config->GetAsBlock());
  return copy;
}

} // namespace

// With an engine present its registry decides. Without one the identity is made from the stored
// name, type and unique id, and the key goes unused.
TPluginRef ResolvePresetPluginRef(const QByteArray& key, const QString& name, int type, const QByteArray& uid)
{
  if (TAudioEngine* engine = GetAudioEngine())
    return engine->GetRegistry().Resolve(key, name, type, uid);
  // Neither a name nor a type means that the stored element names no plug-in, so the result is the
  // empty identity, whatever the unique id holds.
  if (name.isEmpty() && type == 0)
    return TPluginRef();
  return TPluginRef::Create(name, type, uid);
}

// ---------------------------------------------------------------------------
// Elements

TAudioQueuePresetElement::TAudioQueuePresetElement(const TPluginRef& plugin, const QString& title, int slot,
                                                   const TConfig* opcodes, const QByteArray& geometry,
                                                   int channelProcessing, int flags, bool uiOpen,
                                                   bool enabled, bool bypassed, bool locked, bool shaded)
    : opcodes(CopyOf(opcodes)), plugin(plugin), title(title), geometry(geometry), slot(slot), flags(flags),
      channelProcessing(channelProcessing), uiOpen(uiOpen), enabled(enabled), bypassed(bypassed),
      locked(locked), shaded(shaded)
{
}

// Starts from the default member values and assigns, which keeps the list of copied fields in one
// place. A new field has to be added to operator=, WriteState and RestoreState.
TAudioQueuePresetElement::TAudioQueuePresetElement(const TAudioQueuePresetElement& other)
{
  *this = other;
}

TAudioQueuePresetElement& TAudioQueuePresetElement::operator=(const TAudioQueuePresetElement& other)
{
  if (this == &other)
    return *this;
  opcodes = CopyOf(other.opcodes.get());
  plugin = other.plugin;
  title = other.title;
  geometry = other.geometry;
  slot = other.slot;
  flags = other.flags;
  channelProcessing = other.channelProcessing;
  pnv = other.pnv;
  uiOpen = other.uiOpen;
  enabled = other.enabled;
  bypassed = other.bypassed;
  locked = other.locked;
  shaded = other.shaded;
  return *this;
}

// Defined here because TConfig is only forward-declared in the header, and a unique_ptr cannot
// delete an incomplete type.
TAudioQueuePresetElement::~TAudioQueuePresetElement() = default;

std::unique_ptr<TAudioQueuePresetElement> TAudioQueuePresetElement::Clone() const
{
  return std::make_unique<TAudioQueuePresetElement>(*this);
}

// The bypassed flag plays no part: an element that is enabled and bypassed still counts as active.
bool TAudioQueuePresetElement::IsActiveForProcessing() const
{
  return enabled && plugin.GetType() != 6;
}

void WriteOpcodesBlock(TTaggedOutputStream& stream, const TConfig* config)
{
  if (config)
    stream.SetValue(config->GetAsBlock(), "opc");
}

// Leaves config null when the value is absent or empty and also when the text does not parse. The
// new configuration is handed over only after it was built, so the caller does not see a half-read
// one.
void ReadOpcodesBlock(TTaggedInputStream& stream, std::unique_ptr<TConfig>& config)
{
  config.reset();
  const QByteArray block = stream.GetValue(QByteArray(), "opc");
  if (block.isEmpty())
    return;
  auto read = std::make_unique<TConfig>(QStringLiteral("Opcodes"), 0);
  if (read->BuildFromTextBlock(block))
    config = std::move(read);
}

void TAudioQueuePresetElement::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  // The scope object must outlive the writes below, since it is what places them in this element's
  // own section.
  TTaggedSectionScope section(stream, tag, index);
  WriteOpcodesBlock(stream, opcodes.get());
  stream.SetValue(plugin.GetKey(), "uid");
  stream.SetValue(plugin.GetName(), "nam");
  stream.SetValue(int(plugin.GetType()), "pty");
  stream.SetValue(plugin.GetUniqueId(), "qbi");
  stream.SetValue(title, "pna");
  stream.SetValue(geometry, "geo");
  stream.SetValue(int(slot), "ias");
  stream.SetValue(int(flags), "fla");
  stream.SetValue(pnv, "pnv");
  stream.SetValue(int(channelProcessing), "cpm");
  stream.SetValue(uiOpen, "uio");
  stream.SetValue(enabled, "ena");
  stream.SetValue(bypassed, "byp");
  stream.SetValue(locked, "lok");
  stream.SetValue(shaded, "sha");
}

// A missing section returns before any member is touched. Otherwise the configuration and the
// plug-in identity are replaced outright, while the remaining fields fall back to what the element
// already holds.
bool TAudioQueuePresetElement::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  ReadOpcodesBlock(stream, opcodes);
  const QString storedName = stream.GetValue(QString(), "nam");
  const QByteArray key = stream.GetValue(QByteArray(), "uid");
  const int type = stream.GetValue(0, "pty");
  const QByteArray uid = stream.GetValue(QByteArray(), "qbi");
  plugin = ResolvePresetPluginRef(key, storedName, type, uid);
  title = WithoutControlCharacters(stream.GetValue(title, "pna"));
  geometry = stream.GetValue(geometry, "geo");
  slot = stream.GetValue(int(slot), "ias");
  flags = stream.GetValue(int(flags), "fla");
  pnv = stream.GetValue(pnv, "pnv");
  channelProcessing = stream.GetValue(int(channelProcessing), "cpm");
  uiOpen = stream.GetValue(uiOpen, "uio");
  enabled = stream.GetValue(enabled, "ena");
  bypassed = stream.GetValue(bypassed, "byp");
  locked = stream.GetValue(locked, "lok");
  shaded = stream.GetValue(shaded, "sha");
  return true;
}

// ---------------------------------------------------------------------------
// The preset

TAudioQueuePreset::TAudioQueuePreset() : TAbstractPreset(kKind, kFolder) {}

TAudioQueuePreset::TAudioQueuePreset(const QString& name) : TAbstractPreset(kKind, kFolder), name(name) {}

// The elements are held by unique_ptr, so a defaulted copy would not compile. The base class
// copies its own part and CopyFields clones the rest.
TAudioQueuePreset::TAudioQueuePreset(const TAudioQueuePreset& other) : TAbstractPreset(other)
{
  CopyFields(other);
}

TAudioQueuePreset& TAudioQueuePreset::operator=(const TAudioQueuePreset& other)
{
  // The self-test is essential: CopyFields clears the elements before it reads the other preset's,
  // so assigning a preset to itself would empty it.
  if (this != &other) {
    TAbstractPreset::operator=(other);
    CopyFields(other);
  }
  return *this;
}

TAudioQueuePreset::~TAudioQueuePreset() = default;

// Copies only the fields declared in this class; base class state is left to the caller. The list
// must hold no null pointers, as each entry is cloned without a test.
void TAudioQueuePreset::CopyFields(const TAudioQueuePreset& other)
{
  elements.clear();
  for (const auto& element : other.elements)
    elements.push_back(element->Clone());
  name = other.name;
  sampleRate = other.sampleRate;
  channelCount = other.channelCount;
  channelMap = other.channelMap;
  focusedSlot = other.focusedSlot;
  chainWindowPos = other.chainWindowPos;
  effectsPart = other.effectsPart;
  masterLevelPart = other.masterLevelPart;
  resamplingPart = other.resamplingPart;
  finalPart = other.finalPart;
  playbackPart = other.playbackPart;
  excludeLocked = other.excludeLocked;
}

std::unique_ptr<TAbstractPreset> TAudioQueuePreset::Clone() const
{
  return std::make_unique<TAudioQueuePreset>(*this);
}

std::unique_ptr<TAbstractPreset> TAudioQueuePreset::CreateDefault() const
{
  return std::make_unique<TAudioQueuePreset>();
}

// The part states return to PartUnset and the format fields to 0. Base class state stays as it is,
// because CopyFields does not reach it.
bool TAudioQueuePreset::ResetToDefaults()
{
  CopyFields(TAudioQueuePreset());
  return true;
}

// Narrower than ResetToDefaults: the stream format, the part states and the focused slot survive.
void TAudioQueuePreset::ClearContents()
{
  name.clear();
  elements.clear();
}

// A path alone is not enough, since the file may have been deleted or the path may name a folder.
bool TAudioQueuePreset::HasFile() const
{
  return !FileName().isEmpty() && QFileInfo(FileName()).isFile();
}

// The capture writes into this very preset, so its fields may change before the file is written.
bool TAudioQueuePreset::AboutToSave(QObject*)
{
  return TakeMasterSectionState(*this);
}

// The elements lie in "aqe" as sections "itm" 0, 1, ... after their count.
void TAudioQueuePreset::WriteFields(TTaggedOutputStream& stream) const
{
  {
    // The inner block closes "aqe" before the fields below are written. That keeps the preset's
    // own "nam" on another level than the "nam" of each element.
    TTaggedSectionScope list(stream, "aqe");
    stream.SetValue(int(elements.size()), "cnt");
    for (size_t i = 0; i < elements.size(); ++i)
      elements[i]->WriteState(stream, "itm", int(i));
  }
  stream.SetValue(chainWindowPos.x(), "pcp", 0);
  stream.SetValue(chainWindowPos.y(), "pcp", 1);
  stream.SetValue(int(sampleRate), "sr");
  stream.SetValue(int(channelCount), "ch");
  stream.SetValue(int(channelMap), "cc");
  stream.SetValue(name, "nam");
  stream.SetValue(int(effectsPart), "sep");
  stream.SetValue(int(resamplingPart), "smp");
  stream.SetValue(int(masterLevelPart), "sml");
  stream.SetValue(int(finalPart), "sdi");
  stream.SetValue(int(playbackPart), "spp");
  stream.SetValue(int(excludeLocked), "exl");
  stream.SetValue(int(focusedSlot), "fs");
}

void TAudioQueuePreset::ReadFields(TTaggedInputStream& stream)
{
  // Done before the section is looked for, so a stream without "aqe" leaves an empty list, not the
  // former elements.
  elements.clear();
  {
    TTaggedSectionScope list(stream, "aqe");
    if (list.Exists()) {
      // The count is an upper limit only: with a count of 5 and three stored sections the loop
      // stops at the fourth and keeps 3 elements. A negative count reads none.
      const int count = stream.GetValue(0, "cnt");
      for (int i = 0; i < count; ++i) {
        auto element = std::make_unique<TAudioQueuePresetElement>();
        if (!element->RestoreState(stream, "itm", i))
          break;
        elements.push_back(std::move(element));
      }
    }
  }
  sampleRate = stream.GetValue(int(sampleRate), "sr");
  channelCount = stream.GetValue(int(channelCount), "ch");
  channelMap = stream.GetValue(int(channelMap), "cc");
  chainWindowPos =
      QPoint(stream.GetValue(chainWindowPos.x(), "pcp", 0), stream.GetValue(chainWindowPos.y(), "pcp", 1));
  // A name is one line: control characters (a NUL of a damaged file) are dropped.
  name = WithoutControlCharacters(stream.GetValue(name, "nam"));
  effectsPart = stream.GetValue(int(effectsPart), "sep");
  resamplingPart = stream.GetValue(int(resamplingPart), "smp");
  masterLevelPart = stream.GetValue(int(masterLevelPart), "sml");
  finalPart = stream.GetValue(int(finalPart), "sdi");
  playbackPart = stream.GetValue(int(playbackPart), "spp");
  excludeLocked = stream.GetValue(int(excludeLocked), "exl");
  focusedSlot = stream.GetValue(int(focusedSlot), "fs");
  // A stored -1 is turned into slot 0, so the focused slot is not -1 after a read.
  if (focusedSlot == -1)
    focusedSlot = 0;
}

void TAudioQueuePreset::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WriteFields(stream);
}

void TAudioQueuePreset::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadFields(stream);
}

void TAudioQueuePreset::WriteStateIn(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  WriteState(stream);
}

bool TAudioQueuePreset::RestoreStateIn(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  // Without this test ReadFields would still clear the elements, even though there is nothing to
  // read in their place.
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  return true;
}
