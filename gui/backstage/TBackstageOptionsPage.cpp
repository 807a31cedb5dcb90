#include "gui/backstage/TBackstageOptionsPage.h"

#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/ShortcutModel.h"
#include "gui/backstage/TCustomizeShortcutDialog.h"
#include "gui/plugins/TPluginSettingsDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/remote/TRemoteControlDevicesDialog.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/wavepreferences/TFolderPreferencesDialog.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/widgets/FixButtonNotUnderMouse.h"
#include "gui/widgets/TScopedAntiFlicker.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QString PageText(const char* text)
{
  return QCoreApplication::translate("TBackstageOptionsPage", text);
}

struct TEntry
{
  int subPage;
  const char* key;
  const char* icon; // empty: the icon of the document kind named by the key
  const char* text;
  void (TBackstageOptionsPage::*open)();
};

// The global groups, then (after a separator) the document kinds.
const TEntry kGlobalEntries[] = {
    {kSubPageGeneralPreferences, "Global", "Sonmira 16", QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Global"),
     &TBackstageOptionsPage::_LetUserEditGeneralPreferences},
    {kSubPageAudioConnections, "QBXAudioConnections", "speaker 16",
     QT_TRANSLATE_NOOP("TBackstageOptionsPage", "QBX Audio Connections"),
     &TBackstageOptionsPage::_LetUserEditQbxAudioConnections},
    {kSubPageShortcuts, "Shortcuts", "shortcut 16", QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Shortcuts"),
     &TBackstageOptionsPage::_LetUserEditShorcuts},
    {kSubPagePlugIns, "PlugIns", "plugin 16", QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Plug-ins"),
     &TBackstageOptionsPage::_LetUserEditPlugins},
    {kSubPageRemoteDevices, "Remote", "remote_device 16",
     QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Remote Devices"),
     &TBackstageOptionsPage::_LetUserEditRemoteDevices},
    {kSubPageFolders, "Folders", "folder 16", QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Folders"),
     &TBackstageOptionsPage::_LetUserEditFolders},
    // The text-variables command asks for this sub-page: without an entry
    // it would do nothing.
    {kSubPageVariables, "Variables", "variables 16",
     QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Variables and Text Snippets"),
     &TBackstageOptionsPage::_LetUserEditVariables},
};
const TEntry kDocumentEntries[] = {
    {kSubPageWavePreferences, "Wave", "", QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Audio Files"),
     &TBackstageOptionsPage::_LetUserEditWavePreferences},
    {kSubPageMontagePreferences, "AudioMontage", "",
     QT_TRANSLATE_NOOP("TBackstageOptionsPage", "Audio Montages"),
     &TBackstageOptionsPage::_LetUserEditMontageSettings},
};

} // namespace

TBackstageOptionsPage::TBackstageOptionsPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, true), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Preferences"));
  SetPageIcon(Icon("settings 16"));
  SetupNavigator();
}

TBackstageOptionsPage::~TBackstageOptionsPage()
{
  // The dialog must not call back into a page half destroyed.
  if (m_adapter)
    disconnect(m_adapter, nullptr, this, nullptr);
}

void TBackstageOptionsPage::BuildForm()
{
  setObjectName("Backstage_Options");
  resize(785, 625);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName("gridLayout");
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget);
  m_container = new QFrame(this);
  m_container->setObjectName("m_container");
  m_container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(m_container, 1);
  m_content = new QGridLayout(m_container);
  m_content->setSpacing(0);
  m_content->setContentsMargins(0, 0, 0, 0);
}

