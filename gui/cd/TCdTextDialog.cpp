/*
 * Edits the CD-Text of an album and its tracks one page at a time, on a working copy of the
 * records. Record 0 belongs to the album and record t + 1 to track t. m_page is -1 for the album,
 * so the shown record is m_page + 1, which is also the scroll bar's value. Typed text lives in the
 * line edits until StorePage copies it into the record, and ShowPage does the reverse; a page
 * change or a copy across tracks therefore stores first and shows afterwards.
 */
#include "gui/cd/TCdTextDialog.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/CdTextPaging.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by all editor dialogs and the two access functions below. The check box is filled from it
// and writes to it, and Filter reads it.
bool g_restrictToAscii = false;

// Reader and writer must use the same key, or a stored choice would not be found again.
const TAutoSetting kCdTextSetting(
    "CdText",
    [](TTaggedInputStream& stream) { g_restrictToAscii = stream.GetValue(false, "restrictToAscii"); },
    [](TTaggedOutputStream& stream) { stream.SetValue(g_restrictToAscii, "restrictToAscii"); });

// The codes are the item data of the combo box. They pass through qint8 on their way into
// characterCode, so 128 becomes -128, and the constructor's cast to quint8 makes it 128 again.
constexpr int kWesternEuropean = 0;
constexpr int kJapanese = 128;
// QLineEdit applies this limit to setText as well as to typing.
constexpr int kMaxTextLength = 160;

// The context must be the one given to QT_TRANSLATE_NOOP in the table below, or its texts would
// stay untranslated.
QString Tr(const char* text)
{
  return QCoreApplication::translate("CdTextEditor", text);
}

// Holds untranslated literals: the table is built before main runs, when no translator is
// installed, so BuildForm translates them on use.
struct TFieldTexts
{
  const char* objectName;
  const char* label;
  const char* whatsThis;
};

// The rows of the editor: label, line edit, copy button.
const TFieldTexts kFields[TCdTextDialog::kEditCount] = {
    {"m_2007", QT_TRANSLATE_NOOP("CdTextEditor", "Title"),
     QT_TRANSLATE_NOOP("CdTextEditor", "Title of album or Track Titles.")},
    {"m_2009", QT_TRANSLATE_NOOP("CdTextEditor", "Performer"),
     QT_TRANSLATE_NOOP("CdTextEditor", "Name of the performer.")},
    {"m_2010", QT_TRANSLATE_NOOP("CdTextEditor", "Songwriter"),
     QT_TRANSLATE_NOOP("CdTextEditor", "Name of the songwriter.")},
    {"m_2011", QT_TRANSLATE_NOOP("CdTextEditor", "Composer"),
     QT_TRANSLATE_NOOP("CdTextEditor", "Name of the composer.")},
    {"m_2006", QT_TRANSLATE_NOOP("CdTextEditor", "Arranger"),
     QT_TRANSLATE_NOOP("CdTextEditor", "Name of the arranger.")},
    {"m_2008", QT_TRANSLATE_NOOP("CdTextEditor", "Message"), QT_TRANSLATE_NOOP("CdTextEditor", "Free form.")},
    {"m_labDiscId", QT_TRANSLATE_NOOP("CdTextEditor", "Disc ID"),
     QT_TRANSLATE_NOOP("CdTextEditor",
                       "Disc identification. Only ASCII characters should be used.\n\nThis field "
                       "is not available for the individual tracks.")},
};
// Runs parallel to kFields. One index means the same row here, in m_edits, in TCdTextInfo::texts
// and in the table of edit slots in BuildForm, so their orders must change together.
const char* const kEditNames[TCdTextDialog::kEditCount] = {
    "m_title", "m_performer", "m_songwriter", "m_composer", "m_arranger", "m_message", "m_discId"};

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& tip, const QString& whatsThis,
                        QStyle::StandardPixmap icon)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(tip);
  button->setWhatsThis(whatsThis);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  return button;
}

} // namespace

bool IsCdTextRestrictedToAscii()
{
  return g_restrictToAscii;
}

