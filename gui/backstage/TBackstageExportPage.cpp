/*
 * Builds and drives the backstage page that renders the active document or several project files,
 * and that writes the names in the active file group to a text file. The constructor creates the
 * widgets, hands the render controls to m_renderHelper and sets up the navigator, whose entries
 * switch between the render modes. Changes of document, check marks or filters end in
 * _EnableRenderUi, which decides what can be used. Rendering goes through m_renderHelper, the
 * names through the shared file browser, and either closes the backstage view only after success.
 * Hiding the page stores its choices and detaches it from the browser.
 */
#include "gui/backstage/TBackstageExportPage.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/StyleStandardIcons.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/backstage/FileGroupNames.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/backstage/NavigatorMemory.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/widgets/WidgetBackgroundHint.h"
#include "model/document/TWave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Also the folder id under which the navigator's memory keeps the last child, so a history stored
// under another text would no longer be found.
const char kRenderFolder[] = "Render";
// The dialog configuration of the page's controls.
const char kExportView[] = "ExportView";
const char kSoundCloudAction[] = "SoundCloud";
// The Render folder's children: the active document, or the project's
// files checked in the list.
constexpr int kActiveFileChild = 1;
// Both numbers are kept in the stored history as child ids, and the loop in SetupRenderControls
// counts through them as 1 and 2, so the values have to stay in step with both.
constexpr int kSeveralFilesChild = 2;

// A QPointer turns null by itself when the page is destroyed, so callers of Instance() have to
// expect null before the page exists and after it is gone.
QPointer<TBackstageExportPage> s_exportPage;

// The folder chosen last, kept by the setting "zBackstageExport".
TNavigatorMemory s_folderHistory;

// A page takes these values over only once, in SetupNavigator. If they were read after the page
// was built, the page's next hide would overwrite them with its own memory.
void ReadExportPageSetting(TTaggedInputStream& stream)
{
  ReadNavigatorMemory(stream, "his", s_folderHistory);
}

void WriteExportPageSetting(TTaggedOutputStream& stream)
{
  WriteNavigatorMemory(stream, "his", s_folderHistory);
}

// Objects in one source file are constructed in the order of their definition, so s_folderHistory
// exists before this object can call either function, and is destroyed after it.
const TAutoSetting kExportPageSetting("zBackstageExport", ReadExportPageSetting, WriteExportPageSetting);

// The context has to match the one the translations are filed under; a text without a translation
// comes back unchanged.
QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_Export", text);
}

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
// The names are not only labels: SetupRenderControls finds the options placeholder by its name.
template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// What the page's preset boxes (format and naming scheme) explain.
QString PresetBoxHelp()
{
  return PageText(
      "Here you can select an existing audio file configuration, or create a new one.\n\nSee also <a "
      "href=\"preset_system.html\">Preset System</a>");
}

// The buddy receives the focus when the label's mnemonic is pressed. It has to exist already when
// this is called, which decides the order in which the rows are built.
QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name, QWidget* buddy)
{
  auto* label = Named(new QLabel(text, parent), name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

} // namespace

// The order of the steps matters. BuildForm creates every widget the later ones touch,
// SetupNavigator needs the menu placeholder made there, and the remembered fields are loaded into
// finished controls. s_exportPage is set after all that, so Instance() does not hand out a
// half-built page.
TBackstageExportPage::TBackstageExportPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, false), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Export"));
  SetPageIcon(Icon("export 16"));
  SetupRenderControls();
  // textChanged is also sent when code sets the text, so a name picked in the browser updates the
  // Save button just as typing does.
  connect(m_fileTitle1, &QLineEdit::textChanged, this, &TBackstageExportPage::_EnableExportButton);
  SetupNavigator();
  // Return and Enter in the name field export, as the browser's button does.
  m_fileTitle1->SetReportedKeys(TLineEdit::kReportReturnKey | TLineEdit::kReportEnterKey);
  LoadRememberedFields(RememberingFields(), QString::fromLatin1(kExportView));
  s_exportPage = this;
  connect(&TRenderPageRequests::Instance(), &TRenderPageRequests::SignalExportPageOptionsWanted, this,
          [] { ReadExportPageOptions(); });
}

TBackstageExportPage* TBackstageExportPage::Instance()
{
  return s_exportPage;
}

// Does nothing while no page exists or the page's helper has no document yet, so it can be called
// at any time, as the request signal connected in the constructor does.
void ReadExportPageOptions()
{
  if (TBackstageExportPage* page = TBackstageExportPage::Instance())
    if (page->RenderHelper().Document())
      page->RenderHelper().ReadOptions();
}

