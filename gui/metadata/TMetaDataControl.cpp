/*
 * Shows a document's metadata as rich text with its picture beside or above it. A new focus is
 * remembered in m_focused and goes through ShowDocument, which picks the record, to ShowFileType,
 * which fills the text pane and the picture label; _UpdateSizes then gives the label its room.
 * When the label is resized, its signal leads to _UpdatePixmap, which fits the picture again.
 * m_picture holds the unscaled picture for all of these steps.
 */
#include "gui/metadata/TMetaDataControl.h"

#include "framework/appkit/CallSlotAsync.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/metadata/MetaDataSummaryText.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/widgets/ProgramMainWindow.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/document/TWave.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}

TContent MetaDataContent()
{
  // If no content is found under this name, the panel falls back to one for wave files and
  // montages.
  const TContent content = FindTabPanelContent("MetaDataWindow");
  return content.IsEmpty() ? TContent(QSet<QByteArray>{"Wave", "AudioMontage"}, "MetaDataWindow") : content;
}

void TriggerEditCommand()
{
  if (TActionRegistry* registry = MainActionRegistry())
    registry->TriggerAction("ActEditMetaData");
}

} // namespace

TMetaDataPreview::TMetaDataPreview(QWidget* parent, bool withEditButton) : QPlainTextEdit(parent)
{
  setProperty("_zid_ColorThemeAware", true);
  setFrameShape(QFrame::NoFrame);
  setUndoRedoEnabled(false);
  setReadOnly(true);
  // Long lines are not wrapped, so a horizontal scroll bar can appear, which PlaceEditButton has
  // to allow for.
  setWordWrapMode(QTextOption::NoWrap);
  // Without the button m_editButton stays null; placement and double click test for that.
  if (withEditButton) {
    m_editButton = new QToolButton(this);
    m_editButton->setObjectName(QStringLiteral("m_editMetaData"));
    m_editButton->setIcon(Icon(QStringLiteral("settings 16")));
    m_editButton->setText(Tr("Edit..."));
    m_editButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}

void TMetaDataPreview::PlaceEditButton()
{
  if (!m_editButton)
    return;
  // The button takes its final size first, since the corner is worked out from its width and
  // height.
  m_editButton->adjustSize();
  if (m_empty) {
    m_editButton->move(4, 4);
  } else {
    // In a pane 300 wide, a button of 60 goes to x = 236; a visible scroll bar of 16 moves it to
    // 220, so that it does not cover the bar.
    int x = width() - m_editButton->width() - 4;
    int y = height() - m_editButton->height() - 4;
    if (verticalScrollBar()->isVisible())
      x -= verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible())
      y -= horizontalScrollBar()->height();
    m_editButton->move(x, y);
  }
  // The enabled state is refreshed only here, so it is as recent as the last placement.
  m_editButton->setEnabled(HasActiveAudioObject());
}

void TMetaDataPreview::mouseDoubleClickEvent(QMouseEvent*)
{
  // Never the base handling: a double click edits, it does not select a word.
  if (m_editButton)
    TriggerEditCommand();
}

void TMetaDataPreview::paintEvent(QPaintEvent* event)
{
  QPlainTextEdit::paintEvent(event);
  if (!m_empty)
    return;
  // The empty pane shows the window's icon, with the caption of the Info
  // page's pane below it.
  QPainter painter(viewport());
  const QPixmap icon = Icon(QStringLiteral("label 32")).pixmap(32, 32, QIcon::Disabled);
  const QString caption = viewport()->property("_zid_BackgroundIconCaption").toString();
  // The height includes the gap of 4 between icon and caption. With an icon of 32 and a font
  // height of 16, the block is 52 high and starts 26 above the centre.
  const int textHeight = caption.isEmpty() ? 0 : fontMetrics().height() + 4;
  const QRect area = viewport()->rect();
  const QPoint iconAt(area.center().x() - icon.width() / 2,
                      area.center().y() - (icon.height() + textHeight) / 2);
  painter.drawPixmap(iconAt, icon);
  if (!caption.isEmpty()) {
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(area.left(), iconAt.y() + icon.height() + 4, area.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, caption);
  }
}

void TMetaDataPreview::resizeEvent(QResizeEvent* event)
{
  PlaceEditButton();
  QPlainTextEdit::resizeEvent(event);
}

TMetaDataControl::TMetaDataControl(QWidget* parent, bool toolWindow)
    : TToolPanel(MetaDataContent(), parent), m_vertical(!toolWindow)
{
  setObjectName(QStringLiteral("MetaDataControl"));
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::StyledPanel);
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  m_grid = new QGridLayout(frame);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(0);
  m_preview = new TMetaDataPreview(frame, toolWindow);
  m_preview->setObjectName(QStringLiteral("m_metaDataPreview"));
  // Queued, so the command starts from the event loop after the button has finished handling its
  // click.
  if (QToolButton* button = m_preview->EditButton())
    connect(button, &QToolButton::clicked, this, &TMetaDataControl::_EditMetaData, Qt::QueuedConnection);
  // paintEvent reads this property from the viewport and draws it under the icon; the docked
  // window sets none.
  if (!toolWindow)
    m_preview->viewport()->setProperty("_zid_BackgroundIconCaption",
                                       QCoreApplication::translate("TMetaDataControl", "Meta-Data"));
  m_pictureLabel = new TPictureLabel(frame, false);
  m_pictureLabel->setObjectName(QStringLiteral("m_metaDataPicture"));
  m_pictureLabel->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  // This puts the two widgets into the grid for the first time, so both must exist by now.
  SetVertical(m_vertical);
  setMinimumSize(40, 40);
  connect(m_pictureLabel, &TPictureLabel::SignalResized, this, &TMetaDataControl::_UpdatePixmap);
  if (toolWindow)
    connect(m_pictureLabel, &TPictureLabel::SignalDoubleClick, this, &TMetaDataControl::_EditMetaData,
            Qt::QueuedConnection);
  setWhatsThis(Tr("Meta-data window"));
  // Comes last because it fills the preview and the label made above.
  _OnNewFocusedDocument(nullptr, GetActiveAudioObject());
}

