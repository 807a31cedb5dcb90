/*
 * Takes the files of a scan one by one and settles whether each is turned away, accepted from what
 * the cache knows, or loaded and questioned. EvaluatePluginFiles finds or makes the cache entry,
 * then runs RejectedBeforeLoading, TakeKnownPlugin and ExamineFile in that order, each one needed
 * only while the file is still undecided. Check1QbxPlugin does the questioning and writes what it
 * learns into the entry, which lets a later scan take the short way. The steps share one
 * TPluginScanContext; its atomics and mutexes let the watchdog on another thread follow the loop
 * and stop a checker that hangs.
 */
#include "engine/plugins/scan/PluginEvaluation.h"

#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/plugins/scan/TPlugInDLL.h"
#include "engine/plugins/scan/TPluginQuestions.h"
#include "engine/plugins/scan/TPluginSecureChecker.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TFile.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/TPluginRef.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Two version-2 ids that are never registered as single plug-ins.
bool IsExcludedId(qint64 id)
{
  // An excluded plug-in is still cached and can still enter the module list; the callers use this
  // test just to keep it from being registered with the engine.
  return id == 1180184886 || id == 1280726099;
}

// Class ids never taken from a shell.
bool IsExcludedClassId(const QByteArray& id)
{
  // The comparison is byte for byte, so an id matches only in upper case and with its braces. The
  // shell loop skips a matching member before it is cached, listed or registered.
  static const char* const kExcluded[] = {
      "{1BD7039C-4D66-439B-8CC5-4127F9FE0D22}", "{9CA7A917-709C-45EF-96D7-36356FBD0A0E}",
      "{66A5D2E2-210C-44B2-8D89-C787D2735DB9}", "{BF1630F5-A9EE-4B96-B2D4-6DDAC4C52898}",
      "{5C1C1FED-A1E1-4009-9A43-7B95CAB83CC4}"};
  return std::any_of(std::begin(kExcluded), std::end(kExcluded), [&](const char* e) { return id == e; });
}

// 2400 gives kPluginTypeQbx2 and 3000 is the first version to give kPluginTypeQbx3. The type goes
// into the plug-in's identity, so cached and freshly examined plug-ins must both take it from
// here, or one plug-in could get two identities.
int TypeFromVersion(int version)
{
  return version < 3000 ? kPluginTypeQbx2 : kPluginTypeQbx3;
}

// An empty id or a class id in braces is no decimal number: ok becomes false and the result is 0.
// Callers ask for ok and a result other than 0 before they register a single plug-in.
qint64 DecimalId(const QByteArray& id, bool* ok)
{
  return id.toLongLong(ok, 10);
}

// The scan's log category is the one switch for the traces here and, together with g_diagExtreme,
// for the checker's debug mode.
bool Diagnostics()
{
  return LogPluginScanning().isDebugEnabled();
}

// The arguments are evaluated only when tracing is on, so the string conversions in them cost
// nothing otherwise and no argument may have a side effect. The loop form makes the macro a single
// statement that can stand under an if without braces.
#define SCAN_TRACE(...)                                                                                      \
  do {                                                                                                       \
    if (Diagnostics())                                                                                       \
      Trace(kTraceInfo, __VA_ARGS__);                                                                        \
  } while (0)

// The marker holds one line, the path being examined. HandleCrashMarker accepts a marker of
// exactly one line, so nothing else may be written into it.
void WriteMarker(const TFileName& marker, const TFileName& file)
{
  // Without a marker the scan goes on: a crash then only loses the offer.
  (void)ResultOf(QString(), [&] {
    // The folder is made first, so that a run with an empty settings folder gets its marker too.
    QDir().mkpath(QFileInfo(marker.qString()).absolutePath());
    TFile::WriteLines(marker, {file.qString()});
  });
}

