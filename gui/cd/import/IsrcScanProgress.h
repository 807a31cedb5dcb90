#pragma once
// The ISRC scan of a disc under its progress window, which shows once the
// scan has lasted a moment: a drive reads the codes of every track's
// subchannel, which takes a while.
#include "engine/cd/import/CdDiscContents.h"
#include "gui/appkit/TProgressDialog.h"

class QWidget;

// Runs the scan's thread to its end; true when it read the codes.
bool RunIsrcScan(QWidget* parent, TScanCD& scan, int showDelayMs = TProgressDialog::kDefaultShowDelayMs,
                 TProgressDialog::TCallback callback = {});
