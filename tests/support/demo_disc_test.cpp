/*
 * Prepares a fresh copy of the demo disc for each test, runs the menu from it and loads the
 * pictures to compare. The base SetUp fills the paths that the other methods build on, so it has
 * to run first.
 */
#include "demo_disc_test.h"

#include <pictures/bmp.h>
#include <pictures/png.h>

#include <filesystem>

namespace autorun::test {

void DemoDiscTest::SetUp() {
    dir_ = std::make_unique<TempDir>(tag_);
    work_ = dir_->Path();
    disc_ = work_ + "/disc";
    CopyDemoDisc(disc_);
}

void DemoDiscTest::TearDown() {
    if (HasFailure()) dir_->Keep();
}

void MenuRunTest::SetUp() {
    DemoDiscTest::SetUp();
    // canonical needs an existing path, so this follows the copying.
    disc_ = std::filesystem::canonical(disc_).string();
}

ProgramRun MenuRunTest::Run(const std::vector<std::string>& script) {
    return RunProgram(disc_ + "/autorun-menu", work_, script, run_env_);
}

std::string MenuRunTest::Shot(const std::string& name) const {
    return "shot " + work_ + "/" + name + ".png";
}

pictures::RgbImage MenuRunTest::LoadShot(const std::string& name) {
    pictures::RgbImage image;
    // A failed read is recorded but the test goes on, with whatever image the reader left.
    EXPECT_TRUE(pictures::ReadPng(work_ + "/" + name + ".png", &image)) << name;
    return image;
}

pictures::IndexedImage MenuRunTest::Picture(const std::string& base) {
    pictures::IndexedImage image;
    EXPECT_TRUE(pictures::ReadBmp8(disc_ + "/autorun/bmps/" + base + ".bmp", &image)) << base;
    return image;
}

}  // namespace autorun::test
