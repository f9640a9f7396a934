// Our tick and our picture loading beside an SDL2 pipeline doing the same
// work, and beside memcpy of the bytes a tick must move. Warm ticks run back
// to back; cold ticks each follow a real 100 ms sleep, as in a window whose
// timer fires ten times a second. The sides alternate so that a loaded
// machine weighs on both alike; every figure is a median, and each ratio the
// median of the ratios of ticks timed one after the other.
//
// Usage: side_by_side_bench BMPS_DIR [rounds]
#include "pipelines.h"

#include "canvas_test_app.h"
#include "desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace autorun::bench;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// The bytes one tick moves at the least: the background into the scene, the
// nine cells, and the scene into the window's pixels.
class MemcpyBound {
public:
    explicit MemcpyBound(int bytes_per_pixel)
        : scene_(640 * 480),
          background_(640 * 480, 1),
          window_(size_t(640) * 480 * bytes_per_pixel),
          widened_(window_.size(), 2) {
        for (const MenuButton& b : kMenuButtons) cells_ += size_t(b.width) * b.height;
        cell_src_.assign(cells_, 3);
        cell_dst_.resize(cells_);
    }
    void Tick() {
        std::memcpy(scene_.data(), background_.data(), scene_.size());
        std::memcpy(cell_dst_.data(), cell_src_.data(), cells_);
        std::memcpy(window_.data(), widened_.data(), window_.size());
        asm volatile("" : : "r"(window_.data()) : "memory");
    }

private:
    std::vector<uint8_t> scene_, background_, window_, widened_, cell_src_, cell_dst_;
    size_t cells_ = 0;
};

struct Sides {
    std::function<void()> ours, sdl, bound;
};

// Medians of each side's times, and of the ratios of the times taken next
// to each other: the load drifts over a row's seconds, and a pair shares it.
struct Result {
    double ours = 0, sdl = 0, bound = 0;
    double ours_to_sdl = 0, bound_to_sdl = 0;
};

Result Summarise(const std::vector<double>& o, const std::vector<double>& q, const std::vector<double>& m) {
    std::vector<double> oq, mq;
    for (size_t i = 0; i < o.size(); ++i) {
        oq.push_back(o[i] / q[i]);
        mq.push_back(m[i] / q[i]);
    }
    return {Median(o), Median(q), Median(m), Median(oq), Median(mq)};
}

Result Warm(const Sides& s, int rounds, int per_round) {
    std::vector<double> o, q, m;
    auto time = [&](const std::function<void()>& f) {
        const auto t0 = Clock::now();
        for (int i = 0; i < per_round; ++i) f();
        return Micros(t0, Clock::now()) / per_round;
    };
    for (int r = 0; r < rounds; ++r) {
        o.push_back(time(s.ours));
        q.push_back(time(s.sdl));
        m.push_back(time(s.bound));
    }
    return Summarise(o, q, m);
}

Result Cold(const Sides& s, int ticks) {
    std::vector<double> o, q, m;
    auto time = [&](const std::function<void()>& f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto t0 = Clock::now();
        f();
        return Micros(t0, Clock::now());
    };
    for (int i = 0; i < ticks; ++i) {
        o.push_back(time(s.ours));
        q.push_back(time(s.sdl));
        m.push_back(time(s.bound));
    }
    return Summarise(o, q, m);
}

void Row(const char* what, const Result& r) {
    std::printf("%-34s %9.1f %9.1f %9.1f %8.2fx %8.2fx\n", what, r.ours, r.sdl, r.bound, r.ours_to_sdl,
                r.bound_to_sdl);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BMPS_DIR [rounds]\n", argv[0]);
        return 2;
    }
    const std::string bmps = argv[1];
    const int rounds = argc > 2 ? std::max(3, std::atoi(argv[2])) : 15;
    std::printf("%-34s %9s %9s %9s %9s %9s\n", "microseconds (median)", "ours", "SDL2", "memcpy", "ours/SDL",
                "memcpy/SDL");
    for (const bool palette : {false, true}) {
        auto ours = MakeOurPipeline(bmps, palette);
        auto sdl = MakeSdlPipeline(bmps, palette);
        MemcpyBound bound(palette ? 1 : 4);
        for (const bool change : {false, true}) {
            Sides s{[&] { ours->Tick(change); }, [&] { sdl->Tick(change); }, [&] { bound.Tick(); }};
            for (int i = 0; i < 4; ++i) {
                s.ours();
                s.sdl();
            }
            const std::string name =
                std::string("tick ") + (palette ? "palette" : "truecolor") + (change ? " changing" : " idle");
            Row((name + " warm").c_str(), Warm(s, rounds, 50));
            Row((name + " cold").c_str(), Cold(s, rounds + 5));
        }
    }
    {
        // The identity step of a background needs a display.
        autorun::test::canvas::Desktop desktop(autorun::test::canvas::Display::TrueColor, 1024, 768);
        std::vector<double> o, q;
        int ours_loaded = 0, sdl_loaded = 0;
        for (int r = 0; r < rounds; ++r) {
            auto t0 = Clock::now();
            ours_loaded = LoadPicturesOurs(bmps);
            auto t1 = Clock::now();
            sdl_loaded = LoadPicturesSdl(bmps);
            auto t2 = Clock::now();
            o.push_back(Micros(t0, t1));
            q.push_back(Micros(t1, t2));
        }
        if (ours_loaded != 22 || sdl_loaded != 22) {
            std::fprintf(stderr, "pictures loaded: ours %d, SDL %d of 22\n", ours_loaded, sdl_loaded);
            return 1;
        }
        const double ov = Median(o), qv = Median(q);
        std::printf("%-34s %9.1f %9.1f %9s %8.2fx\n", "load and map 22 pictures", ov, qv, "-", ov / qv);
    }
    return 0;
}