void TBackstageOptionsPage::SetupNavigator()
{
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  const auto add = [this, navigator](const TEntry& entry) {
    QIcon icon = Icon(entry.icon);
    if (!*entry.icon)
      if (TDocFactory* factory = TDocManager::Instance().FindFactory(entry.key))
        icon = DocumentKindIcon(factory);
    const auto open = entry.open;
    QAction* action = navigator->AddStableFolder(entry.key, icon, PageText(entry.text), TGroupSpec(45, 0),
                                                 [this, open](const QByteArray&) { (this->*open)(); });
    m_entries.insert(entry.subPage, action);
  };
  for (const TEntry& entry : kGlobalEntries)
    add(entry);
  for (QToolButton* button : navigator->findChildren<QToolButton*>())
    if (button->defaultAction() == m_entries.value(kSubPageGeneralPreferences))
      button->setProperty("_zid_NoColorChanges", true);
  navigator->AddSeparator();
  for (const TEntry& entry : kDocumentEntries)
    add(entry);
  navigator->UpdateMenuWidth(true);
}

void TBackstageOptionsPage::ActivateSubPage(int subPage, int)
{
  if (QAction* entry = m_entries.value(subPage))
    entry->trigger();
}

void TBackstageOptionsPage::ShowGlobal()
{
  Navigator()->TriggerFolderAction("Global", false);
}

QString TBackstageOptionsPage::NotYetText() const
{
  return m_notYet ? m_notYet->text() : QString();
}

void TBackstageOptionsPage::CloseContent()
{
  if (m_adapter) {
    // Its end is the page's doing here, not the user's OK or Cancel.
    disconnect(m_adapter, nullptr, this, nullptr);
    m_adapter->Close();
  }
  while (QLayoutItem* item = m_content->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      // Later: the dialog may be the one whose signal brought the page here.
      widget->deleteLater();
    }
    delete item;
  }
  m_adapter = nullptr;
  m_audioConnections = nullptr;
  m_notYet = nullptr;
  if (BackstageView())
    BackstageView()->update();
}

void TBackstageOptionsPage::SwitchContent(const std::function<TDialogAdapter*()>& createDialog)
{
  {
    const TScopedAntiFlicker antiFlicker(BackstageView());
    CloseContent();
    Embed(createDialog());
  }
  // The navigator's entries keep no hover look the mouse left meanwhile.
  for (QToolButton* button : Navigator()->findChildren<QToolButton*>())
    FixButtonNotUnderMouse(button);
}

void TBackstageOptionsPage::Embed(TDialogAdapter* adapter)
{
  m_adapter = adapter;
  m_content->addWidget(adapter, 0, 0);
  adapter->show();
  if (BackstageView())
    BackstageView()->update();
}

void TBackstageOptionsPage::CloseBackstageWhenFinished(TDialogAdapter* adapter)
{
  connect(adapter, &TDialogAdapter::SignalFinished, this, [this, adapter] {
    if (m_adapter == adapter) {
      CloseContent();
      CloseBackstageView();
    }
  });
}

void TBackstageOptionsPage::ShowNotYetAvailable(const QString& section)
{
  CloseContent();
  auto* label = new QLabel(PageText("The page \"%1\" is not available yet.").arg(section), m_container);
  label->setObjectName("m_placeholderText");
  label->setAlignment(Qt::AlignCenter);
  m_notYet = label;
  m_content->addWidget(label, 0, 0);
  label->show();
}

void TBackstageOptionsPage::_LetUserEditGeneralPreferences()
{
  SwitchContent([this] {
    TDialogAdapter* adapter =
        NewMainPreferencesDialog(m_container, BackstageView() ? BackstageView()->Ribbon() : nullptr);
    CloseBackstageWhenFinished(adapter);
    return adapter;
  });
}

void TBackstageOptionsPage::_LetUserEditQbxAudioConnections()
{
  // The check tells the user why not itself.
  if (!m_mainWindow || !m_mainWindow->MayEditAudioConnections()) {
    ShowGlobal();
    return;
  }
  SwitchContent([this] {
    TDialogAdapter* adapter = m_mainWindow->NewAudioConnectionsDialog(m_container);
    m_audioConnections = adapter->Dialog();
    CloseBackstageWhenFinished(adapter);
    return adapter;
  });
}

void TBackstageOptionsPage::OnPlayStopChange()
{
  if (m_audioConnections && m_audioConnections->isVisible())
    ShowGlobal();
}