void TMetaDataControl::SetVertical(bool vertical)
{
  m_vertical = vertical;
  // Both leave the grid before they are added again, so neither keeps its old cell when the layout
  // turns.
  m_grid->removeWidget(m_pictureLabel);
  m_grid->removeWidget(m_preview);
  m_grid->addWidget(m_pictureLabel, 0, 0);
  if (vertical)
    m_grid->addWidget(m_preview, 1, 0);
  else
    m_grid->addWidget(m_preview, 0, 1);
}

QString TMetaDataControl::Title() const
{
  return QCoreApplication::translate("Audio", "<color1>META</color1><color2>DATA</color2>");
}

QIcon TMetaDataControl::TabIcon() const
{
  return Icon(QStringLiteral("label 12"));
}

QSize TMetaDataControl::sizeHint() const
{
  return QSize(500, 200);
}

QSize TMetaDataControl::minimumSizeHint() const
{
  return QWidget::minimumSizeHint().expandedTo(QSize(300, 100));
}

void TMetaDataControl::_OnNewFocusedDocument(TDocument*, TDocument* newDocument)
{
  // m_focused is a QPointer: it becomes null when the document is destroyed, and
  // _UpdateCurrentContents then turns to the active audio object.
  m_focused = newDocument;
  ShowDocument(newDocument);
}

void TMetaDataControl::_UpdateCurrentContents()
{
  ShowDocument(m_focused ? m_focused.data() : GetActiveAudioObject());
}

void TMetaDataControl::ShowDocument(TDocument* document)
{
  if (auto* wave = AudioFileOf(document)) {
    ShowFileType(&wave->GetFileType(), wave->GetSampleRate());
  } else if (auto* montage = MontageOf(document)) {
    // What the montage's output format will write.
    TFileTypeInfo record;
    AssignFromFormat(record, montage->GetProperties().outputFormat, false);
    // The record is local to this branch; that is enough because ShowFileType reads it during the
    // call and keeps no pointer to it.
    ShowFileType(&record, montage->GetSampleRate());
  } else {
    ShowFileType(nullptr, 0);
  }
}

void TMetaDataControl::ShowFileType(const TFileTypeInfo* record, int)
{
  // Cleared first, because the description writes the picture only when there is one; otherwise
  // the last document's picture would stay.
  m_picture = QPixmap();
  const QString text = record ? DescribeFileTypeMetaData(*record, &m_picture) : QString();
  // Must precede PlaceEditButton, which chooses the corner by this flag.
  m_preview->SetEmpty(text.isEmpty());
  m_preview->viewport()->setProperty("BackgroundDisplayOptions", text.isEmpty() ? 2 : 1);
  m_preview->PlaceEditButton();
  m_preview->clear();
  m_preview->appendHtml(text);
  // Brings the view back to the first line after the text was appended.
  m_preview->moveCursor(QTextCursor::Start);
  m_pictureLabel->ShowPixmap(m_picture, true, nullptr);
  _UpdateSizes();
}

void TMetaDataControl::_UpdateSizes()
{
  // A hidden label takes no room in the grid, so the text gets the whole pane.
  if (m_picture.isNull()) {
    m_pictureLabel->hide();
    return;
  }
  const int w = width();
  const int h = height();
  const int pw = m_picture.width();
  const int ph = m_picture.height();
  QSize size(-1, -1);
  // The picture is not enlarged and takes at most the full width and half the height. A 600 x 600
  // picture in a pane of 300 x 400 gets 300 wide and min(300, 200) = 200 high; ShowPixmap keeps
  // the proportions within that room.
  if (m_vertical) {
    if (pw != 0) {
      const int width = qMin(pw, w);
      size = QSize(width, qMin(qRound(double(ph) * width / pw), h / 2));
    }
  } else if (ph != 0) {
    // Side by side the limits swap: a 600 x 300 picture in a pane of 500 x 200 gets 200 high and
    // min(400, 250) = 250 wide.
    const int height = qMin(ph, h);
    size = QSize(qMin(qRound(double(pw) * height / ph), w / 2), height);
  }
  m_pictureLabel->SetPreferredSize(size);
  m_pictureLabel->show();
  m_pictureLabel->updateGeometry();
}

void TMetaDataControl::_UpdatePixmap()
{
  // Starts from the unscaled picture, so repeated resizing does not wear down its quality.
  m_pictureLabel->ShowPixmap(m_picture, true, nullptr);
}

void TMetaDataControl::_EditMetaData()
{
  TriggerEditCommand();
}

void TMetaDataControl::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The slot is named by a string, so renaming _UpdateSizes means changing it here too.
  CallSlotAsync(this, "_UpdateSizes");
}
