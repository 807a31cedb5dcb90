#pragma once
// The program's file dialog for a file choice, shown through the message
// presenter like every box, so that a scripted presenter answers it in
// tests. The windows call it directly; the interaction answer calls it for
// the layers below. Main thread.
#include "framework/appkit/IInteraction.h"

#include <QStringList>

// The files chosen; none when the dialog was cancelled.
QStringList ChooseFilesInDialog(const TFileChoice& choice);
