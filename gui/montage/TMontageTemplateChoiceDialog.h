#pragma once

#include "foundation/core/TFileName.h"
#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class QListWidget;
class TTemplateHelper;

// Which template a montage built from audio files starts from: none (the
// first entry, chosen at first) or one of the montage templates.
class TMontageTemplateChoiceDialog : public TDialog
{
  Q_OBJECT
public:
  TMontageTemplateChoiceDialog(QWidget* parent, const TTemplateHelper& templates);

  // The chosen template's file; empty for none.
  TFileName ChosenTemplate() const;

  QListWidget* m_list;
  QDialogButtonBox* m_buttonBox;

private:
  const TTemplateHelper& m_templates;
};
