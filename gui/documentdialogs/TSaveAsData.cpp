/*
 * Turns a proposed file name into control contents and the controls back into a path. Begin fills
 * the title and either the folder field or the browser, and ChosenPath later reads the same
 * controls. The controls, the selector and the mode belong to the caller and must outlive this
 * object.
 */
#include "gui/documentdialogs/TSaveAsData.h"

#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "model/formats/FormatRegistry.h"

#include <QCheckBox>
#include <QFileInfo>

// The control record is only stored here, so a derived dialog can pass its own record and fill it
// once its widgets exist.
TSaveAsData::TSaveAsData(TSaveAsWidgets* controls, TFileSelector* selector, TSaveMode* mode,
                         const QString& requiredExtension, bool canSaveCopy)
    : m_controls(controls), m_selector(selector), m_mode(mode), m_requiredExtension(requiredExtension),
      m_canSaveCopy(canSaveCopy)
{
}

TSaveAsData::~TSaveAsData() = default;

bool TSaveAsData::IsCopyBoxVisible() const
{
  // The answer follows the current mode, so it turns false once the kind is changed to a copy.
  return m_copyBoxOffered && m_canSaveCopy && m_mode && m_mode->kind == TSaveMode::kSaveAs;
}

void TSaveAsData::UpdateCopyBoxVisibility()
{
  if (m_controls->saveCopy)
    m_controls->saveCopy->setVisible(IsCopyBoxVisible());
}

void TSaveAsData::Begin(QObject* document)
{
  auto* doc = dynamic_cast<TDocument*>(document);
  if (!doc || !m_controls->fileTitle)
    return;
  TFileName proposed = m_selector->StartName();
  // The format already chosen goes before the proposed one.
  const std::shared_ptr<TFileFormat>& current =
      m_selector->GetFileFormat() ? m_selector->GetFileFormat() : m_selector->GetProposedFormat();
  doc->CheckSaveName(proposed, current.get(), *m_mode);
  // Taken after CheckSaveName, so that a name adjusted there is the one shown.
  const QString title = QFileInfo(proposed.qString()).fileName();
  if (m_controls->folder) {
    m_controls->folder->SetFolder(m_selector->StartFolder());
    m_controls->fileTitle->SetFileTitle(title);
  } else if (m_controls->browser) {
    m_controls->fileTitle->SetFileTitle(title);
    m_controls->browser->ShowFolder(m_selector->StartFolder());
    // Only the name to be selected in the browser gets the required extension; the title field
    // keeps its text.
    if (!m_requiredExtension.isEmpty())
      proposed.SetExtension(m_requiredExtension);
    m_controls->browser->SelectFile(proposed);
  }
  m_controls->fileTitle->selectAll();
}

QString TSaveAsData::ChosenFolder() const
{
  if (m_controls->folder)
    return m_controls->folder->GetFolder();
  if (m_controls->browser)
    return m_controls->browser->CurrentPath();
  return QString();
}

TFileName TSaveAsData::ChosenPath()
{
  // The title is tested alone, before the folder is joined to it.
  const QString title = m_controls->fileTitle ? m_controls->fileTitle->text().trimmed() : QString();
  if (!TFileName::IsGoodElement(title))
    return TFileName();
  const QString folder = ChosenFolder();
  // A slash is added only where it is lacking: "/music" and "take" give "/music/take", while "/"
  // gives "/take". Without a folder the bare title remains.
  QString joined =
      folder.isEmpty() ? title : (folder.endsWith(QLatin1Char('/')) ? folder : folder + '/') + title;
  TFileName name(joined);
  // The required extension takes the place of an audio extension the user
  // left, and follows any other text.
  if (!m_requiredExtension.isEmpty() &&
      QFileInfo(joined).suffix().compare(m_requiredExtension, Qt::CaseInsensitive) != 0)
    name.SetExtension(m_requiredExtension, KnownExtensionsQ());
  name.ImposeGoodFormat();
  return name;
}
