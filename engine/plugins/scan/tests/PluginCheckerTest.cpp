/*
 * Checks how a plug-in file is questioned, from raw answer bytes up to a separate checker program.
 * The first test decodes byte strings, the next ones ask TPluginQuestions inside the test process,
 * and the rest put questions through TPluginSecureChecker. That class trades requests and answers
 * with its program as files in a log folder, a body plus a ready file that announces it. Where an
 * exchange has to fail, a shell script takes the program's place.
 */
#include "ScanFixtures.h"

#include "engine/plugins/scan/CheckerAnswers.h"
#include "engine/plugins/scan/InternalPluginModules.h"
#include "engine/plugins/scan/TPluginQuestions.h"
#include "engine/plugins/scan/TPluginSecureChecker.h"
#include "foundation/core/TException.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <thread>

namespace {

// Leaves internalName unset, which makes the checker ask through the program. All setups share one
// log folder and exchange files carry the plug-in's file name, so two live checkers for one
// plug-in would mix their files.
TPluginSecureChecker::TSetup CheckerSetup(const QString& plugin, const QString& program = CheckerProgram())
{
  TPluginSecureChecker::TSetup setup;
  setup.plugin = TFileName(plugin);
  setup.logFolder = TFileName(TTestEnvironment::Root() + QStringLiteral("/PluginLogs"));
  setup.program = TFileName(program);
  return setup;
}

// A stand-in checker program: a shell script that answers every request
// with the given body (or, with an empty body, only the ready file), or
// exits at the first one.
QString ScriptChecker(const QString& name, const QString& behaviour)
{
  const QString path = TTestEnvironment::Root() + QStringLiteral("/") + name + QStringLiteral(".sh");
  // The script gets the log folder as $1 and the plug-in path as $2; for "/x/FixPlain.qbx" it
  // waits for "FixPlain.qbx.req_ready". It removes the request before running the behaviour, so
  // one request is answered once. The loop has no exit of its own.
  const QByteArray script = "#!/bin/sh\n"
                            "log=\"$1\"; name=$(basename \"$2\")\n"
                            "while :; do\n"
                            "  if [ -e \"$log/$name.req_ready\" ]; then\n"
                            "    rm -f \"$log/$name.req_ready\" \"$log/$name.req_body\"\n" +
                            behaviour.toUtf8() +
                            "\n  fi\n"
                            "  sleep 0.01\n"
                            "done\n";
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns a QString.
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, script));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

} // namespace

TEST(CheckerAnswers, DecodingNeverTrustsTheBytes)
{
  struct TCase
  {
    QByteArray bytes;
    int integer;
  };
  // Text that is not wholly a number gives 0, so "12abc" is not read as 12. Surrounding blanks are
  // allowed, and a value too large for int gives 0 instead of a truncated number.
  const TCase cases[] = {{"1", 1},   {" 42\n", 42}, {"-7", -7},    {"", 0},
                         {"yes", 0}, {"12abc", 0},  {"3\0009", 3}, {"99999999999999", 0}};
  for (const TCase& c : cases)
    EXPECT_EQ(CheckerAnswers::DecodeInteger(c.bytes), c.integer) << c.bytes.toStdString();
  // The explicit length keeps the zero byte in the input: 7 bytes of "Fabrik ", 2 for the umlaut,
  // the zero and "tai" make 13. Decoding must stop at the zero.
  EXPECT_EQ(CheckerAnswers::DecodeUtf8(QByteArray("Fabrik \xc3\x9c\0tail", 13)),
            QString::fromUtf8("Fabrik Ü"));
  EXPECT_EQ(CheckerAnswers::DecodeLatin1("\xe9t\xe9"), QByteArray("\xe9t\xe9"));

  // The lines of an answer are found, name, id and category, in that order. An answer that ends
  // early leaves the later fields as they were, so a caller that reuses one object keeps old
  // values; lines after the fourth are ignored.
  TSubPluginAnswer sub;
  sub.id = "old id";
  sub.category = QStringLiteral("old category");
  CheckerAnswers::DecodeSubPlugin("1\nMember", sub);
  EXPECT_TRUE(sub.found);
  EXPECT_EQ(sub.name, QStringLiteral("Member"));
  EXPECT_EQ(sub.id, QByteArray("old id"));
  EXPECT_EQ(sub.category, QStringLiteral("old category"));
  CheckerAnswers::DecodeSubPlugin("0", sub);
  EXPECT_FALSE(sub.found);
  CheckerAnswers::DecodeSubPlugin("1\nA\n{ID}\nFx\nextra\nlines", sub);
  EXPECT_EQ(sub.category, QStringLiteral("Fx"));
  EXPECT_EQ(sub.id, QByteArray("{ID}"));
}

