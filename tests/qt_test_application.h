#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// The one QApplication of a GUI test binary: made before the first test and
// destroyed after the last, while Qt's own globals still exist.
class QtTestApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "orvane-test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtTestApplication =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);
