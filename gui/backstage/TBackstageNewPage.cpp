/*
 * Offers the ways to start a new document: a template, custom properties, a command on the current
 * file, or a podcast. The navigator drives it: opening a folder creates its child actions, and
 * triggering a child records the folder, fills one page of the stack from current state and shows
 * it. The Create buttons and the template list then build a document, insert it into the project
 * and close the backstage view. Custom patterns and navigator memory live in statics outside the
 * page object, so they outlast it and are stored by one setting. The recorded folder decides which
 * factory the template functions work with.
 */
#include "gui/backstage/TBackstageNewPage.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TTemplateHelper.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TemplateList.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/backstage/NavigatorMemory.h"
#include "gui/widgets/AudioPropertyCombos.h"
#include "gui/widgets/SampleRateMenu.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveCreation.h"
#include "model/montage/MontageTemplates.h"
#include "model/montage/TMontage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These names are used both as navigator folder keys and as the names the document factories are
// looked up by, and m_folder holds one of them. They must stay the same in all these uses.
const char kWaveFolder[] = "Wave";
const char kMontageFolder[] = "AudioMontage";

// The process-wide state of the page, kept by the setting "zBackstageNew".
TSamplePattern s_customPattern = DefaultSamplePattern();
// The page changes only the sample rate of this pattern; the other values come from here or from
// the stored setting.
TSamplePattern s_customMontagePattern(0x8105, 2, true, 44100);
TNavigatorMemory s_folderHistory;

// The tags here must match those in WriteNewPageSetting one for one; a tag changed on one side
// only would no longer find the value the other side stored.
void ReadNewPageSetting(TTaggedInputStream& stream)
{
  s_customPattern.Read(stream, "pat");
  s_customMontagePattern.Read(stream, "mon");
  ReadNavigatorMemory(stream, "his", s_folderHistory);
}

// The folder history written here is the copy taken by hideEvent, not the live navigator memory,
// so a change made on a page still showing is not in it yet.
void WriteNewPageSetting(TTaggedOutputStream& stream)
{
  s_customPattern.Write(stream, "pat");
  s_customMontagePattern.Write(stream, "mon");
  WriteNavigatorMemory(stream, "his", s_folderHistory);
}

// Must stay below the three statics above. Objects of one source file are constructed in the order
// they are defined and destroyed in reverse, so the state exists for as long as this object does.
const TAutoSetting kNewPageSetting("zBackstageNew", ReadNewPageSetting, WriteNewPageSetting);

// The English text is itself the lookup key within the "Backstage_New" context. Rewording a
// literal passed here detaches it from its translation, and the English text is then shown as it
// stands.
QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_New", text);
}

// The minimum width is taken from the size hint, so text, icon and icon size must be set before
// it. A hint of 100 pixels gives a minimum of 120, which leaves room around the translated text
// whatever its length.
QPushButton* MakeCreateButton(QWidget* parent, const char* name)
{
  auto* button = new QPushButton(PageText("Create"), parent);
  button->setObjectName(name);
  button->setMinimumHeight(45);
  button->setIcon(QIcon(":/icons/new 24.png"));
  button->setIconSize(QSize(32, 32));
  button->setMinimumWidth(int(button->sizeHint().width() * 1.2));
  return button;
}

// The bold flag is set on a copy of the label's font and takes effect only through setFont.
QLabel* MakeCaption(QWidget* parent, const QString& text, const char* name)
{
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(name);
  QFont font = caption->font();
  font.setBold(true);
  caption->setFont(font);
  return caption;
}

// The buddy must already exist, which is why the form builders create each combo box before the
// row that labels it.
QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name, QWidget* buddy)
{
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

} // namespace

// Hands out the live static, not a copy: a change made through it shows up the next time
// FillCustomWave runs and goes into the stored setting.
TSamplePattern& TBackstageNewPage::CustomPattern()
{
  return s_customPattern;
}

TSamplePattern& TBackstageNewPage::CustomMontagePattern()
{
  return s_customMontagePattern;
}

