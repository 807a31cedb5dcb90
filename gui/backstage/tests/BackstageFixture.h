#pragma once
// Fake document kinds that record what they are asked to open, a file
// historian with lists made by the test, and real files in a fresh folder.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFileHistorian.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// Opens nothing, but remembers every file it was asked for.
class TRecordingFactory : public TDocFactory
{
public:
  TRecordingFactory(const QByteArray& type, int docType, const QByteArray& id, bool severalFiles)
      : TDocFactory(type, docType, id)
  {
    SetNames(QString::fromLatin1(type) + " File", QString::fromLatin1(type) + " Files");
    SetOptions(kEditable | (severalFiles ? kOpensSeveralFiles : 0));
  }
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int, bool,
                                     const TOpenArguments*) override
  {
    opened.append(QFileInfo(name.qString()).fileName());
    return TError{};
  }
  QStringList opened;
};

class BackstageFixture : public ::testing::Test
{
protected:
  BackstageFixture()
  {
    TFileHistorian::Instance().Clear();
    m_folder = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  ~BackstageFixture() override { TFileHistorian::Instance().Clear(); }

  QString Path(const QString& name) const { return m_folder + "/" + name; }
  QString MakeFile(const QString& name) const
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return Path(name);
  }
  // An entry used the given seconds after a fixed moment; context 2 marks
  // it as written by the program.
  void AddRecent(const TDocFactory& factory, const QString& path, int seconds, int context = 0)
  {
    TFileHistorian::Instance().AddRecentFile(TFileName(path), factory.Id(), QDateTime(),
                                             kStart.addSecs(seconds), context);
  }

  const QDateTime kStart = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0));
  QString m_folder;
};
