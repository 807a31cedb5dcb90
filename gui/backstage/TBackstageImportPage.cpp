/*
 * Places the shared file browser in the backstage, set to import, and decides which of two folders
 * it serves: audio for a montage or audio of unknown format. The constructor builds the menu,
 * OpenFolder brings the browser in and sets it up, and FollowFocusedDocument records whether a
 * montage has the focus. Each showing refreshes that record first, because the choice of folder
 * depends on it. Since the browser is shared, hiding the page enables it again.
 */
#include "gui/backstage/TBackstageImportPage.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kWaveFolder[] = "Wave";
const char kUnknownFolder[] = "UnknownWave";

bool IsMontage(const TDocument* document)
{
  // No document, or one without a factory, counts as no montage.
  return document && document->GetFactory() && document->GetFactory()->DocType() == kDocTypeAudioMontage;
}

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_Import", text);
}

} // namespace

TBackstageImportPage::TBackstageImportPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, true), m_mainWindow(mainWindow)
{
  setObjectName("Backstage_Import");
  resize(798, 655);
  setMinimumSize(637, 445);
  auto* layout = new QGridLayout(this);
  layout->setObjectName("gridLayout");
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget, 0, 0);
  auto* right = new QVBoxLayout;
  right->setObjectName("verticalLayout_2");
  right->setSizeConstraint(QLayout::SetMinimumSize);
  right->setContentsMargins(9, 9, 9, 9);
  m_subPages = new QStackedWidget(this);
  m_subPages->setObjectName("m_subPages");
  right->addWidget(m_subPages);
  layout->addLayout(right, 0, 1);
  layout->setColumnStretch(1, 1);

  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Import"));
  SetPageIcon(Icon("import 16"));

  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  const TDocFactory* waves = TDocManager::Instance().FindFactory(kWaveFolder);
  QAction* wave =
      navigator->AddStableFolder(kWaveFolder, DocumentKindIcon(waves), PageText("Audio File to Montage"),
                                 TGroupSpec(45, 1), [this](const QByteArray& folder) { OpenFolder(folder); });
  // Matches m_montageFocused, which starts false; FollowFocusedDocument changes both together.
  wave->setEnabled(false);
  // While this flag is false, showEvent brings up the montage folder whenever a montage has the
  // focus.
  connect(wave, &QAction::triggered, this, [this] { m_unknownChosen = false; });
  navigator->AddSeparator();
  navigator->AddSeparator();
  QAction* unknown =
      navigator->AddStableFolder(kUnknownFolder, Icon("unknown_audio 16"), PageText("Unknown Audio"),
                                 TGroupSpec(45, 1), [this](const QByteArray& folder) { OpenFolder(folder); });
  connect(unknown, &QAction::triggered, this, [this] { m_unknownChosen = true; });
  QAction* cd =
      navigator->AddStableAction("CD-Grabbing", Icon("grab_cd 16"), PageText("Audio CD"), TGroupSpec(6, 1));
  connect(cd, &QAction::triggered, this, [this] {
    CloseBackstageView();
    TriggerMainWindowCommand(m_mainWindow, "ActImportFromAudioCd");
  });
  navigator->AddSeparator();
  navigator->UpdateMenuWidth(true);
}

void TBackstageImportPage::OpenFolder(const QByteArray& folder)
{
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->SetFileAction(kFileActionImport);
  // Another page's stack may hold the browser at this moment. Adding it here gives it a new parent
  // and so takes it out of that stack.
  if (m_subPages->indexOf(browser) < 0)
    m_subPages->addWidget(browser);
  m_subPages->setCurrentWidget(browser);
  // The folder id is also the name under which the document type is looked up.
  browser->SetDocType(unsigned(TDocManager::DocTypeFromName(folder)));
  FocusLater(browser);
  const bool toMontage = folder == kWaveFolder;
  // Files for a montage need one to go into.
  browser->setEnabled(!toMontage || m_montageFocused);
  // This runs each time the folder is opened, so UniqueConnection keeps the connections from
  // piling up. Queued, the view hides only after the browser has finished sending its signal. The
  // other folder drops the connection, and a drag from there does not hide the view through it.
  if (toMontage)
    connect(browser, SIGNAL(SignalUserStartsDragging()), BackstageView(), SLOT(_Hide()),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  else
    disconnect(browser, SIGNAL(SignalUserStartsDragging()), BackstageView(), SLOT(_Hide()));
}

void TBackstageImportPage::FollowFocusedDocument(TDocument* document)
{
  m_montageFocused = IsMontage(document);
  if (QAction* wave = Navigator()->StableAction(kWaveFolder))
    wave->setEnabled(m_montageFocused);
  // The browser is left alone unless this page is visible with the montage folder active, as
  // another page may be using it.
  if (isVisible() && Navigator()->ActiveFolderId() == kWaveFolder && TFileBrowser::HasInstance())
    TFileBrowser::Instance()->setEnabled(m_montageFocused);
}

void TBackstageImportPage::ActivateSubPage(int subPage, int flags)
{
  if (subPage == kSubPageWave)
    Navigator()->TriggerFolderAction(kWaveFolder, false);
}

void TBackstageImportPage::showEvent(QShowEvent* event)
{
  // The focus as it is now: closing the last document need not tell it.
  FollowFocusedDocument(TDocManager::Instance().ActiveDoc());
  // With a montage in focus, files go into it unless the user chose
  // otherwise: File > Import is where a new user looks for that.
  QAction* folder = Navigator()->ActiveFolderAction();
  // The folder used last is kept if its entry is enabled. With no montage in focus the montage
  // entry is disabled, so a page left on it comes back on the unknown-audio folder.
  QByteArray id = folder && folder->isEnabled() ? Navigator()->ActiveFolderId() : QByteArray(kUnknownFolder);
  if (m_montageFocused && !m_unknownChosen)
    id = kWaveFolder;
  // Triggered at every showing, even for the folder used last, because the browser may have been
  // moved or set up differently in the meantime.
  Navigator()->TriggerFolderAction(id, false);
  TBackstagePage::showEvent(event);
}

void TBackstageImportPage::hideEvent(QHideEvent* event)
{
  // OpenFolder may have disabled the browser for want of a montage; whoever uses it next must find
  // it enabled.
  if (TFileBrowser::HasInstance())
    TFileBrowser::Instance()->setEnabled(true);
  QWidget::hideEvent(event);
}
