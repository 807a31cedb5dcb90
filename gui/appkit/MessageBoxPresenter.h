#pragma once
// The message boxes of a run with a user interface: a QMessageBox for each
// kind of message (with its "do not show again" box where the message can be
// silenced), a file dialog for a file selection; both run through the modal
// runner, so that tests of the whole program answer them. The interaction
// answer shows the boxes of the layers below with it. Main thread.
#include "framework/appkit/TMessageBox.h"

TMessageAnswer ShowMessageBox(const TMessageRequest& request);
