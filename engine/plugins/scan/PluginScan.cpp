/*
 * Carries out the plug-in scan at start-up, from the folders to the filled registry. InitPlugIns
 * first deals with the marker of a crash, then reads the ignore list and the cache and gathers the
 * candidate files. EvaluatePluginFiles works through them on a thread of its own while the
 * progress hook polls PluginScanWatchdog; both sides share one TPluginScanContext until its
 * finished flag is set. The cache is written and the built-ins are registered only after that loop
 * has ended. When settings cannot be written, the loop runs on the calling thread and loads no
 * file.
 */
#include "engine/plugins/scan/PluginScan.h"

#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginEvaluation.h"
#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/plugins/scan/PluginScanHooks.h"
#include "engine/plugins/scan/PluginScanLists.h"
#include "engine/plugins/scan/TPluginSecureChecker.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TFolderScanner.h"
#include "foundation/core/TWorkThread.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <algorithm>

namespace {

// The level is tested before the arguments are evaluated, so a trace may do costly conversions but
// must not change anything.
#define SCAN_TRACE(...)                                                                                      \
  do {                                                                                                       \
    if (LogPluginScanning().isDebugEnabled())                                                                \
      Trace(kTraceInfo, __VA_ARGS__);                                                                        \
  } while (0)

// The plug-in-set bundles of the product's other editions; this edition's
// own set is kept.
const char* const kOtherEditionBundles[] = {"PluginSet-1001.qbx3", "PluginSet-1003.qbx3",
                                            "PluginSet-1004.qbx3"};

// These relative names do not exist on disk. The "InternalPlugin" in them is what the evaluation
// looks for when it treats a candidate as built in.
const char* const kPseudoFiles[] = {"Qbx2InternalPlugin/Zizuzi", "Qbx2InternalPlugin/Vivu Dedozi",
                                    "Qbx3InternalPlugin/PluginSet-1002"};

// An empty folder would turn into "/", the root of the disk, so a caller has to rule that out
// first where it matters.
QString Slashed(const QString& folder)
{
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void AddFolder(std::vector<TPluginFolder>& folders, const QString& folder, const char* mask)
{
  // Tested before the slash is added, since an empty folder would otherwise become a search of the
  // whole disk.
  if (folder.isEmpty())
    return;
  // Folders are compared with their final slash, so "/a/b" and "/a/b/" under one mask count once.
  // The same folder under another mask is a search of its own.
  const TPluginFolder added{TFileName(Slashed(folder)), QLatin1String(mask)};
  for (const TPluginFolder& f : folders) {
    if (f.folder == added.folder && f.mask == added.mask)
      return;
  }
  folders.push_back(added);
}

// Step 3: a marker left by a crash offers to ignore the plug-in.
bool HandleCrashMarker(const TPluginScanRequest& request, const TFileName& marker, QStringList& ignoreList)
{
  if (!QFileInfo::exists(marker.qString()))
    return false;
  QStringList lines;
  // A marker that does not read names no plug-in and asks nothing.
  (void)TFile::ReadLines(marker, lines);
  bool asked = false;
  // The marker has to hold exactly one line that names an existing file; a plug-in removed since
  // the crash raises no question.
  if (lines.size() == 1 && QFileInfo(lines[0]).isFile()) {
    Trace(kTraceWarning, "Warning about this plugin that caused a crash: %s", qUtf8Printable(lines[0]));
    asked = true;
    if (g_pluginScanHook->AskIgnoreCrashedPlugin(lines[0])) {
      // Stored as the title without its extension, the form in which RejectedBeforeLoading
      // compares titles with the list. The list is written at once, so the answer outlives another
      // crash in the same scan.
      ignoreList << TFileName(lines[0]).GetTitleQ(false);
      WritePluginIgnoreList(request, ignoreList);
    }
  }
  // Removed whatever the answer was, so one crash leads to one question. The result tells whether
  // the user was asked, not whether the plug-in is ignored.
  QFile::remove(marker.qString());
  return asked;
}

QStringList SplitIgnoredFolders(const QString& setting)
{
  QStringList parts;
  // " Old Stuff/ ; Beta" gives "/Old Stuff/" and "/Beta/". The added slashes make a part match
  // whole folder names, so "/Beta/" is not found in "/x/BetaMax/a.qbx". Slashes inside a part
  // stay, which allows "A/B".
  for (QString part : setting.split(QRegularExpression(QStringLiteral("[;,|]")))) {
    while (!part.isEmpty() && (part.front() == QLatin1Char(' ') || part.front() == QLatin1Char('/') ||
                               part.front() == QLatin1Char('\\')))
      part.remove(0, 1);
    while (!part.isEmpty() && (part.back() == QLatin1Char(' ') || part.back() == QLatin1Char('/') ||
                               part.back() == QLatin1Char('\\')))
      part.chop(1);
    // A part made up of blanks and slashes alone is dropped here, as no folder name is left in it.
    if (!part.isEmpty())
      parts << QLatin1Char('/') + part + QLatin1Char('/');
  }
  return parts;
}

// Joins the progress display to a running scan. It holds references, so the context and the thread
// must live longer than it does; InitPlugIns declares it after both.
class TProgressSource : public IPluginScanProgressSource
{
public:
  TProgressSource(TPluginScanContext& context, QThread& loop) : m_context(context), m_loop(loop) {}
  // Each poll is one pass of the watchdog, so hangs are noticed only as often as the display
  // polls. False means that the scan has finished.
  bool Poll(TPluginScanProgress& progress) override { return PluginScanWatchdog(m_context, &progress); }
  void WaitForEnd(int ms) override { m_loop.wait(static_cast<unsigned long>(ms)); }

private:
  TPluginScanContext& m_context;
  QThread& m_loop;
};

// The folders a scan searches: the program's own, the shared ones when the
// user asks for them, and up to three extra folders that exist.
std::vector<TPluginFolder> FoldersToSearch(const TPluginScanRequest& request)
{
  // The order counts: UniqueByTitle keeps the first file of a title, so the program's own folder
  // wins over the shared ones, and those win over the extra ones.
  std::vector<TPluginFolder> folders;
  AddFolder(folders, request.ownFolder.qString(), "*.qbx");
  AddFolder(folders, request.ownFolder.qString(), "*.qbx3");
  if (request.useSharedQbxFolder) {
    // Any mask other than "*.qbx" is taken as "*.qbx3", so no third kind of file gets in through
    // the request.
    for (const TPluginFolder& f : request.sharedFolders)
      AddFolder(folders, f.folder.qString(), f.mask == QLatin1String("*.qbx") ? "*.qbx" : "*.qbx3");
  }
  // The first three entries are taken before it is checked that they exist, so a missing folder
  // uses up a place and a fourth entry is not looked at.
  for (const QString& extra : request.extraFolders.mid(0, 3)) {
    if (QFileInfo(extra).isDir()) {
      AddFolder(folders, extra, "*.qbx");
      AddFolder(folders, extra, "*.qbx3");
    }
  }
  return folders;
}

// Every plug-in file of the folders and the pseudo files of the built-in
// plug-ins, without other editions' bundles and the files in folders the
// user ignores; folderOf takes each found file's folder.
TFileNameList CandidateFiles(const TPluginScanRequest& request, std::vector<TPluginFolder>& folders,
                             QHash<TFileName, TFileName>& folderOf)
{
  SCAN_TRACE("Searched folders");
  QStringList searched;
  TFileNameList files;
  for (TPluginFolder& f : folders) {
    // Changed in place, so that the list of searched folders and folderOf hold the folder in the
    // same form that is walked.
    f.folder.Actualize();
    searched << f.folder.qString();
    SCAN_TRACE("%s", qUtf8Printable(f.folder.qString()));
    // A missing folder is not walked but has already been noted as searched.
    if (!QFileInfo(f.folder.qString()).isDir())
      continue;
    for (const TFileName& file : FindFiles(f.folder, true, f.mask)) {
      files << file;
      folderOf.insert(file, f.folder);
    }
  }
  PluginScanLists::SetSearchedFolders(searched);
  // Added after the walk and without an entry in folderOf, so no folder name can stand in for
  // their vendor.
  for (const char* pseudo : kPseudoFiles)
    files << TFileName(QLatin1String(pseudo));

  // Both removals keep the order of the remaining files, on which the choice between duplicates
  // depends.
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const TFileName& file) {
                               const QString title = file.GetTitleExQ();
                               return std::any_of(std::begin(kOtherEditionBundles),
                                                  std::end(kOtherEditionBundles), [&](const char* b) {
                                                    return title.compare(QLatin1String(b),
                                                                         Qt::CaseInsensitive) == 0;
                                                  });
                             }),
              files.end());

  const QStringList ignoredParts = SplitIgnoredFolders(request.ignoredFolders);
  files.erase(std::remove_if(files.begin(), files.end(),
                             [&](const TFileName& file) {
                               for (const QString& part : ignoredParts) {
                                 // The part may stand anywhere in the path, and case counts. The
                                 // built-ins' pseudo files cannot match: a part has at least two
                                 // slashes, while each of those names has one.
                                 if (file.qString().contains(part)) {
                                   SCAN_TRACE("Ignored because found in user-defined ignore-folder: %s",
                                              qUtf8Printable(file.qString()));
                                   return true;
                                 }
                               }
                               return false;
                             }),
              files.end());
  return files;
}

