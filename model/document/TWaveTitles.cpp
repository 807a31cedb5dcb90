// Titles and saving rules: the document framework's questions, answered for
// documents kept as two mono files, decoded documents and documents whose
// markers alone changed.
#include "foundation/core/TextConstants.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileWritingOptions.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/runtime/TAppRunState.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWaveSaver.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/WaveSavingRules.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

// The wave format record of the file's data names a compression: anything
// but integer PCM, float and the extensible record (which carries those).
bool IsCompressedWaveFormat(const QByteArray& format)
{
  if (format.size() < 2)
    return false;
  const quint16 tag = quint16(quint8(format[0]) | (quint8(format[1]) << 8));
  return tag != 1 && tag != 3 && tag != 0xFFFE;
}

bool IsOpen(const TAudioFile* file)
{
  return file && !file->GetFileName().IsEmpty();
}

} // namespace

bool TWave::IsDecoded() const
{
  if (IsCompressedWaveFormat(m_saveState.compressedFormat))
    return true;
  const FIO_TFormatInfo* format = m_fileType.format;
  return format && !CanAccessInPlace(format, Format().GetSignedBits());
}

QString TWave::GetTitle(int options) const
{
  // The titles of the views carry the change mark; they show the extension
  // when the user asks for it.
  if ((options & kTitleModifiedMark) && WaveEditorPreferences().displayFileExtensions)
    options |= kTitleWithExtension;
  QString title;
  if (m_fileCount == 2) {
    if ((options & kTitleCommonBeginning) && IsOpen(m_mainFile)) {
      QStringList titles;
      for (const TFileName& name : GetFileNameList())
        titles << name.GetTitleQ(false);
      return CommonTitleBeginning(titles);
    }
    const auto part = [&](const TAudioFile* file) {
      if (IsOpen(file))
        return file->GetFileName().GetTitleQ(options & kTitleWithExtension);
      if (!GetFileLessName().isEmpty())
        return GetFileLessName();
      const TDocFactory* factory = GetFactory();
      return (factory ? factory->DefaultName() : QString()) + QLatin1Char(' ') +
             QString::number(GetUntitledNumber());
    };
    title = PairTitle(part(m_mainFile), part(m_secondFile));
    if ((options & kTitleDecorated) && IsDecoded())
      title += DecodedTitleSuffix();
  } else {
    title = TDocument::GetTitle((options & (kTitleWithExtension | kTitleFullPath)) | kTitleDecorated);
    if (options & kTitleDecorated) {
      if (IsDecoded())
        title += DecodedTitleSuffix();
      const TDocument* origin =
          GetOriginatorId().isNull() ? nullptr : TDocManager::Instance().FindDocument(GetOriginatorId());
      const QString originTitle = origin ? origin->GetTitle() : QString();
      if (!originTitle.isEmpty())
        title += QStringLiteral(" (#") + originTitle + g_closeParenthesis;
    }
  }
  if ((options & kTitleModifiedMark) && HasUnsavedChanges() && !m_hidesChangeMark)
    title += g_asteriskEx;
  if ((options & (kTitleModifiedMark | kTitleDecorated)) && IsLockedWhileSaving())
    title += QCoreApplication::translate("TWave", " [LOCKED WHILE SAVING]");
  return title;
}

void TWave::SetHidesChangeMark(bool hide)
{
  if (hide == m_hidesChangeMark)
    return;
  m_hidesChangeMark = hide;
  UpdateViewTitles();
}

QString TWave::GetUserFileTitle(int options, bool onlyWithUserName) const
{
  if (onlyWithUserName && !HasUserFileName())
    return {};
  return TDocument::GetTitle(options | kTitleDecorated);
}

QString TWave::GetSaveQueryMessage(int) const
{
  const bool markersOnly = !GetChangedStatus() && m_channels[0] == m_saveState.channels[0] &&
                           m_channels[1] == m_saveState.channels[1];
  return SaveQueryMessage(markersOnly, GetDecoratedName(kTitleWithExtension | kTitleFullPath));
}

QString TWave::GetFileSelectorCaptionForSaveAs(int channel) const
{
  return SaveAsCaption(TAppRunState::IsSavingSelection(), channel, GetTitle(kTitleDecorated));
}

