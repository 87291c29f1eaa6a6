#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zelvor {

// Gives each test an empty folder of its own.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(mkdtemp(folder.data()), nullptr); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string folder = ::testing::TempDir() + "zelvor-runtime-XXXXXX";
};

}  // namespace zelvor
