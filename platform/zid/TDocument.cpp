/*
 * Keeps a document's file name, changed flag, views and user count, and runs the save sequence.
 * SetFileName and SetChangedStatus funnel state changes: each stores the value, emits its signal
 * and refreshes the view captions. SaveWithName moves files around on disk and touches this state
 * through UpdateAfterSuccesfulSaving only once the new file is in place. Deletion is handed to the
 * document manager, as is the choice of the active view.
 */
#include "platform/zid/TDocument.h"

#include "platform/zid/TApplication.h"
#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TView.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// Shared by all documents. While it is empty, saving a document without a file name simply fails.
std::function<QString(TDocument*)> s_saveNameSelector;

// A name beside the target that does not exist yet.
QString FreeNameBeside(const QString& target, const char* suffix)
{
  // For "take.wav" and ".bak" this tries "take.wav.bak", then "take.wav.bak1", "take.wav.bak2" and
  // so on.
  QString name = target + suffix;
  for (int i = 1; QFileInfo::exists(name); ++i)
    name = target + suffix + QString::number(i);
  return name;
}

} // namespace

TDocument::TDocument(TDocFactory* factory, QObject* parent)
    : QObject(parent), m_id(QUuid::createUuid().toRfc4122()), m_factory(factory)
{
}

TDocument::~TDocument()
{
  // Views outlive nothing of ours: they only point back.
  for (const QPointer<TView>& view : m_views) {
    if (view)
      view->disconnect(this);
  }
}

QString TDocument::DocTypeName() const
{
  return m_factory ? m_factory->TypeName() : QString();
}

int TDocument::DocType() const
{
  return m_factory ? m_factory->DocType() : 0;
}

void TDocument::SetFileName(const QString& fileName)
{
  // Returning early keeps an unchanged name from emitting a signal. The member is set before the
  // emit, so receivers that ask the document already get the new name.
  if (m_fileName == fileName)
    return;
  m_fileName = fileName;
  emit SignalFileNameChanged(fileName);
  UpdateViewTitles();
}

QString TDocument::GetPath() const
{
  return m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath() + '/';
}

QString TDocument::GetTitle() const
{
  return m_fileName.isEmpty() ? tr("Untitled") : QFileInfo(m_fileName).fileName();
}

void TDocument::SetChangedStatus(bool changed)
{
  if (m_changed == changed)
    return;
  m_changed = changed;
  emit SignalChangedStatus(changed);
  UpdateViewTitles();
}

void TDocument::AddView(TView* view)
{
  if (view && !m_views.contains(view))
    m_views.append(view);
}

void TDocument::RemoveView(TView* view)
{
  m_views.removeAll(view);
}

QList<TView*> TDocument::Views() const
{
  // The result is a separate list without the views that are already gone. DeleteViews depends on
  // this, because it removes entries from m_views while it loops.
  QList<TView*> views;
  for (const QPointer<TView>& view : m_views) {
    if (view)
      views << view;
  }
  return views;
}

void TDocument::NotifyViews(int hint, QObject* object)
{
  for (TView* view : Views())
    view->OnUpdate(hint, object);
}

void TDocument::UpdateViewTitles()
{
  for (TView* view : Views())
    view->UpdateCaption();
}

void TDocument::DeleteViews()
{
  for (TView* view : Views()) {
    RemoveView(view);
    delete view;
  }
}

bool TDocument::ActivateAnyView()
{
  const QList<TView*> views = Views();
  if (views.isEmpty())
    return false;
  TDocManager::Instance().SetActiveView(views.first());
  return true;
}

void TDocument::RemoveUserOfMe()
{
  if (m_users > 0)
    --m_users;
  // The count stops at zero. A document without limited life stays open when its last user leaves.
  if (m_users == 0 && m_limitedLife)
    DeleteSelf();
}

void TDocument::DeleteSelf()
{
  TDocManager::Instance().DeleteDocumentLater(this);
}

bool TDocument::OpenFile(const QString& fileName)
{
  // This base version only checks that the name is an existing file and stores its absolute path;
  // it reads no contents.
  if (!QFileInfo(fileName).isFile())
    return false;
  SetFileName(QFileInfo(fileName).absoluteFilePath());
  return true;
}

bool TDocument::CanSaveWithName(const QString& fileName) const
{
  const QFileInfo info(fileName);
  // The folder must be writable even when the target exists, because the temporary and backup
  // files are created beside it.
  return !fileName.isEmpty() && QFileInfo(info.absolutePath()).isWritable() &&
         (!info.exists() || info.isWritable());
}

bool TDocument::SaveWithName(const QString& fileName)
{
  if (!CanSaveWithName(fileName))
    return false;
  const QString target = QFileInfo(fileName).absoluteFilePath();
  // Staying in the target's folder lets the later renames work within one directory.
  const QString temporary = FreeNameBeside(target, ".saving");
  if (!WriteDocumentFile(temporary)) {
    QFile::remove(temporary);
    return false;
  }
  QString backup;
  if (QFileInfo::exists(target)) {
    backup = FreeNameBeside(target, ".bak");
    // QFile::rename does not overwrite an existing file, so the old one has to move away before
    // the new one can take its name.
    if (!QFile::rename(target, backup)) {
      QFile::remove(temporary);
      return false;
    }
  }
  if (!QFile::rename(temporary, target)) {
    // Put the original back; the new bytes are dropped.
    if (!backup.isEmpty())
      QFile::rename(backup, target);
    QFile::remove(temporary);
    return false;
  }
  if (!backup.isEmpty())
    QFile::remove(backup);
  UpdateAfterSuccesfulSaving(target);
  return true;
}

bool TDocument::SaveUnderCurrentNameElseSelect()
{
  QString name = m_fileName;
  if (name.isEmpty() && s_saveNameSelector)
    name = s_saveNameSelector(this);
  return !name.isEmpty() && SaveWithName(name);
}

void TDocument::UpdateAfterSuccesfulSaving(const QString& fileName)
{
  SetFileName(fileName);
  SetChangedStatus(false);
  // Both setters return early when nothing changed, so this call refreshes the captions even after
  // saving an unchanged document under its old name.
  UpdateViewTitles();
  emit SignalSaved();
  TApplication::NotifyOpenedFile(fileName);
}

bool TDocument::RevertToSaved()
{
  if (m_fileName.isEmpty() || !OpenFile(m_fileName))
    return false;
  SetChangedStatus(false);
  return true;
}

void TDocument::SetSaveNameSelector(std::function<QString(TDocument*)> selector)
{
  s_saveNameSelector = std::move(selector);
}
