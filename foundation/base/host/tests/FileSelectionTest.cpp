/*
 * Installs a file selector that offers two paths and checks what selectFiles and selectFile make
 * of them. The selector notes the mode it was asked for, so the test sees both how the numeric
 * arguments become modes and how many of the choices reach the caller. The selector is a static
 * setting and is cleared at the end.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNFileSystemInterface.h"
#include "foundation/base/files/FNPath.h"

#include <gtest/gtest.h>

namespace {

std::int32_t s_lastMode = -1;

// A file selector that chooses two files.
void chooseTwo(const FNFileSystemInterface::SelectionRequest& request, std::vector<IPtr<FNPath>>& chosen)
{
  s_lastMode = request.mode;
  chosen.push_back(IPtr<FNPath>::adopt(new FNPath(u"/tmp/one.wav", FPath::kFile)));
  chosen.push_back(IPtr<FNPath>::adopt(new FNPath(u"/tmp/two.wav", FPath::kFile)));
}

// Choosing several files answers a host list of them; saving answers one path.
TEST(FileSelection, ModesAndAnswers)
{
  IFileSystem& files = FNFileSystemInterface::instance();
  FNFileSystemInterface::setFileSelector(chooseTwo);
  FUnknown* result = nullptr;
  ASSERT_EQ(files.selectFiles(u"Open", nullptr, 0, 0, nullptr, 0, &result), resultOk);
  EXPECT_EQ(s_lastMode, FNFileSystemInterface::SelectionRequest::kOpenSeveral);
  // The conversion gives a reference of its own, so list and result are released separately.
  FObject* list = FObject::unknownToObject(result);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isKindOf("UHostList"));
  list->release();
  result->release();

  // Mode 4 becomes kSave. Of the two paths offered, the first is answered, as a path and not as a
  // list.
  ASSERT_EQ(files.selectFiles(u"Save", nullptr, 0, 0, nullptr, 4, &result), resultOk);
  EXPECT_EQ(s_lastMode, FNFileSystemInterface::SelectionRequest::kSave);
  char16_t buffer[IPath2::kBufferUnits] = {};
  static_cast<IPath2*>(result)->getPath(buffer);
  EXPECT_EQ(std::u16string(buffer), u"/tmp/one.wav");
  result->release();

  IPath2* chosen = nullptr;
  // Saving is 1 here, while selectFiles takes 4 for it.
  ASSERT_EQ(files.selectFile(1, u"Save", nullptr, &chosen), resultOk);
  EXPECT_EQ(s_lastMode, FNFileSystemInterface::SelectionRequest::kSave);
  chosen->release();
  FNFileSystemInterface::setFileSelector(nullptr);
}

} // namespace