// For a member of a shell, name and id are the member's own while file is the shell's, so several
// entries of the list can share one file.
void AddModule(TPluginScanContext& context, const TFileName& file, const QString& name, const QByteArray& id,
               int kind, bool shellMember)
{
  TPlugInDLL dll;
  dll.file = file;
  dll.name = name;
  dll.uniqueId = id;
  dll.kind = kind;
  dll.shellMember = shellMember;
  PluginDllList::Append(dll);
}

// The built-in plug-ins' pseudo-files ("Qbx2InternalPlugin/Zizuzi"): not
// paths of files.
bool IsInternalPseudoFile(const QString& path)
{
  // The second test keeps a real file out that merely lies in a folder of such a name:
  // "Qbx3InternalPlugin/PluginSet-1002" is relative and passes, "/opt/InternalPlugin/a.qbx3" is
  // absolute and does not.
  return path.contains(QLatin1String("InternalPlugin"), Qt::CaseInsensitive) && QFileInfo(path).isRelative();
}

// Used for single plug-ins; shell members are registered with an empty special group even when
// their file lies in a legacy folder.
QString LegacyGroup(const QString& path)
{
  return IsLegacyPluginPath(path) ? QCoreApplication::translate("Audio", "Legacy") : QString();
}

} // namespace

bool IsLegacyPluginPath(const QString& path)
{
  QString p = path;
  // Works on a copy with forward slashes, so that the two patterns below cover both separators.
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p.contains(QLatin1String("System/Plugins/Legacy")) ||
         p.contains(QLatin1String("System/32/Plugins/Legacy"));
}

bool IsHardwiredRejected(const QString& title)
{
  // Files that are never used: whole titles (case ignored), one part of a
  // title (case ignored) and five parts of titles (case counts).
  static const char* const kWhole[] = {
      "Vantorell Bridge", "Vantorell Bridge 32", "QbxShellHost",    "QbxWrapper",      "Zeltrano Loader",
      "PluginProbe",      "Plugin Tester",       "Host Checker",    "Demo Expired",    "Quilo Monitor",
      "Quilo Router",     "Sonmira Remote",      "Hexmor Link",     "Palrix Link",     "Kedu Bridge",
      "Scanner Helper",   "Noop Effect",         "Null Plug",       "Template Effect", "Sample Plug",
      "Unified Shell",    "Multi Loader",        "Legacy Adapter",  "Old Dither",      "Old Resampler",
      "Zizuzi Old",       "Vivu Dedozi Old",     "Setup Assistant", "Authorizer"};
  static const char* const kPartCaseIgnored = "uninstall";
  static const char* const kPartsCaseCounts[] = {"_x86", "(32-bit)", "Bridged", "DEMO-ONLY", "~tmp"};
  // A whole title has to match to its last character: "quilo router" is rejected here, "Quilo
  // Router 2" is not.
  for (const char* whole : kWhole) {
    if (title.compare(QLatin1String(whole), Qt::CaseInsensitive) == 0)
      return true;
  }
  if (title.contains(QLatin1String(kPartCaseIgnored), Qt::CaseInsensitive))
    return true;
  // Case decides here: "Comp Bridged" is rejected and "Comp bridged" passes.
  for (const char* part : kPartsCaseCounts) {
    if (title.contains(QLatin1String(part)))
      return true;
  }
  return false;
}

bool IgnoreEntryMatches(const QString& entry, const QString& title)
{
  // Without this test an empty entry would match a file whose title is empty.
  if (entry.isEmpty())
    return false;
  // "*Verb" matches "BigVerb 2" but not "bigverb". An entry of "*" alone leaves an empty word,
  // which every title contains, so it ignores all files.
  if (entry.startsWith(QLatin1Char('*')))
    return title.contains(entry.mid(1), Qt::CaseSensitive);
  return entry.compare(title, Qt::CaseInsensitive) == 0;
}

