/*
 * Builds the argument vector for osslsigncode and runs it through RunAndWait. A passphrase from
 * the environment is first written to a file in the scratch directory, so both ways of giving one
 * end as a -readpass path. Each input is checked before the tool starts, so a wrong path is
 * reported under the option it came from.
 */
#include "sign.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "disc_files.h"
#include "process.h"

namespace autorun::disc {

namespace {

bool WritePrivate(const std::string& path, const std::string& text, std::string* error) {
    // O_EXCL refuses a file or link that already exists, so the text goes only into a file made
    // here with mode 0600. O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close stands first in the expression so that it runs even after a failed write.
    if (fd >= 0) ok = close(fd) == 0 && ok;
    if (!ok) *error = "cannot hand the passphrase to osslsigncode: " + std::string(std::strerror(errno));
    return ok;
}

}  // namespace

bool SignProgram(const std::string& in, const std::string& out, const SignOptions& options,
                 const std::string& scratch, const std::string& description, std::string* error) {
    for (const std::string* file : {&options.cert, &options.key}) {
        if (!IsRegularFile(*file)) {
            *error = "--sign: no file " + *file;
            return false;
        }
    }
    std::vector<std::string> argv = {"osslsigncode", "sign",      "-certs", options.cert,
                                     "-key",         options.key, "-n",     description};
    // The file wins when both sources are set. With neither, no -readpass is passed.
    if (!options.pass_file.empty()) {
        if (!IsRegularFile(options.pass_file)) {
            *error = "--key-pass-file: no file " + options.pass_file;
            return false;
        }
        argv.insert(argv.end(), {"-readpass", options.pass_file});
    } else if (!options.pass_env.empty()) {
        const char* pass = std::getenv(options.pass_env.c_str());
        // Only an unset variable is an error; one set to an empty value gives an empty passphrase
        // file.
        if (pass == nullptr) {
            *error = "--key-pass-env: " + options.pass_env + " is not set";
            return false;
        }
        // The file stays in scratch after the return, so the caller's directory decides how long
        // it lives. A second call with pass_env needs a fresh scratch, since the name is fixed and
        // must not exist yet.
        const std::string pass_file = JoinPath(scratch, "key-pass");
        if (!WritePrivate(pass_file, pass, error)) return false;
        argv.insert(argv.end(), {"-readpass", pass_file});
    }
    argv.insert(argv.end(), {"-in", in, "-out", out});
    std::fprintf(stderr, "autorun-disc master: signing %s with osslsigncode\n", in.c_str());
    const int status = RunAndWait(argv, {}, error);
    if (status != 0) {
        // At -1 RunAndWait has already set *error, and its message is kept. A positive status is
        // the tool's own, so the text is made here.
        if (status > 0)
            *error = "osslsigncode could not sign " + in + " (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

}  // namespace autorun::disc
