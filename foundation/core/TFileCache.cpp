/*
 * Builds the name of a cached copy from a snapshot of its source. The info object looks at the
 * disk once, when it is constructed; the builder then works from those stored values alone, so a
 * source that changes later needs a new info object.
 */
#include "foundation/core/TFileCache.h"

#include "foundation/core/TFile.h"

#include <QCryptographicHash>

TFileCacheInfo::TFileCacheInfo(const TFileName& source, bool flag)
    : m_source(source), m_size(TFile::GetSize(source)), m_time(TFile::GetModifDateTime(source)), m_flag(flag)
{
}

TFileCacheBuilder::TFileCacheBuilder(const QString& folder, const QString& extension)
    : m_folder(folder.endsWith(QLatin1Char('/')) || folder.isEmpty() ? folder : folder + QLatin1Char('/')),
      m_extension(extension)
{
}

TFileName TFileCacheBuilder::GetEncodedFileName(const TFileCacheInfo& info) const
{
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(info.GetSource().qString().toUtf8());
  hash.addData(QByteArray::number(qlonglong(info.GetSourceSize())));
  // An invalid time is hashed as -1, so a source that cannot be looked at still gets a name.
  hash.addData(
      QByteArray::number(info.GetSourceTime().isValid() ? info.GetSourceTime().toMSecsSinceEpoch() : -1));
  hash.addData(info.GetFlag() ? "1" : "0");
  QString title = TFileName::MakeGoodElementFormat(info.GetSource().GetTitleQ(true).left(40));
  if (title.isEmpty())
    title = QStringLiteral("file");
  QString name = m_folder + title + QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(16));
  if (!m_extension.isEmpty())
    name += QLatin1Char('.') + m_extension;
  return TFileName(name);
}