void RegisterScannedPlugin(TPluginScanContext& context, const TPluginRef& ref, const QString& file,
                           const QString& vendor, const QString& category, const QString& specialGroup,
                           bool fromShell, bool isNew)
{
  // The registry applies the vendor and category rules; only the scan knows
  // that a file without a vendor lies in the maker's legacy folder.
  const QString v = vendor.isEmpty() && IsLegacyPluginPath(file) ? QStringLiteral("Vantorell") : vendor;
  // On a first run each file counts as new, so the mark is passed on only when a cache existed
  // before; otherwise the engine is told that none is new. A scan without an engine skips the call
  // but still counts the plug-in below.
  if (context.engine)
    context.engine->AddExternalPlugIn(ref, file, v, category, specialGroup, fromShell,
                                      isNew && context.cacheExisted);
  // The lock covers the counter alone and is taken after the engine's call, so it is not held
  // while the registry works.
  std::lock_guard<std::mutex> guard(context.reportMutex);
  ++context.registered;
}

namespace {

// The ignore list, the files never used and the class checks, before
// anything is loaded; true when the file's evaluation ends there (a file
// never used is no plug-in any more, which ends it too).
bool RejectedBeforeLoading(TPluginScanContext& context, const TFileName& file, const QString& title,
                           TDllInFolder& entry)
{
  bool decided = false;
  // The first matching entry ends the search, so a file is rejected once however many entries name
  // it.
  for (const QString& ignore : context.ignoreList) {
    if (IgnoreEntryMatches(ignore, title)) {
      // Both flags are cleared because the loop turns away an entry that comes from the cache
      // without them before it gets as far as this function.
      entry.isPlugin = false;
      entry.check = false;
      SCAN_TRACE("Rejected because part of the Ignore list!");
      context.Reject(file, QStringLiteral("on the ignore list"));
      decided = true;
      break;
    }
  }
  if (!decided && IsHardwiredRejected(title)) {
    entry.isPlugin = false;
    entry.check = false;
    SCAN_TRACE("Hardwired rejected");
    context.Reject(file, QStringLiteral("never used"));
  }
  // A hardwired rejection has cleared isPlugin above, so this check is skipped and the file is not
  // rejected a second time.
  if (!decided && entry.isPlugin) {
    const QByteArray& cls = entry.className;
    // An entry without a class passes, as nothing has been learned about it yet. Otherwise the
    // mode decides: with mode 4, "AE" passes because 4 & 5 is not 0, while "OL" fails because 4 &
    // 2 is 0. Check1QbxPlugin itself stores "AE".
    const bool classOk =
        cls.isEmpty() || (cls == "AE" && (context.mode & 5)) || (cls == "OL" && (context.mode & 2));
    if (!classOk) {
      SCAN_TRACE("Rejected because invalid class \"%s\"", cls.constData());
      context.Reject(file, QStringLiteral("invalid class"));
      decided = true;
    }
  }
  return decided;
}

// A plug-in the cache knows (real-time, or offline where accepted):
// registered and listed without being loaded; false when it must be
// examined.
bool TakeKnownPlugin(TPluginScanContext& context, const TFileName& file, const QString& title,
                     TDllInFolder& entry, bool isNew)
{
  const QString path = file.qString();
  bool known = false;
  // A set check flag asks for a new examination, so such an entry passes both branches and the
  // function returns false. The same happens to an entry that is marked neither real-time nor
  // offline.
  if (!entry.check && entry.realTime) {
    known = true;
    bool ok = false;
    const qint64 id = DecimalId(entry.uniqueId, &ok);
    // These are the conditions Check1QbxPlugin applies to a freshly examined single plug-in, so a
    // start from the cache registers the same ones. Shells are left out here because their members
    // are registered one by one below.
    if ((context.mode & TPluginScanContext::kRegisterRealTime) && ok && id != 0 && entry.shell == 0 &&
        !IsExcludedId(id))
      RegisterScannedPlugin(context,
                            TPluginRef::Create(title, TypeFromVersion(entry.sdkVersion), entry.uniqueId),
                            path, entry.vendor, entry.category, LegacyGroup(path), false, isNew);
    if (context.mode & TPluginScanContext::kFillModuleList) {
      // 2 is the mark Check1QbxPlugin leaves on a shell whose members it stored. Each member
      // brings its name, id and category; vendor and version come from the shell's entry.
      if (entry.shell == 2) {
        for (const TPlugInInsideDll& sub : entry.subPlugins) {
          AddModule(context, file, sub.name, sub.uid, TPlugInDLL::kRealTime, true);
          if (context.mode & TPluginScanContext::kRegisterRealTime)
            RegisterScannedPlugin(context,
                                  TPluginRef::Create(sub.name, TypeFromVersion(entry.sdkVersion), sub.uid),
                                  path, entry.vendor, sub.category, QString(), true, isNew);
        }
      } else {
        AddModule(context, file, title, entry.uniqueId, TPlugInDLL::kRealTime, false);
        if (entry.shell == 1) {
          SCAN_TRACE("Shell type == 1 %s", qUtf8Printable(path));
          // Switches the answer off for the rest of this file; the loop switches it on again for
          // the next one.
          TPluginQuestions::ShellCategorySwitch().store(0);
        }
      }
    }
  } else if (!entry.check && entry.offline && (context.mode & TPluginScanContext::kAcceptOffline)) {
    // An offline plug-in enters the module list but is not registered with the engine.
    known = true;
    AddModule(context, file, title, entry.uniqueId, TPlugInDLL::kOffline, false);
  }
  return known;
}

// Loads the file to learn what it holds, behind a marker that the next
// start finds should the load crash the program.
void ExamineFile(TPluginScanContext& context, const TFileName& file, TDllInFolder& entry)
{
  const QString path = file.qString();
  // The next start offers to ignore only a file that exists, so an
  // internal plug-in (asked in the program at every start) needs no
  // marker, and none is written and synced for it.
  const bool marked = !IsInternalPseudoFile(path);
  if (marked)
    WriteMarker(context.markerFile, file);
  // The new text is shown as progress and also counts as a sign of life: the watchdog restarts its
  // timer when it sees the text change.
  context.SetCurrentText(path);
  SCAN_TRACE("Trying to load plugin : %s", qUtf8Printable(path));
  // The cache is written again only when the examination changed
  // what it knows (a file found to be what it was costs no write).
  const TDllInFolder before = entry;
  // An exception can leave the entry partly filled, so the file is then put down as no plug-in and
  // the cache is marked for writing whatever the comparison below finds.
  if (!GuardedCall("the check of a plug-in file",
                   [&] { TPluginScanner::Check1QbxPlugin(context, file, entry); })) {
    entry.isPlugin = false;
    if (context.dirty)
      *context.dirty = true;
  }
  // The comparison uses a copy, so levelling the plug-in mark for an internal file does not touch
  // the result kept in the entry.
  TDllInFolder after = entry;
  // The cache's reading marks an internal pseudo-file as a plug-in
  // whatever it stored, so that mark alone is no change.
  if (path.contains(QLatin1String("InternalPlugin"), Qt::CaseInsensitive))
    after.isPlugin = before.isPlugin;
  if (!(after == before) && context.dirty)
    *context.dirty = true;
  // The watchdog sets busy while it decides about a stalled plug-in, perhaps with a question open
  // to the user. Waiting here keeps the marker in place and the loop on this file until that is
  // over.
  while (context.busy.load() != 0)
    QThread::msleep(1);
  SCAN_TRACE("Plugin unloaded!");
  // This point is reached only if the program survived the load; a marker still there at the next
  // start therefore means it did not.
  if (marked)
    QFile::remove(context.markerFile.qString());
  if (!entry.isPlugin)
    context.Reject(file, QStringLiteral("not a usable plug-in"));
}

} // namespace

