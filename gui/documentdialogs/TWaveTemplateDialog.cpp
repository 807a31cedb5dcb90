/*
 * Fills the template dialog from a document and turns the user's answers into a template name and
 * a format. The constructor takes the format from the document's save state or, without one, from
 * its file type, and hands the preset box a callback into EditFormat, which edits the same
 * m_format and renews the title. On OK, done() checks the name before the base class closes the
 * dialog, so the accessors give a usable name only after acceptance. The document is held as a
 * plain pointer and must outlive the dialog.
 */
#include "gui/documentdialogs/TWaveTemplateDialog.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "model/document/TWave.h"
#include "model/file/DocumentVariables.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kSpecificMetadata = 3;
} // namespace

TWaveTemplateDialog::TWaveTemplateDialog(QWidget* parent, TWave* document)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_document(document)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The resize waits for the event loop, when the texts set below are in place; with this as its
  // context, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, this, [this] { adjustSize(); });
  m_variables = MakeDocumentVariables(EVariableUsage::kFileName, document);

  m_buttonBox->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("QFile", "Save"));
  m_properties->setText(QStringLiteral("<b>") +
                        document->GetSamplePattern().GetLongDescription().toHtmlEscaped() +
                        QStringLiteral("</b>"));
  QString names;
  document->Media().GetFileNames(nullptr, nullptr, true, &names);
  m_sourceFileName->setText(names.isEmpty() ? document->GetTitle() : names);

  // The format is copied, so edits in this dialog leave the document's save state alone.
  if (const auto& saveFormat = document->SaveState().format)
    m_format = *saveFormat;
  else
    m_format = TAudioFileFormatConfig(document->GetFileType());
  m_format.LinkEncoding(nullptr);
  m_format.LinkAttributes(nullptr);
  if (!m_format.Metadata().isEmpty())
    m_format.SetMetadataMode(kSpecificMetadata);

  m_presetBox->Init(this, m_format, true);
  m_presetBox->SetEditCallback([this] { return EditFormat(); });
  m_presetBox->SetTitle(m_format.GetDisplayTitle(true, true));
  auto* completer = new QCompleter(TDocManager::Instance().TemplateNames("Wave"), m_name);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_name->setCompleter(completer);
  m_name->setFocus();
  SetStartFocus(m_name);
}

bool TWaveTemplateDialog::EditFormat()
{
  TAudioFileFormatSelection selection(&m_format, false);
  const TSamplePattern source = m_document->GetSamplePattern();
  if (!EditAudioFileFormat(this, "saveAs", selection, &source, 1, m_variables))
    return false;
  m_presetBox->SetTitle(m_format.GetDisplayTitle(true, true));
  return true;
}

void TWaveTemplateDialog::done(int result)
{
  if (result == Accepted) {
    TFileName name(m_name->text());
    // The separator is replaced, so "Voice/Over" becomes "Voice-Over", while a blank name fails.
    // Returning before TDialog::done is what keeps the dialog open; Cancel skips the check and
    // leaves m_templateName empty.
    if (!name.ImposeGoodElementFormat(QLatin1Char('-'))) {
      ExclamMessage(
          QCoreApplication::translate("AudioFileTemplate", "Please enter a valid name for the template."));
      m_name->setFocus();
      return;
    }
    m_templateName = name.qString();
  }
  TDialog::done(result);
}