// The first file of each title, case ignored, sorted; the others are
// duplicates.
TFileNameList UniqueByTitle(const TFileNameList& files, QStringList& duplicates)
{
  // The first file of each title, case ignored, by its folded title.
  TFileNameList unique;
  QHash<QString, int> uniqueOfTitle;
  for (const TFileName& file : files) {
    // The title includes the extension, so "Comp.qbx" and "Comp.qbx3" are both kept, while
    // "comp.QBX" is a duplicate of the first.
    const QString title = file.GetTitleExQ().toCaseFolded();
    const auto kept = uniqueOfTitle.constFind(title);
    if (kept != uniqueOfTitle.constEnd()) {
      SCAN_TRACE("Ignored because found twice: %s (kept: %s)", qUtf8Printable(file.qString()),
                 qUtf8Printable(unique.at(*kept).qString()));
      duplicates << file.qString();
      continue;
    }
    // The size before the file is added is the index it will get.
    uniqueOfTitle.insert(title, unique.size());
    unique << file;
  }
  // Sorted only now, because the order of finding decides which copy is kept and the stored
  // indexes would no longer fit a sorted list.
  std::sort(unique.begin(), unique.end());
  return unique;
}

} // namespace

void AddStandardPluginFolders(std::vector<TPluginFolder>& folders)
{
  const QString user = Slashed(TAppSettings::UserLibraryPath());
  const QString machine = Slashed(TAppSettings::MachineLibraryPath());
  // For each format the user's folder comes before the machine's, so of two files with one title
  // the user's own is kept.
  AddFolder(folders, user + QStringLiteral("Audio/Plug-Ins/QBX3"), "*.qbx3");
  AddFolder(folders, machine + QStringLiteral("Audio/Plug-Ins/QBX3"), "*.qbx3");
  AddFolder(folders, user + QStringLiteral("Audio/Plug-Ins/QBX"), "*.qbx");
  AddFolder(folders, machine + QStringLiteral("Audio/Plug-Ins/QBX"), "*.qbx");
  const QString home = Slashed(QDir::homePath());
  AddFolder(folders, home + QStringLiteral(".qbx3"), "*.qbx3");
  AddFolder(folders, home + QStringLiteral(".qbx"), "*.qbx");
  // The system-wide folders come last and give way to a copy with the same title in any folder
  // above.
  for (const char* prefix : {"/usr/lib/", "/usr/local/lib/"}) {
    AddFolder(folders, QLatin1String(prefix) + QStringLiteral("qbx3"), "*.qbx3");
    AddFolder(folders, QLatin1String(prefix) + QStringLiteral("qbx"), "*.qbx");
  }
}

