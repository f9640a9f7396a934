// Fixtures of the tests that work on a copy of the demo disc in a folder
// of their own, kept (and named on stderr) when the test fails so that its
// pictures, scripts and logs can be looked at.
#ifndef AUTORUN_TESTS_SUPPORT_DEMO_DISC_TEST_H
#define AUTORUN_TESTS_SUPPORT_DEMO_DISC_TEST_H

#include <gtest/gtest.h>

#include <pictures/image.h>

#include <memory>
#include <string>
#include <vector>

#include "program_run.h"
#include "temp_dir.h"

namespace autorun::test {

// work_ is the test's folder, disc_ the copy of the demo disc in it.
class DemoDiscTest : public ::testing::Test {
protected:
    explicit DemoDiscTest(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TempDir> dir_;
    std::string work_;
    std::string disc_;

private:
    std::string tag_;
};

// The menu of the copy run on the headless backend: its screenshots land
// in work_, its pictures are read with the independent reader.
class MenuRunTest : public DemoDiscTest {
protected:
    using DemoDiscTest::DemoDiscTest;
    // disc_ without links in its path, as the program reports it.
    void SetUp() override;

    ProgramRun Run(const std::vector<std::string>& script);
    // Added to the environment of every later Run.
    std::vector<std::pair<std::string, std::string>> run_env_;
    // The script line that shoots work_/NAME.png, and the shot read back.
    std::string Shot(const std::string& name) const;
    pictures::RgbImage LoadShot(const std::string& name);
    // The disc's picture autorun/bmps/BASE.bmp.
    pictures::IndexedImage Picture(const std::string& base);
};

}  // namespace autorun::test

#endif
