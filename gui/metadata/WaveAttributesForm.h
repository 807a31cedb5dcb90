/*
 * Declares a dialog form as three plain classes that hold pointers to Qt widgets but are not
 * widgets themselves. The form inherits from both page classes, so their widgets are reached as
 * its own members, for example form.m_cartTitle. Callers get two entry points, setupUi and
 * retranslateUi; the helpers for single pages are protected or private. Every pointer starts as
 * null, so the form has to be set up before its widgets are used.
 */
#pragma once
// The form of the metadata dialog: seven pages (RIFF, BWF with its Basics,
// UMID and Loudness sub-pages, iXML, AXML, CART, Extra, ID3 with its ID3 v1,
// ID3 v2, Lyrics and Picture sub-pages) and a bottom bar with the default
// buttons, the preset box and the dialog buttons. Texts are translated in
// the context "WaveAttributes".
#include <QDialog>

// Pointers need only these forward declarations; code that calls a widget's methods must include
// that widget's own header. They stand outside namespace Ui on purpose: inside it they would
// declare new types such as Ui::QCheckBox.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QToolButton;
class QWidget;
class TDecimalNumberEditControl;
class TLineEdit;
class TPresetBox;
class TTimeEditControl;

namespace Ui {

// The widgets of the "CART" page (broadcast cart chunk), with their set-up
// and texts.
class WaveAttributesCartPage
{
public:
  // The class has no destructor, so destroying it deletes no widget. In Qt a parent widget deletes
  // its children, after which the pointers here dangle rather than return to null.
  QWidget* m_cartTab = nullptr;
  QLabel* label_6 = nullptr;
  TLineEdit* m_cartTitle = nullptr;
  QLabel* label_7 = nullptr;
  TLineEdit* m_cartArtist = nullptr;
  QLabel* label_8 = nullptr;
  TLineEdit* m_cartCutNumber = nullptr;
  QLabel* label_9 = nullptr;
  TLineEdit* m_cartClientId = nullptr;
  QLabel* label_10 = nullptr;
  QComboBox* m_cartCategory = nullptr;
  QLabel* label_11 = nullptr;
  TLineEdit* m_cartClassification = nullptr;
  QLabel* label_12 = nullptr;
  TLineEdit* m_cartOutCue = nullptr;
  QLabel* label_13 = nullptr;
  // Start and end are each split over a date and a time widget, so both parts are needed to
  // compare them. On one day, 10:00 to 09:00 has equal dates yet ends before it starts.
  QDateEdit* m_cartStartDate = nullptr;
  QLabel* label_15 = nullptr;
  QTimeEdit* m_cartStartTime = nullptr;
  QLabel* label_14 = nullptr;
  QDateEdit* m_cartEndDate = nullptr;
  QLabel* label_16 = nullptr;
  QTimeEdit* m_cartEndTime = nullptr;
  QLabel* label_17 = nullptr;
  TLineEdit* m_cartProducerId = nullptr;
  QToolButton* m_cartSetSonmiraName = nullptr;
  QLabel* label_18 = nullptr;
  TLineEdit* m_cartProducerVersion = nullptr;
  QLabel* label_19 = nullptr;
  TLineEdit* m_cartUserText = nullptr;
  QLabel* label_20 = nullptr;
  TLineEdit* m_cartUrl = nullptr;
  QLabel* label_23 = nullptr;
  QLineEdit* m_levelReference = nullptr;
  QCheckBox* m_generateCartMarkers = nullptr;
  QLabel* label_21 = nullptr;
  QPlainTextEdit* m_cartTags = nullptr;

protected:
  // The tab widget is passed in because m_tabs belongs to the derived class and can't be seen from
  // here. It is a reference, so the tab widget must exist before the call.
  void SetUpCartPage(QTabWidget& tabs);
  void TranslateCartPage();
};

// The widgets of the "ID3" page (version 1 and 2 tags, lyrics, artwork),
// with their set-up and texts.
class WaveAttributesId3Page
{
public:
  QWidget* m_id3Tab = nullptr;
  // A second tab widget with its own current index, independent of the one in m_tabs.
  QTabWidget* m_id3Tabs = nullptr;
  QWidget* m_id3v1Tab = nullptr;
  QWidget* widget = nullptr;
  QLabel* m_labelmp3Title = nullptr;
  TLineEdit* m_title = nullptr;
  QToolButton* m_autoTitle = nullptr;
  QLabel* m_labelmp3Album = nullptr;
  TLineEdit* m_album = nullptr;
  QLabel* m_labelmp3Artist = nullptr;
  TLineEdit* m_artist = nullptr;
  QLabel* m_labelmp3Year = nullptr;
  QLineEdit* m_year = nullptr;
  QLabel* m_labelmp3Comments = nullptr;
  TLineEdit* m_comments = nullptr;
  QLabel* m_labelmp3Genre = nullptr;
  QComboBox* m_genre = nullptr;
  QLabel* label_33 = nullptr;
  QWidget* m_id3v2Tab = nullptr;
  QTableWidget* m_id3v2Table = nullptr;
  QLabel* m_labId3Comment = nullptr;
  QPlainTextEdit* m_id3v2Comment = nullptr;
  QCheckBox* m_id3ReplayGain = nullptr;
  QWidget* m_lyricsTab = nullptr;
  QPlainTextEdit* m_lyrics = nullptr;
  QWidget* m_artworkTab = nullptr;
  QScrollArea* m_pictureScrollArea = nullptr;
  QWidget* scrollAreaWidgetContents = nullptr;
  QComboBox* m_pictureType = nullptr;
  QLabel* m_labPictureDescription = nullptr;
  TLineEdit* m_pictureDescription = nullptr;
  QToolButton* m_addPicture = nullptr;
  QToolButton* m_removePicture = nullptr;
  // Separate from the scroll bars that a QScrollArea brings itself, so signals of those don't
  // arrive through this pointer.
  QScrollBar* m_pictureScrollBar = nullptr;
  QToolButton* m_fitToWindow = nullptr;

protected:
  void SetUpId3Page(QTabWidget& tabs);
  void TranslateId3Page();
};

// The meta-data dialog's form: its tabs, the RIFF, broadcast, XML and extra
// pages and the bottom bar; the cart and ID3 pages are parts of their own.
class WaveAttributes : public WaveAttributesCartPage, public WaveAttributesId3Page
{
public:
  // Member names must stay unique across this class and both bases. The label numbers run through
  // all three: label_22 is here, label_23 in the cart page, label_33 in the ID3 page. A name
  // repeated here would hide the base's member, and one shared by both bases would be ambiguous.
  QGridLayout* gridLayout = nullptr;
  QTabWidget* m_tabs = nullptr;
  // RIFF
  QWidget* m_riffTab = nullptr;
  QTableWidget* m_infoTable = nullptr;
  // BWF
  QWidget* m_bwfTab = nullptr;
  QTabWidget* m_bwfTabGroup = nullptr;
  QWidget* tab = nullptr;
  QLabel* m_2011 = nullptr;
  QPlainTextEdit* m_ebuDesc = nullptr;
  QLabel* m_2013 = nullptr;
  QPlainTextEdit* m_ebuCodingHistory = nullptr;
  QLabel* m_2014 = nullptr;
  TLineEdit* m_ebuOriginator = nullptr;
  QLabel* m_2016 = nullptr;
  QDateTimeEdit* m_ebuDate = nullptr;
  QToolButton* m_ebuAutoDate = nullptr;
  QGroupBox* groupBox_4 = nullptr;
  // This is only the check box; the text is in m_usidData.
  QCheckBox* m_usid = nullptr;
  QToolButton* toolButton = nullptr;
  QCheckBox* m_autoCreateUsid = nullptr;
  QLineEdit* m_usidData = nullptr;
  QWidget* widget_2 = nullptr;
  QLabel* m_2017 = nullptr;
  TTimeEditControl* m_ebuTimeRef = nullptr;
  // The number is not a page index: tab_3 comes with the UMID fields and tab_2 with the loudness
  // fields.
  QWidget* tab_3 = nullptr;
  QGroupBox* groupBox_2 = nullptr;
  QLabel* label_22 = nullptr;
  QLineEdit* m_uuid = nullptr;
  QCheckBox* m_autoUuid = nullptr;
  QLabel* label_25 = nullptr;
  TDecimalNumberEditControl* m_umidInstance = nullptr;
  QGroupBox* m_signature = nullptr;
  QLabel* label_26 = nullptr;
  QComboBox* m_country = nullptr;
  QLabel* label_27 = nullptr;
  QLineEdit* m_organization = nullptr;
  QLabel* label_28 = nullptr;
  QLineEdit* m_originator = nullptr;
  QLabel* label_29 = nullptr;
  QDateTimeEdit* m_umidDateTime = nullptr;
  QLabel* label_30 = nullptr;
  TDecimalNumberEditControl* m_altitude = nullptr;
  QLabel* label_31 = nullptr;
  TDecimalNumberEditControl* m_longitude = nullptr;
  QLabel* label_32 = nullptr;
  TDecimalNumberEditControl* m_latitude = nullptr;
  QLineEdit* m_umidControl = nullptr;
  QToolButton* toolButton_2 = nullptr;
  QToolButton* m_loadUmid = nullptr;
  QCheckBox* m_autoCreateUmid = nullptr;
  QWidget* tab_2 = nullptr;
  QCheckBox* m_computeLoudness = nullptr;
  QGroupBox* groupBox = nullptr;
  QLabel* label = nullptr;
  // The loudness values are line edits, so they are read as text that may be empty and must be
  // converted to numbers.
  QLineEdit* m_loudnessValue = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* m_loudnessRange = nullptr;
  QLabel* label_3 = nullptr;
  QLineEdit* m_maxShortTermLoudness = nullptr;
  QLabel* label_4 = nullptr;
  QLineEdit* m_maxMomentaryLoudness = nullptr;
  QLabel* label_5 = nullptr;
  QLineEdit* m_maxTruePeakLevel = nullptr;
  // iXML
  QWidget* m_iXmlTab = nullptr;
  QCheckBox* m_iXML = nullptr;
  QLabel* m_labUserText = nullptr;
  QPlainTextEdit* m_iXmlUserTextControl = nullptr;
  QLabel* m_labUserText_2 = nullptr;
  QPlainTextEdit* m_iXmlOriginal = nullptr;
  // AXML
  QWidget* m_aXmlTab = nullptr;
  QPlainTextEdit* m_aXmlTextEditor = nullptr;
  // Extra
  QWidget* m_extraTab = nullptr;
  QCheckBox* m_generateMd5 = nullptr;
  QLabel* m_labStoredMd5 = nullptr;
  QLabel* m_storedMd5 = nullptr;
  // Bottom bar
  QPushButton* m_useAsDefault = nullptr;
  QPushButton* m_loadDefault = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  // Call this once per form, before anything else; a second call would replace the stored
  // pointers.
  void setupUi(QDialog* dialog);
  // Works on existing widgets, so it may only follow setupUi.
  void retranslateUi(QDialog* dialog);

private:
  // Unlike the two inherited helpers, these need no tab widget argument, as they can reach m_tabs
  // directly.
  void SetUpRiffPage();
  void SetUpBasicsPage();
  void SetUpUmidPage();
  void SetUpLoudnessPage();
  void SetUpXmlPages();
  void SetUpExtraPage();
  // The only one of the set-up helpers that receives the dialog itself.
  void SetUpBottomBar(QDialog* dialog);
  void TranslateBroadcastPages();
};

} // namespace Ui
