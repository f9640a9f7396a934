// autorun-check as people run it: its lines and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built autorun-check through the shell and compares its whole output and its exit status
// with what is expected. RunCheck fills a ToolRun for each command line. The tests expect status 0
// when all files load, 1 when one is refused and 2 when no file is given.
struct ToolRun {
    std::string out;
    int status = -1;
};

ToolRun RunCheck(const std::string& args) {
    // Standard error is joined to standard output, so the text is captured whichever stream the
    // tool uses.
    const std::string cmd =
        std::string("\"") + AUTORUN_BINARY_DIR "/tools/autorun-check/autorun-check\" " + args + " 2>&1";
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    int raw = pclose(p);
    // pclose returns a wait status, which holds an exit code only after a normal exit. A tool
    // ended by a signal gives -1, which no test expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

const std::string kCorpus = AUTORUN_SOURCE_DIR "/fuzz/corpus/bmp/";

TEST(CheckTool, ReportsEveryFileAndFailsWhenOneIsRefused) {
    ToolRun ok = RunCheck("\"" + kCorpus + "ok-used16.bmp\" \"" + kCorpus + "ok-core.bmp\" \"" + kCorpus +
                          "ok-used256.bmp\"");
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, kCorpus + "ok-used16.bmp: OK 7x5 16 colours\n" + kCorpus +
                          "ok-core.bmp: OK 5x2 256 colours\n" + kCorpus +
                          "ok-used256.bmp: OK 7x5 256 colours\n");

    // The good file comes last, so its OK line shows that the tool carries on after a refusal.
    ToolRun bad = RunCheck("\"" + kCorpus + "bad-rle8.bmp\" \"" + kCorpus + "no-such.bmp\" \"" + kCorpus +
                           "ok-gap.bmp\"");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, kCorpus + "bad-rle8.bmp: REFUSED Compressed bitmaps cannot be read\n" + kCorpus +
                           "no-such.bmp: REFUSED cannot open file\n" + kCorpus +
                           "ok-gap.bmp: OK 7x5 16 colours\n");

    // Colour tables cut short: by the end of the file, or by a biClrUsed
    // that claims more entries than the file holds.
    ToolRun cut =
        RunCheck("\"" + kCorpus + "bad-table-cut.bmp\" \"" + kCorpus + "bad-used200-past-end.bmp\"");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, kCorpus + "bad-table-cut.bmp: REFUSED Error reading color table\n" + kCorpus +
                           "bad-used200-past-end.bmp: REFUSED Error reading color table\n");
}

TEST(CheckTool, NoArgumentsIsAUsageError) {
    ToolRun r = RunCheck("");
    EXPECT_EQ(r.status, 2);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.out.rfind("usage: autorun-check", 0), 0u) << r.out;
}

}  // namespace
