#include "framework/runtime/TAppNotices.h"

#include "framework/runtime/OnMainThread.h"

TAppNotices& TAppNotices::Instance()
{
  static TAppNotices* notices = new TAppNotices; // lives until exit: late senders find it
  return *notices;
}

void TAppNotices::NotifyOpenedFile(const QString& fileName)
{
  OnMainThread([fileName] { emit Instance().SignalOpenedFile(fileName); });
}

void TAppNotices::NotifyClosedFile(const QString& fileName)
{
  OnMainThread([fileName] { emit Instance().SignalClosedFile(fileName); });
}

void TAppNotices::NotifyRenamedFile(const QString& oldName, const QString& newName)
{
  OnMainThread([oldName, newName] { emit Instance().SignalRenamedFile(oldName, newName); });
}

void TAppNotices::WakeRegularTasks()
{
  emit Instance().SignalRegularTasksWanted();
}
