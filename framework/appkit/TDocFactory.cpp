/*
 * Supplies the base behaviour of a document kind: it joins and leaves the manager's list with its
 * own lifetime, matches file names against its filters and stores its settings. The creating
 * methods here make no document: opening a file answers an error and the others answer null, so a
 * kind that can make documents overrides them. WriteState and RestoreState must agree on their
 * keys and on what a missing key means.
 */
#include "framework/appkit/TDocFactory.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMemento.h"

#include <QCoreApplication>
#include <QFileInfo>

TDocFactory::TDocFactory(const QByteArray& typeName, int docType, const QByteArray& id)
    : m_typeName(typeName), m_docType(docType), m_id(id)
{
  // The derived part is not built yet, so the manager may store the pointer here but must not call
  // virtual methods through it.
  TDocManager::Instance().RegisterFactory(this);
}

TDocFactory::~TDocFactory()
{
  TDocManager::Instance().UnregisterFactory(this);
}

void TDocFactory::UpdateOpenPath(const TFileName& openedFile)
{
  if (!openedFile.IsEmpty())
    m_openPath = QFileInfo(openedFile.qString()).absolutePath();
}

TFileNameFilterSet TDocFactory::GetFileOpenFilter(int) const
{
  return TFileNameFilterSet(m_filterText);
}

TFileNameFilterSet TDocFactory::GetFileSaveFilter(const TSaveMode&, const TFileFormat*,
                                                  const TFileWritingOptions*) const
{
  return TFileNameFilterSet(m_filterText);
}

namespace {

// A pattern must fit the whole name, in any case: "*.wav" takes "Take.WAV" but not "take.wav.bak".
// A catch-all pattern is passed over unless allowAny is set, and the patterns after it are still
// tried.
bool MatchesPatterns(const TFileNameFilterSet& filters, const QString& fileName, bool allowAny)
{
  for (int i = 0; i < filters.Count(); ++i) {
    for (const QString& pattern : filters.Filter(i).patterns) {
      if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
        if (allowAny)
          return true;
        continue;
      }
      const QRegExp wildcard(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
      if (wildcard.exactMatch(fileName))
        return true;
    }
  }
  return false;
}

} // namespace

bool TDocFactory::MatchesFileName(const TFileName& name) const
{
  const QString title = QFileInfo(name.qString()).fileName();
  // The filter comes through the virtual method, so a derived factory's own filter decides the
  // match as well.
  return !title.isEmpty() && MatchesPatterns(GetFileOpenFilter(0), title, HasOption(kDeclarative));
}

bool TDocFactory::MatchesTemplateName(const TFileName& name) const
{
  return !m_templateExtension.isEmpty() &&
         QFileInfo(name.qString()).suffix().compare(m_templateExtension, Qt::CaseInsensitive) == 0;
}

TResult<TDocument*> TDocFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int,
                                                bool, const TOpenArguments*)
{
  // A factory that only names a kind of file reads none.
  return TError{QCoreApplication::translate("QFile", "$APP_NAME$ cannot open this type of file: %1.")
                    .arg(name.FormatForMessage())};
}

TDocument* TDocFactory::CreateFromIndirectTemplateFile(const TFileName&, int, bool)
{
  return nullptr;
}

TDocument* TDocFactory::CreateEmpty(QObject*, void*, bool, bool)
{
  return nullptr;
}

TDocument* TDocFactory::CreateUnMounted(const QList<TFileName>&)
{
  return nullptr;
}

std::shared_ptr<TDocMemento> TDocFactory::CreateDefaultDocMemento() const
{
  return std::make_shared<TDocMemento>(m_id);
}

std::shared_ptr<TViewMemento> TDocFactory::CreateDefaultViewMemento() const
{
  return std::make_shared<TViewMemento>();
}

void TDocFactory::BeforeOpeningFiles(int) {}

void TDocFactory::AfterOpeningFiles() {}

void TDocFactory::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(m_openPath, "op");
  QStringList favorites;
  for (const TFileName& folder : m_favoriteFolders)
    favorites.append(folder.qString());
  stream.SetValue(favorites, "fav");
  if (!m_defaultTemplateName.isEmpty())
    stream.SetValue(m_defaultTemplateName, "dtn");
}

void TDocFactory::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return;
  // Without a stored path the present one stays.
  m_openPath = stream.GetValue(m_openPath, "op");
  // WriteState leaves out an empty template name, so a missing key has to clear the present one.
  m_defaultTemplateName = stream.GetValue(QString(), "dtn");
  // A missing key keeps the present favourites, while a stored empty list clears them.
  if (stream.ExistKey("fav")) {
    m_favoriteFolders.clear();
    for (const QString& folder : stream.GetValue(QStringList(), "fav"))
      m_favoriteFolders.append(TFileName(folder));
  }
}