QString EnvironmentExtraPluginFolder()
{
  // An unset variable gives an empty text, which the caller leaves out. Whether the folder exists
  // is checked later, when the search list is made.
  return qEnvironmentVariable("SONMIRA_EXTRA_QBX_FOLDER");
}

TPluginScanRequest DefaultPluginScanRequest()
{
  TPluginScanRequest request;
  request.settingsRoot = TFileName(TAppSettings::GetRootPath(TAppSettings::kActive));
  request.factoryFolder = TFileName(TAppSettings::GetRootPath(TAppSettings::kFactory));
  request.ownFolder = TFileName(ResolveApplicationRelative(SystemLibraryRelPath(QStringLiteral("plugins"))));
  AddStandardPluginFolders(request.sharedFolders);
  const QString extra = EnvironmentExtraPluginFolder();
  if (!extra.isEmpty())
    request.extraFolders << extra;
  // This decides how the scan runs: without writable settings it loads nothing and keeps to what
  // the cache knows.
  request.canWriteSettings = TAutoSetting::CanWriteSettings();
  {
    // The block closes the startup store as soon as the one value has been read.
    const std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
    // A missing store, a missing value and a text that is no number all give 0, which means that a
    // separate checker program examines the plug-ins. Any other number moves the examination into
    // this program.
    const int inProcess = store ? store->value(QStringLiteral("PlugScan"), 0).toInt() : 0;
    request.outOfProcess = inProcess == 0;
    if (!request.outOfProcess)
      Trace(kTraceWarning, "PlugScan is set: plug-ins are examined inside the program, unprotected");
  }
  request.checkerProgram =
      TFileName::CreateApplicationRelative(QStringLiteral("MacOS/sonmira-pluginchecker"));
  // InitPlugIns tests the engine for null wherever it uses it, so a scan can also run without one
  // and then just fills the cache and the lists.
  request.engine = GetAudioEngine();
  return request;
}

