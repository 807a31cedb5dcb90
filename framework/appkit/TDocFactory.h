#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameFilterSet.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

struct TFileWritingOptions;
class TDocMemento;
class TDocument;
class TFileFormat;
class TTaggedInputStream;
class TTaggedOutputStream;
class TViewMemento;
struct TOpenArguments;
struct TSaveMode;

// Document kinds as bits, so that commands and tool windows can name the
// kinds they serve as a mask.
enum EDocType
{
  kDocTypeNone = 0,
  kDocTypeWave = 1,
  kDocTypeAudioMontage = 2,
  kDocTypeBatch = 4,
  kDocTypeDvdAudio = 8,
  kDocTypeBasicAudioCd = 16,
  kDocTypePodcast = 32,
  kDocTypeScript = 0x20000000,
  kDocTypeFileGroup = 0x40000000,
  kDocTypeProject = int(0x80000000u),
};
Q_DECLARE_METATYPE(EDocType)

// Makes the documents of one kind: from a file, empty, or as a placeholder
// for files that are loaded later. It also describes the kind (names, icon,
// file filters, default extension) and remembers the folder files of the
// kind were last opened from. The document manager asks the factories in the
// order they were registered; a factory registers itself when it is made and
// leaves the manager when it is destroyed. A factory makes no window: the
// views of its documents come from the windows (TProject::SignalDocumentInserted).
class TDocFactory
{
public:
  enum EOption
  {
    kEditable = 0x1,          // its documents are edited in the edit area
    kCanBeEmpty = 0x2,        // offers "new document"
    kDeclarative = 0x4,       // only names a kind; matched last by file name
    kOpensSeveralFiles = 0x8, // file browsers may hand it several files at once
    // Tells a file's format from its content: it takes the files whose name
    // has no extension, and tells the user what they hold when it cannot read them.
    kReadsByContent = 0x10,
  };

  TDocFactory(const QByteArray& typeName, int docType, const QByteArray& id);
  virtual ~TDocFactory();
  TDocFactory(const TDocFactory&) = delete;
  TDocFactory& operator=(const TDocFactory&) = delete;

  const QByteArray& TypeName() const { return m_typeName; }
  int DocType() const { return m_docType; }
  const QByteArray& Id() const { return m_id; }

  // Registration data; the factories set these in their constructors.
  void SetNames(const QString& displayName, const QString& pluralName)
  {
    m_displayName = displayName, m_pluralName = pluralName;
  }
  const QString& DisplayName() const { return m_displayName; }
  const QString& PluralName() const { return m_pluralName; }
  // The title the window shows for the kind, with colour marks; empty when none.
  void SetStyledTitle(const QString& title) { m_styledTitle = title; }
  const QString& StyledTitle() const { return m_styledTitle; }
  // The name untitled documents are called by, followed by their number.
  void SetDefaultName(const QString& name) { m_defaultName = name; }
  QString DefaultName() const { return m_defaultName.isEmpty() ? m_displayName : m_defaultName; }
  void SetCategory(const QString& category) { m_category = category; }
  const QString& Category() const { return m_category; }
  void SetOpenCommand(const QByteArray& key) { m_openCommand = key; }
  const QByteArray& OpenCommand() const { return m_openCommand; }
  void SetKeyName(const QString& key) { m_keyName = key; }
  const QString& KeyName() const { return m_keyName; }
  void SetRecentListName(const QString& name) { m_recentListName = name; }
  const QString& RecentListName() const { return m_recentListName; }
  void SetDefaultExtension(const QString& ext) { m_defaultExtension = ext; }
  const QString& DefaultExtension() const { return m_defaultExtension; }
  void SetTemplateExtension(const QString& ext) { m_templateExtension = ext; }
  // The template "New" makes documents from directly; empty for none. Kept
  // with the factory's settings ("dtn").
  void SetDefaultTemplateName(const QString& name) { m_defaultTemplateName = name; }
  const QString& DefaultTemplateName() const { return m_defaultTemplateName; }
  const QString& TemplateExtension() const { return m_templateExtension; }
  void SetAcceptedTypeNames(const QList<QByteArray>& names) { m_acceptedTypeNames = names; }
  const QList<QByteArray>& AcceptedTypeNames() const { return m_acceptedTypeNames; }
  // The filter text ("{key}Name (*.x)|*.x|...") when the factory builds no
  // filter of its own.
  void SetFilterText(const QString& text) { m_filterText = text; }
  // The name filter a file browser chooses for the kind when the user has
  // chosen none ("All known file types"); empty when the kind names none.
  void SetPreferredNameFilter(const QString& name) { m_preferredNameFilter = name; }
  const QString& PreferredNameFilter() const { return m_preferredNameFilter; }
  void SetOptions(int options) { m_options = options; }
  int Options() const { return m_options; }
  bool HasOption(int option) const { return (m_options & option) != 0; }
  // The image of the kind's icon (an image name the windows look up);
  // empty: none.
  void SetIconName(const QString& name) { m_iconName = name; }
  virtual QString IconName() const { return m_iconName; }

