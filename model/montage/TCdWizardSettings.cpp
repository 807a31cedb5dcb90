/*
 * Holds one set of CD wizard settings and moves it between memory, preset files and named sections
 * of a tagged stream. Both stream forms share WriteFields and ReadFields, so a preset and a
 * section use the same tags; only the preset form also handles the base class state. Reading
 * passes each current value as the fallback, so restoring overlays the object instead of resetting
 * it first. Comparison, copying and streaming each list the fields by hand and have to stay in
 * step.
 */
#include "model/montage/TCdWizardSettings.h"

#include "foundation/core/TString.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

namespace {

const char* const kPresetKind = "CdWizardSettings";
const char* const kPresetFolder = "Presets/CD Wizard";
// Shared by both size arrays: the value index passed beside the tag tells them apart, 0 for sizes
// and 1 for sizesAlt.
const char* const kSizeTags[4] = {"si1", "si2", "si3", "si4"};

// Older files kept the fixed pause in CD frames (75 a second) under "pti".
constexpr int kNoOldPause = -1;

// Takes the current bytes as the fallback, converting them to the stream's string type and back by
// length, so zero bytes inside them survive the conversion.
QByteArray ReadBytes(const TTaggedInputStream& stream, const QByteArray& current, const char* tag)
{
  const TString<char> text = stream.GetValue(TString<char>(current.toStdString()), tag);
  return QByteArray::fromStdString(text);
}

} // namespace

// The base name is translated when the object is built, and from then on it is ordinary text that
// is stored and compared like any other field.
TCdWizardSettings::TCdWizardSettings()
    : TAbstractPreset(QString::fromLatin1(kPresetKind), QString::fromLatin1(kPresetFolder)),
      baseName(QCoreApplication::translate("Cd", "Track")), separator(QStringLiteral(" "))
{
}

// Memberwise, so a new field is copied here without further work, while operator=, Differs,
// WriteFields and ReadFields each need a line for it.
TCdWizardSettings::TCdWizardSettings(const TCdWizardSettings& other) = default;

TCdWizardSettings& TCdWizardSettings::operator=(const TCdWizardSettings& other)
{
  if (this == &other)
    return *this;
  // A handwritten assignment does not assign the base by itself; without this call the target
  // would keep its old base state.
  TAbstractPreset::operator=(other);
  trackOption = other.trackOption;
  previewOption = other.previewOption;
  textOption = other.textOption;
  textExtraOption = other.textExtraOption;
  keepMarkersOption = other.keepMarkersOption;
  renameOption = other.renameOption;
  namingMode = other.namingMode;
  secondNamingMode = other.secondNamingMode;
  baseName = other.baseName;
  separator = other.separator;
  firstNumber = other.firstNumber;
  renaming = other.renaming;
  secondRenaming = other.secondRenaming;
  pqOption = other.pqOption;
  sizes = other.sizes;
  sizesAlt = other.sizesAlt;
  adjustPauses = other.adjustPauses;
  keepJoinedTracks = other.keepJoinedTracks;
  firstPauseOption = other.firstPauseOption;
  quantizeOption = other.quantizeOption;
  markersOption = other.markersOption;
  pauseMode = other.pauseMode;
  pauseMs = other.pauseMs;
  isrcOption = other.isrcOption;
  isrc = other.isrc;
  ean = other.ean;
  return *this;
}

// Cuts only the returned copy: 13 digits followed by zero bytes give the 13 digits, and a code
// that starts with a zero byte gives an empty result. The field itself stays whole, and Differs
// compares it whole.
QByteArray TCdWizardSettings::GetUpcEan() const
{
  const int end = ean.indexOf('\0');
  return end < 0 ? ean : ean.left(end);
}

bool TCdWizardSettings::Differs(const TCdWizardSettings& o) const
{
  const bool plain = trackOption != o.trackOption || previewOption != o.previewOption ||
                     textOption != o.textOption || textExtraOption != o.textExtraOption ||
                     keepMarkersOption != o.keepMarkersOption || renameOption != o.renameOption ||
                     namingMode != o.namingMode || secondNamingMode != o.secondNamingMode ||
                     baseName != o.baseName || separator != o.separator || firstNumber != o.firstNumber ||
                     pqOption != o.pqOption || sizes != o.sizes || sizesAlt != o.sizesAlt ||
                     adjustPauses != o.adjustPauses || keepJoinedTracks != o.keepJoinedTracks ||
                     firstPauseOption != o.firstPauseOption || quantizeOption != o.quantizeOption ||
                     markersOption != o.markersOption || pauseMode != o.pauseMode || pauseMs != o.pauseMs ||
                     isrcOption != o.isrcOption || isrc != o.isrc || ean != o.ean;
  if (plain)
    return true;
  // Both naming modes are known to be equal here, so testing this object's mode covers both sides.
  // With mode 0 on both, different renaming presets still count as equal; with mode 8 they are
  // compared.
  if (namingMode == kNamingByRenamingPreset && renaming.IsDifferent(o.renaming))
    return true;
  return secondNamingMode == kSecondNamingByRenamingPreset && secondRenaming.IsDifferent(o.secondRenaming);
}

// Tells only equal (0) from different (1) and gives no sort order; a preset of another class
// counts as different.
int TCdWizardSettings::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TCdWizardSettings*>(&other);
  return o && !Differs(*o) ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TCdWizardSettings::Clone() const
{
  return std::make_unique<TCdWizardSettings>(*this);
}