TEST(PluginQuestions, AModuleOfVersionThreeYieldsOnlyItsEffectClasses)
{
  TPluginQuestions questions(FixturePlugin(QStringLiteral("FixModule.qbx3")));
  ASSERT_TRUE(questions.IsReallyPlugin());
  ASSERT_TRUE(questions.InitQbxEffect());
  EXPECT_TRUE(questions.IsShell());
  EXPECT_EQ(questions.GetQbxVersion(), 3000);
  EXPECT_EQ(questions.VendorName(), QStringLiteral("Fixture Three"));
  EXPECT_EQ(questions.GetPluginId(), QByteArray("FixModule.qbx3"));
  // Each call moves on to the next class, so the order of these calls matters. After the last
  // effect the answer has found == false, which is how callers know where to stop.
  const TSubPluginAnswer first = questions.GetNextSubPlugin();
  EXPECT_TRUE(first.found);
  EXPECT_EQ(first.name, QStringLiteral("Fixture Delay"));
  EXPECT_EQ(first.category, QStringLiteral("Fx|Delay"));
  EXPECT_EQ(first.id, QByteArray("{30313233-3435-3637-3839-3A3B3C3D3E3F}"));
  const TSubPluginAnswer second = questions.GetNextSubPlugin();
  EXPECT_TRUE(second.found);
  EXPECT_EQ(second.name, QStringLiteral("Fixture EQ")); // the instrument and the controller are passed over
  EXPECT_FALSE(questions.GetNextSubPlugin().found);
}

TEST(PluginQuestions, EffectsOfVersionTwoAnswerFromTheirDescriptor)
{
  struct TCase
  {
    const char* file;
    int version;
    bool editor;
    bool instrument;
    bool opens;
    const char* category;
  };
  // FixGarbage differs only in the opens column: it loads and initialises like the others, and
  // OpenPlugin alone refuses it. CanRealTime and ClosePlugin must still answer true after that
  // refusal.
  const TCase cases[] = {{"FixEditor.qbx", 2400, true, false, true, "Fx"},
                         {"FixPlain.qbx", 2400, false, false, true, "Mastering"},
                         {"FixOldEditor.qbx", 2300, true, false, true, "Fx"},
                         {"FixInstrument.qbx", 2400, false, true, true, "Instrument"},
                         {"FixGarbage.qbx", 2400, false, false, false, "Fx"}};
  for (const TCase& c : cases) {
    TPluginQuestions q(FixturePlugin(QLatin1String(c.file)));
    ASSERT_TRUE(q.IsReallyPlugin()) << c.file;
    ASSERT_TRUE(q.InitQbxEffect()) << c.file;
    EXPECT_EQ(q.GetQbxVersion(), c.version) << c.file;
    EXPECT_EQ(q.HasEditor(), c.editor) << c.file;
    EXPECT_EQ(q.IsInstrument(), c.instrument) << c.file;
    EXPECT_EQ(q.Category(), QLatin1String(c.category)) << c.file;
    EXPECT_FALSE(q.IsShell()) << c.file;
    EXPECT_EQ(q.OpenPlugin(), c.opens) << c.file; // absurd channel counts are never opened
    EXPECT_TRUE(q.CanRealTime()) << c.file;
    EXPECT_TRUE(q.ClosePlugin()) << c.file;
  }
  TPluginQuestions garbage(FixturePlugin(QStringLiteral("FixGarbage.qbx")));
  ASSERT_TRUE(garbage.InitQbxEffect());
  EXPECT_LE(garbage.VendorName().size(), 255); // no terminator: read up to the limit only
  garbage.ClosePlugin();
}

