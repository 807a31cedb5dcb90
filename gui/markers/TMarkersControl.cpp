/*
 * Builds a tool window of two stacked pages, the audio-file marker list and a montage page that
 * starts out blank. An activated document picks the page, while a newly focused document is passed
 * on to the audio-file page, which fills its list from it. The constructor runs both steps for a
 * document that is already active, so its markers show without waiting for the next change.
 */
#include "gui/markers/TMarkersControl.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TWave.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

TContent MarkersContent()
{
  // A lookup that finds nothing gives way to a content made here for both document kinds.
  const TContent content = FindTabPanelContent("MarkersWindow");
  return content.IsEmpty() ? TContent(QSet<QByteArray>{"Wave", "AudioMontage"}, "MarkersWindow") : content;
}

} // namespace

TMarkersControl::TMarkersControl(QWidget* parent, TTimeFormatSupplier* timeFormats)
    : TToolPanel(MarkersContent(), parent)
{
  m_pages = new QStackedWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pages);
  m_wavePage = new TWaveMarkerControl(m_pages, timeFormats);
  m_montagePage = new QWidget(m_pages);
  m_montagePage->setObjectName("MontageMarkers");
  m_pages->addWidget(m_wavePage);
  m_pages->addWidget(m_montagePage);
  if (TAudioObject* active = GetActiveAudioObject()) {
    _ActivatedDocument(nullptr, active);
    _OnNewFocusedDocument(nullptr, active);
  }
}

TMarkersControl::~TMarkersControl() = default;

QSize TMarkersControl::sizeHint() const
{
  return QSize(600, 200);
}

QSize TMarkersControl::minimumSizeHint() const
{
  return TToolPanel::minimumSizeHint().expandedTo(QSize(400, 120));
}

QString TMarkersControl::Title() const
{
  return tr("<color1>MARKERS</color1>");
}

QIcon TMarkersControl::TabIcon() const
{
  return Icon(QStringLiteral("markers_multi 12"));
}

void TMarkersControl::SetDefaultFocus()
{
  if (m_pages->currentWidget() == m_wavePage)
    m_wavePage->SetDefaultFocus();
  else
    m_montagePage->setFocus(Qt::OtherFocusReason);
}

void TMarkersControl::SetMontagePage(QWidget* page)
{
  const bool shown = m_pages->currentWidget() == m_montagePage;
  // The new page goes in at the old one's index before the old one is deleted. Deleting the
  // current page makes the stack show another, hence the flag taken beforehand.
  m_pages->insertWidget(m_pages->indexOf(m_montagePage), page);
  delete m_montagePage;
  m_montagePage = page;
  if (shown)
    m_pages->setCurrentWidget(page);
}

void TMarkersControl::_ActivatedDocument(TDocument*, TDocument* newDocument)
{
  // A document that is neither an audio file nor a montage leaves the page as it is.
  if (AudioFileOf(newDocument))
    m_pages->setCurrentWidget(m_wavePage);
  else if (auto* audio = qobject_cast<TAudioObject*>(newDocument); audio && audio->IsMontage())
    m_pages->setCurrentWidget(m_montagePage);
}

void TMarkersControl::_OnNewFocusedDocument(TDocument* oldDocument, TDocument* newDocument)
{
  m_wavePage->OnFocusedDocumentChanged(oldDocument, newDocument);
}