// The constructor loads and hideEvent saves through this one list, which keeps the two in
// agreement. It reads members set by BuildForm and so cannot be used earlier.
QList<QLineEdit*> TBackstageExportPage::RememberingFields() const
{
  return {m_fileTitle, m_folderControl->LineEdit()};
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
  // The stack is switched by position, so the order in which the pages are added has to agree with
  // kRenderSubPage and kFileSubPage.
  m_subPages->addWidget(BuildRenderSubPage());
  m_subPages->addWidget(BuildFileSubPage());
  m_subPages->addWidget(Named(new QWidget(m_subPages), "m_dropBoxSubPage"));
  m_subPages->setCurrentIndex(kRenderSubPage);
}

// Lays out three columns with stretch factors 1, 2 and 1: the project files, the part and result
// groups, and the options. While the size limits allow, a width of 800 splits into about 200, 400
// and 200; with the project files hidden, the other two share it 2 to 1. The Start button has its
// own row below.
QWidget* TBackstageExportPage::BuildRenderSubPage()
{
  auto* page = Named(new QWidget(m_subPages), "m_render");
  auto* pageLayout = new QHBoxLayout(page);
  pageLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
  pageLayout->setSizeConstraint(QLayout::SetMinimumSize);
  m_renderSpace = Named(new QWidget(page), "m_renderSpace");
  m_renderSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  pageLayout->addWidget(m_renderSpace, 1);
  auto* outer = new QVBoxLayout(m_renderSpace);
  outer->setObjectName(QStringLiteral("verticalLayout_10"));
  outer->setSizeConstraint(QLayout::SetMinimumSize);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->setObjectName(QStringLiteral("horizontalLayout_10"));
  row->setSizeConstraint(QLayout::SetMinimumSize);
  outer->addLayout(row);
  row->addWidget(BuildProjectTree(m_renderSpace), 1);

  auto* middle = new QVBoxLayout;
  middle->setObjectName(QStringLiteral("verticalLayout"));
  middle->setSizeConstraint(QLayout::SetMinimumSize);
  m_parts = Named(new QGroupBox(PageText("Part"), m_renderSpace), "m_parts");
  m_parts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_parts->setAlignment(Qt::AlignLeft);
  auto* partsLayout = new QVBoxLayout(m_parts);
  partsLayout->setObjectName(QStringLiteral("verticalLayout_3"));
  m_what = Named(new QComboBox(m_parts), "m_what");
  m_what->setMaxVisibleItems(20);
  m_what->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_regionCombo = Named(new QComboBox(m_parts), "m_regionCombo");
  m_regionCombo->setMaxVisibleItems(30);
  m_regionCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  partsLayout->addWidget(m_what);
  partsLayout->addWidget(m_regionCombo);
  middle->addWidget(m_parts);

  m_renderNamedFileGroup = Named(new QGroupBox(PageText("Result"), m_renderSpace), "m_renderNamedFileGroup");
  m_renderNamedFileGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  m_renderNamedFileGroup->setAlignment(Qt::AlignLeft);
  auto* resultLayout = new QVBoxLayout(m_renderNamedFileGroup);
  resultLayout->setObjectName(QStringLiteral("gridLayout_3"));
  auto* kinds = new QHBoxLayout;
  kinds->setObjectName(QStringLiteral("horizontalLayout_4"));
  m_inPlaceButton = Named(new QRadioButton(PageText("In Place"), m_renderNamedFileGroup), "m_inPlaceButton");
  m_unnamedFileButton =
      Named(new QRadioButton(PageText("Unnamed File"), m_renderNamedFileGroup), "m_unnamedFileButton");
  m_namedFileButton =
      Named(new QRadioButton(PageText("Named File"), m_renderNamedFileGroup), "m_namedFileButton");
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
  output->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  m_folderControl = Named(new TFolderNameControl(m_outputGroup), "m_folderControl");
  m_folderControl->LineEdit()->setObjectName(QStringLiteral("m_folderControl"));
  m_folderControl->setWhatsThis(PageText("The folder where the file will be written."));
  m_audioFormatSelector = Named(new TPresetBox(m_outputGroup), "m_audioFormatSelector");
  // The box's menu opens from an arrow, as in the Render section.
  m_audioFormatSelector->SetRightIcon(StandardIconOf(m_audioFormatSelector->style(), QStyle::SP_ArrowDown));
  m_audioFormatSelector->setProperty("CanRestoreFactorySettings", false);
  m_audioFormatSelector->setWhatsThis(PresetBoxHelp());
  // Built in a statement of its own because it sets m_fileTitle, which the next line passes on as
  // the label's buddy.
  QWidget* titleRow = BuildFileTitleRow(m_outputGroup);
  output->addRow(MakeLabel(m_outputGroup, PageText("Name"), "label_4", m_fileTitle), titleRow);
  output->addRow(MakeLabel(m_outputGroup, PageText("Location"), "label_5", m_folderControl), m_folderControl);
  output->addRow(MakeLabel(m_outputGroup, PageText("Format"), "m_labFileFormat", m_audioFormatSelector),
                 m_audioFormatSelector);
  // Several files may each go beside their source instead of into one folder.
  m_ownFolders = Named(new QCheckBox(PageText("Into Each File's Own Folder"), m_outputGroup), "m_ownFolders");
  m_ownFolders->setWhatsThis(
      PageText("If this option is checked, each file is rendered into the folder it comes from."));
  m_ownFolders->hide();
  // Disables the folder field as soon as the box is checked, since each file then brings its own
  // folder. ShowRenderSubPage applies the same rule again when the mode changes.
  connect(m_ownFolders, &QCheckBox::toggled, this, [this](bool own) { m_folderControl->setDisabled(own); });
  output->addRow(m_ownFolders);
  resultLayout->addWidget(m_outputGroup);
  resultLayout->addStretch(1);
  middle->addWidget(m_renderNamedFileGroup);
  row->addLayout(middle, 2);

  m_optionsGroupBox = Named(new QGroupBox(PageText("Options"), m_renderSpace), "m_optionsGroupBox");
  m_optionsGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  m_optionsGroupBox->setMinimumSize(50, 50);
  auto* options = new QVBoxLayout(m_optionsGroupBox);
  options->setObjectName(QStringLiteral("verticalLayout_2"));
  options->setSizeConstraint(QLayout::SetMinimumSize);
  options->addWidget(Named(new QWidget(m_optionsGroupBox), "m_options"));
  row->addWidget(m_optionsGroupBox, 1);

  auto* startRow = new QHBoxLayout;
  startRow->setObjectName(QStringLiteral("horizontalLayout_5"));
  startRow->addStretch(1);
  m_start =
      Named(new QPushButton(QIcon(QStringLiteral(":/icons/render 24.png")), PageText("Start"), m_renderSpace),
            "m_start");
  m_start->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_start->setMinimumHeight(45);
  m_start->setIconSize(QSize(32, 32));
  startRow->addWidget(m_start);
  outer->addLayout(startRow);
  outer->addStretch(1);
  return page;
}