TFileName GetPluginIgnoreListFile(const TPluginScanRequest& request, bool fallback)
{
  const TFileName user(Slashed(request.settingsRoot.qString()) +
                       QStringLiteral("Preferences/Plugins to ignore.txt"));
  // Readers pass fallback as true and get the factory list while the user has none; the writer
  // passes false and gets the user's file. The first write thus carries the factory entries that
  // were read over into the user's list.
  if (fallback && !QFileInfo::exists(user.qString()) && !request.factoryFolder.IsEmpty())
    return TFileName(Slashed(request.factoryFolder.qString()) +
                     QStringLiteral("Plugins/Plugins to ignore.txt"));
  return user;
}

QStringList ReadPluginIgnoreList(const TPluginScanRequest& request)
{
  const TFileName file = GetPluginIgnoreListFile(request, true);
  QStringList lines;
  if (QFileInfo::exists(file.qString()))
    // A list that does not read ignores no plug-in.
    (void)TFile::ReadLines(file, lines);
  for (QString& line : lines)
    line = line.trimmed();
  // A null string equals an empty one in Qt, so this drops the lines that trimming left blank.
  lines.removeAll(QString());
  return lines;
}

void WritePluginIgnoreList(const TPluginScanRequest& request, const QStringList& lines)
{
  const TFileName file = GetPluginIgnoreListFile(request, false);
  // A failure is only logged. The list in memory still holds the new entry, so it counts for the
  // rest of this scan but is lost at the next start.
  if (TStatus written = ResultOf(QString(),
                                 [&] {
                                   QDir().mkpath(QFileInfo(file.qString()).absolutePath());
                                   TFile::WriteLines(file, lines);
                                 });
      !written)
    Trace(kTraceWarning, "Cannot write the plug-in ignore list %s: %s", qUtf8Printable(file.qString()),
          qUtf8Printable(written.Error().text));
}

