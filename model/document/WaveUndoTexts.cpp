/*
 * Builds the translated messages for performed and restored steps, choosing the wording of the
 * duration by its size.
 */
#include "model/document/WaveUndoTexts.h"

#include "foundation/core/TimeTexts.h"

#include <QCoreApplication>

QString OperationDurationText(qint64 elapsedMs)
{
  if (elapsedMs > 99)
    return StringFromMilliseconds(elapsedMs);
  if (elapsedMs >= 2)
    return QCoreApplication::translate("QObject", "%1 ms").arg(elapsedMs);
  return QCoreApplication::translate("QObject", "1 ms");
}

QString OperationPerformedText(const QString& name, qint64 elapsedMs)
{
  // Both values go in through one arg call, so a "%2" inside the name is not replaced by the
  // duration.
  return QCoreApplication::translate("TWave", "\"%1\" was performed in %2")
      .arg(name, OperationDurationText(elapsedMs));
}

QString OperationRestoredText(const QString& name, bool redo)
{
  return redo ? QCoreApplication::translate("TWave", "\"%1\" was redone").arg(name)
              : QCoreApplication::translate("TWave", "\"%1\" was undone").arg(name);
}