// Puts the name field and the naming scheme side by side in one widget, so that the form sees a
// single field. ShowRenderSubPage reaches this row as the parent of m_fileTitle and hides it with
// its label, so the field has to remain a direct child of the row.
QWidget* TBackstageExportPage::BuildFileTitleRow(QWidget* parent)
{
  auto* row = Named(new QWidget(parent), "horizontalLayout_7");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  m_fileTitle = Named(new TFileTitleControl(row), "m_fileTitle");
  m_fileTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A naming scheme would name several rendered files; one file takes its
  // name from the field, so both stay hidden.
  m_labNamingScheme = Named(new QLabel(PageText("Scheme"), row), "m_labNamingScheme");
  m_labNamingScheme->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  m_namingScheme = Named(new TPresetBox(row), "m_namingScheme");
  m_namingScheme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_namingScheme->SetRightIcon(QIcon(QStringLiteral(":/icons/cabinet 16.png")));
  m_namingScheme->setWhatsThis(PresetBoxHelp());
  m_labNamingScheme->setBuddy(m_namingScheme);
  layout->addWidget(m_fileTitle, 2);
  layout->addWidget(m_labNamingScheme);
  layout->addWidget(m_namingScheme, 1);
  return row;
}

QWidget* TBackstageExportPage::BuildProjectTree(QWidget* parent)
{
  m_projectTreeContainer = Named(new QWidget(parent), "m_projectTreeContainer");
  m_projectTreeContainer->setMinimumSize(100, 100);
  auto* containerLayout = new QVBoxLayout(m_projectTreeContainer);
  containerLayout->setObjectName(QStringLiteral("gridLayout_5"));
  containerLayout->setContentsMargins(0, 0, 0, 0);
  m_fileFilterGroup = Named(new QGroupBox(PageText("Source"), m_projectTreeContainer), "m_fileFilterGroup");
  m_fileFilterGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* filters = new QVBoxLayout(m_fileFilterGroup);
  filters->setObjectName(QStringLiteral("gridLayout_2"));
  filters->setSpacing(4);
  m_currentProjectOnly =
      Named(new QCheckBox(PageText("Active File Group"), m_fileFilterGroup), "m_currentProjectOnly");
  // Radio buttons with the same parent exclude each other in Qt, so checking one of these two
  // unchecks the other without a button group. The list therefore shows one kind of file at a
  // time.
  m_wavesOnly = Named(new QRadioButton(PageText("Audio Files"), m_fileFilterGroup), "m_wavesOnly");
  m_wavesOnly->setChecked(true);
  m_montagesOnly = Named(new QRadioButton(PageText("Audio Montages"), m_fileFilterGroup), "m_montagesOnly");
  m_projectFiles = Named(new QTreeWidget(m_fileFilterGroup), "m_projectFiles");
  m_projectFiles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_projectFiles->setHeaderLabels({QStringLiteral("1")});
  m_projectFiles->header()->hide();
  m_projectFiles->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  m_projectFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_projectFiles->setTabKeyNavigation(false);
  // Files are chosen by their check marks; a selection beside them would be a second, meaningless
  // state.
  m_projectFiles->setSelectionMode(QAbstractItemView::NoSelection);
  m_projectFiles->setTextElideMode(Qt::ElideNone);
  m_projectFiles->setWhatsThis(
      PageText("List of all open files with unsaved changes. Click on a file to select it for saving."));
  for (QWidget* widget : {static_cast<QWidget*>(m_currentProjectOnly), static_cast<QWidget*>(m_wavesOnly),
                          static_cast<QWidget*>(m_montagesOnly)})
    filters->addWidget(widget);
  filters->addWidget(m_projectFiles, 1);
  containerLayout->addWidget(m_fileFilterGroup);
  // Stays hidden until ShowRenderSubPage is called for several files.
  m_projectTreeContainer->hide();
  return m_projectTreeContainer;
}