void EvaluatePluginFiles(TPluginScanContext& context)
{
  // One checker program for the whole loop, ended by it on this thread.
  TPluginCheckerProcess checkerProcess;
  // Check1QbxPlugin hands this pointer to each checker it makes, which is how the files come to
  // share one process.
  context.checkerProcess = &checkerProcess;
  struct TEnd
  {
    TPluginScanContext& context;
    TPluginCheckerProcess& process;
    // Runs however the loop is left, by an exception as well. The object is declared after
    // checkerProcess and so destroyed before it: the process is ended, its number of starts saved
    // for the scan's result, and the pointer cleared while the process object still exists.
    ~TEnd()
    {
      process.Quit();
      context.checkerStarts = process.Starts();
      context.checkerProcess = nullptr;
    }
  } end{context, checkerProcess};
  // Where each file's entry lies in the cache (the first, should a file be
  // there twice), so that a warm start finds each in one look.
  QHash<QString, size_t> cached;
  cached.reserve(int(context.cache.size()));
  // Runs from the last entry to the first because insert replaces an earlier value: for a file at
  // 2 and 5, the 5 goes in first and the 2 replaces it. The test comes before the decrement, so
  // index 0 is included and an empty cache is skipped.
  for (size_t i = context.cache.size(); i-- > 0;)
    cached.insert(context.cache[i].file.qString(), i);
  for (const TFileName& file : context.files) {
    const QString path = file.qString();
    SCAN_TRACE("Evaluating file : %s", qUtf8Printable(path));
    // Counted before any decision, so rejected files count too; the final value is reported as the
    // number of files examined. A changed counter also restarts the watchdog's timer.
    context.counter.fetch_add(1);
    // The host answers "shellCategory" only while a file is evaluated here.
    struct TEvaluating
    {
      // Set and reset by an object, so that the switch also goes back when a file is left by
      // continue or by an exception.
      TEvaluating() { TPluginQuestions::ShellCategorySwitch().store(1); }
      ~TEvaluating() { TPluginQuestions::ShellCategorySwitch().store(0); }
    } evaluating;
    const QString title = file.GetTitleQ(false);

    const auto found = cached.constFind(path);
    TDllInFolder created;
    TDllInFolder* entry = nullptr;
    bool isNew = false;
    const bool wasCreated = found == cached.constEnd();
    if (!wasCreated) {
      // The pointer holds only while the vector does not grow. The one push_back of this loop
      // comes at the end of a pass and is reached only when entry points to the local object
      // instead.
      entry = &context.cache[*found];
      if (!entry->isPlugin && !entry->check) {
        SCAN_TRACE("Rejected because not evaluated as plug-in in the past (cached setting)");
        context.Reject(file, QStringLiteral("not a plug-in (known from the cache)"));
        continue;
      }
      isNew = entry->isNew;
    } else {
      // A file unknown to the cache is presumed to be a plug-in, since the steps below pass over
      // an entry that is not one. Its modification time is taken before anything is loaded.
      created.file = file;
      created.dateTime = PluginCache::ModificationTime(file);
      created.isPlugin = true;
      created.isNew = true;
      created.check = false;
      created.shell = 0;
      created.sdkVersion = 0;
      entry = &created;
      isNew = true;
      SCAN_TRACE("This file was not previously evaluated.");
    }

    const bool decided = RejectedBeforeLoading(context, file, title, *entry);
    if (!decided && entry->isPlugin) {
      const bool known = TakeKnownPlugin(context, file, title, *entry, isNew);
      // When settings cannot be written, no file is loaded, since neither a marker nor a result
      // could be kept; plug-ins known from the cache are still taken over above.
      if (!known && !context.noEvaluation)
        ExamineFile(context, file, *entry);
    }
    if (wasCreated) {
      // The size before the push_back is the index of the new entry, so the same path later in the
      // list finds it. The entry is copied after the examination and thus holds the outcome; files
      // rejected before loading are stored as well.
      cached.insert(path, context.cache.size());
      context.cache.push_back(created);
      if (context.dirty)
        *context.dirty = true;
      SCAN_TRACE("Cache will be updated");
    }
  }
}

