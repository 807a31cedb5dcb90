#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A test with a folder of its own under /tmp, removed afterwards.
class TempFolderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = "/tmp/sonmira-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }

  std::filesystem::path m_root;
};
