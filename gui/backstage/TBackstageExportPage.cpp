#include "gui/backstage/TBackstageExportPage.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFileTitleControl.h"
#include "framework/appkit/TFolderNameControl.h"
#include "framework/appkit/TNavigatorMenu.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/backstage/NavigatorMemory.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kRenderFolder[] = "Render";
const char kSoundCloudAction[] = "SoundCloud";

// The folder chosen last, kept by the setting "zBackstageExport".
TNavigatorMemory s_folderHistory;

void ReadExportPageSetting(TTaggedInputStream& stream)
{
  ReadNavigatorMemory(stream, "his", s_folderHistory);
}

void WriteExportPageSetting(TTaggedOutputStream& stream)
{
  WriteNavigatorMemory(stream, "his", s_folderHistory);
}

const TAutoSetting kExportPageSetting("zBackstageExport", ReadExportPageSetting, WriteExportPageSetting);

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_Export", text);
}

template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name, QWidget* buddy)
{
  auto* label = Named(new QLabel(text, parent), name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

QLabel* MakeNotice(QWidget* parent, const char* name)
{
  auto* notice = Named(new QLabel(parent), name);
  notice->setWordWrap(true);
  notice->setFrameShape(QFrame::StyledPanel);
  notice->setMargin(8);
  return notice;
}

} // namespace

TBackstageExportPage::TBackstageExportPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, false), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Export"));
  SetPageIcon(Icon("export 16"));
  connect(m_fileTitle1, &QLineEdit::textChanged, this, &TBackstageExportPage::_EnableExportButton);
  SetupNavigator();
}

TBackstageExportPage::~TBackstageExportPage() = default;

void TBackstageExportPage::BuildForm()
{
  setObjectName(QStringLiteral("Backstage_Export"));
  resize(949, 503);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget);
  m_subPages = Named(new QStackedWidget(this), "m_subPages");
  layout->addWidget(m_subPages, 3);
  m_subPages->addWidget(BuildRenderSubPage());
  m_subPages->addWidget(BuildFileSubPage());
  m_subPages->addWidget(Named(new QWidget(m_subPages), "m_dropBoxSubPage"));
  m_subPages->setCurrentIndex(kRenderSubPage);
}

