/*
 * Keeps a clip's source in one of three states: a medium borrowed from elsewhere, a silent medium
 * of its own with a file description, or a silent one with nothing behind it. The ownership flag
 * tells borrowed from own and decides who deletes, so it must change together with the medium
 * pointer. SetMedia, DetachMedium, Init and Release are the places that change the pair, and the
 * constructors and assignment go through them. The functions at the end turn braced names into
 * files in the montage's data folder.
 */
#include "model/montage/TMediaReference.h"

#include "model/audio/TAbstractMedia.h"
#include "model/audio/TVoidMedia.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TMontage.h"

#include <QDir>
#include <QFileInfo>

namespace {

TAbstractMedia* NewEmptyMedium()
{
  return new TVoidMedia(TSamplePattern());
}

} // namespace

void TMediaReference::Init(EMediaType type)
{
  // Frees an owned medium first, since the pointer is overwritten below.
  Release();
  m_type = type;
  m_id = 0;
  m_medium = NewEmptyMedium();
  m_ownsMedium = true;
}

TMediaReference::TMediaReference(TAbstractMedia* medium, const TMediaFileDescription* description)
{
  SetMedia(medium);
  if (description)
    m_description = std::make_unique<TMediaFileDescription>(*description);
  // An id is drawn only for a linked reference; an unlinked one has 0.
  m_id = HasSharedMedium() || description ? NextMontageId(EMontageCounter::kUsedFile) : 0;
}

TMediaReference::TMediaReference(const TMediaReference& other) : m_type(other.m_type), m_id(other.m_id)
{
  // An owned empty medium is never shared between copies: null makes SetMedia create a separate
  // one, so each destructor deletes its own.
  SetMedia(other.HasSharedMedium() ? other.m_medium : nullptr);
  m_type = other.m_type;
  if (other.m_description)
    m_description = std::make_unique<TMediaFileDescription>(*other.m_description);
}

TMediaReference& TMediaReference::operator=(const TMediaReference& other)
{
  if (&other == this)
    return *this;
  SetMedia(other.HasSharedMedium() ? other.m_medium : nullptr);
  // SetMedia took the medium's type, or left the old one for an empty medium; the source's type
  // replaces either.
  m_type = other.m_type;
  m_description =
      other.m_description ? std::make_unique<TMediaFileDescription>(*other.m_description) : nullptr;
  m_id = other.m_id;
  return *this;
}

void TMediaReference::SetMedia(TAbstractMedia* medium)
{
  // Setting the current medium again must stop here: if it is the owned one, the delete below
  // would destroy the object just passed in. Null does not stop here and gives a fresh empty
  // medium.
  if (medium && medium == m_medium)
    return;
  if (m_ownsMedium)
    delete m_medium;
  m_ownsMedium = false;
  // A medium that is not shared is not taken over: it stays with the caller, and silence is used
  // instead.
  if (medium && medium->IsSharedMedia()) {
    m_medium = medium;
  } else {
    m_medium = NewEmptyMedium();
    m_ownsMedium = true;
  }
  // The empty medium answers no type of its own: a reference keeps its type.
  if (!m_ownsMedium)
    m_type = EMediaType(m_medium->GetMediaType());
}

void TMediaReference::Release()
{
  if (m_ownsMedium)
    delete m_medium;
  m_medium = nullptr;
  m_ownsMedium = false;
  m_description.reset();
}

void TMediaReference::DetachMedium()
{
  if (!HasSharedMedium())
    return;
  TSamplePattern pattern;
  // The pattern and file name are read while the medium still exists, so this has to run before
  // the medium is destroyed. An existing description wins over the medium's own name.
  m_medium->GetMediaSamplePattern(pattern);
  if (!m_description)
    SetFileDescription(m_medium->GetMediaFileName(), pattern);
  const EMediaType type = m_type;
  // Silence in every channel the file had.
  m_medium = new TVoidMedia(pattern);
  m_ownsMedium = true;
  m_type = type;
}

bool TMediaReference::HasSharedMedium() const
{
  // This calls into the medium, so a borrowed pointer must still be alive whenever it is asked.
  return m_medium && !m_ownsMedium && m_medium->IsSharedMedia();
}

bool TMediaReference::IsLinked() const
{
  return HasSharedMedium() || m_description;
}

void TMediaReference::SetFileDescription(const TFileName& name, const TSamplePattern& pattern)
{
  m_description = std::make_unique<TMediaFileDescription>(TMediaFileDescription{name, pattern});
}

TFileName TMediaReference::GetFileName() const
{
  return m_description ? m_description->fileName : TFileName();
}

void TMediaReference::RenameFile(const QString& name)
{
  if (m_description)
    m_description->fileName = TFileName(name);
}

bool TMediaReference::IsSameMedia(const TMediaReference& other) const
{
  if (m_type != other.m_type)
    return false;
  if (HasSharedMedium() && m_medium == other.m_medium)
    return true;
  // One reference with an open medium and one with only a description do not match, even for the
  // same file; two without either do not match at all.
  return m_description && other.m_description && m_description->fileName == other.m_description->fileName;
}

void TMediaReference::Register(TMontage& montage)
{
  if (IsLinked())
    m_id = montage.UsedFiles().AddUsedFile(*this);
}

void TMediaReference::ResolveFile(const TMontage& montage, EResolveMode mode, TFileName& primary,
                                  TFileName& second, const TFileName& montageFile, QString& compactText) const
{
  compactText.clear();
  second = TFileName();
  if (mode == kResolveForSaving && m_description) {
    primary = m_description->fileName;
    compactText = TFileName::GetCompactFileName(primary, second, montageFile);
    return;
  }
  if (mode != kResolveForSaving && m_description && IsBracedString(m_description->fileName.qString())) {
    primary =
        ResolveBracedName(m_description->fileName.qString(), montageFile, montage.GetProperties().dataFolder);
    return;
  }
  if (m_medium)
    m_medium->GetFileNames(&primary, &second, mode == kResolveForSaving, &compactText);
}

bool IsBracedString(const QString& text)
{
  // The length test keeps a lone "{" or "}" from counting as both ends; "{}" passes.
  return text.size() >= 2 && text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
}

bool IsBracedName(const TMediaReference& reference)
{
  return IsBracedString(reference.GetFileName().qString());
}

TFileName ResolveBracedName(const QString& name, const TFileName& montageFile, const TFileName& dataFolder)
{
  // Only the braced name's own last component counts: "{../x}" stays inside
  // the data folder.
  const QString base = QFileInfo(name).fileName();
  // The braces stay in the file name: "{take}" for /m/a.mon with folder "Data" gives
  // /m/Data/{take}.wav, while "{../x}" is cut to "x}" and gives /m/Data/x}.wav.
  const QDir folder(QFileInfo(montageFile.qString()).absolutePath());
  return TFileName(folder.filePath(DataFolderName(dataFolder).qString() + QLatin1Char('/') + base +
                                   QStringLiteral(".wav")));
}

TFileName DataFolderName(const TFileName& stored)
{
  const QString text = stored.qString();
  // Dots are refused only as the whole name, so "a..b" stays as stored, while "a/b" and "a\b" both
  // become "Data" on every platform.
  const bool plain = !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..") &&
                     !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'));
  return plain ? stored : TFileName(QStringLiteral("Data"));
}