void SetCdTextRestrictedToAscii(bool on)
{
  g_restrictToAscii = on;
}

TCdTextDialog::TCdTextDialog(QWidget* parent, const QList<TCdTextInfo>& records, bool writeCdText,
                             const QStringList& trackNames, int startPage)
    : TDialog(parent), m_records(records), m_names(trackNames)
{
  // ShowPage, StorePage and first() need at least one record, so an empty list gets a blank album
  // record.
  if (m_records.isEmpty())
    m_records << TCdTextInfo();
  BuildForm();
  const int count = m_records.size();
  // With 4 records the last page is 2: a startPage of 7 becomes 2, and one of -5 becomes -1. With
  // the album record alone the page is -1.
  m_page = startPage >= -1 ? std::min(startPage, count - 2) : -1;
  {
    // An unblocked setValue would call _NewScrollValue, whose StorePage would write the still
    // empty line edits over the record of the start page.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setMaximum(count - 1);
    m_scrollBar->setValue(m_page + 1);
  }
  ShowPage();
  m_import->hide();
  AddCdTextPageShortcuts(*this, *m_scrollBar);
  m_burnCdText->setChecked(writeCdText);
  m_restrictToAscii->setChecked(g_restrictToAscii);
  m_charCode->addItem(Tr("Western European Language"), kWesternEuropean);
  m_charCode->addItem(Tr("Japanese (Shift-JIS Kanji)"), kJapanese);
  const int code = quint8(m_records.first().characterCode);
  // A code that is not in the list makes findData return -1, which falls back to the first entry.
  m_charCode->setCurrentIndex(std::max(0, m_charCode->findData(code)));
  // No signal comes when the index was already current, so the ASCII box is brought in line by
  // hand. With Japanese this unchecks it, which clears the shared setting too.
  _CharacterSetChanged();
  ShowPage();
}