void TBackstageExportPage::SetupRenderControls()
{
  connect(m_start, &QPushButton::clicked, this, &TBackstageExportPage::_StartRendering);
  // The source kinds: this document, or the project's files (a list this
  // page never shows), each opening its child of the folder "Render".
  QRadioButton* kinds[2];
  for (int child = 1; child <= 2; ++child) {
    auto* button = new QRadioButton(this);
    // As children of the same parent the two buttons would otherwise exclude each other
    // automatically; this way each keeps the state it is given.
    button->setAutoExclusive(false);
    button->hide();
    // Only switching on opens a child: checking the second button triggers child 2 of the Render
    // folder. The navigator is tested because these connections are made before SetupNavigator
    // runs.
    connect(button, &QRadioButton::toggled, this, [this, child](bool on) {
      if (on && Navigator())
        Navigator()->TriggerParentAndChild(kRenderFolder, child);
    });
    kinds[child - 1] = button;
  }
  m_renderHelper.SetSourceKindButtons(kinds[0], kinds[1]);
  m_renderHelper.SetInPlaceButton(m_inPlaceButton);
  m_renderHelper.SetUnnamedFileButton(m_unnamedFileButton);
  m_renderHelper.SetNamedFileButton(m_namedFileButton);
  m_renderHelper.SetSourceControls(m_what, m_regionCombo);
  m_labNamingScheme->hide();
  m_namingScheme->hide();
  m_renderHelper.SetNamingPanel(m_outputGroup);
  m_renderHelper.SetOptionsPanel(m_optionsGroupBox);
  m_renderHelper.SetFileTitleControl(m_fileTitle);
  m_renderHelper.SetFolderControl(m_folderControl);
  m_renderHelper.SetFormatBox(m_audioFormatSelector);
  m_renderHelper.SetStartButton(m_start);

  // The options menu sits in the page in place of its placeholder; the
  // helper rebuilds its entries as the source and result change.
  QWidget* placeholder = m_optionsGroupBox->findChild<QWidget*>(QStringLiteral("m_options"));
  // The menu takes over the placeholder's object name, so the placeholder has to be looked up
  // before the swap; a later search by that name could find the menu instead.
  m_options = Named(new TMenu(m_renderSpace), "m_options");
  m_options->SetEmbedded(true);
  // Every entry stays readable; the other columns give way.
  m_options->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  m_options->setProperty("_zid_DynamicToolTip", true);
  ReplaceWidgetInLayout(placeholder, m_options);
  m_options->show();
  m_renderHelper.SetOptionsMenu(m_options, true);

  m_projectTree = new TProjectTreeHelper(m_projectFiles, kSelectionCapCheckFileItems, kWithoutPath);
  connect(m_projectTree, &TProjectTreeHelper::SignalSomeCheckStateChange, this,
          &TBackstageExportPage::_EnableRenderUi);
  // m_wavesOnly needs no connection: it and m_montagesOnly change together, so one signal reports
  // every switch between them. Connecting both would rebuild the list twice for one click.
  for (QAbstractButton* filter :
       {static_cast<QAbstractButton*>(m_currentProjectOnly), static_cast<QAbstractButton*>(m_montagesOnly)})
    connect(filter, &QAbstractButton::toggled, this, &TBackstageExportPage::_UpdateProjectFileList);
}

