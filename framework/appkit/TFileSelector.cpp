/*
 * Asks the user for file names, either through a special dialog that fills the selector itself or
 * through a file request sent to the message presenter. Select starts from an empty name list, and
 * both ways end in the same steps: an extension for a save name, then storing the folder under the
 * path key. StartFolder reads that key back for the next selection. The static functions work on a
 * short-lived selector, so only the remembered folder outlasts them.
 */
#include "framework/appkit/TFileSelector.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTranslator.h"

#include <QDir>
#include <QFileInfo>

QString TFileSelector::StartFolder() const
{
  if (!m_startName.IsEmpty()) {
    const QFileInfo info(m_startName.qString());
    // QFileInfo reports "." as the path of a bare name, so "a.wav" falls through to the remembered
    // folder, while "/x/a.wav" gives "/x".
    if (info.path() != QLatin1String("."))
      return info.absolutePath();
  }
  return TAppSettings::GetRegisteredPath(m_pathKey, QDir::homePath());
}

bool TFileSelector::Select(TSpecialFileSelector* special)
{
  m_names.clear();
  if (special) {
    // A cancelled dialog may have set names already; dropping them lets the empty list alone stand
    // for a cancel below.
    if (!special->Run(*this))
      m_names.clear();
  } else {
    TMessageRequest request;
    request.kind = m_mode == kSave ? EMessageKind::kSaveFile : EMessageKind::kOpenFiles;
    request.text = TTranslator::ReplaceTokenVariables(m_caption);
    request.filters = m_filters.GetAllAsQtFormat();
    request.multiple = m_mode == kOpenMultiple;
    request.folder = StartFolder();
    // Only the bare file name is joined on, because StartFolder has already used the start name's
    // folder. The request's folder then ends in a file name, as in "/x/a.wav".
    if (!m_startName.IsEmpty())
      request.folder = QDir(request.folder).filePath(QFileInfo(m_startName.qString()).fileName());
    for (const QString& file : PresentMessage(request).files)
      m_names.append(TFileName(file));
  }
  if (m_names.isEmpty())
    return false;
  // suffix() is what follows the last dot: with the default "wav", "take" becomes "take.wav", but
  // "take.1" counts as having an extension and stays. The default extension must come without its
  // dot.
  if (m_mode == kSave && !m_defaultExtension.isEmpty() &&
      QFileInfo(m_names.first().qString()).suffix().isEmpty())
    m_names.first() = TFileName(m_names.first().qString() + QLatin1Char('.') + m_defaultExtension);
  if (!m_pathKey.isEmpty())
    TAppSettings::RegisterPath(m_pathKey, QFileInfo(m_names.first().qString()).absolutePath());
  return true;
}

namespace {

QStringList SelectNames(TFileSelector::EMode mode, const QString& caption, const QString& pathKey,
                        const QString& filters, const QString& defaultName)
{
  TFileSelector selector(mode);
  selector.SetCaption(caption);
  selector.SetPathKey(pathKey);
  selector.SetFilters(TFileNameFilterSet(filters));
  if (!defaultName.isEmpty())
    selector.SetStartName(TFileName(defaultName));
  QStringList names;
  if (selector.Select())
    for (const TFileName& name : selector.GetFileNames())
      names.append(name.qString());
  return names;
}

} // namespace

QString TFileSelector::GetOpenFileName(const QString& caption, const QString& pathKey, const QString& filters)
{
  // value(0) turns the empty list of a cancelled selection into an empty string.
  return SelectNames(kOpen, caption, pathKey, filters, QString()).value(0);
}

QStringList TFileSelector::GetOpenFileNames(const QString& caption, const QString& pathKey,
                                            const QString& filters)
{
  return SelectNames(kOpenMultiple, caption, pathKey, filters, QString());
}

QString TFileSelector::GetSaveFileName(const QString& caption, const QString& pathKey, const QString& filters,
                                       const QString& defaultName)
{
  return SelectNames(kSave, caption, pathKey, filters, defaultName).value(0);
}
