#pragma once
// The dialog that makes an audio-file template from a document: it shows
// the document's audio properties, which the template passes on, lets the
// user attach a format preset and asks for the template's name.
#include "gui/appkit/TDialog.h"
#include "gui/documentdialogs/AudioFileTemplateForm.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QSharedPointer>

class TContextualVariableSet;
class TWave;

class TWaveTemplateDialog : public TDialog, public Ui::AudioFileTemplate
{
  Q_OBJECT
public:
  using Ui::AudioFileTemplate::m_presetBox;

  TWaveTemplateDialog(QWidget* parent, TWave* document);

  // A name that is not a valid file name keeps the dialog open.
  void done(int result) override;

  const QString& TemplateName() const { return m_templateName; }
  bool AttachesFormat() const { return m_useDefFormat->isChecked(); }
  const TAudioFileFormatConfig& Format() const { return m_format; }

private:
  bool EditFormat();

  TAudioFileFormatConfig m_format;
  QSharedPointer<TContextualVariableSet> m_variables;
  TWave* m_document;
  QString m_templateName;
};