QWidget* TBackstageExportPage::BuildFileSubPage()
{
  auto* page = Named(new QWidget(m_subPages), "m_montageExportSubPage");
  auto* layout = new QVBoxLayout(page);
  layout->setObjectName(QStringLiteral("verticalLayout_4"));
  layout->setSpacing(4);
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
  // Empty at first; ShowFileSubPage moves the shared file browser into it when the sub-page is
  // wanted.
  m_fileBrowserContainer = Named(new QStackedWidget(page), "m_fileBrowserContainer");
  layout->addWidget(m_fileBrowserContainer, 1);
  return page;
}

void TBackstageExportPage::SetupNavigator()
{
  // Has to come first, since everything below works on the navigator it sets up.
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  // Copied in before a folder is opened, because OpenRenderFolder asks the navigator for the child
  // remembered there.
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
  soundCloud->setProperty("_zid_CommandKey", QByteArray("ActUploadToSoundCloud"));
  // Runs a main window command and has no sub-page of its own, so the page shown stays as it is.
  connect(soundCloud, &QAction::triggered, this,
          [this] { TriggerMainWindowCommand(m_mainWindow, "ActUploadToSoundCloud"); });
  navigator->UpdateMenuWidth(true);
}

// Runs when the navigator opens the folder. It creates the two children, connects them, adds them
// to the folder and then asks for the remembered one. The connections have to be made before that,
// as triggering the child is what shows its sub-page; ShowRenderSubPage is called directly only
// when no child could be triggered.
void TBackstageExportPage::OpenRenderFolder()
{
  TNavigatorMenu* navigator = Navigator();
  QAction* single = navigator->CreateActionAndButton(kActiveFileChild, Icon("wave 16"),
                                                     PageText("Active File"), true, TGroupSpec(41, 1));
  single->setWhatsThis(PageText("Render the active audio file or montage."));
  QAction* several = navigator->CreateActionAndButton(kSeveralFilesChild, Icon("batch_convert 16"),
                                                      PageText("Several Files"), true, TGroupSpec(41, 1));
  several->setWhatsThis(PageText("Render the files checked in the list, one after the other."));
  for (QAction* child : {single, several}) {
    const bool severalFiles = child == several;
    // The mode is captured by value, one for each action: triggering Several Files stores child 2
    // and shows the page with the file list, Active File stores 1 and shows it without.
    connect(child, &QAction::triggered, this, [this, severalFiles] {
      Navigator()->StoreLastChildId(severalFiles ? kSeveralFilesChild : kActiveFileChild);
      ShowRenderSubPage(severalFiles);
    });
  }
  navigator->AddChildActions(kRenderFolder, {single, several}, isVisible());
  TDocument* document = ActiveDocument();
  ConfigureForDocType(document && document->GetFactory() ? document->GetFactory()->DocType() : 0);
  // The child chosen last comes back, and with it its sub-page.
  if (!navigator->TriggerCheckableChildAction(QVariant()))
    ShowRenderSubPage(false);
  navigator->UpdateMenuWidth(true);
}

// Asks the navigator and not m_severalFiles, so the answer follows the entry that is active now.
// It is true only for child 2 of the Render folder; with no active child, or with another folder
// open, it is false.
bool TBackstageExportPage::RendersSeveralFiles() const
{
  const QAction* child = Navigator()->ActiveChildAction();
  return Navigator()->ActiveFolderId() == kRenderFolder && child &&
         child->property("_zid_NavigatorId").toInt() == kSeveralFilesChild;
}

QList<TAudioObject*> TBackstageExportPage::CheckedDocuments() const
{
  // In the list's order, which is the project's.
  QList<TAudioObject*> documents;
  // The set of checked keys has no order, so it serves only for the lookup, while the loop below
  // walks the listed keys and thereby fixes the order.
  const QSet<QUuid> checked = m_projectTree->CollectCheckedFileItemKeys();
  TProject& project = TProject::Instance();
  for (const QUuid& key : m_projectTree->ListedFileItemKeys()) {
    const TFileItem* item = checked.contains(key) ? project.FileItemFromKey(key) : nullptr;
    auto* document = item ? qobject_cast<TAudioObject*>(item->document.data()) : nullptr;
    // Two file items can refer to one document, which must be rendered once: if the first and
    // third of three checked items share a document, the answer holds two. Items without an audio
    // document drop out here as well.
    if (document && !documents.contains(document))
      documents << document;
  }
  return documents;
}

void TBackstageExportPage::ConfigureForDocType(int docType)
{
  Navigator()->EnableChildAction(3, docType == kDocTypeAudioMontage);
  if (QAction* soundCloud = Navigator()->StableAction(kSoundCloudAction))
    soundCloud->setEnabled(docType == kDocTypeWave);
}