TEST(PluginQuestions, FilesThatAreNoPluginsAnswerNo)
{
  const QString text = TTestEnvironment::Root() + QStringLiteral("/Text.qbx");
  ASSERT_TRUE(TTestEnvironment::WriteFile(text, "not a module"));
  // The last path is a bare file name. The same fixture is accepted through its full path
  // elsewhere, so here it is the lack of a folder that makes the answer no. Questions asked after
  // a failed InitQbxEffect must still return zero or not found.
  for (const QString& path :
       {text, FixturePlugin(QStringLiteral("FixNoEntry.qbx")),
        TTestEnvironment::Root() + QStringLiteral("/Missing.qbx"), QStringLiteral("FixPlain.qbx")}) {
    TPluginQuestions q(path);
    EXPECT_FALSE(q.IsReallyPlugin()) << path.toStdString();
    EXPECT_FALSE(q.InitQbxEffect());
    EXPECT_EQ(q.GetQbxVersion(), 0);
    EXPECT_FALSE(q.GetNextSubPlugin().found);
  }
}

TEST(PluginQuestions, AShellNamesItsMembers)
{
  TPluginQuestions q(FixturePlugin(QStringLiteral("FixShell.qbx")));
  ASSERT_TRUE(q.InitQbxEffect());
  EXPECT_TRUE(q.IsShell());
  int members = 0;
  for (TSubPluginAnswer sub = q.GetNextSubPlugin(); sub.found; sub = q.GetNextSubPlugin()) {
    ++members;
    // The counter is raised before the comparison, so the ids run from 2001 for the first member
    // to 2012 for the twelfth.
    EXPECT_EQ(sub.id, QByteArray::number(2000 + members));
  }
  EXPECT_EQ(members, 12);
  q.ClosePlugin();
}

TEST(PluginSecureChecker, TheCheckerProgramAnswersAsTheProcessWould)
{
  for (const char* file : {"FixEditor.qbx", "FixModule.qbx3", "FixShell.qbx"}) {
    const QString path = FixturePlugin(QLatin1String(file));
    TPluginSecureChecker checker(CheckerSetup(path));
    TPluginQuestions local(path);
    // Without this the checker could be asking inside the process too, and the comparisons below
    // would prove nothing about the program.
    ASSERT_TRUE(checker.IsOutOfProcess());
    EXPECT_EQ(checker.IsReallyPlugin(), local.IsReallyPlugin()) << file;
    EXPECT_EQ(checker.InitQbxEffect(), local.InitQbxEffect()) << file;
    EXPECT_EQ(checker.VendorName(), local.VendorName()) << file;
    EXPECT_EQ(checker.GetQbxVersion(), local.GetQbxVersion()) << file;
    EXPECT_EQ(checker.IsShell(), local.IsShell()) << file;
    QString name, category;
    QByteArray id;
    // The local list drives the loop, so a member the checker lacks fails inside it. A surplus one
    // is caught by the extra call after the loop, which for a list of 12 is the 13th.
    for (TSubPluginAnswer sub = local.GetNextSubPlugin(); sub.found; sub = local.GetNextSubPlugin()) {
      ASSERT_TRUE(checker.GetNextSubPlugin(name, id, category)) << file;
      EXPECT_EQ(name, sub.name);
      EXPECT_EQ(id, sub.id);
      EXPECT_EQ(category, sub.category);
    }
    EXPECT_FALSE(checker.GetNextSubPlugin(name, id, category)) << file;
    EXPECT_EQ(checker.GetPluginId(), local.GetPluginId()) << file;
    local.ClosePlugin();
  }
  // The request files stay until the checker goes; then all four are gone.
  const TPluginSecureChecker::TSetup setup = CheckerSetup(FixturePlugin(QStringLiteral("FixPlain.qbx")));
  {
    TPluginSecureChecker checker(setup);
    EXPECT_TRUE(checker.IsReallyPlugin());
  }
  for (const TFileName& f : {TPluginSecureChecker::AnswerBodyFile(setup.logFolder, setup.plugin),
                             TPluginSecureChecker::AnswerReadyFile(setup.logFolder, setup.plugin),
                             TPluginSecureChecker::RequestBodyFile(setup.logFolder, setup.plugin),
                             TPluginSecureChecker::RequestReadyFile(setup.logFolder, setup.plugin)})
    EXPECT_FALSE(QFileInfo::exists(f.qString())) << f.qString().toStdString();
}

