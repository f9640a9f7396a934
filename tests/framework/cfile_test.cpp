// CFile over the Win32 file functions and CMemFile over a buffer: the same
// reads, seeks and failures on both.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The embedded zero and the bytes of 0x80 and above make a read that stops at a null or treats the
// data as text show up as a mismatch.
const BYTE kBytes[10] = {'B', 'M', 0x00, 0xff, 0x10, 0x20, 0x30, 0x40, 0x80, 0x7e};

// A directory of its own for each test, holding the ten bytes above.
class FileFixture {
public:
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // test opens the file. The body can call Path() because m_dir is already constructed by then.
    FileFixture() {
        std::ofstream(Path("ten.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
    }
    std::string Path(const char* name) const { return m_dir.File(name); }

private:
    const autorun::test::TempDir m_dir{"fw-file"};
};

// Both kinds of file, opened on the ten bytes.
struct Opened {
    // Declared before file so that it is destroyed after it: the CFile goes first and the
    // directory holding its file last. It stays null for the memory kind.
    std::unique_ptr<FileFixture> fixture;
    std::unique_ptr<CFile> file;
};

// Builds either kind behind a CFile pointer, so the parameterised tests run the same calls on
// both. The position starts at 0 and the length is 10 in both cases.
Opened OpenTenBytes(bool inMemory) {
    Opened o;
    if (inMemory) {
        // The memory file works directly on this buffer, which must outlive the function, hence
        // static. Two memory files opened at once would share it.
        static BYTE buffer[sizeof kBytes];
        // The buffer persists between tests, so it is refilled on each call; kBytes itself is
        // const and cannot be handed to CMemFile.
        std::copy(kBytes, kBytes + sizeof kBytes, buffer);
        o.file = std::make_unique<CMemFile>(buffer, static_cast<UINT>(sizeof buffer));
    } else {
        o.fixture = std::make_unique<FileFixture>();
        // The constructor has no result to return and throws when the open fails, so a missing
        // file ends the test here instead of yielding an unopened object.
        o.file =
            std::make_unique<CFile>(o.fixture->Path("ten.bin").c_str(), CFile::modeRead | CFile::typeBinary);
    }
    return o;
}

// The parameter is inMemory for OpenTenBytes: false opens the file on disk, true the buffer.
class FileKinds : public ::testing::TestWithParam<bool> {};

TEST_P(FileKinds, ReadReturnsWhatIsLeftAtTheEnd) {
    Opened o = OpenTenBytes(GetParam());
    CFile& f = *o.file;
    EXPECT_EQ(f.GetLength(), 10u);
    BYTE buf[4] = {};
    // Ten bytes in steps of four give 4 + 4 + 2. The two zeros after that show that reading at the
    // end is not an error and can be repeated.
    const UINT expected[] = {4, 4, 2, 0, 0};
    for (UINT i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        UINT n = f.Read(buf, 4);
        // This has to be an ASSERT because n bounds the loop below: a larger count would index
        // past buf and kBytes. In the third round i is 2 and n is 2, so bytes 8 and 9 are
        // compared.
        ASSERT_EQ(n, expected[i]);
        for (UINT k = 0; k < n; ++k) EXPECT_EQ(buf[k], kBytes[i * 4 + k]);
    }
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_EQ(f.Read(buf, 0), 0u);
}

TEST_P(FileKinds, SeekMovesFromEachOrigin) {
    Opened o = OpenTenBytes(GetParam());
    CFile& f = *o.file;
    struct Step {
        LONGLONG offset;
        UINT from;
        ULONGLONG position;
    };
    // The steps run in order on one file, and those from current build on the step before: 3, 3 +
    // 2 = 5, 10 - 1 = 9, 9 - 9 = 0, 10, 12. The last lands beyond the length of 10, which is
    // allowed.
    const Step steps[] = {{3, CFile::begin, 3},    {2, CFile::current, 5}, {-1, CFile::end, 9},
                          {-9, CFile::current, 0}, {0, CFile::end, 10},    {12, CFile::begin, 12}};
    for (const Step& s : steps) {
        EXPECT_EQ(f.Seek(s.offset, s.from), s.position);
        EXPECT_EQ(f.GetPosition(), s.position);
    }
    BYTE b = 0;
    // With position 12 and length 10 the remainder would be -2, so the count must come out as 0
    // and not wrap to a huge unsigned number.
    EXPECT_EQ(f.Read(&b, 1), 0u);  // past the end
    // Seeking back from beyond the end makes the file readable again: 10 - 1 = 9 is the last byte.
    f.Seek(-1, CFile::end);
    EXPECT_EQ(f.Read(&b, 1), 1u);
    EXPECT_EQ(b, kBytes[9]);
    EXPECT_EQ(f.SeekToBegin(), 0u);
    EXPECT_EQ(f.Read(&b, 1), 1u);
    EXPECT_EQ(b, 'B');
}

TEST_P(FileKinds, SeekBeforeTheStartThrowsBadSeek) {
    Opened o = OpenTenBytes(GetParam());
    o.file->Seek(4, CFile::begin);
    try {
        // 4 - 5 = -1 lies before the start, which is refused, unlike a position past the end.
        o.file->Seek(-5, CFile::current);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        // Exceptions are thrown as pointers, so the handler that ends their journey has to release
        // them with Delete().
        e->Delete();
    }
    // The failed seek leaves the earlier position of 4 in place.
    EXPECT_EQ(o.file->GetPosition(), 4u);
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileKinds, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The text becomes the suffix of the test name, so it must be unique
                             // within the suite and free of punctuation.
                             return info.param ? "Memory" : "Disk";
                         });

// Three failing opens on one CFile object show that a failure leaves it closed and ready for
// another try, and that the same error object is overwritten by the next failure.
TEST(CFile, OpenOfAMissingFileReturnsFalseWithTheCause) {
    FileFixture fixture;
    CFile file;
    CFileException error;
    const std::string missing = fixture.Path("missing.bmp");
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error.m_strFileName, missing.c_str());
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    // Here the directory itself is missing, which Win32 reports as a path error, not as a missing
    // file.
    EXPECT_FALSE(file.Open(fixture.Path("no-dir/x.bmp").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead));  // no error object
}

