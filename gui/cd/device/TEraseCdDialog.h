#pragma once
// The choice of how to erase a rewritable disc: quick (the table of
// contents) or full, and whether to erase a disc that appears blank, which
// can only be changed for a full erase. It opens with the choices of the
// last erase since the program started, and counts as a CD user while it
// exists. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "foundation/core/TResult.h"
#include "gui/appkit/TDialog.h"

class QCheckBox;
class QRadioButton;

class TEraseCdDialog : public TDialog
{
  Q_OBJECT
public:
  explicit TEraseCdDialog(QWidget* parent);
  ~TEraseCdDialog() override;

  QRadioButton* QuickErase() const { return m_quickErase; }
  QRadioButton* FullErase() const { return m_fullErase; }
  QCheckBox* ForceErase() const { return m_forceErase; }

protected:
  // OK: the choices become the remembered ones.
  void SaveData() override;

private:
  QRadioButton* m_quickErase;
  QRadioButton* m_fullErase;
  QCheckBox* m_forceErase;
};

// The whole erase: the dialog, then the erasing on its own thread under a
// progress window. Answers an error with the text to show in an
// information box ("Nothing was erased." and the kit's report) when
// nothing was erased; silent when the user cancelled either window.
TStatus EraseDisc(QWidget* parent, const TCdrEntry& entry);
