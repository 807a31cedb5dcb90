// The hint menus of the render controls' name and folder fields and the
// naming commands they offer.
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/variables/VariablesMenu.h"
#include "model/audio/TMarkerSequence.h"
#include "model/file/DocumentVariables.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRenderUiHelper", text);
}

// The user picks one of the names; empty when cancelled.
QString PickupList(const QString& title, const QStringList& names)
{
  // The menu is modal and local: the chosen action is read before the menu and its actions go out
  // of scope.
  TMenu menu;
  menu.setTitle(title);
  menu.AddSection(title);
  for (const QString& name : names)
    menu.addAction(name);
  QAction* chosen = RunPopupMenu(menu, QCursor::pos());
  return chosen ? chosen->text() : QString();
}

} // namespace

// Fills the menu anew for each showing, so the check mark, the clip entry and the variables fit
// the present document. The entries call the naming slots, which lock the title against automatic
// proposals.
void TRenderUiHelper::FillTitleHintMenu(TMenu& menu)
{
  QAction* autoNaming = menu.addAction(Tr("Auto Naming"));
  autoNaming->setCheckable(true);
  autoNaming->setChecked(AutoTitle());
  autoNaming->setObjectName(AutoTitle() ? QStringLiteral("_AutoTitle(true)")
                                        : QStringLiteral("_AutoTitle(false)"));
  autoNaming->setToolTip(
      Tr("If this option is activated, the file name is set according to the audio range."));
  connect(autoNaming, &QAction::triggered, this, &TRenderUiHelper::_AutoTitle);
  connect(menu.addAction(Tr("Set Source Name")), &QAction::triggered, this, &TRenderUiHelper::_NameAsSource);
  connect(menu.addAction(Tr("Set Region Name")), &QAction::triggered, this, &TRenderUiHelper::_NameAsRegion);
  if (RendersMontage())
    connect(menu.addAction(Tr("Set Name of Selected Clip")), &QAction::triggered, this,
            &TRenderUiHelper::_NameAsClipName);
  // The variables a name may hold, with their values for this output.
  if (m_title) {
    // The variables are inserted into the title field, so without that field they are not offered.
    menu.addSeparator();
    const QSharedPointer<TContextualVariableSet> variables =
        MakeDocumentVariables(EVariableUsage::kFileName, Document());
    FillVariablesMenu(menu, *variables, *m_title);
  }
  menu.setToolTipsVisible(true);
}

void TRenderUiHelper::FillFolderHintMenu(TMenu& menu)
{
  // The menu stays empty without a document, and RunHintMenu then shows nothing.
  if (!m_document)
    return;
  // The folder goes into the options even when there is no folder field. The connections below
  // copy this lambda, because the entries are triggered after this method has returned.
  const auto setFolder = [this](const QString& folder) {
    m_options.folder = TFileName(folder);
    if (m_folder)
      m_folder->SetFolder(folder);
  };
  const QString own = m_document->GetFileName().GetPath();
  QAction* source = menu.addAction(Tr("Set source folder"));
  // A document without a path keeps the entry in sight but disabled.
  source->setEnabled(!own.isEmpty());
  source->setToolTip(own);
  connect(source, &QAction::triggered, this, [setFolder, own] { setFolder(own); });
  const int count = GetNumTempPath();
  const QStringList texts = TemporaryFolderEntryTexts(count);
  for (int i = 0; i < count; ++i) {
    // The folder is only looked up here, not created, so opening the menu leaves the disk alone.
    const QString folder = GetTempPath(i, false);
    if (folder.isEmpty())
      continue;
    QAction* temporary = menu.addAction(texts[i]);
    temporary->setToolTip(folder);
    connect(temporary, &QAction::triggered, this, [setFolder, folder] { setFolder(folder); });
  }
  menu.setToolTipsVisible(true);
}

void TRenderUiHelper::_AutoTitle()
{
  // AutoTitle gives a reference to the one setting, so the toggle holds for every helper.
  AutoTitle() = !AutoTitle();
  if (AutoTitle())
    _NameAsSource();
}

void TRenderUiHelper::_NameAsSource()
{
  // The active document comes before the one the controls were loaded with.
  TDocument* document = TDocManager::Instance().ActiveDoc();
  if (!document)
    document = m_document.data();
  if (!document)
    return;
  m_options.fileTitle = document->GetTitle();
  // The lock keeps the refresh timer from replacing the chosen name with a proposal.
  m_titleLocked = true;
  ShowTitle(m_options.fileTitle);
}

void TRenderUiHelper::_NameAsRegion()
{
  TAudioObject* document = m_document.data();
  if (!document || !document->GetMarkers())
    return;
  // These bounds end before they start, so with another source than a region the search below is
  // not meant to match and the user picks from the list.
  frame_t start = 0, end = -1;
  if (m_options.scope == kRenderRange && m_regions)
    ParseRegionKey(m_regions->currentData().toString(), start, end);
  TMarkerSequence* markers = document->GetMarkers();
  const std::vector<TAudioRegion> regions = markers->GetAudioRegions(
      markers->GetRegionTypeMask(), qint64(document->GetChannelMask()), document->GetLength(), -1);
  QString name;
  // The region is found by its exact bounds. If it has no name, the search ends with an empty one
  // and the list of names is offered.
  for (const TAudioRegion& region : regions)
    if (region.start == start && region.end == end) {
      name = region.name;
      break;
    }
  if (name.isEmpty()) {
    QStringList names;
    // Names are listed once each, in the order of the regions.
    for (const TAudioRegion& region : regions)
      if (!region.name.isEmpty() && !names.contains(region.name))
        names << region.name;
    if (names.isEmpty())
      return;
    name = PickupList(Tr("Region names"), names);
    // Cancelling the list leaves the title and its lock unchanged.
    if (name.isEmpty())
      return;
  }
  m_options.fileTitle = name;
  m_titleLocked = true;
  ShowTitle(name);
}

void TRenderUiHelper::_NameAsClipName()
{
  TMontage* montage = MontageOf(Document());
  if (!montage)
    return;
  QList<TClip*> selected;
  montage->Selection().GetSelectedClips(selected, 0);
  QString name;
  // One selected clip gives its name directly, and with none selected the focused clip does.
  // Several clips, or a single unnamed one, lead to the list of distinct names below; when that is
  // empty nothing changes.
  if (selected.size() == 1) {
    name = selected.front()->GetName();
  } else if (selected.isEmpty()) {
    if (const TClip* focused = montage->GetFocusedClip())
      name = focused->GetName();
  }
  if (name.isEmpty()) {
    QStringList names;
    for (const TClip* clip : selected)
      if (!clip->GetName().isEmpty() && !names.contains(clip->GetName()))
        names << clip->GetName();
    if (names.isEmpty())
      return;
    name = PickupList(Tr("Selected clips"), names);
    if (name.isEmpty())
      return;
  }
  m_options.fileTitle = name;
  m_titleLocked = true;
  ShowTitle(name);
  // The new name is stored at once, and the other helpers on a montage follow the stored options.
  ReadOptions();
}