// The calls to the checker build on each other: IsReallyPlugin, then InitQbxEffect, then the
// questions about vendor, version and kind, OpenPlugin before CanRealTime, and ClosePlugin last.
// The entry's descriptive fields are overwritten only for an accepted file.
void TPluginScanner::Check1QbxPlugin(TPluginScanContext& context, const TFileName& file, TDllInFolder& entry)
{
  const QString path = file.qString();
  const QString title = file.GetTitleQ(false);
  QString folderName;
  if (context.searchedFolderOf) {
    const TFileName searched = context.searchedFolderOf(file);
    const QString relative = QDir(searched.qString()).relativeFilePath(path);
    // The folder's name stands in for a missing vendor or category, but only when the file lies
    // below the searched folder. Searching "/a/QBX3/", the file "/a/QBX3/Acme/x.qbx3" is
    // "Acme/x.qbx3" relative to it and gives "Acme"; "/a/QBX3/x.qbx3" has no slash left and gives
    // nothing.
    if (!searched.IsEmpty() && relative.count(QLatin1Char('/')) >= 1)
      folderName = QFileInfo(QFileInfo(path).absolutePath()).fileName();
  }
  // The number tells the watchdog one examination from the next, so a plug-in the user chose to
  // skip is not asked about again within the same attempt.
  context.attempt.fetch_add(1);
  context.SetCurrentFile(file);
  // Remembered before anything is written, because the last step treats a file never classified
  // before differently from one that was.
  const bool classWasEmpty = entry.className.isEmpty();
  // Cleared before the load, so that a failed examination uses up the request for it too.
  entry.check = false;
  bool accepted = false;

  TPluginSecureChecker::TSetup setup;
  setup.plugin = file;
  setup.outOfProcess = context.outOfProcess;
  if (path.contains(QLatin1String("InternalPlugin"), Qt::CaseInsensitive))
    setup.internalName = file.GetTitleExQ();
  setup.logFolder = context.logFolder;
  setup.program = context.checkerProgram;
  setup.debug = Diagnostics() && g_diagExtreme;
  setup.shared = context.checkerProcess;
  auto checker = std::make_unique<TPluginSecureChecker>(setup);
  {
    // From here on the watchdog can reach the checker and ask it to end a plug-in that hangs.
    std::lock_guard<std::mutex> guard(context.checkerMutex);
    context.checker = checker.get();
  }
  struct TForget
  {
    TPluginScanContext& context;
    // Declared after checker and therefore destroyed first, so the shared pointer is cleared
    // before the checker goes. The watchdog calls RequestKill under the same mutex, which keeps
    // the checker alive during that call.
    ~TForget()
    {
      std::lock_guard<std::mutex> guard(context.checkerMutex);
      context.checker = nullptr;
    }
  } forget{context};

  qCInfo(LogPluginScanning()) << "Checking if module really loaded, then  if it is really a plugin...";
  if (!checker->IsReallyPlugin()) {
    qCInfo(LogPluginScanning()).noquote() << "Can't load plugin!" << path;
    entry.isPlugin = false;
    SCAN_TRACE("Unloading plugimn...");
    return;
  }
  SCAN_TRACE("Creating QBX plugin instance");
  // Zeroed on both sides of the creation, so that it starts without the id of an earlier
  // sub-plug-in and leaves none behind.
  TPluginQuestions::CurrentSubPluginId().store(0);
  const bool created = checker->InitQbxEffect();
  TPluginQuestions::CurrentSubPluginId().store(0);
  if (!created) {
    SCAN_TRACE("Can't create instance");
  } else {
    QString vendor = checker->VendorName();
    QString category = checker->Category();
    if (!folderName.isEmpty()) {
      // At most one of the two is filled, the vendor first. In folder "Acme", an empty vendor with
      // category "EQ" becomes "Acme"; with category "acme" it stays empty, so that one word does
      // not serve as both.
      if (vendor.isEmpty() && category.compare(folderName, Qt::CaseInsensitive) != 0)
        vendor = folderName;
      else if (category.isEmpty() && vendor.compare(folderName, Qt::CaseInsensitive) != 0)
        category = folderName;
    }
    const int version = checker->GetQbxVersion();
    SCAN_TRACE("Instance created!");
    const bool shell = checker->IsShell();
    if (shell) {
      // The members bring their own categories, so the shell itself keeps none.
      category.clear();
      SCAN_TRACE("Plugin is SHELL");
      SCAN_TRACE("Vendor %s", qUtf8Printable(vendor));
      // Emptied first, or a second examination would add the same members to those from the cache.
      entry.subPlugins.clear();
      const int type = TypeFromVersion(version);
      int count = 0;
      QString name;
      QByteArray id;
      QString subCategory;
      while (checker->GetNextSubPlugin(name, id, subCategory)) {
        if (IsExcludedClassId(id))
          continue;
        SCAN_TRACE("Found shell plugin: %s", qUtf8Printable(name));
        entry.subPlugins.push_back({name, subCategory, id});
        context.SetCurrentText(name);
        // The progress total counts files, so a shell with many members would seem to stand still.
        // From the tenth member taken until the end of the shell the display is told to show no
        // definite share.
        if (++count == 10)
          context.manySubPlugins.store(true);
        AddModule(context, file, name, id, TPlugInDLL::kRealTime, true);
        if (context.mode & TPluginScanContext::kRegisterRealTime)
          RegisterScannedPlugin(context, TPluginRef::Create(name, type, id), path, vendor, subCategory,
                                QString(), true, entry.isNew);
        name.clear();
        id.clear();
        subCategory.clear();
      }
      context.manySubPlugins.store(false);
      // A shell is accepted without being opened and without the tests for version, instrument and
      // real-time use made below.
      accepted = true;
    } else {
      SCAN_TRACE("Plugin QBX SDK version: %d", version);
      // From 2400 on a plug-in passes. An older one passes only without an editor: 2300 with an
      // editor is refused, 2300 without one goes on, and a negative version is refused either way.
      const bool versionOk = version >= 2400 || (version >= 0 && !checker->HasEditor());
      if (!versionOk) {
        SCAN_TRACE("This is an old QBX plugin: not supported!");
      } else if (checker->IsInstrument()) {
        SCAN_TRACE("Instrument plugin: Rejected.");
      } else {
        SCAN_TRACE("Opening QBX plugin");
        if (checker->OpenPlugin()) {
          SCAN_TRACE("QBX plugin is now open.");
          // Asked while the plug-in is open; one that does not open keeps accepted at false.
          accepted = checker->CanRealTime();
        }
      }
    }
    if (accepted) {
      entry.className = "AE";
      entry.sdkVersion = version;
      entry.realTime = true;
      entry.vendor = vendor;
      entry.category = category;
      // A shell has no id of its own to register; its members carry theirs. The 2 stored below
      // leads a later scan to those members.
      entry.uniqueId = shell ? QByteArray() : checker->GetPluginId();
      entry.shell = shell ? 2 : 0;
      if (!shell) {
        bool ok = false;
        const qint64 id = DecimalId(entry.uniqueId, &ok);
        if ((context.mode & TPluginScanContext::kRegisterRealTime) && ok && id != 0 && !IsExcludedId(id))
          RegisterScannedPlugin(context, TPluginRef::Create(title, TypeFromVersion(version), entry.uniqueId),
                                path, vendor, category, LegacyGroup(path), false, entry.isNew);
        if (context.mode & TPluginScanContext::kFillModuleList)
          AddModule(context, file, title, entry.uniqueId, TPlugInDLL::kRealTime, false);
      }
    }
    SCAN_TRACE("Closing plugin 2");
    // The plug-in has been evaluated; a checker that fails to close it is ended with the scan.
    (void)checker->ClosePlugin();
    SCAN_TRACE("Plugin closed 2");
  }
  // A file that had a class before keeps its plug-in mark when it is created but not accepted this
  // time; one without a class loses it.
  if (classWasEmpty && !accepted)
    entry.isPlugin = false;
  SCAN_TRACE("Unloading plugimn...");
}
