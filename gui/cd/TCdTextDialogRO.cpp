/*
 * Builds a form of seven line edits that cannot be edited and fills it from one record at a time,
 * out of a list of its own. The scroll bar's value is the record index and drives the display: a
 * new value reaches _NewScrollValue, which has ShowRecord refill the legend and the edits. The
 * constructor makes the first ShowRecord call itself, and the four track slots just pass the bar
 * to MoveCdTextPage. The order of kFields has to be that of a record's texts.
 */
#include "gui/cd/TCdTextDialogRO.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/cd/CdTextPaging.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  // The context has to equal the one in the QT_TRANSLATE_NOOP entries below, or their translations
  // are not found.
  return QCoreApplication::translate("CdTextBrowser", text);
}

constexpr int kDiscIdField = 6;

struct TBrowserField
{
  const char* label;
  const char* labelText;
  const char* edit;
  const char* whatsThis;
};

// A row's position is also its index into TCdTextInfo::texts, so moving a row here puts its label
// on another text. The strings are just marked for translation; the constructor translates them
// when it builds the form.
const TBrowserField kFields[7] = {
    {"m_2000", QT_TRANSLATE_NOOP("CdTextBrowser", "Title"), "m_title",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Title of album or Track Titles.")},
    {"m_2001", QT_TRANSLATE_NOOP("CdTextBrowser", "Performer"), "m_performer",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Name of the performer.")},
    {"m_2002", QT_TRANSLATE_NOOP("CdTextBrowser", "Songwriter"), "m_songwriter",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Name of the songwriter.")},
    {"m_2003", QT_TRANSLATE_NOOP("CdTextBrowser", "Composer"), "m_composer",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Name of the composer.")},
    {"m_2004", QT_TRANSLATE_NOOP("CdTextBrowser", "Arranger"), "m_arranger",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Name of the arranger.")},
    {"m_labMessage", QT_TRANSLATE_NOOP("CdTextBrowser", "Message"), "m_message",
     QT_TRANSLATE_NOOP("CdTextBrowser", "Free form.")},
    {"m_labDiscId", QT_TRANSLATE_NOOP("CdTextBrowser", "Disc ID"), "m_discId",
     QT_TRANSLATE_NOOP("CdTextBrowser",
                       "Disc identification. This is not available for the individual tracks.")},
};

} // namespace

TCdTextDialogRO::TCdTextDialogRO(QWidget* parent, const QList<TCdTextInfo>& records, int start)
    : TDialog(parent), m_records(records)
{
  // One blank record stands in for an empty list, so that ShowRecord has a record to index and the
  // scroll bar's maximum comes out as 0 instead of -1.
  if (m_records.isEmpty())
    m_records << TCdTextInfo();
  setObjectName(QStringLiteral("CdTextBrowser"));
  setWindowTitle(Tr("CD-Text"));
  setSizeGripEnabled(true);
  resize(622, 275);
  auto* layout = new QVBoxLayout(this);
  m_legend = new QLabel(this);
  m_legend->setObjectName(QStringLiteral("m_legend"));
  m_legend->setTextFormat(Qt::RichText);
  m_legend->setAlignment(Qt::AlignCenter);
  m_legend->setMargin(4);
  layout->addWidget(m_legend);
  auto* rows = new QHBoxLayout;
  auto* grid = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    m_edits[size_t(i)] = new QLineEdit(this);
    m_edits[size_t(i)]->setObjectName(QLatin1String(kFields[i].edit));
    m_edits[size_t(i)]->setReadOnly(true);
    m_edits[size_t(i)]->setWhatsThis(Tr(kFields[i].whatsThis));
    m_labels[size_t(i)] = new QLabel(Tr(kFields[i].labelText), this);
    m_labels[size_t(i)]->setObjectName(QLatin1String(kFields[i].label));
    m_labels[size_t(i)]->setBuddy(m_edits[size_t(i)]);
    grid->addWidget(m_labels[size_t(i)], i, 0);
    grid->addWidget(m_edits[size_t(i)], i, 1);
  }
  rows->addLayout(grid, 1);
  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  m_scrollBar->setObjectName(QStringLiteral("m_scrollBar"));
  m_scrollBar->setPageStep(1);
  rows->addWidget(m_scrollBar);
  layout->addLayout(rows);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  // Close has the reject role, so it arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  SetFixedHeight();
  {
    const QSignalBlocker blocker(m_scrollBar);
    // The album and 12 tracks make 13 records and a range of 0 to 12.
    m_scrollBar->setMaximum(m_records.size() - 1);
    m_scrollBar->setValue(start);
  }
  connect(m_scrollBar, &QScrollBar::valueChanged, this, &TCdTextDialogRO::_NewScrollValue);
  AddCdTextPageShortcuts(*this, *m_scrollBar);
  // Needed even though the bar is already set: its signal was blocked and not yet connected, and a
  // start of 0 would not change its value anyway.
  ShowRecord(start);
}

void TCdTextDialogRO::ShowRecord(int request)
{
  // Clamps to the list: with 13 records a request of 20 shows record 12, and one of -5 shows the
  // album.
  m_record = request >= 0 ? std::min(request, int(m_records.size()) - 1) : 0;
  // The album takes index 0, so the index is the track number without an offset: record 3 is
  // "Track 3".
  const QString text = m_record == 0 ? Tr("Album") : Tr("Track %1").arg(m_record);
  // The legend is rich text; escaping keeps a "<" or "&" in a translation from being read as
  // markup.
  m_legend->setText(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
  const TCdTextInfo& record = m_records[m_record];
  for (int i = 0; i < 7; ++i)
    m_edits[size_t(i)]->setText(record.texts[size_t(i)]);
  m_edits[kDiscIdField]->setEnabled(m_record == 0);
  m_labels[kDiscIdField]->setEnabled(m_record == 0);
}

void TCdTextDialogRO::_NewScrollValue(int value)
{
  ShowRecord(value);
}

void TCdTextDialogRO::_PrevTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kPrevious);
}

void TCdTextDialogRO::_NextTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kNext);
}

void TCdTextDialogRO::_FirstTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kFirst);
}

void TCdTextDialogRO::_LastTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kLast);
}

void RunCdTextBrowser(QWidget* parent, const QList<TCdTextInfo>& records, int start)
{
  TCdTextDialogRO dialog(parent, records, start);
  RunModalDialog(dialog);
}
