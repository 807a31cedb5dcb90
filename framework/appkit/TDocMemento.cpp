/*
 * Fills a memento from a document and moves it to and from a tagged stream. Writing and reading
 * use the same tags, so a tag changed in one needs the same change in the other.
 */
#include "framework/appkit/TDocMemento.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"

void TViewMemento::WriteState(TTaggedOutputStream&) const {}

bool TViewMemento::RestoreState(const TTaggedInputStream&)
{
  return true;
}

void TDocMemento::InitFrom(const TDocument& document)
{
  if (document.GetFactory())
    m_factoryId = document.GetFactory()->Id();
  m_fileNames.clear();
  for (const TFileName& name : document.GetFileNameList())
    m_fileNames.append(name.qString());
}

void TDocMemento::WriteState(TTaggedOutputStream& stream) const
{
  stream.SetValue(m_factoryId, "fid");
  stream.SetValue(m_fileNames, "fn");
  stream.SetValue(m_text, "txt");
  if (m_subWindow) {
    TTaggedSectionScope section(stream, "svm");
    m_subWindow->WriteState(stream);
  }
}

bool TDocMemento::RestoreState(TTaggedInputStream& stream)
{
  m_factoryId = stream.GetValue(m_factoryId, "fid");
  m_fileNames = stream.GetValue(m_fileNames, "fn");
  m_text = stream.GetValue(m_text, "txt");
  // The view's section is read only into a view memento assigned beforehand; without one, its
  // stored state is passed over.
  if (m_subWindow) {
    TTaggedSectionScope section(stream, "svm");
    if (section.Exists())
      m_subWindow->RestoreState(stream);
  }
  return true;
}