// BuildForm has to come first: it creates the widgets that the connections below use and the
// placeholder that SetupNavigator puts the menu into.
TBackstageNewPage::TBackstageNewPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, true), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("New"));
  SetPageIcon(Icon("new 16"));
  SetupNavigator();
  connect(m_customWave, &QPushButton::clicked, this, &TBackstageNewPage::_NewCustomWave);
  connect(m_customMontage, &QPushButton::clicked, this, &TBackstageNewPage::_NewCustomMontage);
  connect(m_create, &QPushButton::clicked, this, [this] { RunListEntry(); });
  connect(m_list, &QListWidget::itemActivated, this, [this] { RunListEntry(); });
  connect(m_templates, &QListWidget::currentItemChanged, this,
          &TBackstageNewPage::_CurrentTemplateItemChanged);
  // Queued, so that the list has finished handling the mouse click before the slot runs, as the
  // slot may open a dialog, refill this very list or close the view. Only the left button emits
  // itemClicked; the right button is dealt with through itemPressed.
  connect(m_templates, &QListWidget::itemClicked, this, &TBackstageNewPage::_NewFromCurrentTemplate,
          Qt::QueuedConnection);
  connect(m_templates, &QListWidget::itemPressed, this, &TBackstageNewPage::_TemplateItemPressed);
  m_templates->installEventFilter(this);
}

// Defined here and not in the header because destroying the unique_ptr needs the complete
// TTemplateHelper, which the header only declares.
TBackstageNewPage::~TBackstageNewPage() = default;

// Creates the widgets without their data. The combo boxes and lists stay empty until a navigator
// child is triggered and its fill function runs.
void TBackstageNewPage::BuildForm()
{
  setObjectName("Backstage_New");
  resize(637, 557);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget);
  auto* global = new QWidget(this);
  global->setObjectName("m_globalSubPage");
  auto* globalLayout = new QHBoxLayout(global);
  globalLayout->setContentsMargins(8, 10, 0, 0);
  m_stack = new QStackedWidget(global);
  m_stack->setObjectName("m_stack");
  globalLayout->addWidget(m_stack, 1);
  layout->addWidget(global, 1);
  // The order of these four calls gives the pages their indexes and must match EStackPage:
  // templates 0, custom audio file 1, command list 2, custom montage 3. The rest of the code
  // switches pages by those enumerators.
  m_stack->addWidget(BuildTemplatePage());
  m_stack->addWidget(BuildCustomWavePage());
  m_stack->addWidget(BuildMenuPage());
  m_stack->addWidget(BuildCustomMontagePage());
  m_stack->setCurrentIndex(kMontageCreateBlank);
}

QWidget* TBackstageNewPage::BuildTemplatePage()
{
  auto* page = new QWidget(m_stack);
  page->setObjectName("m_templatePage");
  auto* layout = new QVBoxLayout(page);
  layout->setSpacing(6);
  layout->addWidget(MakeCaption(page, PageText("Templates"), "m_templateCaption"));
  m_templates = new QListWidget(page);
  m_templates->setObjectName("m_templates");
  m_templates->setFrameShape(QFrame::NoFrame);
  // The list lies on the page itself, not in a white box of its own.
  m_templates->viewport()->setAutoFillBackground(false);
  // Icons wrap from left to right and are laid out again when the list is resized; static movement
  // keeps the user from dragging them out of place.
  m_templates->setViewMode(QListView::IconMode);
  m_templates->setIconSize(QSize(48, 48));
  m_templates->setMovement(QListView::Static);
  m_templates->setFlow(QListView::LeftToRight);
  m_templates->setResizeMode(QListView::Adjust);
  m_templates->setSpacing(8);
  m_templates->setMinimumWidth(400);
  layout->addWidget(m_templates, 1);
  m_useTemplateName = new QCheckBox(PageText("Use Template Name as Default File Name"), page);
  m_useTemplateName->setObjectName("m_useTemplateName");
  m_useTemplateName->setWhatsThis(
      PageText("If this option is activated, the new document will be assigned the "
               "template name. If not, the name will be \"Untitled\"."));
  layout->addWidget(m_useTemplateName);
  return page;
}

