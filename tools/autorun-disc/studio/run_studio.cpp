// autorun-disc studio DISC_DIR [--art DIR] [--port N] [--no-browser]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "arguments.h"
#include "commands.h"
#include "disc_files.h"
#include "studio.h"

extern char** environ;

namespace autorun::disc {

namespace {

// The art folder when none is named: beside the disc, DISC-art (also for
// a disc named "." or "mydisc/").
std::string DefaultArt(const std::string& disc) {
    std::error_code ec;
    std::string d = std::filesystem::absolute(disc, ec).lexically_normal().string();
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d + "-art";
}

std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    path[n] = '\0';
    return path;
}

// The user's browser, through the desktop's opener; not waited for.
void OpenBrowser(const std::string& url) {
    std::vector<std::string> argv = {"xdg-open", url};
    std::vector<char*> args = {argv[0].data(), argv[1].data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "autorun-disc studio: cannot start xdg-open; open the address above yourself\n");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

int RunStudio(const std::vector<std::string>& args) {
    const Command& command = FindCommand("studio");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--art", "--port", "--program"}, {"--no-browser"}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 1) return UsageError(command, "expected DISC_DIR");
    studio::StudioOptions options;
    options.disc = parsed.positional[0];
    options.art = parsed.Get("--art", DefaultArt(options.disc));
    options.program = parsed.Get("--program");
    options.tool = ThisProgram();
    const std::string port = parsed.Get("--port", "0");
    char* end = nullptr;
    const long number = std::strtol(port.c_str(), &end, 10);
    if (port.empty() || *end != '\0' || number < 0 || number > 65535)
        return UsageError(command, "--port takes a number from 0 (any free port) to 65535, not " + port);
    options.port = static_cast<int>(number);
    if (!IsDirectory(options.disc)) {
        std::fprintf(stderr, "autorun-disc studio: %s is not a directory\n", options.disc.c_str());
        return kExitUsage;
    }
    // Ctrl+C and SIGTERM end the server from a thread of their own; every
    // other thread leaves them to it. They do so even where the studio was
    // started with them ignored (a script's background job): ending it is
    // what they are for here.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    studio::Studio server(options);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "autorun-disc studio: %s\n", error.c_str());
        return kExitProblems;
    }
    std::printf("Studio: %s\n", server.Url().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "autorun-disc studio: designing %s, artwork in %s; Ctrl+C ends it\n",
                 options.disc.c_str(), options.art.c_str());
    std::thread stopper([&] {
        int signal_number = 0;
        sigwait(&stop_signals, &signal_number);
        server.Stop();
    });
    if (!parsed.Has("--no-browser")) OpenBrowser(server.Url());
    server.Run();
    // Stopped by a signal; if the server ended on its own, wake the stopper.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::fprintf(stderr, "autorun-disc studio: stopped\n");
    return kExitOk;
}

}  // namespace autorun::disc
