#pragma once

#include "gui/appkit/TDialog.h"
#include "gui/widgets/SampleRateMenuEditorForm.h"

#include <QSet>

// Lets the user move common rates into the sample-rate menu and back, add
// custom rates and remove them; 44100 always stays. OK makes the edited
// menu the application's.
class TSampleRateMenuEditor : public TDialog, public Ui::SampleRateMenuEditor
{
  Q_OBJECT
public:
  TSampleRateMenuEditor(QWidget* parent, int mandatoryRate);

  // The rate selected in the menu list; 0 when none.
  int SelectedRate() const;
  const QList<int>& MenuRates() const { return m_menu; }
  const QList<int>& UnusedRates() const { return m_unused; }

public slots:
  void _Add();
  void _Remove();
  void _New();

protected:
  // Asks for a custom rate; false when the user cancels.
  virtual bool AskCustomRate(int* rate);
  void SaveData() override;

private:
  void Refill(int selectedMenuRate, int selectedUnusedRate);
  void UpdateButtons();

  QList<int> m_menu;
  QList<int> m_unused;
  QSet<int> m_common;
  int m_mandatory;
};
