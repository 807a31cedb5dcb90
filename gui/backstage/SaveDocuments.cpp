/*
 * Saves the given documents one after another, going on past each failure, and shows the collected
 * error texts in one message at the end.
 */
#include "gui/backstage/SaveDocuments.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"

#include <QPointer>
#include <QStringList>

int SaveDocuments(const QList<TDocument*>& documents)
{
  // Saving one document may close another (one that used it).
  QList<QPointer<TDocument>> pending;
  for (TDocument* document : documents)
    pending << document;
  int unsaved = 0;
  QStringList failures;
  for (const QPointer<TDocument>& document : pending) {
    // The pointer is null once an earlier save has destroyed the document; it then counts as
    // neither saved nor unsaved.
    if (!document)
      continue;
    const TStatus saved = document->SaveUnderCurrentNameElseSelect(QString(), false, true, 0);
    if (saved)
      continue;
    // Cancelled and silent failures count too, so the answer can be 2 while the message holds one
    // text.
    ++unsaved;
    if (!saved.Error().cancelled && !saved.Error().IsSilent())
      failures << saved.Error().text;
  }
  if (!failures.isEmpty())
    ShowError(TError{failures.join(QStringLiteral("\n\n"))});
  return unsaved;
}