bool PluginScanWatchdog(TPluginScanContext& context, TPluginScanProgress* progress)
{
  QString text;
  TFileName file;
  {
    // Text and file are copied under one lock so that they belong together. The lock is released
    // before any question is asked, or the scan would stall at its next change of text.
    std::lock_guard<std::mutex> guard(context.textMutex);
    text = context.currentText;
    file = context.currentFile;
  }
  const int counter = context.counter.load();
  // If none of the four values has changed since the last poll, the scan has made no visible
  // progress and the time since the last change counts.
  if (text == context.snapshotText && file == context.snapshotFile && counter == context.snapshotCounter &&
      context.total == context.snapshotTotal) {
    // Holds the scan thread at the end of ExamineFile, so it does not go on to the next file while
    // a question about this one is open.
    context.busy.exchange(1);
    const int attempt = context.attempt.load();
    // Only a plug-in being examined can hang; the walk of the folders and the
    // checker's own start have no file to skip, so a slow machine there is no
    // reason to ask the user about a nameless plug-in.
    if (!file.IsEmpty() && context.timer.elapsed() > context.watchdogMs &&
        attempt != context.skippedAttempt && !context.finished.load()) {
      if (g_pluginScanHook->AskWaitForPlugin(file.GetTitleExQ())) {
        // Waiting grants another full period: with watchdogMs at 10000, the next question comes
        // after more than 10000 ms without progress.
        context.timer.restart();
      } else {
        // Noted before the checker is stopped, as that may take several polls, which must not ask
        // about the same attempt again.
        context.skippedAttempt = attempt;
        if (g_pluginScanHook->AskIgnorePermanently(file.GetTitleExQ())) {
          context.ignoreList << file.GetTitleQ(false);
          if (context.writeIgnoreList)
            context.writeIgnoreList(context.ignoreList);
        }
        // Under this lock the pointer is either a living checker or null. It is null when the
        // examination ended by itself while the question was open, and then there is nothing to
        // stop.
        std::lock_guard<std::mutex> guard(context.checkerMutex);
        if (context.checker)
          context.checker->RequestKill();
        context.Reject(file, QStringLiteral("did not respond"));
      }
    }
    context.busy.exchange(0);
  } else {
    // Something moved, so the timer starts again and the present values become the ones the next
    // poll compares with.
    context.timer.restart();
    context.snapshotText = text;
    context.snapshotFile = file;
    context.snapshotCounter = counter;
    context.snapshotTotal = context.total;
  }
  // The caller may pass null when it wants the check for hangs without the figures.
  if (progress) {
    progress->text = text;
    progress->counter = counter;
    progress->total = context.total;
    progress->indeterminate = context.manySubPlugins.load();
  }
  return !context.finished.load();
}