QWidget* TBackstageExportPage::BuildRenderSubPage()
{
  auto* page = Named(new QWidget(m_subPages), "m_render");
  auto* outer = new QVBoxLayout(page);
  outer->setObjectName(QStringLiteral("verticalLayout_10"));
  m_renderNotice = MakeNotice(page, "m_renderNotice");
  m_renderNotice->setText(PageText("Rendering is not available yet: the rendering engine, which writes audio "
                                   "files and montages to new files, is still to come. The controls below "
                                   "show what it will offer."));
  outer->addWidget(m_renderNotice);
  auto* row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("horizontalLayout_10"));
  outer->addLayout(row);

  auto* middle = new QVBoxLayout;
  middle->setObjectName(QStringLiteral("verticalLayout"));
  m_parts = Named(new QGroupBox(PageText("Part"), page), "m_parts");
  auto* partsLayout = new QVBoxLayout(m_parts);
  m_what = Named(new QComboBox(m_parts), "m_what");
  m_what->setMaxVisibleItems(20);
  m_what->addItems({PageText("Whole File"), PageText("Selected Audio Range"), PageText("Specific Region")});
  m_regionCombo = Named(new QComboBox(m_parts), "m_regionCombo");
  m_regionCombo->setMaxVisibleItems(30);
  partsLayout->addWidget(m_what);
  partsLayout->addWidget(m_regionCombo);
  middle->addWidget(m_parts);

  m_renderNamedFileGroup = Named(new QGroupBox(PageText("Result"), page), "m_renderNamedFileGroup");
  auto* resultLayout = new QVBoxLayout(m_renderNamedFileGroup);
  auto* kinds = new QHBoxLayout;
  kinds->setObjectName(QStringLiteral("horizontalLayout_4"));
  m_inPlaceButton = Named(new QRadioButton(PageText("In Place"), m_renderNamedFileGroup), "m_inPlaceButton");
  m_unnamedFileButton =
      Named(new QRadioButton(PageText("Unnamed File"), m_renderNamedFileGroup), "m_unnamedFileButton");
  m_namedFileButton =
      Named(new QRadioButton(PageText("Named File"), m_renderNamedFileGroup), "m_namedFileButton");
  m_namedFileButton->setChecked(true);
  kinds->addWidget(m_inPlaceButton);
  kinds->addWidget(m_unnamedFileButton);
  kinds->addWidget(m_namedFileButton);
  kinds->addStretch(1);
  resultLayout->addLayout(kinds);
  m_outputGroup = Named(new QGroupBox(PageText("Output"), m_renderNamedFileGroup), "m_outputGroup");
  m_outputGroup->setFlat(true);
  auto* output = new QFormLayout(m_outputGroup);
  output->setObjectName(QStringLiteral("gridLayout_6"));
  output->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_fileTitle = Named(new TFileTitleControl(m_outputGroup), "m_fileTitle");
  m_folderControl = Named(new TFolderNameControl(m_outputGroup), "m_folderControl");
  m_folderControl->setWhatsThis(PageText("The folder where the file will be written."));
  m_audioFormatSelector = Named(new QComboBox(m_outputGroup), "m_audioFormatSelector");
  m_audioFormatSelector->setWhatsThis(PageText(
      "Here you can select an existing audio file configuration, or create a new one.\n\nSee also <a "
      "href=\"preset_system.html\">Preset System</a>"));
  output->addRow(MakeLabel(m_outputGroup, PageText("Name"), "label_4", m_fileTitle), m_fileTitle);
  output->addRow(MakeLabel(m_outputGroup, PageText("Location"), "label_5", m_folderControl), m_folderControl);
  output->addRow(MakeLabel(m_outputGroup, PageText("Format"), "m_labFileFormat", m_audioFormatSelector),
                 m_audioFormatSelector);
  resultLayout->addWidget(m_outputGroup);
  middle->addWidget(m_renderNamedFileGroup);
  row->addLayout(middle, 2);

  m_optionsGroupBox = Named(new QGroupBox(PageText("Options"), page), "m_optionsGroupBox");
  m_optionsGroupBox->setMinimumSize(50, 50);
  auto* options = new QVBoxLayout(m_optionsGroupBox);
  options->setObjectName(QStringLiteral("verticalLayout_2"));
  options->addStretch(1);
  row->addWidget(m_optionsGroupBox, 1);

  auto* startRow = new QHBoxLayout;
  startRow->setObjectName(QStringLiteral("horizontalLayout_5"));
  startRow->addStretch(1);
  m_start = Named(new QPushButton(QIcon(QStringLiteral(":/icons/render 24.png")), PageText("Start"), page),
                  "m_start");
  m_start->setMinimumHeight(45);
  m_start->setIconSize(QSize(32, 32));
  startRow->addWidget(m_start);
  outer->addLayout(startRow);
  outer->addStretch(1);
  return page;
}

QWidget* TBackstageExportPage::BuildFileSubPage()
{
  auto* page = Named(new QWidget(m_subPages), "m_montageExportSubPage");
  auto* layout = new QVBoxLayout(page);
  layout->setObjectName(QStringLiteral("verticalLayout_4"));
  layout->setSpacing(4);
  m_fileNotice = MakeNotice(page, "m_fileNotice");
  layout->addWidget(m_fileNotice);
  auto* frame = Named(new QFrame(page), "frame");
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  m_fileTitle1 = Named(new TFileTitleControl(frame), "m_fileTitle1");
  m_fileTitle1->setMinimumWidth(100);
  m_labFileTitle = MakeLabel(frame, PageText("<b>Name</b>"), "m_labFileTitle", m_fileTitle1);
  m_labFileTitle->setMinimumWidth(90);
  row->addWidget(m_labFileTitle);
  row->addWidget(m_fileTitle1, 1);
  row->addStretch(1);
  layout->addWidget(frame);
  layout->addWidget(Named(new QStackedWidget(page), "m_fileBrowserContainer"), 1);
  return page;
}