void TCdTextDialog::BuildForm()
{
  setObjectName(QStringLiteral("CdTextEditor"));
  setWindowTitle(Tr("CD-Text Editor"));
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  setSizeGripEnabled(true);
  resize(856, 319);
  auto* layout = new QVBoxLayout(this);
  m_legend = new QLabel(this);
  m_legend->setObjectName(QStringLiteral("m_legend"));
  m_legend->setTextFormat(Qt::RichText);
  m_legend->setAlignment(Qt::AlignCenter);
  m_legend->setMargin(4);
  layout->addWidget(m_legend);

  auto* rows = new QHBoxLayout;
  auto* grid = new QGridLayout;
  for (int i = 0; i < kEditCount; ++i) {
    m_edits[size_t(i)] = new QLineEdit(this);
    m_edits[size_t(i)]->setObjectName(QLatin1String(kEditNames[i]));
    m_edits[size_t(i)]->setMaxLength(kMaxTextLength);
    m_edits[size_t(i)]->setWhatsThis(Tr(kFields[i].whatsThis));
    m_labels[size_t(i)] = new QLabel(Tr(kFields[i].label), this);
    m_labels[size_t(i)]->setObjectName(QLatin1String(kFields[i].objectName));
    m_labels[size_t(i)]->setBuddy(m_edits[size_t(i)]);
    grid->addWidget(m_labels[size_t(i)], i, 0);
    grid->addWidget(m_edits[size_t(i)], i, 1);
  }
  m_copyTitle =
      ToolButton(this, "m_copyTitle", Tr("Copy CD Track Marker Name"),
                 Tr("Copy the name of the CD track start marker to this field."), QStyle::SP_ArrowLeft);
  grid->addWidget(m_copyTitle, 0, 2);
  // Button i stands in row i + 1, from the performer to the message. The title row has the marker
  // name button instead, and the disc ID row has none, as tracks do not use that field.
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "m_copyToNext" + QByteArray::number(i + 1);
    m_copyToNext[size_t(i)] = ToolButton(
        this, name.constData(), Tr("Copy Text to All Following Tracks"),
        Tr("Click here to copy the text to all tracks located after the current one."), QStyle::SP_ArrowDown);
    grid->addWidget(m_copyToNext[size_t(i)], i + 1, 2);
  }
  rows->addLayout(grid, 1);
  auto* column = new QVBoxLayout;
  m_copyAll =
      ToolButton(this, "m_copyAll", Tr("Copy CD Track Start Marker Name to All CD Track Titles"),
                 Tr("Copy the name of each CD track start marker to the \"title\" field of each CD track."),
                 QStyle::SP_FileDialogListView);
  column->addWidget(m_copyAll);
  column->addStretch(1);
  rows->addLayout(column);
  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  m_scrollBar->setObjectName(QStringLiteral("m_scrollBar"));
  // A click beside the slider moves by the page step, and one position is one page; Qt's default
  // of 10 would skip tracks.
  m_scrollBar->setPageStep(1);
  m_scrollBar->setWhatsThis(
      Tr("Navigate accross all CD Texts. The first position corresponds to the whole CD, "
         "other positions to individual tracks."));
  rows->addWidget(m_scrollBar);
  layout->addLayout(rows);

  auto* bottom = new QHBoxLayout;
  m_charCode = new QComboBox(this);
  m_charCode->setObjectName(QStringLiteral("m_charCode"));
  m_charCode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_charCode->setWhatsThis(
      Tr("Here, you select how characters should be encoded on the CD (CD-Text is not a Unicode format)."));
  m_restrictToAscii = new QCheckBox(Tr("Restrict to ASCII"), this);
  m_restrictToAscii->setObjectName(QStringLiteral("m_restrictToAscii"));
  m_restrictToAscii->setWhatsThis(
      Tr("To ensure maximum compatibility with CD players, restrict characters to "
         "pure ASCII when using the Western European option."));
  m_burnCdText = new QCheckBox(Tr("Enable CD-Text Writing"), this);
  m_burnCdText->setObjectName(QStringLiteral("m_burnCdText"));
  m_burnCdText->setWhatsThis(Tr("Activate this if you want the CD Text to be written onto the CD."));
  m_import = new QPushButton(Tr("Import"), this);
  m_import->setObjectName(QStringLiteral("m_import"));
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setWhatsThis(Tr("Clear all fields of all tracks."));
  bottom->addWidget(m_charCode);
  bottom->addWidget(m_restrictToAscii);
  bottom->addWidget(m_burnCdText);
  bottom->addStretch(1);
  bottom->addWidget(m_import);
  bottom->addWidget(m_buttonBox);
  layout->addLayout(bottom);

  connect(m_scrollBar, &QScrollBar::valueChanged, this, &TCdTextDialog::_NewScrollValue);
  connect(m_copyTitle, &QToolButton::clicked, this, &TCdTextDialog::_TrackToTitle);
  connect(m_copyAll, &QToolButton::clicked, this, &TCdTextDialog::_TracksToTitles);
  void (TCdTextDialog::*const copies[5])() = {&TCdTextDialog::_CopyToNext1, &TCdTextDialog::_CopyToNext2,
                                              &TCdTextDialog::_CopyToNext3, &TCdTextDialog::_CopyToNext4,
                                              &TCdTextDialog::_CopyToNext5};
  for (int i = 0; i < 5; ++i)
    connect(m_copyToNext[size_t(i)], &QToolButton::clicked, this, copies[i]);
  void (TCdTextDialog::*const edits[kEditCount])() = {
      &TCdTextDialog::_TitleEdited,    &TCdTextDialog::_PerformerEdited, &TCdTextDialog::_SongwriterEdited,
      &TCdTextDialog::_ComposerEdited, &TCdTextDialog::_ArrangerEdited,  &TCdTextDialog::_MessageEdited,
      &TCdTextDialog::_DiscIdEdited};
  // textEdited reports typing but not setText, so filling the fields in ShowPage does not run the
  // filter.
  for (int i = 0; i < kEditCount; ++i)
    connect(m_edits[size_t(i)], &QLineEdit::textEdited, this, edits[i]);
  connect(m_buttonBox, &QDialogButtonBox::clicked, this, &TCdTextDialog::_ButtonClicked);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_charCode, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TCdTextDialog::_CharacterSetChanged);
  connect(m_restrictToAscii, &QCheckBox::toggled, this, &TCdTextDialog::_RestrictToAsci);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  SetFixedHeight();
}

