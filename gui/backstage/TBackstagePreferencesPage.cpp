/*
 * Fills the page with either the embedded preferences dialog or a centred notice, the two taking
 * turns in one layout. Each switch goes through ClearContent first, so the new content starts from
 * an empty page. A dialog that finishes is removed and closes the backstage, and the next show
 * event then builds a new one.
 */
#include "gui/backstage/TBackstagePreferencesPage.h"

#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TBackstageView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

TBackstagePreferencesPage::TBackstagePreferencesPage(TBackstageView* view) : TBackstagePage(view, true)
{
  setObjectName(QStringLiteral("BackstagePreferencesPage"));
  setWindowTitle(QCoreApplication::translate("TSonmiraBackstageView", "Preferences"));
  SetPageIcon(Icon("preferences 16"));
  auto* layout = new QVBoxLayout(this);
  m_notYet = new QLabel(this);
  m_notYet->setObjectName(QStringLiteral("m_placeholderText"));
  m_notYet->setAlignment(Qt::AlignCenter);
  m_notYet->hide();
  layout->addWidget(m_notYet);
}

void TBackstagePreferencesPage::ActivateSubPage(int subPage, int)
{
  m_subPage = subPage;
  if (subPage == kSubPageNone || subPage == kSubPageGeneralPreferences)
    ShowGlobalPreferences();
  else
    ShowNotYetAvailable(subPage);
}

void TBackstagePreferencesPage::showEvent(QShowEvent* event)
{
  TBackstagePage::showEvent(event);
  // isHidden tells whether the notice itself was hidden, even while the page is not yet on screen.
  // Content that ActivateSubPage has already put here stays.
  if (!m_adapter && m_notYet->isHidden())
    ShowGlobalPreferences();
}

void TBackstagePreferencesPage::ClearContent()
{
  if (m_adapter)
    delete m_adapter;
  m_notYet->hide();
}

void TBackstagePreferencesPage::ShowGlobalPreferences()
{
  ClearContent();
  m_adapter = NewMainPreferencesDialog(this, BackstageView() ? BackstageView()->Ribbon() : nullptr);
  layout()->addWidget(m_adapter);
  connect(m_adapter, &TDialogAdapter::SignalFinished, this, [this] {
    // The dialog is still emitting its signal here, so it is deleted later from the event loop and
    // not at once.
    if (m_adapter)
      m_adapter->deleteLater();
    CloseBackstageView();
  });
}

void TBackstagePreferencesPage::ShowNotYetAvailable(int subPage)
{
  // The names are only marked for translation here and translated on lookup, so the static table
  // does not freeze the language of the first call.
  static const std::pair<int, const char*> kSections[] = {
      {kSubPageAudioConnections, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Audio Connections")},
      {kSubPageShortcuts, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Shortcuts")},
      {kSubPagePlugIns, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Plug-ins")},
      {kSubPageRemoteDevices, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Remote Devices")},
      {kSubPageFolders, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Folders")},
      {kSubPageVariables, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Variables")},
      {kSubPageWavePreferences, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Audio Files")},
      {kSubPageMontagePreferences, QT_TRANSLATE_NOOP("TBackstagePreferencesPage", "Audio Montages")}};
  // An id that is missing from the table keeps its number as the name, so the notice still says
  // which page was asked for.
  QString section = QString::number(subPage);
  for (const auto& [page, name] : kSections)
    if (page == subPage)
      section = QCoreApplication::translate("TBackstagePreferencesPage", name);
  ClearContent();
  m_notYet->setText(
      QCoreApplication::translate("TBackstagePreferencesPage", "The page \"%1\" is not available yet.")
          .arg(section));
  m_notYet->show();
}
