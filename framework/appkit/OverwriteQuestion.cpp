/*
 * Asks through the interaction service whether an existing file may be replaced.
 */
#include "framework/appkit/OverwriteQuestion.h"

#include "framework/appkit/IInteraction.h"
#include "framework/appkit/SaveChangesQuestion.h"

#include <QCoreApplication>

QString OverwriteQuestionText(const TFileName& name)
{
  return QCoreApplication::translate("QFile", "Do you want to replace ") + name.qString() + QLatin1Char('?');
}

// The first label means yes. The false is defaultYes, so a run that cannot ask keeps the file as
// well.
bool TOverwriteQuestion::MayOverwrite(const TFileName& name)
{
  // Replacing loses the file: Enter keeps it, only a deliberate press replaces.
  return g_interaction->Ask({OverwriteQuestionText(name),
                             TQuestion::EButtons::kCustom,
                             false,
                             {QCoreApplication::translate("QFile", "Replace"), CancelButtonText()}});
}