// The names come from the caller and may be fewer than the track records; a track without one gets
// an empty string.
QString TCdTextDialog::TrackName(int track) const
{
  return track >= 0 && track < m_names.size() ? m_names[track] : QString();
}

// Overwrites the line edits, so typed text that has not been stored is lost here.
void TCdTextDialog::ShowPage()
{
  const int p = m_page;
  m_copyTitle->setEnabled(p >= 0);
  m_copyAll->setEnabled(p >= 0);
  // Off on the last track, where nothing follows: with 3 names that is page 2. Without any names
  // it is off on the album page as well.
  for (QToolButton* button : m_copyToNext)
    button->setEnabled(m_names.size() != p + 1);
  QString legend;
  if (p < 0) {
    legend = QStringLiteral("<b>%1</b>").arg(Tr("Album").toHtmlEscaped());
  } else {
    legend = QStringLiteral("<b>%1</b>").arg(Tr("Track %1:").arg(p + 1).toHtmlEscaped());
    const QString name = TrackName(p);
    // The legend is rich text, so a name such as "A < B" has to be escaped. The arg call with two
    // strings fills both places in one pass, which keeps a "%1" inside the name intact.
    if (!name.isEmpty())
      legend += QStringLiteral("&nbsp;<b><span style=\"color:%1\">%2</span></b>")
                    .arg(palette().color(QPalette::Link).name(), name.toHtmlEscaped());
  }
  m_legend->setText(legend);
  const TCdTextInfo& record = m_records[p + 1];
  for (int i = 0; i < kEditCount; ++i)
    m_edits[size_t(i)]->setText(record.texts[size_t(i)]);
  m_edits[kDiscIdEdit]->setEnabled(p < 0);
  m_labels[kDiscIdEdit]->setEnabled(p < 0);
}

void TCdTextDialog::StorePage()
{
  TCdTextInfo& record = m_records[m_page + 1];
  for (int i = 0; i < kEditCount; ++i)
    record.texts[size_t(i)] = m_edits[size_t(i)]->text();
}

// Returns true only when it has altered the text, which the callers use to decide on the beep.
bool TCdTextDialog::Filter(QString& text) const
{
  if (m_charCode->currentData().toInt() != kWesternEuropean || !g_restrictToAscii)
    return false;
  // The two encodings agree only for pure ASCII: "Café" has 4 bytes in Latin-1 and 5 in UTF-8, so
  // it goes on and becomes "Caf?".
  if (text.toLatin1() == text.toUtf8())
    return false;
  // Works on UTF-16 units, so a character made of a surrogate pair gives two question marks and
  // the length never changes.
  for (QChar& unit : text)
    if (unit.unicode() > 127)
      unit = QLatin1Char('?');
  return true;
}

// Not const, because text still in the line edits is stored first.
QList<TCdTextInfo> TCdTextDialog::Records()
{
  StorePage();
  return m_records;
}

bool TCdTextDialog::WriteCdText() const
{
  return m_burnCdText->isChecked();
}

// Reports whether a filter has beeped since the last call, and clears the flag.
bool TCdTextDialog::TakeBeep()
{
  return std::exchange(m_beep, false);
}

void TCdTextDialog::_ButtonClicked(QAbstractButton* button)
{
  // clicked is sent for OK and Cancel too; they have their own connections.
  if (m_buttonBox->buttonRole(button) != QDialogButtonBox::ResetRole)
    return;
  for (TCdTextInfo& record : m_records)
    for (QString& text : record.texts)
      text.clear();
  // No StorePage before this: it would bring the old text of the shown page back. The character
  // code is kept.
  ShowPage();
}