TEST(CFile, ConstructorThrowsFileNotFound) {
    FileFixture fixture;
    const std::string missing = fixture.Path("missing.bmp");
    try {
        // Same failure as with Open(), but reported by a throw; FAIL() returns from the test if
        // the constructor comes back normally.
        CFile file(missing.c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        char text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        // The message is searched for the bare name because its wording and the directory in front
        // of the name are not fixed.
        EXPECT_NE(std::string(text).find("missing.bmp"), std::string::npos) << text;
        e->Delete();
    }
}

// Opens a path spelled the Win32 way, with other letter case and backslashes, then checks that
// reading after Close() throws.
TEST(CFile, FindsAWin32PathAndClosesForGood) {
    FileFixture fixture;
    std::string win32 = fixture.Path("TEN.BIN");  // case differs from the file on disk
    // Converts the separators of the whole path, so the directory part has to be resolved in this
    // form as well.
    for (char& c : win32) {
        if (c == '/') c = '\\';
    }
    CFile file;
    ASSERT_TRUE(file.Open(win32.c_str(), CFile::modeRead));
    BYTE b[2] = {};
    EXPECT_EQ(file.Read(b, 2), 2u);
    EXPECT_EQ(b[1], 'M');
    file.Close();
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    try {
        // Close() has reset the handle, so the read fails with invalidFile instead of returning 0
        // as it would at the end of a file.
        file.Read(b, 1);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::invalidFile);
        e->Delete();
    }
}

TEST(CMemFile, AttachedBufferDoesNotGrowButOwnedOneDoes) {
    BYTE buffer[4] = {1, 2, 3, 4};
    CMemFile attached(buffer, 4);
    attached.Seek(2, CFile::begin);
    const BYTE two[2] = {9, 8};
    // Two bytes from offset 2 fill the buffer exactly to its size of 4, which still succeeds; the
    // checks below read the caller's array, so the write went straight through to it.
    attached.Write(two, 2);
    EXPECT_EQ(buffer[2], 9);
    EXPECT_EQ(buffer[3], 8);
    try {
        // The position is now 4, equal to the size, so a single further byte has no room. An
        // attached buffer belongs to the caller and cannot be enlarged, which is reported as a
        // full disk.
        attached.Write(two, 1);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        e->Delete();
    }

    // Without an attached buffer the object provides its own memory, and the two writes append: 3
    // + 3 = 6.
    CMemFile owned;
    const BYTE data[3] = {7, 6, 5};
    owned.Write(data, 3);
    owned.Write(data, 3);
    EXPECT_EQ(owned.GetLength(), 6u);
    owned.SeekToBegin();
    BYTE back[8] = {};
    // Asks for 8 and gets the 6 that exist. back[3] is the first byte of the second write and
    // back[5] its last.
    EXPECT_EQ(owned.Read(back, 8), 6u);
    EXPECT_EQ(back[3], 7);
    EXPECT_EQ(back[5], 5);
    // Closing gives up the owned memory, so the length falls back to 0.
    owned.Close();
    EXPECT_EQ(owned.GetLength(), 0u);
}

