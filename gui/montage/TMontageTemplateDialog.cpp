#include "gui/montage/TMontageTemplateDialog.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"

#include <QCheckBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("AudioMontageTemplate", text);
}

QCheckBox* MakeOption(QWidget* parent, const char* name, const char* text, const char* whatsThis)
{
  auto* box = new QCheckBox(Text(text), parent);
  box->setObjectName(QLatin1String(name));
  box->setWhatsThis(Text(whatsThis));
  return box;
}

} // namespace

TMontageTemplateDialog::TMontageTemplateDialog(QWidget* parent, const TMontage& montage)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("AudioMontageTemplate"));
  setWindowTitle(Text("Audio Montage Template"));
  setSizeGripEnabled(true);
  resize(424, 382);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("m_sourceFrame"));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* frameGrid = new QGridLayout(frame);
  frameGrid->setContentsMargins(20, 20, 20, 20);
  frameGrid->addWidget(new QLabel(Text("Create template based on the contents of:"), frame), 0, 0, 1, 2);
  frameGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
  m_sourceFileName = new QLabel(QStringLiteral("---"), frame);
  m_sourceFileName->setObjectName(QStringLiteral("m_sourceFileName"));
  frameGrid->addWidget(m_sourceFileName, 1, 1);
  layout->addWidget(frame);

  auto* options = new QGroupBox(Text("Options"), this);
  auto* optionsGrid = new QGridLayout(options);
  m_saveClips = MakeOption(options, "m_saveClips", "Include Clips",
                           "If this option is activated, clips are saved in the template.");
  m_saveTrackPlugins = MakeOption(
      options, "m_saveTrackPlugins", "Include Track and Montage Output Plug-ins",
      "If this option is activated, track plug-ins and master plug-ins are saved in the template.");
  m_saveMarkers = MakeOption(options, "m_saveMarkers", "Include Markers",
                             "If this option is activated, markers are saved in the template.");
  optionsGrid->addWidget(m_saveClips, 0, 0);
  optionsGrid->addWidget(m_saveTrackPlugins, 1, 0);
  optionsGrid->addWidget(m_saveMarkers, 2, 0);
  layout->addWidget(options);

  m_useDefFormat = new QGroupBox(Text("Attach Audio File Format"), this);
  m_useDefFormat->setObjectName(QStringLiteral("m_useDefFormat"));
  m_useDefFormat->setCheckable(true);
  m_useDefFormat->setChecked(false);
  m_useDefFormat->setWhatsThis(Text("If this option is activated, the audio file configuration shown below "
                                    "is proposed by default when you open the <b>Render</b> dialog."));
  auto* formatLayout = new QVBoxLayout(m_useDefFormat);
  formatLayout->addWidget(new QLabel(montage.GetSamplePattern().GetLongDescription(), m_useDefFormat));
  layout->addWidget(m_useDefFormat);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(Text("Template Name"), this);
  nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("m_name"));
  nameLabel->setBuddy(m_name);
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(m_name, 1);
  layout->addLayout(nameRow);

  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("QFile", "Save"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_saveClips, &QCheckBox::clicked, this, &TMontageTemplateDialog::_SaveClips);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();

  QStringList names;
  for (const TFileName& file : montage.GetFileNameList())
    names << file.qString();
  if (!names.isEmpty())
    m_sourceFileName->setText(names.join(QStringLiteral(", ")));
  auto* completer = new QCompleter(TDocManager::Instance().TemplateNames("AudioMontage"), m_name);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_name->setCompleter(completer);
  m_name->setFocus();
  SetStartFocus(m_name);
  SetFixedHeight();
}

TMontageReplaceOptions TMontageTemplateDialog::Options() const
{
  TMontageReplaceOptions options;
  options.useOwnOutputFormat = m_useDefFormat->isChecked();
  options.keepEffects = m_saveTrackPlugins->isChecked();
  options.keepClips = m_saveClips->isChecked();
  options.keepMarkers = m_saveMarkers->isChecked();
  return options;
}

void TMontageTemplateDialog::_SaveClips(bool checked)
{
  if (checked)
    InfoMessage(Text("When this option is activated, the template stores absolute file paths for the audio "
                     "files used by the clips.\nThis means, the audio files used by the template, should not "
                     "be moved."),
                TMessageOption("MontageTemplateDialogSaveClips"));
}

void TMontageTemplateDialog::done(int result)
{
  if (result == Accepted) {
    TFileName name(m_name->text());
    if (!name.ImposeGoodElementFormat(QLatin1Char('-'))) {
      ExclamMessage(Text("Please enter a valid name for the template."));
      m_name->setFocus();
      return;
    }
    m_templateName = name.qString();
  }
  TDialog::done(result);
}