TPluginScanResult InitPlugIns(const TPluginScanRequest& request)
{
  TPluginScanResult result;
  SCAN_TRACE("Checking plugins");
  const bool canWrite = request.canWriteSettings;
  const QString root = Slashed(request.settingsRoot.qString());
  // Read before the marker is handled, because a crashed plug-in the user gives up is added to
  // this list and has to count in this scan already.
  QStringList ignoreList = ReadPluginIgnoreList(request);
  const TFileName marker(root + QStringLiteral("Cache/try.txt"));
  result.crashMarkerFound = HandleCrashMarker(request, marker, ignoreList);

  // The engine has to run before the loop starts to register plug-ins with it.
  if (request.engine && request.startEngine && !request.engine->IsStarted())
    request.engine->Start();

  std::vector<TPluginFolder> folders = FoldersToSearch(request);

  const TFileName retestFile = PluginCache::GetPluginRetestFile(request.settingsRoot);
  const TFileName cacheFile = PluginCache::GetPluginCacheFile(request.settingsRoot);
  // Read before the cache, whose reading takes the list as an argument.
  const QStringList retest = PluginCache::ReadRetestList(retestFile);
  PluginScanLists::SetRetestList(retest);
  PluginCache::TReadResult cache = PluginCache::Read(cacheFile, retest, request.clearNewMarks);
  PluginScanLists::SetNonPluginFiles(cache.nonPlugins);
  // The context points to this local flag and the loop sets it when an entry changes. Starting
  // from the reader's own value keeps changes made while reading from being lost.
  bool dirty = cache.dirty;

  QHash<TFileName, TFileName> folderOf;
  const TFileNameList files = CandidateFiles(request, folders, folderOf);
  const TFileNameList unique = UniqueByTitle(files, result.duplicates);

  const QString logFolder = root + QStringLiteral("Cache/PluginLogs");
  {
    // Logs of the last scan are removed before a checker can write new ones, so what lies there
    // afterwards comes from this scan.
    QDir logs(logFolder);
    for (const QString& name : logs.entryList(QDir::Files | QDir::Hidden))
      logs.remove(name);
  }

  TPluginScanContext context;
  context.files = unique;
  // Only the entries are moved out; the existed flag is a member of its own and can still be read
  // below.
  context.cache = std::move(cache.entries);
  context.ignoreList = ignoreList;
  context.markerFile = marker;
  // At least 1, so that a display working out a share of the total does not divide by zero when no
  // file was found.
  context.total = std::max<int>(1, unique.size());
  context.dirty = &dirty;
  context.noEvaluation = !canWrite;
  context.watchdogMs = request.watchdogMs;
  context.engine = request.engine;
  context.cacheExisted = cache.existed;
  context.outOfProcess = request.outOfProcess;
  context.logFolder = TFileName(logFolder);
  context.checkerProgram = request.checkerProgram;
  // The lambda refers to the local table, which outlives the loop. For a file that is not in it,
  // such as a pseudo file, it returns an empty name.
  context.searchedFolderOf = [&folderOf](const TFileName& file) { return folderOf.value(file); };
  context.writeIgnoreList = [&request](const QStringList& lines) { WritePluginIgnoreList(request, lines); };
  context.snapshotCounter = 0;
  context.snapshotTotal = context.total;
  // Started before the thread, since the first poll may already read the elapsed time.
  context.timer.start();

  if (canWrite) {
    TWorkThread thread(
        [&context]() -> uint {
          // An exception must not leave the thread's function. Whether or not one was caught,
          // finished is set below; without that the watchdog would go on reporting a running scan.
          if (!GuardedCall("the plug-in scan thread", [&context] { EvaluatePluginFiles(context); }))
            Trace(kTraceError, "Plugin loop ended by an exception");
          context.finished.store(true);
          SCAN_TRACE("Plugin loop exit");
          return 0;
        },
        QStringLiteral("PluginScan"));
    thread.SetupAndRun(QThread::NormalPriority);
    TProgressSource source(context, thread);
    // The code below reads the context without locks, so this call must not return before the loop
    // has ended; WaitForEnd lets the hook wait for the thread.
    g_pluginScanHook->RunWithProgress(source, 1000);
  } else {
    // Nothing new is loaded in this case, so no plug-in can hang and neither a thread nor the
    // watchdog is needed.
    EvaluatePluginFiles(context);
    context.finished.store(true);
  }

  if (canWrite && dirty) {
    SCAN_TRACE("Saving plugins.set");
    QStringList nonPlugins;
    // Writing also collects the files that are no plug-ins, and that list replaces the one taken
    // from the cache at the start.
    result.cacheWritten = PluginCache::Write(cacheFile, context.cache, &nonPlugins);
    if (!result.cacheWritten)
      Trace(kTraceWarning, "Cannot write the plug-in cache %s", qUtf8Printable(cacheFile.qString()));
    PluginScanLists::SetNonPluginFiles(nonPlugins);
  } else {
    SCAN_TRACE("No need updating plugin cache.");
  }
  if (request.engine)
    RegisterBuiltInPlugins(*request.engine);
  // The requests for a retest have been served by this scan and would otherwise be repeated at the
  // next start.
  QFile::remove(retestFile.qString());
  PluginScanLists::SetRetestList(QStringList());
  SCAN_TRACE("End checking plugins.");

  // The figures are copied after the loop has ended; checkerStarts gets its value only when
  // EvaluatePluginFiles is left.
  result.examined = context.counter.load();
  result.checkerStarts = context.checkerStarts;
  result.registered = context.registered;
  result.rejections = context.rejections;
  for (const TPluginRejection& r : result.rejections)
    qCInfo(LogPluginScanning()).noquote() << "Not registered:" << r.file << "(" + r.reason + ")";
  return result;
}
