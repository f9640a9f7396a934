// master --sign: the Windows menu in the image carries an Authenticode
// signature that osslsigncode verifies against the publisher's certificate,
// made here with openssl; the passphrase never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "child_process.h"
#include "demo_disc_test.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using autorun::test::RunCommand;
using autorun::test::ToolRun;

namespace {

// Used to encrypt the key and then searched for in the tool's output, so it has to be text that
// would not turn up there by chance.
const char kPassphrase[] = "pond-secret-4711";

// Turns the demo disc into a disc for Windows and makes a key and certificate for each test, so
// signing needs nothing from outside the work folder.
class Sign : public autorun::test::DemoDiscTest {
protected:
    Sign() : DemoDiscTest("sign") {}
    void SetUp() override {
        DemoDiscTest::SetUp();
        iso_ = work_ + "/out.iso";
        // A disc for Windows: its menu and installers Windows programs.
        fs::remove(disc_ + "/autorun-menu");
        // The same small unsigned program serves as the menu and as both installers, overwriting
        // the demo disc's files.
        for (const char* program : {"/AUTORUN.EXE", "/Kavro/install.exe", "/Tarnel/setup.exe"})
            fs::copy_file(AUTORUN_TINY_PROGRAM, disc_ + program, fs::copy_options::overwrite_existing);
        std::ofstream(work_ + "/pass.txt") << kPassphrase;
        // The certificate is self-signed, so the one file serves both to sign with and as the
        // authority that Verify checks against. The passphrase is passed in a file, not on the
        // command line.
        const ToolRun made =
            RunCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-days", "2", "-subj",
                        "/CN=Puzzle Pond Test Publisher", "-keyout", work_ + "/key.pem", "-out",
                        work_ + "/cert.pem", "-passout", "file:" + work_ + "/pass.txt"},
                       work_);
        ASSERT_EQ(made.status, 0) << made.err;
    }
    // A status other than 0 means that no signature was found or that it does not lead back to the
    // test certificate.
    ToolRun Verify(const std::string& program) {
        return RunCommand({"osslsigncode", "verify", "-in", program, "-CAfile", work_ + "/cert.pem"}, work_);
    }
    std::string ExtractProgram() {
        const std::string out = work_ + "/signed.exe";
        // Removed first so that a failed extraction cannot leave the signed program of an earlier
        // case to be verified.
        fs::remove(out);
        RunCommand({"xorriso", "-osirrox", "on", "-indev", iso_, "-extract", "/AUTORUN.EXE", out}, work_);
        return out;
    }
    std::string iso_;
};

TEST_F(Sign, TheImagesWindowsMenuVerifiesAndTheFolderKeepsItsOwn) {
    struct Case {
        const char* how;
        std::vector<std::string> pass_args;
        std::vector<std::pair<std::string, std::string>> env;
    };
    // The same key is unlocked in two ways; only the second case adds a variable to the
    // environment.
    const Case cases[] = {
        {"file", {"--key-pass-file", work_ + "/pass.txt"}, {}},
        {"environment", {"--key-pass-env", "PUZZLE_KEY_PASS"}, {{"PUZZLE_KEY_PASS", kPassphrase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Clears the image of the case before, so the one examined was made by this run.
        fs::remove(iso_);
        std::vector<std::string> argv = {
            AUTORUN_DISC_TOOL, "master",          disc_, iso_, "--sign", work_ + "/cert.pem",
            "--key",           work_ + "/key.pem"};
        argv.insert(argv.end(), c.pass_args.begin(), c.pass_args.end());
        const std::vector<std::string> env = autorun::test::EnvironmentWith(c.env);
        const auto exit = autorun::test::RunChild(argv, &env, work_ + "/tool.out", work_ + "/tool.err");
        // Both streams are joined, so the search below finds the passphrase whichever one it was
        // printed to.
        const std::string out = autorun::test::ReadWholeFile(work_ + "/tool.out") +
                                autorun::test::ReadWholeFile(work_ + "/tool.err");
        ASSERT_EQ(exit.status, 0) << out;
        EXPECT_EQ(out.find(kPassphrase), std::string::npos) << out;
        const ToolRun verified = Verify(ExtractProgram());
        EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
        // The folder's program must still fail verification, which shows that a copy was signed on
        // its way into the image.
        EXPECT_NE(Verify(disc_ + "/AUTORUN.EXE").status, 0) << "the disc's folder keeps the unsigned program";
    }
}

TEST_F(Sign, AWrongPassphraseOrNoProgramMakesNoImage) {
    std::ofstream(work_ + "/wrong.txt") << "not it";
    const ToolRun wrong =
        autorun::test::RunDiscTool({"master", disc_, iso_, "--sign", work_ + "/cert.pem", "--key",
                                    work_ + "/key.pem", "--key-pass-file", work_ + "/wrong.txt"},
                                   work_);
    // The signing step fails after a valid command line, hence 1; --sign without --key, below, is
    // a usage error and gives 2.
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.LineWith({"osslsigncode"}), "") << wrong.err;
    EXPECT_FALSE(fs::exists(iso_));
    EXPECT_EQ(
        autorun::test::RunDiscTool({"master", disc_, iso_, "--sign", work_ + "/cert.pem"}, work_).status, 2);
    // The demo disc, for Linux only.
    const std::string linux_disc = work_ + "/linux-disc";
    // A fresh copy is needed because SetUp has already made disc_ a disc for Windows.
    autorun::test::CopyDemoDisc(linux_disc);
    const ToolRun none =
        autorun::test::RunDiscTool({"master", linux_disc, iso_, "--sign", work_ + "/cert.pem", "--key",
                                    work_ + "/key.pem", "--key-pass-file", work_ + "/pass.txt"},
                                   work_);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.LineWith({"no AUTORUN.EXE to sign"}), "") << none.err;
    // Asking for a signature with nothing to sign is an error, not a reason to write an unsigned
    // image.
    EXPECT_FALSE(fs::exists(iso_));
}

}  // namespace
