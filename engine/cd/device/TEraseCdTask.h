#pragma once
// The erasing of a rewritable disc on its own thread: opens the recorder of
// the entry, erases with the remembered method, and ends the progress
// receiver with "Operation was successful" or, when it failed or the user
// cancelled, without a text. The kit's reports reach the current progress
// receiver (CdKit.h), which the caller sets before the start.
#include "engine/cd/device/CdRecords.h"
#include "foundation/core/TThread.h"

#include <QString>

// The erase dialog's choices, kept while the program runs (not stored):
// method 0 quick, 1 full; whether to erase a disc that looks blank.
struct TEraseChoices
{
  int method = 0;
  bool force = false;
};
TEraseChoices& EraseChoices();

class TEraseCdTask : public TThread
{
  Q_OBJECT
public:
  explicit TEraseCdTask(const TCdrEntry& entry);
  ~TEraseCdTask() override;

  bool Succeeded() const { return m_success; }
  // The kit's report when nothing was erased.
  QString ErrorText() const { return m_errorText; }

protected:
  // On the task thread.
  uint MainLoop() override;

private:
  TCdrEntry m_entry;
  QString m_errorText;
  bool m_success = false;
};