std::unique_ptr<TAbstractPreset> TCdWizardSettings::CreateDefault() const
{
  return std::make_unique<TCdWizardSettings>();
}

bool TCdWizardSettings::ResetToDefaults()
{
  const TCdWizardSettings defaults;
  // The title is read before the assignment, which replaces the base part too, and is put back
  // afterwards, so a reset preset keeps its name.
  const QString title = GetTitle();
  *this = defaults;
  SetTitle(title);
  return true;
}

void TCdWizardSettings::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WriteFields(stream);
}

void TCdWizardSettings::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadFields(stream);
}

// Leaves out the base state, so a section carries the wizard fields alone.
void TCdWizardSettings::WriteState(TTaggedOutputStream& stream, const char* name) const
{
  TTaggedSectionScope section(stream, name);
  WriteFields(stream);
}

bool TCdWizardSettings::RestoreState(TTaggedInputStream& stream, const char* name)
{
  TTaggedSectionScope section(stream, name);
  // Tested before any field is read, so a missing section leaves the object untouched.
  if (!section.Exists())
    return false;
  ReadFields(stream);
  return true;
}

void TCdWizardSettings::WriteFields(TTaggedOutputStream& stream) const
{
  stream.SetValue(trackOption, "ctr");
  stream.SetValue(previewOption, "cvp");
  stream.SetValue(textOption, "ctb");
  stream.SetValue(textExtraOption, "ctx");
  stream.SetValue(keepMarkersOption, "klm");
  stream.SetValue(renameOption, "nmr");
  stream.SetValue(namingMode, "nmo");
  stream.SetValue(secondNamingMode, "enm");
  stream.SetValue(baseName, "mtn");
  stream.SetValue(separator, "sep");
  stream.SetValue(firstNumber, "1st");
  // Both renaming presets are written whatever the naming modes are, so one that is not in use
  // survives saving and loading.
  renaming.WriteState(stream, "rcf");
  secondRenaming.WriteState(stream, "rce");
  stream.SetValue(pqOption, "pq");
  for (int i = 0; i < 4; ++i)
    stream.SetValue(sizes[size_t(i)], kSizeTags[i], 0);
  for (int i = 0; i < 4; ++i)
    stream.SetValue(sizesAlt[size_t(i)], kSizeTags[i], 1);
  stream.SetValue(adjustPauses, "apa");
  stream.SetValue(keepJoinedTracks, "snp");
  stream.SetValue(firstPauseOption, "ffp");
  stream.SetValue(quantizeOption, "qmr");
  stream.SetValue(markersOption, "sms");
  stream.SetValue(pauseMode, "pmo");
  stream.SetValue(pauseMs, "ptm");
  stream.SetValue(isrcOption, "gis");
  stream.SetValue(TString<char>(isrc.toStdString()), "isr");
  stream.SetValue(TString<char>(ean.toStdString()), "ean");
}

void TCdWizardSettings::ReadFields(TTaggedInputStream& stream)
{
  trackOption = stream.GetValue(trackOption, "ctr");
  previewOption = stream.GetValue(previewOption, "cvp");
  textOption = stream.GetValue(textOption, "ctb");
  textExtraOption = stream.GetValue(textExtraOption, "ctx");
  keepMarkersOption = stream.GetValue(keepMarkersOption, "klm");
  renameOption = stream.GetValue(renameOption, "nmr");
  namingMode = stream.GetValue(namingMode, "nmo");
  secondNamingMode = stream.GetValue(secondNamingMode, "enm");
  baseName = stream.GetValue(baseName, "mtn");
  separator = stream.GetValue(separator, "sep");
  firstNumber = stream.GetValue(firstNumber, "1st");
  renaming.RestoreState(stream, "rcf");
  secondRenaming.RestoreState(stream, "rce");
  pqOption = stream.GetValue(pqOption, "pq");
  for (int i = 0; i < 4; ++i)
    sizes[size_t(i)] = stream.GetValue(sizes[size_t(i)], kSizeTags[i], 0);
  for (int i = 0; i < 4; ++i)
    sizesAlt[size_t(i)] = stream.GetValue(sizesAlt[size_t(i)], kSizeTags[i], 1);
  adjustPauses = stream.GetValue(adjustPauses, "apa");
  keepJoinedTracks = stream.GetValue(keepJoinedTracks, "snp");
  firstPauseOption = stream.GetValue(firstPauseOption, "ffp");
  quantizeOption = stream.GetValue(quantizeOption, "qmr");
  markersOption = stream.GetValue(markersOption, "sms");
  pauseMode = stream.GetValue(pauseMode, "pmo");
  // The old pause in frames: 1000/75 ms a frame.
  const int oldPause = stream.GetValue(kNoOldPause, "pti");
  // Zero is a valid old pause; only the negative fallback means that the tag is absent. 5880/441
  // equals 1000/75 in whole numbers: 150 frames give 882000 / 441 = 2000 ms, and 1 frame gives 13
  // ms, rounded down.
  if (oldPause >= 0)
    pauseMs = oldPause * 5880 / 441;
  // Read after the conversion, with its result as the fallback: a stored "ptm" wins over "pti",
  // and without one the converted pause stays.
  pauseMs = stream.GetValue(pauseMs, "ptm");
  isrcOption = stream.GetValue(isrcOption, "gis");
  isrc = ReadBytes(stream, isrc, "isr");
  ean = ReadBytes(stream, ean, "ean");
}
