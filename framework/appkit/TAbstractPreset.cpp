/*
 * Stores a preset as a tagged stream and keeps track of the file it is linked to. Saving goes from
 * WriteState through ToBytes to an atomic file write; loading goes back through FromBytes, which
 * checks the stream before RestoreState changes a field. Load and SaveWithName set the file link,
 * while the last-used and default files are read without one. Relative names are resolved against
 * the user or the factory folder.
 */
#include "framework/appkit/TAbstractPreset.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TextHelpers.h"
#include "framework/appkit/TAppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TAbstractPreset::kFactoryToken = QStringLiteral("%factory%");

namespace {

const char kBaseSection[] = "bas";
const char kTitleTag[] = "tit";
const char kLastUsedFile[] = "Intern/LastUsed.dat";
const char kDefaultFile[] = "Intern/Default.dat";

// The relative name inside the root, or empty when it would leave it.
QString Inside(const QString& root, const QString& relative)
{
  if (relative.isEmpty() || QDir::isAbsolutePath(relative))
    return {};
  const QString cleanRoot = QDir::cleanPath(root);
  // Resolves ".." before the test below: root "/p/Gain" with "../x" becomes "/p/x", which does not
  // begin with "/p/Gain/".
  const QString path = QDir::cleanPath(cleanRoot + '/' + relative);
  // The slash belongs to the prefix; without it a sibling folder such as "/p/Gain2" would pass as
  // inside "/p/Gain".
  if (!path.startsWith(cleanRoot + '/'))
    return {};
  return path;
}

} // namespace

TAbstractPreset::TAbstractPreset(const QString& kind, const QString& folder) : m_kind(kind), m_folder(folder)
{
}

TAbstractPreset::~TAbstractPreset() = default;

TAbstractPreset& TAbstractPreset::operator=(const TAbstractPreset& other)
{
  if (this != &other) {
    // Kind and folder stay those of the target, unlike in the copy constructor, which takes them
    // over too.
    m_title = other.m_title;
    m_fileName = other.m_fileName;
    m_type = other.m_type;
  }
  return *this;
}

void TAbstractPreset::WriteState(TTaggedOutputStream& stream) const
{
  TTaggedSectionScope base(stream, kBaseSection);
  stream.SetValue(m_title, kTitleTag);
}

void TAbstractPreset::RestoreState(TTaggedInputStream& stream)
{
  TTaggedSectionScope base(stream, kBaseSection);
  // The present title is the fallback, so a stream without the section or without the tag leaves
  // it unchanged.
  if (base.Exists())
    m_title = WithoutControlCharacters(stream.GetValue(m_title, kTitleTag));
}

QString TAbstractPreset::UserFolder() const
{
  return TAppSettings::WithSlash(TAppSettings::GetRootPath(TAppSettings::kActive) + m_folder);
}

QString TAbstractPreset::FactoryFolder() const
{
  return TAppSettings::WithSlash(TAppSettings::GetRootPath(TAppSettings::kFactory) + m_folder);
}

QString TAbstractPreset::AbsoluteFileNameFromRelative(const QString& relative) const
{
  // The slash is part of the test: "%factory%/a.dat" loses its first 10 characters and leaves
  // "a.dat", while "%factory%x" counts as a user name.
  if (relative.startsWith(kFactoryToken + '/'))
    return Inside(FactoryFolder(), relative.mid(kFactoryToken.size() + 1));
  return Inside(UserFolder(), relative);
}

QString TAbstractPreset::GetRelativeFileName() const
{
  if (m_fileName.isEmpty())
    return {};
  const QString factory = FactoryFolder();
  if (m_fileName.startsWith(factory))
    return kFactoryToken + '/' + m_fileName.mid(factory.size());
  const QString user = UserFolder();
  if (m_fileName.startsWith(user))
    return m_fileName.mid(user.size());
  // A file outside both folders is named by its full path, which LoadFromRelativeFileName does not
  // accept.
  return m_fileName;
}

void TAbstractPreset::ClearFileNameLink()
{
  m_fileName.clear();
  m_type = kUntitled;
}

QByteArray TAbstractPreset::ToBytes() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, m_kind);
  WriteState(stream);
  return stream.GetAsByteArray();
}

bool TAbstractPreset::FromBytes(const QByteArray& bytes)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  // Checked before RestoreState, so bytes of another kind change nothing.
  if (!stream.IsValid() || stream.GetHeaderText() != m_kind)
    return false;
  RestoreState(stream);
  return true;
}

bool TAbstractPreset::WriteTo(const QString& fileName) const
{
  return SaveFileAtomically(fileName, ToBytes(), false, true);
}

bool TAbstractPreset::ReadFrom(const QString& fileName)
{
  // Presets name other presets: what is not a regular file is refused at once.
  QFile file(fileName);
  if (!TFile::OpenQFile(file))
    return false;
  return FromBytes(file.readAll());
}

bool TAbstractPreset::Load(const QString& fileName)
{
  if (fileName.isEmpty() || !ReadFrom(fileName))
    return false;
  // Link and type change only after a successful read. The path is made absolute because it is
  // compared with the full folder names here and in GetRelativeFileName.
  m_fileName = QFileInfo(fileName).absoluteFilePath();
  m_type = m_fileName.startsWith(FactoryFolder()) ? kFactoryPreset : kUserPreset;
  return true;
}

bool TAbstractPreset::LoadFromRelativeFileName(const QString& relative)
{
  return Load(AbsoluteFileNameFromRelative(relative));
}

bool TAbstractPreset::SaveWithName(const QString& fileName)
{
  if (fileName.isEmpty() || !WriteTo(fileName))
    return false;
  m_fileName = QFileInfo(fileName).absoluteFilePath();
  m_type = kUserPreset;
  return true;
}

bool TAbstractPreset::LoadUnlinked(const QString& fileName, EType type)
{
  if (!ReadFrom(fileName))
    return false;
  // Without a link Save answers false until SaveWithName names a file, so a later Save cannot
  // overwrite the shared last-used or default file.
  m_fileName.clear();
  m_type = type;
  return true;
}

bool TAbstractPreset::LoadLastUsed()
{
  return LoadUnlinked(UserFolder() + kLastUsedFile, kLastUsed);
}

bool TAbstractPreset::SaveAsLastUsed() const
{
  // Writes a copy on the side: the preset's own link and type stay as they are.
  return WriteTo(UserFolder() + kLastUsedFile);
}

bool TAbstractPreset::LoadExplicitDefault()
{
  return LoadUnlinked(UserFolder() + kDefaultFile, kExplicitDefault);
}

bool TAbstractPreset::SaveExplicitDefault() const
{
  return WriteTo(UserFolder() + kDefaultFile);
}

bool TAbstractPreset::SetDefaultValues()
{
  return LoadUnlinked(FactoryFolder() + kDefaultFile, kFactoryPreset);
}

QString TAbstractPreset::GetTitle(bool withContents) const
{
  if (!m_title.isEmpty() || !withContents)
    return m_title;
  return ContentsToTitle();
}

QString TAbstractPreset::FindBestTitle() const
{
  if (!m_title.isEmpty())
    return m_title;
  // Only the last suffix is cut, so a file "Warm.v2.dat" gives the title "Warm.v2".
  if (!m_fileName.isEmpty())
    return QFileInfo(m_fileName).completeBaseName();
  return ContentsToTitle();
}