// The argument is not used, because ShowRenderSubPage asks for the active document itself. The
// mode, one file or several, is kept across the change.
void TBackstageExportPage::ConfigureForDocument(TDocument*)
{
  // The page always follows the active audio file; what was chosen so far
  // stays with the render settings it belongs to.
  if (!isVisible() || Navigator()->ActiveFolderId() != kRenderFolder)
    return;
  // Has to come before ShowRenderSubPage, which loads the new document into the helper; after that
  // the controls would no longer stand for the document they were set for.
  if (m_renderHelper.Document())
    m_renderHelper.ReadOptions();
  ShowRenderSubPage(RendersSeveralFiles());
}

TWave* TBackstageExportPage::ActiveWave() const
{
  return AudioFileOf(ActiveDocumentOfKind(m_mainWindow, "Wave"));
}

// An audio file is tried first, then a montage. The answer is null when the active document is
// neither, and callers have to test for that.
TAudioObject* TBackstageExportPage::ActiveRenderable() const
{
  if (TWave* wave = ActiveWave())
    return wave;
  return qobject_cast<TAudioObject*>(ActiveDocumentOfKind(m_mainWindow, "AudioMontage"));
}

void TBackstageExportPage::ShowRenderSubPage(bool severalFiles)
{
  m_subPages->setCurrentIndex(kRenderSubPage);
  // Set before anything below, as _EnableRenderUi reads it to decide which documents count, and
  // _StartRendering later reads it to choose how to start.
  m_severalFiles = severalFiles;
  m_projectTreeContainer->setVisible(severalFiles);
  // Several files render whole, each named after itself.
  m_ownFolders->setVisible(severalFiles);
  // The box counts only for several files. If it is checked and the user goes back to the active
  // file, the folder can be edited again; returning to several files disables it once more.
  m_folderControl->setDisabled(severalFiles && m_ownFolders->isChecked());
  // Several files are each named after themselves: there is no one name to type.
  QWidget* titleRow = m_fileTitle->parentWidget();
  titleRow->setVisible(!severalFiles);
  if (auto* form = qobject_cast<QFormLayout*>(m_outputGroup->layout()))
    if (QWidget* label = form->labelForField(titleRow))
      label->setVisible(!severalFiles);
  // With no audio file or montage active, no context is loaded, and _EnableRenderUi then switches
  // the controls off for a single file.
  if (TAudioObject* document = ActiveRenderable())
    m_renderHelper.LoadContext(document);
  // Both branches end in _EnableRenderUi: the list's rebuild calls it itself, so only the single
  // file needs the direct call.
  if (severalFiles)
    ShowProjectFileList(m_mainWindow ? m_mainWindow->TabSelection() : QSet<QUuid>());
  else
    _EnableRenderUi();
}

// Fills the list for the given tab selection and sets the kind filter to that of the active
// document. With an empty selection, only the active document ends up checked.
void TBackstageExportPage::ShowProjectFileList(const QSet<QUuid>& keys)
{
  RebuildProjectFileList(keys);
  // If this changes the filter, the toggled signal rebuilds the list again through
  // _UpdateProjectFileList, which carries the marks over. If the right button is already checked,
  // no signal is sent and the first rebuild stands.
  if (ActiveWave())
    m_wavesOnly->setChecked(true);
  else if (ActiveDocumentOfKind(m_mainWindow, "AudioMontage"))
    m_montagesOnly->setChecked(true);
  // The rebuild may have brought back earlier marks; they are cleared so that the active document
  // is the one proposed.
  if (keys.isEmpty()) {
    m_projectTree->SetCheckStateForAll(Qt::Unchecked);
    CheckOne();
  }
}

// Marks the first file item that refers to the active document, so a document with two items still
// gets one mark. If no item refers to it, nothing is marked.
void TBackstageExportPage::CheckOne()
{
  if (const TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(ActiveDocument()))
    m_projectTree->CheckFileItemSet({item->key});
}

// Passing no keys means that the marks in the list are kept and that the filter buttons stay as
// the user set them.
void TBackstageExportPage::_UpdateProjectFileList()
{
  RebuildProjectFileList({});
}