void TBackstageOptionsPage::_LetUserEditShorcuts()
{
  SwitchContent([this] {
    // The record window's commands are listed whether or not it is open,
    // and so are the main window's numbered commands; the editor keeps their
    // registries while it lives, and the editor shown before (deleted later)
    // gives its own up now.
    delete m_recordingCommands;
    delete m_numberedCommands;
    m_recordingCommands = m_mainWindow ? m_mainWindow->CreateRecordWindowActions(nullptr) : nullptr;
    m_numberedCommands = m_mainWindow ? m_mainWindow->CreateNumberedCommands() : nullptr;
    RegisterActionRegistry(m_recordingCommands);
    RegisterActionRegistry(m_numberedCommands);
    TDialogAdapter* adapter = CreateCustomizeShortcutDialog(m_container, PageText("Shortcuts"),
                                                            BuildShortcutModel(AllActionRegistries()));
    for (TActionRegistry* registry : {m_recordingCommands.data(), m_numberedCommands.data()})
      if (registry)
        registry->setParent(adapter);
    return adapter;
  });
}

void TBackstageOptionsPage::_LetUserEditPlugins()
{
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent(
      [this] { return CreatePluginSettingsPage(m_container, TPluginSettingsDialog::kPageGeneral); });
}

void TBackstageOptionsPage::_LetUserEditRemoteDevices()
{
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent([this] { return CreateRemoteDevicesPage(m_container); });
}

void TBackstageOptionsPage::_LetUserEditFolders()
{
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent([this] {
    return new TDialogAdapter(m_container, new TFolderPreferencesDialog(nullptr, true),
                              TDialogAdapter::kAcceptOnClose);
  });
}

void TBackstageOptionsPage::_LetUserEditVariables()
{
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent([this] {
    return new TDialogAdapter(m_container, new TVariablesAndSnippetsDialog(nullptr, true, QString()),
                              TDialogAdapter::kAcceptOnClose);
  });
}

void TBackstageOptionsPage::_LetUserEditWavePreferences()
{
  if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
    // A dialog of its own over the main window; the page keeps its content.
    QWidget* window = BackstageView() ? BackstageView()->window() : nullptr;
    CloseBackstageView();
    // The backstage view closes before the dialog opens; user input
    // waits, so the page's command cannot run again in between.
    ProcessApplicationEvents("void TBackstageOptionsPage::_LetUserEditWavePreferences()", 5,
                             QEventLoop::ExcludeUserInputEvents);
    ShowWavePreferences(window, TWavePreferencesDialog::kPageNone);
    return;
  }
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent([this] {
    return new TDialogAdapter(m_container,
                              NewWavePreferencesDialog(nullptr, TWavePreferencesDialog::kPageNone),
                              TDialogAdapter::kAcceptOnClose);
  });
}

void TBackstageOptionsPage::_LetUserEditMontageSettings()
{
  TDialogAdapter* adapter = m_mainWindow ? m_mainWindow->NewMontageColorDialog(m_container) : nullptr;
  if (!adapter) {
    ShowNotYetAvailable(PageText("Audio Montages"));
    return;
  }
  // Shown without buttons: leaving the entry keeps what was edited.
  SwitchContent([adapter] { return adapter; });
}

void TBackstageOptionsPage::showEvent(QShowEvent* event)
{
  TBackstagePage::showEvent(event);
  // The engine comes after the page at start-up; it reports from its own
  // thread.
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    connect(engine.get(), &TPlaybackEngine::SignalPlayStopChange, this,
            &TBackstageOptionsPage::OnPlayStopChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  // The entry's dialog is made anew on every showing.
  TNavigatorMenu* navigator = Navigator();
  if (!navigator->ActiveFolderAction() || !navigator->TriggerFolderAction(navigator->ActiveFolderId(), false))
    ShowGlobal();
}

void TBackstageOptionsPage::hideEvent(QHideEvent* event)
{
  CloseContent();
  TBackstagePage::hideEvent(event);
}