void TCdTextDialog::_NewScrollValue(int value)
{
  // Must come before m_page changes, or the text would land in the record of the new page.
  StorePage();
  // With 4 records the values 0 to 3 give the pages -1 to 2.
  m_page = value >= 0 ? std::min(int(m_records.size()) - 2, value - 1) : -1;
  ShowPage();
}

// The four track moves go through the bar, so that _NewScrollValue does the storing and showing.
void TCdTextDialog::_PrevTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kPrevious);
}

void TCdTextDialog::_NextTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kNext);
}

void TCdTextDialog::_FirstTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kFirst);
}

void TCdTextDialog::_LastTrack()
{
  MoveCdTextPage(*m_scrollBar, ECdTextPageMove::kLast);
}

void TCdTextDialog::_TrackToTitle()
{
  if (m_page < 0)
    return;
  QString name = TrackName(m_page);
  if (Filter(name)) {
    m_beep = true;
    QApplication::beep();
  }
  // Changes the line edit alone; the record follows with the next StorePage.
  m_edits[0]->setText(name);
}

void TCdTextDialog::_TracksToTitles()
{
  if (m_page < 0)
    return;
  // Keeps what was typed in the other fields of this page, which ShowPage would otherwise
  // overwrite below.
  StorePage();
  bool changed = false;
  for (int t = 0; t + 1 < m_records.size(); ++t) {
    QString name = TrackName(t);
    // Filter stands first so that it runs for every name; the other way round, the first altered
    // name would end the filtering.
    changed = Filter(name) || changed;
    m_records[t + 1].texts[0] = name;
  }
  ShowPage();
  if (changed) {
    m_beep = true;
    QApplication::beep();
  }
}

void TCdTextDialog::CopyToNext(int field)
{
  StorePage();
  // From the album page this fills the records from 1 on, so every track; from the first track,
  // page 0, it starts at record 2.
  const QString text = m_records[m_page + 1].texts[size_t(field)];
  for (int r = m_page + 2; r < m_records.size(); ++r)
    m_records[r].texts[size_t(field)] = text;
  ShowPage();
}

void TCdTextDialog::_CharacterSetChanged()
{
  const bool western = m_charCode->currentData().toInt() == kWesternEuropean;
  m_restrictToAscii->setEnabled(western);
  // Unchecking sends toggled, so _RestrictToAsci clears the shared setting as well.
  if (!western)
    m_restrictToAscii->setChecked(false);
}

void TCdTextDialog::_RestrictToAsci(bool on)
{
  // Takes effect at once and not on OK, since Filter consults the value during typing.
  g_restrictToAscii = on;
}

void TCdTextDialog::TextEdited(int field)
{
  QLineEdit* edit = m_edits[size_t(field)];
  QString text = edit->text();
  if (!Filter(text))
    return;
  // setText moves the cursor to the end. As the filter keeps the length, the old position is still
  // valid and typing can go on in the middle of the text.
  const int cursor = edit->cursorPosition();
  edit->setText(text);
  edit->setCursorPosition(cursor);
  m_beep = true;
  QApplication::beep();
}

bool TCdTextDialog::CommitData()
{
  if (!TDialog::CommitData())
    return false;
  // The code is kept in the album's record alone, where the constructor reads it.
  m_records.first().characterCode = qint8(m_charCode->currentData().toInt());
  StorePage();
  return true;
}

// False means cancelled or nothing changed, and then both references are left untouched. OK on an
// empty list counts as a change, because the dialog has added a record.
bool RunCdTextEditor(QWidget* parent, QList<TCdTextInfo>& records, bool& writeCdText,
                     const QStringList& trackNames, int startPage)
{
  TCdTextDialog dialog(parent, records, writeCdText, trackNames, startPage);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  const QList<TCdTextInfo> edited = dialog.Records();
  QList<TCdTextInfo> changed;
  for (int i = 0; i < edited.size(); ++i)
    if (i >= records.size() || !(edited[i] == records[i]))
      changed << edited[i];
  const bool flag = dialog.WriteCdText();
  if (changed.isEmpty() && edited.size() == records.size() && flag == writeCdText)
    return false;
  records = changed;
  writeCdText = flag;
  return true;
}