void TBackstageExportPage::RebuildProjectFileList(const QSet<QUuid>& keys)
{
  // The marks survive a rebuild; a rebuild after every mark was lost
  // brings back the last choice.
  QSet<QUuid> checked = keys;
  // Given keys win, and the remembered ones are then left alone. Otherwise the present marks are
  // kept and remembered. Say two audio files are checked: switching to montages remembers both,
  // though neither is listed there. Switching back with no montage checked finds no marks, takes
  // the remembered two and checks them again.
  if (checked.isEmpty()) {
    checked = m_projectTree->CollectCheckedFileItemKeys();
    if (!checked.isEmpty())
      m_projectTree->SetRememberedKeys(checked);
    else
      checked = m_projectTree->RememberedKeys();
  }
  TProject& project = TProject::Instance();
  if (!keys.isEmpty()) {
    const QByteArray tag = project.DocTagOfTabSelection(keys);
    // Without the blockers, checking a button here would send toggled and enter this method again
    // through _UpdateProjectFileList, with no keys, in the middle of the rebuild. A tag other than
    // the two below leaves the filter as it was.
    const QSignalBlocker wavesBlocker(m_wavesOnly);
    const QSignalBlocker montagesBlocker(m_montagesOnly);
    if (tag == "Wave")
      m_wavesOnly->setChecked(true);
    else if (tag == "AudioMontage")
      m_montagesOnly->setChecked(true);
  }
  TFileGroupFilter filter;
  if (m_currentProjectOnly->isChecked())
    filter.fileGroup = project.ActiveFileGroupKey();
  if (m_wavesOnly->isChecked())
    filter.docTags.insert("Wave");
  if (m_montagesOnly->isChecked())
    filter.docTags.insert("AudioMontage");
  bool anyListed = false;
  QList<TFileGroupKeyAndItemList> list = project.CollectFileItemSubSet(filter, &anyListed);
  // The marks go into the list before the tree is built from it; in the reverse order the tree
  // would be built without them.
  UpdateCheckState(list, checked);
  m_projectTree->BuildFileItemTree(list);
  int nChecked = 0;
  _EnableRenderUi(m_projectTree->FindItemsCheckState(&nChecked), nChecked);
  SetWidgetBackgroundHint(m_projectFiles->viewport(), anyListed ? QString() : PageText("No Files"));
}

// Both arguments are ignored; they are there so that the tree's check signal fits. The state is
// worked out anew on each call, which lets other methods call this without any.
void TBackstageExportPage::_EnableRenderUi(EItemsCheckState, int)
{
  // The active audio file or montage renders from here; with several files,
  // the checked ones, whole.
  const bool active = ActiveRenderable() != nullptr;
  // In the mode for several files the active document does not count: with nothing checked, Start
  // stays off even if a montage is active, and checked files can be rendered with no active
  // document at all.
  const bool renders = m_severalFiles ? !CheckedDocuments().isEmpty() : active;
  m_parts->setEnabled(active && !m_severalFiles);
  for (QWidget* widget : {static_cast<QWidget*>(m_renderNamedFileGroup),
                          static_cast<QWidget*>(m_optionsGroupBox), static_cast<QWidget*>(m_start)})
    widget->setEnabled(renders);
}

// The checked documents are gathered at the click, so the rendering gets the marks as they are at
// that moment, not as they were when the list was built.
void TBackstageExportPage::_StartRendering()
{
  // A rendering that did not start (a bad name, a refusal) keeps the page,
  // so the user can mend what was told.
  const bool started = m_severalFiles
                           ? m_renderHelper.StartSeveral(CheckedDocuments(), m_ownFolders->isChecked())
                           : m_renderHelper.Start();
  if (started)
    CloseBackstageView();
}

// Lets a caller open the page at a certain place: 4 leads to the file export, 10 to rendering the
// active file, and other numbers change nothing. Triggering the child also stores it as the last
// one chosen.
void TBackstageExportPage::ActivateSubPage(int subPage, int)
{
  if (subPage == 4)
    ShowFileSubPage("FileGroup");
  else if (subPage == 10)
    // The Render entry is asked for the active document ("Render..."), not
    // for the list the user may have chosen last.
    Navigator()->TriggerParentAndChild(kRenderFolder, kActiveFileChild);
}

