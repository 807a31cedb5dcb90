// The audio-file document's side of saving in the background: the lock it
// holds while its save writes, and the wait of whoever needs the save done.
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"

#include <QCoreApplication>
#include <QEventLoop>

bool TWave::SavesInForeground() const
{
  return !WaveEditorPreferences().backgroundFileSaving;
}

void TWave::BeginBackgroundSave(const QSharedPointer<TBackgroundWaveSave>& save)
{
  m_backgroundSave = save;
  UpdateViewTitles(false, true);
}

void TWave::EndBackgroundSave()
{
  m_backgroundSave.reset();
  UpdateViewTitles(false, true);
}

void TWave::WaitUntilSaved()
{
  // The save's end arrives as an event of this thread; the user's input
  // waits, so that nothing new starts on the document meanwhile.
  while (m_backgroundSave)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}