TEST(PluginSecureChecker, AnInternalPluginIsAlwaysAskedInProcess)
{
  TPluginSecureChecker::TSetup setup =
      CheckerSetup(QStringLiteral("Qbx2InternalPlugin/Zizuzi"), QStringLiteral("/no/program"));
  setup.internalName = QStringLiteral("Zizuzi");
  // The plug-in is questioned through the module of the internal folder
  // that carries it; without that module it is none.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The folder is a process-wide setting, not part of the setup, so it is reset at the end; the
  // temporary directory is deleted with this test.
  SetInternalPluginFolder(folder.path());
  {
    TPluginSecureChecker checker(setup); // would throw if it tried to start the program
    EXPECT_FALSE(checker.IsOutOfProcess());
    EXPECT_FALSE(checker.IsReallyPlugin());
  }
  // The module is looked up as the internal name plus ".qbx", so the copy has to be called
  // "Zizuzi.qbx" whatever the fixture's own name is.
  ASSERT_TRUE(QFile::copy(FixturePlugin(QStringLiteral("FixPlain.qbx")), folder.filePath("Zizuzi.qbx")));
  {
    TPluginSecureChecker checker(setup);
    EXPECT_FALSE(checker.IsOutOfProcess());
    EXPECT_TRUE(checker.IsReallyPlugin());
    EXPECT_TRUE(checker.InitQbxEffect());
  }
  SetInternalPluginFolder(QString());
}

TEST(PluginSecureChecker, FailedExchangesThrow)
{
  const QString plugin = FixturePlugin(QStringLiteral("FixPlain.qbx"));
  // A program that cannot start.
  EXPECT_THROW(TPluginSecureChecker checker(CheckerSetup(plugin, QStringLiteral("/no/such/checker"))),
               TException);

  // "__error__" throws and leaves no answer files.
  {
    const TPluginSecureChecker::TSetup setup =
        CheckerSetup(plugin, ScriptChecker(QStringLiteral("error"),
                                           QStringLiteral("    printf __error__ > \"$log/$name.ans_body\"\n"
                                                          "    printf 1 > \"$log/$name.ans_ready\"")));
    TPluginSecureChecker checker(setup);
    EXPECT_THROW(checker.IsReallyPlugin(), TException);
    // Checked while the checker is still alive, so it is the failed question that removed the
    // files and not the destructor.
    EXPECT_FALSE(
        QFileInfo::exists(TPluginSecureChecker::AnswerBodyFile(setup.logFolder, setup.plugin).qString()));
    EXPECT_FALSE(
        QFileInfo::exists(TPluginSecureChecker::AnswerReadyFile(setup.logFolder, setup.plugin).qString()));
  }
  // A program that ends while a question waits: the question throws at once.
  {
    // The script exits only once a request arrives. Construction therefore succeeds, and the
    // failure falls into the question.
    TPluginSecureChecker checker(
        CheckerSetup(plugin, ScriptChecker(QStringLiteral("exits"), QStringLiteral("    exit 3"))));
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(checker.IsReallyPlugin(), TException);
    EXPECT_LT(timer.elapsed(), 3000);
  }
  // A kill request while a question waits on a silent program.
  {
    TPluginSecureChecker checker(
        CheckerSetup(plugin, ScriptChecker(QStringLiteral("silent"), QStringLiteral("    :"))));
    // The pause lets the main thread get into its wait before the kill. The thread holds a
    // reference to the checker, so it is joined before the checker goes out of scope; destroying
    // an unjoined std::thread would end the process.
    std::thread killer([&checker] {
      QThread::msleep(200);
      checker.RequestKill();
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(checker.IsReallyPlugin(), TException);
    killer.join();
    EXPECT_LT(timer.elapsed(), 3000);
  }
}

TEST(PluginSecureChecker, AReadyFileWithoutBodyAnswersZero)
{
  TPluginSecureChecker checker(CheckerSetup(
      FixturePlugin(QStringLiteral("FixPlain.qbx")),
      ScriptChecker(QStringLiteral("nobody"), QStringLiteral("    printf 1 > \"$log/$name.ans_ready\""))));
  QElapsedTimer timer;
  timer.start();
  // The body that never comes counts as empty, and empty bytes decode to 0. The question does not
  // throw, unlike the failures above.
  EXPECT_EQ(checker.GetQbxVersion(), 0);
  EXPECT_GE(timer.elapsed(), 900); // the body was waited for about a second
}