// Borrows the shared file browser, sets it up for exporting a file group, and proposes the active
// group's title as the name, or an empty one if no group is active.
void TBackstageExportPage::ShowFileSubPage(const QByteArray& folder)
{
  Q_UNUSED(folder);
  // The one file export offered here: the names of the active file group's
  // files, one a line, a list that can be opened as a group again.
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->SetFileAction(kFileActionExport);
  browser->SetDocType(kDocTypeFileGroup);
  // Another page may have taken the browser into its own layout since the last visit; it is then
  // no longer in this stack and has to be added again.
  if (m_fileBrowserContainer->indexOf(browser) < 0)
    m_fileBrowserContainer->addWidget(browser);
  m_fileBrowserContainer->setCurrentWidget(browser);
  browser->show();
  // This method can run more than once before the page is hidden. The unique connections keep a
  // repeated call from attaching the slots twice, which would export twice for one press of Save.
  connect(browser, &TFileBrowser::SignalFileNameSelected, this,
          &TBackstageExportPage::_FileNameSelectedFromBrowser, Qt::UniqueConnection);
  connect(browser, &TFileBrowser::SignalUserHasPressedSave, this, &TBackstageExportPage::_ExportNow,
          Qt::UniqueConnection);
  connect(m_fileTitle1, &TLineEdit::SignalReturnKey, browser, &QDialog::accept, Qt::UniqueConnection);
  connect(m_fileTitle1, &TLineEdit::SignalEnterKey, browser, &QDialog::accept, Qt::UniqueConnection);
  const TFileGroup* group = TProject::Instance().ActiveFileGroup();
  m_fileTitle1->setText(group ? group->Title() : QString());
  m_labFileTitle->setEnabled(true);
  m_fileTitle1->setEnabled(true);
  m_subPages->setCurrentIndex(kFileSubPage);
  // Has to be set before _EnableExportButton is called below, which does nothing without it.
  // Setting the title above may already have called that method too early, hence the explicit call
  // at the end.
  m_fileSubPageShown = true;
  CallSlotAsync(m_fileTitle1, "setFocus");
  _EnableExportButton();
}

// A name of blanks alone counts as empty. The browser is touched only while this page is using it,
// since other pages set its Save button for their own needs.
void TBackstageExportPage::_EnableExportButton()
{
  if (m_fileSubPageShown && TFileBrowser::HasInstance())
    TFileBrowser::Instance()->EnableSaveButton(!m_fileTitle1->text().trimmed().isEmpty());
}

void TBackstageExportPage::_FileNameSelectedFromBrowser(const QString& name)
{
  // Only the file name goes into the field: picking /music/list.txt shows list.txt, and the folder
  // is asked of the browser when exporting. An empty name leaves what was typed.
  if (!name.isEmpty())
    m_fileTitle1->setText(QFileInfo(name).fileName());
}

void TBackstageExportPage::_ExportNow()
{
  const QString title = m_fileTitle1->text().trimmed();
  const TFileGroup* group = TProject::Instance().ActiveFileGroup();
  // Return in the name field can lead here too, so the conditions are tested again and do not rest
  // on the state of the Save button.
  if (title.isEmpty() || !group || !TFileBrowser::HasInstance())
    return;
  QString path = QDir(TFileBrowser::Instance()->CurrentPath()).filePath(title);
  // A name typed without a suffix gets one: list in the folder /music becomes /music/list.txt,
  // while list.csv stays as it is.
  if (QFileInfo(title).suffix().isEmpty())
    path += QStringLiteral(".txt");
  const TStatus written = WriteFileGroupNames(*group, path);
  if (!written) {
    // The page stays for another name or folder.
    ShowError(written.Error());
    return;
  }
  CloseBackstageView();
}

void TBackstageExportPage::showEvent(QShowEvent* event)
{
  // Each visit starts without the file sub-page; ShowFileSubPage sets the flag again if it is
  // asked for.
  m_fileSubPageShown = false;
  // On the first show no folder is open yet, so Render is opened, which also creates its children.
  if (!Navigator()->ActiveFolderAction())
    Navigator()->TriggerFolderAction(kRenderFolder, false);
  // The active document may have changed while the page was hidden, when ConfigureForDocument
  // returns early, so the sub-page is loaded afresh in the mode chosen last.
  if (Navigator()->NumFolderActions() == 1)
    ShowRenderSubPage(RendersSeveralFiles());
  TBackstagePage::showEvent(event);
}

void TBackstageExportPage::hideEvent(QHideEvent* event)
{
  // The browser is shared with the other pages: it leaves with nothing of
  // this page's attached.
  if (m_fileSubPageShown && TFileBrowser::HasInstance()) {
    // Undoes the connections of ShowFileSubPage in both directions. If the first remained,
    // pressing Save for another page would also run _ExportNow here; if the second did, Return in
    // this page's name field would still accept the browser.
    disconnect(TFileBrowser::Instance(), nullptr, this, nullptr);
    disconnect(m_fileTitle1, nullptr, TFileBrowser::Instance(), nullptr);
    m_fileSubPageShown = false;
  }
  // The choices made here reach the shared render settings, and the Render
  // section, when the page is left.
  if (m_renderHelper.Document())
    m_renderHelper.ReadOptions();
  // Written on every hide, also when nothing changed.
  SaveRememberedFields(RememberingFields(), QString::fromLatin1(kExportView));
  // The setting writes this copy and not the navigator's own memory, so without the assignment the
  // choices of this visit would not be there in the next run.
  s_folderHistory = Navigator()->Memory();
  UpdateDocTypeHistory();
  TBackstagePage::hideEvent(event);
}
