/*
 * Builds the template dialog as one column of widgets, with the preset box nested in a checkable
 * group. setupUi creates the widgets and then calls retranslateUi for the texts, so retranslateUi
 * may be called again later but not before setupUi, as it dereferences the members. The dialog
 * owns the widgets through Qt's parent chain; the form just keeps pointers, which are invalid once
 * the dialog is gone.
 */
#include "gui/documentdialogs/AudioFileTemplateForm.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TPresetBox.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace Ui {

void AudioFileTemplate::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("AudioFileTemplate"));
  auto* layout = new QVBoxLayout(dialog);
  m_basedOn = new QLabel(dialog);
  m_sourceFileName = new QLabel(dialog);
  m_sourceFileName->setObjectName(QStringLiteral("m_sourceFileName"));
  m_properties = new QLabel(dialog);
  m_properties->setObjectName(QStringLiteral("m_properties"));
  m_useDefFormat = new QGroupBox(dialog);
  m_useDefFormat->setObjectName(QStringLiteral("m_useDefFormat"));
  // Qt disables the children of an unchecked group box, so the preset box can be used only while
  // the group is ticked.
  m_useDefFormat->setCheckable(true);
  auto* formatLayout = new QVBoxLayout(m_useDefFormat);
  m_presetBox = new TPresetBox(m_useDefFormat);
  m_presetBox->setObjectName(QStringLiteral("m_presetBox"));
  m_presetBox->setProperty("CanRestoreFactorySettings", false);
  m_presetBox->SetRightIcon(Icon(QStringLiteral("cabinet 16")));
  formatLayout->addWidget(m_presetBox);
  m_labelName = new QLabel(dialog);
  m_name = new QLineEdit(dialog);
  m_name->setObjectName(QStringLiteral("m_name"));
  m_labelName->setBuddy(m_name);
  m_buttonBox = new QDialogButtonBox(dialog);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  // The list order is the order on screen. The element type is spelled out because pointers to
  // different widget classes would not deduce to a common one. The preset box is absent, as it
  // already sits in the group's layout.
  for (QWidget* widget : std::initializer_list<QWidget*>{m_basedOn, m_sourceFileName, m_properties,
                                                         m_useDefFormat, m_labelName, m_name, m_buttonBox})
    layout->addWidget(widget);

  retranslateUi(dialog);
  QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void AudioFileTemplate::retranslateUi(QDialog* dialog)
{
  // The context string must match the one in the translation catalogue; otherwise the English text
  // is shown.
  const auto tr = [](const char* text) { return QCoreApplication::translate("AudioFileTemplate", text); };
  dialog->setWindowTitle(tr("Audio File Template"));
  m_basedOn->setText(tr("Create template based on audio properties of:"));
  m_properties->setWhatsThis(
      tr("These audio properties will be inherited by files created with this template."));
  m_useDefFormat->setTitle(tr("Attach Audio File Format"));
  m_useDefFormat->setWhatsThis(
      tr("If this is activated, then whenever you open the <b>Render</b> or <b>Save "
         "As</b> dialogs, the undermentioned audio file configuration is proposed by "
         "default."));
  m_presetBox->setWhatsThis(tr("Here you can select an existing audio file configuration, or create a new "
                               "one.\n\nSee also <a href=\"preset_system.html\">Preset System</a>"));
  m_labelName->setText(tr("Template Name"));
}

} // namespace Ui