struct OsErrorCase {
    LONG osError;
    int cause;
};

class OsErrors : public ::testing::TestWithParam<OsErrorCase> {};

TEST_P(OsErrors, MapToACause) {
    EXPECT_EQ(CFileException::OsErrorToException(GetParam().osError), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(Cases, OsErrors,
                         ::testing::Values(OsErrorCase{0, CFileException::none},
                                           OsErrorCase{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
                                           OsErrorCase{ERROR_PATH_NOT_FOUND, CFileException::badPath},
                                           OsErrorCase{ERROR_ACCESS_DENIED, CFileException::accessDenied},
                                           OsErrorCase{ERROR_INVALID_HANDLE, CFileException::invalidFile},
                                           OsErrorCase{ERROR_NEGATIVE_SEEK, CFileException::badSeek},
                                           OsErrorCase{ERROR_HANDLE_EOF, CFileException::endOfFile},
                                           OsErrorCase{ERROR_SHARING_VIOLATION,
                                                       CFileException::sharingViolation},
                                           OsErrorCase{ERROR_DISK_FULL, CFileException::diskFull},
                                           OsErrorCase{99999, CFileException::genericException}),
                         [](const ::testing::TestParamInfo<OsErrorCase>& info) {
                             // Numbers serve as names here, so an error may appear once in the
                             // list, and a negative one would put a minus sign into the name. The
                             // value -1 is therefore tried in the loop of the next test.
                             return "Error" + std::to_string(info.param.osError);
                         });

// Each cause with every system error that means it; the numbers around
// them, and errors of no file's making, are generic.
TEST(OsErrorsByCause, EveryNamedErrorHasItsCause) {
    // One cause with a list of errors, since several system errors may collapse into the same
    // cause.
    struct Cause {
        int cause;
        std::vector<LONG> errors;
    };
    const Cause causes[] = {
        {CFileException::none, {ERROR_SUCCESS}},
        {CFileException::fileNotFound, {ERROR_FILE_NOT_FOUND}},
        {CFileException::badPath,
         {ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE, ERROR_BAD_NETPATH, ERROR_INVALID_NAME,
          ERROR_BAD_PATHNAME, ERROR_FILENAME_EXCED_RANGE}},
        {CFileException::tooManyOpenFiles, {ERROR_TOO_MANY_OPEN_FILES}},
        {CFileException::accessDenied,
         {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS}},
        {CFileException::invalidFile, {ERROR_INVALID_HANDLE}},
        {CFileException::removeCurrentDir, {ERROR_CURRENT_DIRECTORY}},
        {CFileException::directoryFull, {ERROR_CANNOT_MAKE}},
        {CFileException::badSeek, {ERROR_SEEK, ERROR_NEGATIVE_SEEK, ERROR_SEEK_ON_DEVICE}},
        {CFileException::hardIO, {ERROR_CRC, ERROR_WRITE_FAULT, ERROR_READ_FAULT, ERROR_GEN_FAILURE}},
        {CFileException::sharingViolation, {ERROR_SHARING_VIOLATION}},
        {CFileException::lockViolation, {ERROR_LOCK_VIOLATION}},
        {CFileException::diskFull, {ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL}},
        {CFileException::endOfFile, {ERROR_HANDLE_EOF}},
        {CFileException::genericException,
         {1, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER, 207, ERROR_INSUFFICIENT_BUFFER, -1}},
    };
    for (const Cause& c : causes) {
        // The error number is added to the failure text because this loop runs many values inside
        // one test.
        for (LONG error : c.errors) EXPECT_EQ(CFileException::OsErrorToException(error), c.cause) << error;
    }
}

TEST(Exceptions, AreThrownAsPointers) {
    try {
        // The throw is caught by its exact pointer type; catching by value or reference would not
        // match.
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        char text[64];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_STRNE(text, "");
        e->Delete();
    }
    try {
        // Caught through the base pointer to show that one CException* handler also receives file
        // exceptions; the cast then recovers the cause, the system error and the file name given
        // here.
        AfxThrowFileException(CFileException::hardIO, 31, "d.bmp");
    } catch (CException* e) {
        CFileException* fe = dynamic_cast<CFileException*>(e);
        // ASSERT, since the following lines dereference the result.
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->m_cause, CFileException::hardIO);
        EXPECT_EQ(fe->m_lOsError, 31);
        EXPECT_EQ(fe->m_strFileName, "d.bmp");
        e->Delete();
    }
}

}  // namespace
