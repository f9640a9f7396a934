// master, run for the page in the background: `autorun-disc master` as a
// child process, its progress read from what it and xorriso say.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_MASTER_JOB_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_MASTER_JOB_H

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <thread>

namespace autorun::studio {

// How far a master run is, 0 to 100, after this line of its output; -1
// when the line says nothing about it.
int MasterProgress(const std::string& line);

class MasterJob {
public:
    ~MasterJob();
    // Starts `tool master disc iso --label label`; false with *error when
    // one is running already or it cannot start.
    bool Start(const std::string& tool, const std::string& disc, const std::string& iso,
               const std::string& label, std::string* error);
    // {running, progress, stage, done, ok, iso, error}
    nlohmann::json Status();

private:
    void Follow(int fd, int pid);
    std::mutex mutex_;
    std::thread thread_;
    bool running_ = false, done_ = false, ok_ = false;
    int progress_ = 0;
    std::string stage_, iso_, error_;
};

}  // namespace autorun::studio

#endif