void TBackstageExportPage::SetupNavigator()
{
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  navigator->Memory() = s_folderHistory;
  QAction* render =
      navigator->AddStableFolder(kRenderFolder, Icon("render 16"), PageText("Render"), TGroupSpec(21, 1),
                                 [this](const QByteArray&) { OpenRenderFolder(); });
  render->setWhatsThis(PageText("Render one or more audio files or montages."));
  navigator->AddSeparator();
  navigator->AddSeparator();
  QAction* soundCloud = navigator->AddStableAction(kSoundCloudAction, Icon("soundcloud 16"),
                                                   PageText("Export to SoundCloud"), TGroupSpec(6, 0));
  soundCloud->setWhatsThis(PageText("Upload the current Audio File to SoundCloud."));
  connect(soundCloud, &QAction::triggered, this,
          [this] { TriggerMainWindowCommand(m_mainWindow, "ActUploadToSoundCloud"); });
  navigator->UpdateMenuWidth(true);
}

void TBackstageExportPage::OpenRenderFolder()
{
  TDocument* document = ActiveDocument();
  ConfigureForDocument(document);
  ConfigureForDocType(document && document->GetFactory() ? document->GetFactory()->DocType() : 0);
  Navigator()->TriggerCheckableChildAction(QVariant());
  Navigator()->UpdateMenuWidth(true);
  ShowRenderSubPage();
}

void TBackstageExportPage::ConfigureForDocType(int docType)
{
  Navigator()->EnableChildAction(3, docType == kDocTypeAudioMontage);
  if (QAction* soundCloud = Navigator()->StableAction(kSoundCloudAction))
    soundCloud->setEnabled(docType == kDocTypeWave);
}

void TBackstageExportPage::ConfigureForDocument(TDocument*)
{
  if (isVisible() && Navigator()->ActiveFolderId() == kRenderFolder)
    ShowRenderSubPage();
}

void TBackstageExportPage::ShowRenderSubPage()
{
  m_subPages->setCurrentIndex(kRenderSubPage);
  _EnableRenderUi();
}

void TBackstageExportPage::_EnableRenderUi()
{
  // The controls follow the active audio file, as they will for rendering;
  // Start stays off while nothing can render.
  const bool active = ActiveDocumentOfKind(m_mainWindow, "Wave") != nullptr;
  for (QWidget* widget : {static_cast<QWidget*>(m_parts), static_cast<QWidget*>(m_renderNamedFileGroup),
                          static_cast<QWidget*>(m_optionsGroupBox)})
    widget->setEnabled(active && CanRender());
  m_start->setEnabled(active && CanRender());
  TDocument* document = ActiveDocument();
  m_fileTitle->setText(document ? document->GetTitle(0) : QString());
}

void TBackstageExportPage::ActivateSubPage(int subPage, int)
{
  if (subPage == 4)
    ShowFileSubPage("FileGroup");
  else if (subPage == 10)
    Navigator()->TriggerParentAndChild(kRenderFolder, 0);
}

void TBackstageExportPage::ShowFileSubPage(const QByteArray& folder)
{
  Q_UNUSED(folder);
  // The one file export asked for here is a file group's names.
  m_fileNotice->setText(PageText("Exporting the file names of a file group to a text file is not available "
                                 "yet: it comes with the import of file groups."));
  m_fileTitle1->clear();
  m_labFileTitle->setEnabled(false);
  m_fileTitle1->setEnabled(false);
  m_subPages->setCurrentIndex(kFileSubPage);
  _EnableExportButton();
}

void TBackstageExportPage::_EnableExportButton()
{
  // No export of the file sub-page writes anything yet, so nothing offers to save.
}

void TBackstageExportPage::_ExportNow()
{
  // Nothing is written, so the backstage stays: hiding it would report an
  // export that did not happen.
}

void TBackstageExportPage::showEvent(QShowEvent* event)
{
  if (!Navigator()->ActiveFolderAction())
    Navigator()->TriggerFolderAction(kRenderFolder, false);
  if (Navigator()->NumFolderActions() == 1)
    ShowRenderSubPage();
  TBackstagePage::showEvent(event);
}

void TBackstageExportPage::hideEvent(QHideEvent* event)
{
  s_folderHistory = Navigator()->Memory();
  UpdateDocTypeHistory();
  TBackstagePage::hideEvent(event);
}