  // Folders: the list of default folders, the folder files were last opened
  // from, and a second default folder (for new files).
  void AddFolder(const QString& folder) { m_folders.append(folder); }
  const QStringList& Folders() const { return m_folders; }
  QString GetOpenPath() const { return m_openPath; }
  void UpdateOpenPath(const TFileName& openedFile);
  void SetOpenPath(const QString& folder) { m_openPath = folder; }
  void SetSecondDefaultPath(const QString& folder) { m_secondDefaultPath = folder; }
  // The user's favourite folders for files of this kind, in the user's
  // order; kept with the factory's settings.
  TFileNameList& FavoriteFolders() { return m_favoriteFolders; }
  const TFileNameList& FavoriteFolders() const { return m_favoriteFolders; }
  const QString& SecondDefaultPath() const { return m_secondDefaultPath; }

  // File filters; kind 0 for the file dialogs, 1 for a list that puts "All
  // known file types" first (the base answers the filter text for both).
  virtual TFileNameFilterSet GetFileOpenFilter(int kind = 0) const;
  virtual TFileNameFilterSet GetFileSaveFilter(const TSaveMode& mode, const TFileFormat* format,
                                               const TFileWritingOptions* writingOptions) const;
  // Whether a file of that name is one of this kind by its extension; "*.*"
  // only counts for a declarative factory.
  bool MatchesFileName(const TFileName& name) const;
  bool MatchesTemplateName(const TFileName& name) const;

  // Making documents. Each answers a new document that the caller owns, or
  // none; failures are reported (with warn) and never thrown. Opening a
  // file answers the error that names the file and the cause instead; the
  // caller decides whether to show it.
  virtual TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                             int templateMode, bool canOpenDuplicate,
                                             const TOpenArguments* arguments);
  virtual TDocument* CreateFromIndirectTemplateFile(const TFileName& templateFile, int templateMode,
                                                    bool warnOnError);
  virtual TDocument* CreateEmpty(QObject* workspace, void* context, bool warnOnError,
                                 bool userCanSelectTemplate);
  virtual TDocument* CreateUnMounted(const QList<TFileName>& files);
  virtual std::shared_ptr<TDocMemento> CreateDefaultDocMemento() const;
  virtual std::shared_ptr<TViewMemento> CreateDefaultViewMemento() const;

  // Hooks around the opening of several files at once.
  virtual void BeforeOpeningFiles(int count);
  virtual void AfterOpeningFiles();

  // The number the next untitled document of this kind is called by.
  int NextUntitledNumber() { return ++m_untitledCount; }

  // The factory's settings (the open path, the favourite folders) in a
  // section of the given name.
  virtual void WriteState(TTaggedOutputStream& stream, const char* section) const;
  virtual void RestoreState(TTaggedInputStream& stream, const char* section);

private:
  QByteArray m_typeName;
  int m_docType;
  QByteArray m_id;
  QString m_displayName;
  QString m_styledTitle;
  QString m_pluralName;
  QString m_defaultName;
  QString m_category;
  QByteArray m_openCommand;
  QString m_keyName;
  QString m_recentListName;
  QString m_defaultExtension;
  QString m_templateExtension;
  QString m_defaultTemplateName;
  QList<QByteArray> m_acceptedTypeNames;
  QString m_filterText;
  QString m_preferredNameFilter;
  int m_options = 0;
  QString m_iconName;
  QStringList m_folders;
  QString m_openPath;
  QString m_secondDefaultPath;
  TFileNameList m_favoriteFolders;
  int m_untitledCount = 0;
};