// The combo boxes carry their values as item data, which FillCustomWave selects by and
// _NewCustomWave reads back, so the shown texts can be translated freely.
QWidget* TBackstageNewPage::BuildCustomWavePage()
{
  auto* page = new QWidget(m_stack);
  page->setObjectName("m_waveCreateBlank");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(MakeCaption(page, PageText("Properties"), "m_captionWaveProperties"));
  auto* form = new QFormLayout;
  m_bits = new QComboBox(page);
  m_bits->setObjectName("m_bits");
  m_bits->setWhatsThis(PageText("The accuracy of samples in the audio stream."));
  m_channelsWave = new QComboBox(page);
  m_channelsWave->setObjectName("m_channelsWave");
  m_channelsWave->setWhatsThis(PageText("The number of audio channels (mono, stereo)."));
  m_sampleRateWave = new QComboBox(page);
  m_sampleRateWave->setObjectName("m_sampleRateWave");
  m_sampleRateWave->setWhatsThis(PageText("The number of audio samples per second."));
  form->addRow(MakeLabel(page, PageText("Bit Resolution"), "m_labBits", m_bits), m_bits);
  form->addRow(MakeLabel(page, PageText("Channels"), "m_labChannels", m_channelsWave), m_channelsWave);
  form->addRow(MakeLabel(page, PageText("Sample Rate"), "m_labSampleRate", m_sampleRateWave),
               m_sampleRateWave);
  layout->addLayout(form);
  m_customWave = MakeCreateButton(page, "m_customWave");
  layout->addWidget(m_customWave, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return page;
}

QWidget* TBackstageNewPage::BuildCustomMontagePage()
{
  auto* page = new QWidget(m_stack);
  page->setObjectName("m_montageCreateBlank");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(MakeCaption(page, PageText("Properties"), "m_captionMontageProperties"));
  auto* form = new QFormLayout;
  m_channelsMontage = new QComboBox(page);
  m_channelsMontage->setObjectName("m_channelsMontage");
  m_channelsMontage->setMinimumWidth(120);
  m_sampleRateMontage = new QComboBox(page);
  m_sampleRateMontage->setObjectName("m_sampleRateMontage");
  m_sampleRateMontage->setMaxVisibleItems(30);
  form->addRow(MakeLabel(page, PageText("Channels"), "m_labChannelsMontage", m_channelsMontage),
               m_channelsMontage);
  form->addRow(MakeLabel(page, PageText("Sample Rate"), "m_labSampleRate_2", m_sampleRateMontage),
               m_sampleRateMontage);
  layout->addLayout(form);
  m_customMontage = MakeCreateButton(page, "m_customMontage");
  layout->addWidget(m_customMontage, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return page;
}

// One page serves both folders: FillActionList sets the caption and replaces the entries for
// whichever "From Current File" child was triggered.
QWidget* TBackstageNewPage::BuildMenuPage()
{
  auto* page = new QWidget(m_stack);
  page->setObjectName("m_menuPage");
  auto* layout = new QVBoxLayout(page);
  m_listCaption = MakeCaption(page, QString(), "m_listCaption");
  layout->addWidget(m_listCaption);
  m_list = new QListWidget(page);
  m_list->setObjectName("m_list");
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setSpacing(1);
  layout->addWidget(m_list, 1);
  m_create = MakeCreateButton(page, "m_create");
  layout->addWidget(m_create, 0, Qt::AlignLeft);
  return page;
}

// Adds the two document folders and the podcast entry. A folder appears only if its factory is
// registered; its children are created later, when the navigator calls BuildFolder with the
// folder's name.
void TBackstageNewPage::SetupNavigator()
{
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  // Gives the navigator the remembered choices before the folders are added, so they are in place
  // when a folder is first opened. hideEvent copies them back.
  navigator->Memory() = s_folderHistory;
  TDocManager& manager = TDocManager::Instance();
  if (TDocFactory* waves = manager.FindFactory(kWaveFolder))
    navigator->AddStableFolder(kWaveFolder, DocumentKindIcon(waves), PageText("Audio File"),
                               TGroupSpec(21, 1), [this](const QByteArray& folder) { BuildFolder(folder); });
  if (TDocFactory* montages = manager.FindFactory(kMontageFolder))
    navigator->AddStableFolder(kMontageFolder, DocumentKindIcon(montages), PageText("Audio Montage"),
                               TGroupSpec(21, 1), [this](const QByteArray& folder) { BuildFolder(folder); });
  navigator->AddSeparator();
  const TDocFactory* podcasts = manager.FindFactory("Podcast");
  // Unlike the folders, this entry is added even without a podcast factory; only its icon then
  // falls back to a general one.
  QAction* podcast =
      navigator->AddStableAction("Podcast", podcasts ? DocumentKindIcon(podcasts) : Icon("podcast 16"),
                                 PageText("Create Podcast"), TGroupSpec(6, 0));
  connect(podcast, &QAction::triggered, this, &TBackstageNewPage::SignalNewPodcast);
  // The page answers its own signal, so emitting it from elsewhere has the same effect as the menu
  // entry. The view stays open when the command reports that it did not run.
  connect(this, &TBackstageNewPage::SignalNewPodcast, this, [this] {
    if (TriggerMainWindowCommand(m_mainWindow, "ActNewPodcast"))
      CloseBackstageView();
  });
  navigator->UpdateMenuWidth(true);
}

// Creates the three children of a folder, adds them to the navigator, and then triggers one so
// that the stack shows a page belonging to that folder.
void TBackstageNewPage::BuildFolder(const QByteArray& folder)
{
  TNavigatorMenu* navigator = Navigator();
  struct TChild
  {
    int id;
    const char* text;
  };
  // Picks the ids by folder: "AudioMontage" gives 5, 6 and 4, and "Wave" gives 2, 3 and 1, in the
  // order Custom, From Current File, Templates. The ids differ between folders so that one switch
  // can tell all six children apart.
  const bool montage = folder == kMontageFolder;
  const TChild children[] = {{montage ? kMontageCustom : kWaveCustom, "Custom"},
                             {montage ? kMontageFromCurrent : kWaveFromCurrent, "From Current File"},
                             {montage ? kMontageTemplates : kWaveTemplates, "Templates"}};
  QList<QAction*> actions;
  for (const TChild& child : children) {
    QAction* action = navigator->CreateActionAndButton(child.id, Icon("Nil 16"), PageText(child.text), true,
                                                       TGroupSpec(41, 1));
    const int id = child.id;
    // Captures id and folder by value, because the action is triggered long after the loop
    // variable and the reference parameter are gone. m_folder is set before the switch since
    // ShowTemplates picks its factory by it.
    connect(action, &QAction::triggered, this, [this, id, folder] {
      m_folder = folder;
      switch (id) {
      case kWaveCustom:
        FillCustomWave();
        m_stack->setCurrentIndex(kWaveCreateBlank);
        m_customWave->setFocus();
        break;
      case kWaveFromCurrent:
        FillWaveActionList();
        m_stack->setCurrentIndex(kMenuPage);
        break;
      case kMontageCustom:
        FillCustomMontage();
        m_stack->setCurrentIndex(kMontageCreateBlank);
        m_customMontage->setFocus();
        break;
      case kMontageFromCurrent:
        FillMontageActionList();
        m_stack->setCurrentIndex(kMenuPage);
        break;
      // Both template ids, 1 and 4, end up here. They need no cases of their own because m_folder
      // already tells the kinds apart.
      default:
        ShowTemplates();
        break;
      }
      // Records the child in the navigator's memory, which hideEvent later copies into the stored
      // history.
      Navigator()->StoreLastChildId(id);
    });
    actions.append(action);
  }
  // The order matters: the children must be added before ConfigureForDocument can enable or
  // disable them by id, and that must be done before one is triggered, so that the choice is made
  // with their current state.
  navigator->AddChildActions(folder, actions, isVisible());
  ConfigureForDocument(ActiveDocument());
  navigator->TriggerCheckableChildAction(QVariant());
  navigator->UpdateMenuWidth(true);
}

void TBackstageNewPage::ConfigureForDocType(int docType)
{
  SetDocTypeName(TDocManager::DocTypeName(docType));
}

// Looks up the active document through the main window and ignores the argument. With an audio
// file active both "From Current File" children are enabled, since a montage can be created from
// an audio file; with a montage active only the montage one is.
void TBackstageNewPage::ConfigureForDocument(TDocument* document)
{
  Navigator()->EnableChildAction(int(kWaveFromCurrent),
                                 ActiveDocumentOfKind(m_mainWindow, kWaveFolder) != nullptr);
  Navigator()->EnableChildAction(int(kMontageFromCurrent),
                                 ActiveDocumentOfKind(m_mainWindow, kWaveFolder) != nullptr ||
                                     ActiveDocumentOfKind(m_mainWindow, kMontageFolder) != nullptr);
}

// The three buttons sit on different pages of the stack, so at most one is visible. The template
// page has none, and there the call does nothing.
void TBackstageNewPage::TriggerDefaultAction()
{
  for (QPushButton* button : {m_create, m_customWave, m_customMontage})
    if (button->isVisible()) {
      button->click();
      return;
    }
}

// Loads the combo boxes from the pattern last used. It runs each time the "Custom" child is
// triggered, so choices that were never confirmed with Create are dropped.
void TBackstageNewPage::FillCustomWave()
{
  // The callback is empty because nothing has to follow a change of rate; _NewCustomWave reads the
  // selected rate when it needs it.
  SetupSampleRateCombo(m_sampleRateWave, s_customPattern.GetSampleRate(), [](int) {});
  SelectSampleRateInCombo(m_sampleRateWave, s_customPattern.GetSampleRate(), true);
  FillChannelsCombo(m_channelsWave, false);
  m_channelsWave->setEnabled(true);
  const TChannelSet& channels = s_customPattern.ChannelSet();
  const int count = channels.GetChannelCount();
  // Two channels can be stored in two ways, and the sign of the item data tells them apart: 2 is
  // interleaved, -2 is not. A pattern with mask 3 that is not interleaved selects -2; otherwise
  // the plain channel count is used.
  const int selected = channels.GetMask() == 3 && !s_customPattern.IsInterleaved() ? -2 : count;
  // findData returns -1 for a value that is not in the list; qMax turns that into 0, so the first
  // entry is selected and the combo box is not left blank.
  m_channelsWave->setCurrentIndex(qMax(0, m_channelsWave->findData(selected)));
  FillBitResolutionCombo(m_bits, true);
  m_bits->setCurrentIndex(qMax(0, m_bits->findData(s_customPattern.Format().GetSignedBits())));
}

// Writes the choices into the shared pattern before creating the file, so they are remembered even
// when creation returns null. In that case the page stays open.
void TBackstageNewPage::_NewCustomWave()
{
  s_customPattern.SetSampleRate(GetLastSelectedSampleRate(m_sampleRateWave));
  s_customPattern.Format().SetFromBits(m_bits->currentData().toInt(), 1);
  // Reverses the coding used in FillCustomWave: -2 gives a pattern that is not interleaved with
  // qAbs(-2) = 2 channels, while 2 gives an interleaved one with 2 channels.
  const int channels = m_channelsWave->currentData().toInt();
  s_customPattern.SetInterleaved(channels > 0);
  s_customPattern.ChannelSet().SetChannelCount(qAbs(channels), -1);
  TWave* wave = NewWaveFromPattern(s_customPattern, QString());
  if (!wave)
    return;
  TProject::Instance().InsertDoc(wave, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  // The new file opens in a tab behind the page: show it, as a template does.
  CloseBackstageView();
}

void TBackstageNewPage::FillCustomMontage()
{
  SetupSampleRateCombo(m_sampleRateMontage, s_customMontagePattern.GetSampleRate(), [](int) {});
  SelectSampleRateInCombo(m_sampleRateMontage, s_customMontagePattern.GetSampleRate(), true);
  // A montage always mixes to stereo.
  m_channelsMontage->clear();
  // The single entry is for display only: the box is disabled, and _NewCustomMontage takes the
  // channels from the pattern without reading it.
  m_channelsMontage->addItem(PageText("Stereo"), 2);
  m_channelsMontage->setEnabled(false);
}

// Only the rate comes from the form. It is stored before the factory is asked, so it is kept when
// no factory is found or no montage is made; the view then stays open.
void TBackstageNewPage::_NewCustomMontage()
{
  s_customMontagePattern.SetSampleRate(GetLastSelectedSampleRate(m_sampleRateMontage));
  TDocFactory* factory = TDocManager::Instance().FindFactory(kMontageFolder);
  TDocument* montage =
      factory ? factory->CreateEmpty(nullptr, &s_customMontagePattern, true, false) : nullptr;
  if (!montage)
    return;
  TProject::Instance().InsertDoc(montage, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  CloseBackstageView();
}

// The strings are command keys in the action registry, and a null pointer asks FillActionList for
// a gap between groups.
void TBackstageNewPage::FillWaveActionList()
{
  FillActionList(PageText("Create from Current Audio File"),
                 {"ActWaveEmptyCopy", nullptr, "ActWaveCopyAsIs", "ActWaveLeftChannelCopy",
                  "ActWaveRightChannelCopy", nullptr, "ActWaveCopyToStereo", "ActWaveCopyToMono",
                  "ActWaveCopyToMonoAlt", nullptr, "ActCreatePodcastFromWave"});
}

void TBackstageNewPage::FillMontageActionList()
{
  FillActionList(PageText("Create from Current File"),
                 {"ActMontageEmptyCopy", "ActCloneMontage", nullptr, "ActCreateAudioMontageFromWave"});
}

// Rebuilds the list from command keys, borrowing text and icon from the registered actions. The
// enabled state is a snapshot taken now; an action that changes later does not update its entry
// until the list is filled again.
void TBackstageNewPage::FillActionList(const QString& caption, const QList<const char*>& keys)
{
  m_listCaption->setText(caption);
  m_list->clear();
  TActionRegistry* registry = m_mainWindow ? m_mainWindow->GetActionRegistry() : nullptr;
  for (const char* key : keys) {
    if (!key) {
      // Passing the list to the constructor appends the item and makes the list its owner. Without
      // flags it can be neither selected nor run, so it serves purely as a 6 pixel gap.
      auto* separator = new QListWidgetItem(m_list);
      separator->setFlags(Qt::NoItemFlags);
      separator->setSizeHint(QSize(1, 6));
      continue;
    }
    TAction* action = registry ? registry->Find(key) : nullptr;
    // A key with no registered action still gets an entry, which shows the key itself and is
    // disabled below.
    auto* item = new QListWidgetItem(action ? action->icon() : QIcon(),
                                     action ? action->text() : QString(key), m_list);
    // RunListEntry hands this key to the main window, so the entry's visible text plays no part in
    // running the command.
    item->setData(Qt::UserRole, QByteArray(key));
    if (!action || !action->isEnabled())
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
  }
  // The callers switch the stack to this list only after the function returns. The zero timer sets
  // the focus once control is back in the event loop, when the list is on screen; with the list as
  // context, the call is dropped if the list is destroyed first.
  QTimer::singleShot(0, m_list, qOverload<>(&QWidget::setFocus));
}

// Serves both the Create button and activating an entry. The flags are checked here because the
// button can be clicked while the current entry is disabled, or when there is no current entry.
void TBackstageNewPage::RunListEntry()
{
  QListWidgetItem* item = m_list->currentItem();
  if (!item || !(item->flags() & Qt::ItemIsEnabled))
    return;
  // Keeps its own copy of the list to compare with after the command. Finding a document that was
  // not there before means one was created; a command that ran but added none, such as a cancelled
  // one, leaves the view open.
  const QList<TDocument*> before = TDocManager::Instance().Documents();
  if (!TriggerMainWindowCommand(m_mainWindow, item->data(Qt::UserRole).toByteArray()))
    return;
  // The copy opens in a tab of its own behind the view: show it.
  for (TDocument* document : TDocManager::Instance().Documents())
    if (!before.contains(document)) {
      CloseBackstageView();
      return;
    }
}

// Makes the helper match m_folder and reuses it while the factory stays the same. If no factory is
// found the helper is left as it was, which can be null.
void TBackstageNewPage::EnsureTemplateHelper()
{
  TDocFactory* factory = TDocManager::Instance().FindFactory(m_folder);
  if (factory && (!m_templateHelper || m_templateHelper->Factory() != factory))
    m_templateHelper = std::make_unique<TTemplateHelper>(factory);
}

// Refills the list on each call, so it follows a change of folder as well as template files added
// meanwhile.
void TBackstageNewPage::ShowTemplates()
{
  EnsureTemplateHelper();
  if (m_templateHelper)
    FillTemplateList(*m_templateHelper, m_templates, true, true);
  m_useTemplateName->setText(PageText("Use Template Name as Default File Name"));
  m_stack->setCurrentIndex(kTemplatePage);
  m_templates->setFocus();
  // The current item is not necessarily a selected one; selecting it shows which template the
  // Return key will use.
  if (QListWidgetItem* current = m_templates->currentItem())
    current->setSelected(true);
}

// Handles a click and the Return key alike. The list mixes templates with the two entries "add"
// and "explore", which are recognised by their user data and not by their text; for a template the
// text is the name its file is found by.
void TBackstageNewPage::_NewFromCurrentTemplate(QListWidgetItem* item)
{
  EnsureTemplateHelper();
  if (!item || !m_templateHelper)
    return;
  const QString special = item->data(Qt::UserRole).toString();
  if (special == QLatin1String("add")) {
    _NewTemplate();
    return;
  }
  if (special == QLatin1String("explore")) {
    _ExploreTemplates();
    return;
  }
  TDocFactory* factory = m_templateHelper->Factory();
  TDocument* document = factory->CreateFromIndirectTemplateFile(m_templateHelper->TemplateFile(item->text()),
                                                                m_useTemplateName->isChecked() ? 2 : 1, true);
  if (!document)
    return;
  TProject::Instance().InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  CloseBackstageView();
}

// Offers the default-template menu on a right click. The signal does not say which button was
// pressed, so the application's button state is asked. Entries with user data are not templates
// and get no menu.
void TBackstageNewPage::_TemplateItemPressed(QListWidgetItem* item)
{
  EnsureTemplateHelper();
  if (!item || !(QApplication::mouseButtons() & Qt::RightButton) ||
      !item->data(Qt::UserRole).toString().isEmpty())
    return;
  TDocFactory* factory = m_templateHelper->Factory();
  QMenu menu(this);
  QAction* setDefault = menu.addAction(PageText("Set as Default"));
  setDefault->setCheckable(true);
  setDefault->setChecked(factory->DefaultTemplateName() == item->text());
  // Dismissing the menu returns something other than this action, and the default then stays as it
  // is.
  if (RunPopupMenu(menu, QCursor::pos()) != setDefault)
    return;
  // Choosing a checkable action toggles it first, so this is the new state: picking the entry on
  // the present default unchecks it and clears the default, while picking it on another template
  // makes that one the default.
  if (setDefault->isChecked()) {
    factory->SetDefaultTemplateName(item->text());
    InfoMessage(PageText("From now on, the command \"New\" <i>directly</i> creates a document based on the "
                         "template \"%1\"")
                    .arg(item->text()),
                TMessageOption("DefTemplate"));
  } else {
    factory->SetDefaultTemplateName(QString());
  }
}

// Keeps the helper in step with m_folder as the current entry moves; neither item is needed for
// that.
void TBackstageNewPage::_CurrentTemplateItemChanged(QListWidgetItem*, QListWidgetItem*)
{
  EnsureTemplateHelper();
}

// Makes a template from the active document, which must belong to the factory whose templates are
// shown; otherwise a message that closes by itself explains what to open. Montages go their own
// way through NewMontageTemplate.
void TBackstageNewPage::_NewTemplate()
{
  EnsureTemplateHelper();
  if (!m_templateHelper)
    return;
  TDocFactory* factory = m_templateHelper->Factory();
  TDocument* active = ActiveDocumentOfKind(m_mainWindow, m_folder);
  auto* wave = AudioFileOf(active);
  auto* montage = MontageOf(active);
  // The factory is compared only if the active document proved to be an audio file or a montage,
  // so the pointer is not used when there is none.
  if ((!wave && !montage) || active->GetFactory() != factory) {
    AutoCloseMessage_Info(
        PageText("To be able to create a template of type <b>\"%1\"</b>, please first open a "
                 "file of that type.")
            .arg(factory->DisplayName()),
        5000);
    return;
  }
  if (montage) {
    NewMontageTemplate(*montage);
    return;
  }
  // The document's own template dialog names the template and picks the
  // format proposed to the files made from it.
  QString name;
  bool created = false;
  const std::unique_ptr<TWaveTemplate> waveTemplate = TWaveSaver::CreateTemplate(*wave, name, created);
  // Trimmed before the checks, so a name of spaces alone counts as empty: " Mix " becomes "Mix",
  // while "a/b" and ".mix" are turned down.
  name = name.trimmed();
  // The name becomes a file name inside the template folder, never a path.
  if (!waveTemplate || !created || name.isEmpty() || name.contains(QLatin1Char('/')) ||
      name.startsWith(QLatin1Char('.')))
    return;
  // Creates the folder along with its parents when it does not exist yet. The list is refilled
  // only after the file was written, so that the new template shows up at once.
  QDir().mkpath(m_templateHelper->TemplateFolder());
  if (waveTemplate->WriteTemplateFile(m_templateHelper->TemplateFile(name)))
    FillTemplateList(*m_templateHelper, m_templates, true, true);
}

// Expects m_templateHelper to be set, which _NewTemplate has checked. The template montage is
// owned here and is not inserted into the project: it exists just long enough to be saved.
void TBackstageNewPage::NewMontageTemplate(const TMontage& montage)
{
  QString name;
  bool created = false;
  const std::unique_ptr<TMontage> made = CreateTemplateDocument(montage, name, created);
  name = name.trimmed();
  // The name becomes a file name inside the template folder, never a path.
  if (!made || !created || name.isEmpty() || name.contains(QLatin1Char('/')) ||
      name.startsWith(QLatin1Char('.')))
    return;
  QDir().mkpath(m_templateHelper->TemplateFolder());
  // A failed save shows its error and leaves the list as it was.
  if (TStatus saved = made->Save(m_templateHelper->TemplateFile(name), 2, false); !saved) {
    ShowError(saved.Error());
    return;
  }
  FillTemplateList(*m_templateHelper, m_templates, true, true);
}

void TBackstageNewPage::_ExploreTemplates()
{
  EnsureTemplateHelper();
  if (m_templateHelper)
    m_templateHelper->Explore();
}

// Lets Return and Enter use the current template. Returning true keeps the key from the list and
// from further handling; other events go on to the base class. Without a current item the pointer
// is null, which the slot checks for.
bool TBackstageNewPage::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_templates && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      _NewFromCurrentTemplate(m_templates->currentItem());
      return true;
    }
  }
  return TBackstagePage::eventFilter(watched, event);
}

// Opens the audio file folder when none is active yet, so the page does not come up without a
// chosen folder; on later shows the folder left open is kept.
void TBackstageNewPage::showEvent(QShowEvent* event)
{
  if (!Navigator()->ActiveFolderAction())
    Navigator()->TriggerFolderAction(kWaveFolder, false);
  TBackstagePage::showEvent(event);
}

// Copies the navigator's memory into the static, from where the setting stores it and a page
// created later takes it over in SetupNavigator.
void TBackstageNewPage::hideEvent(QHideEvent* event)
{
  s_folderHistory = Navigator()->Memory();
  UpdateDocTypeHistory();
  TBackstagePage::hideEvent(event);
}