bool TWave::IsNewFileName(const TFileName& name) const
{
  if (m_fileCount != 2)
    return TDocument::IsNewFileName(name);
  for (const TAudioFile* file : {m_mainFile, m_secondFile})
    if (IsOpen(file) && file->GetFileName() == name)
      return false;
  return true;
}

TStatus TWave::CheckSaveName(TFileName& name, const TFileFormat* format, const TSaveMode& mode)
{
  if (const auto* preset = dynamic_cast<const TAudioFileFormatConfig*>(format)) {
    const FIO_TFormatInfo* registered = FindFioFormat(preset->Format());
    const QString writeExtensions = registered ? QString::fromLatin1(registered->writeExtensions) : QString();
    ConformSaveExtension(name, preset->GetDefaultExtension(), registered ? &writeExtensions : nullptr);
  }
  if (mode.channel <= 0)
    return {};
  if (m_fileCount == 2) {
    const TAudioFile* other = mode.channel == 1 ? m_secondFile : m_mainFile;
    if (IsOpen(other) && other->GetFileName() == name)
      return TError{Tr("You cannot save this channel using the name of the other channel.")};
    return {};
  }
  if (!GetFileName().IsEmpty() && GetFileName() == name)
    return NameAlreadyUsedError(name);
  return {};
}

TString<char16_t> TWave::GetFileTitleForSaving(const TSaveMode& mode, int channel) const
{
  TFileName base;
  if (channel <= 0) {
    if (m_fileCount != 2)
      base = GetFileName();
  } else if (m_fileCount == 2) {
    const TAudioFile* file = channel == 1 ? m_mainFile : m_secondFile;
    if (IsOpen(file) && !file->GetFileName().qString().contains(QLatin1String("$$$")))
      base = file->GetFileName();
  }
  const TDocFactory* factory = GetFactory();
  // An export names its encoder in the mode's text.
  const TFileWritingOptions options{mode.text};
  const TFileNameFilterSet filters =
      factory ? factory->GetFileSaveFilter(mode, nullptr, &options) : TFileNameFilterSet();
  return TString<char16_t>(FileTitleForSaving(base, mode.kind, &options, filters));
}

TStatus TWave::SaveUnderCurrentNameElseSelect(const QString& text, bool forceWholeSave, bool foreground,
                                              int exitContext)
{
  // A format that cannot be written back, or none: the user picks a name
  // and a format.
  const FIO_TFormatInfo* format = m_fileType.format;
  const bool cannotWriteBack = (IsDecoded() && (!format || !format->encode)) || m_fileType.formatId == 0;
  if (cannotWriteBack) {
    TSaveMode mode(TSaveMode::kSaveAs);
    return UserSelectsNameAndSave(foreground, mode, nullptr, 0, nullptr);
  }

  TMarkersOnlySaveFacts facts;
  facts.forceWholeSave = forceWholeSave;
  facts.hasLoopFlag = HasLoopMarkersFlag();
  facts.audioUnchanged = m_channels[0] == m_saveState.channels[0] && m_channels[1] == m_saveState.channels[1];
  facts.markersModified = GetMarkerSequence()->IsModified();
  facts.hasLoopMarkers = GetMarkerSequence()->GetLoopCount() > 0;
  facts.markersGoIntoRiff =
      WaveMarkerPreferences().MarkersGoIntoRiff() && FormatTraitsOf(m_fileType.type).storesMarkers;
  facts.hasFileName = !GetFileName().IsEmpty();
  if (!CanSaveMarkersAlone(facts))
    return TDocument::SaveUnderCurrentNameElseSelect(text, forceWholeSave, foreground, exitContext);

  // Only the markers changed: the companion file takes them.
  if (TStatus written = TWaveMarkerFiles::WriteMarkersScaled(*this, GetFileName(), false, false, true, 1.0);
      !written)
    return written;
  SignalSaved();
  UpdateViewTitles(false, true);
  return {};
}

TStatus TWaveSaver::SaveIfModified(TWave& document)
{
  if (!document.HasUnsavedChanges())
    return {};
  return document.SaveUnderCurrentNameElseSelect(QString(), false, true, 0);
}
