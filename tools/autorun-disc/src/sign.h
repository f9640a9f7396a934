// Signing the Windows menu (Authenticode) with Debian's osslsigncode, for
// master --sign. The key's passphrase never goes on a command line: it is
// handed over in a file only this user can read.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_SIGN_H
#define AUTORUN_TOOLS_AUTORUN_DISC_SIGN_H

#include <string>

namespace autorun::disc {

struct SignOptions {
    std::string cert;       // PEM or DER certificate (chain)
    std::string key;        // its private key
    std::string pass_file;  // the passphrase's file, or empty
    std::string pass_env;   // else the environment variable that holds it, or empty
    bool Wanted() const { return !cert.empty(); }
};

// Signs `in` into `out`; `scratch` is a private directory for the
// passphrase. Progress on stderr; false with *error when it failed.
bool SignProgram(const std::string& in, const std::string& out, const SignOptions& options,
                 const std::string& scratch, const std::string& description, std::string* error);

}  // namespace autorun::disc

#endif
