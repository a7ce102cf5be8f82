/*
 * Gives storage tests a folder of their own through SetUp and TearDown; derived fixtures that
 * override these must call them, setup first and teardown last.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace testing_support {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("pinpath-storage");
    dir_ = temp_->String();
  }
  void TearDown() override { temp_.reset(); }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  // Counts direct entries, subfolders included, without descending.
  size_t FileCount() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++n;
    return n;
  }
  std::optional<TempFolder> temp_;
  std::string dir_;
};

}  // namespace testing_support
