// The command line shared by every recipe program:
//   --pack DIR --stamp FILE   make every registered file under DIR, then write FILE
//   --check DIR               verify that every registered file is in DIR and decodes
#include <sched.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PictureFiles.h"
#include "Registry.h"
#include "SoundFiles.h"

namespace fs = std::filesystem;

namespace {

// Gives pictures and sounds one shape, so that runAll() need not tell them apart. The path is
// relative to the pack directory. The two functions report failure differently: make throws, while
// check returns a message that is empty when the file passes.
struct Job {
    std::string path;
    std::function<void(const fs::path&)> make;
    std::function<std::string(const fs::path&)> check;
};

// The lambdas keep references to entries in the registry's vectors. Nothing may register after
// this call, because a growing vector would move its entries and leave the jobs with dangling
// references.
std::vector<Job> registeredJobs() {
    std::vector<Job> jobs;
    for (const auto& recipe : assetgen::pictures()) {
        jobs.push_back(
            {recipe.path, [&recipe](const fs::path& file) { assetgen::writePicture(recipe, file); },
             [&recipe](const fs::path& file) { return assetgen::checkPicture(recipe, file); }});
    }
    for (const auto& recipe : assetgen::sounds()) {
        jobs.push_back({recipe.path,
                        [&recipe](const fs::path& file) { assetgen::writeSound(recipe, file); },
                        [](const fs::path& file) { return assetgen::checkSound(file); }});
    }
    return jobs;
}

// Honours taskset, unlike std::thread::hardware_concurrency.
unsigned usableCores() {
    cpu_set_t set;
    // Process id 0 asks about the calling thread. If the query fails, one worker still gets the
    // work done.
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return unsigned(CPU_COUNT(&set));
}

// Runs every job on a few threads; returns the number of failures, each already reported.
int runAll(const std::vector<Job>& jobs, const std::function<std::string(const Job&)>& run) {
    // The workers share this index. The atomic post-increment hands each number to one worker, so
    // no job runs twice, and a slow job does not hold up the others.
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex reportLock;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            // An exception leaving a thread's function would terminate the program, so it becomes
            // an error text here and the worker moves on to the next job.
            try {
                error = run(jobs[i]);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) {
                std::lock_guard lock(reportLock);
                std::fprintf(stderr, "assetgen: %s: %s\n", jobs[i].path.c_str(), error.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> threads;
    // With 8 cores and 3 jobs this starts 3 threads; with no jobs it starts none and the result is
    // 0.
    const size_t threadCount = std::min<size_t>(usableCores(), jobs.size());
    for (size_t i = 0; i < threadCount; ++i) {
        threads.emplace_back(worker);
    }
    // The workers use the locals above by reference, so all must finish before the function
    // returns.
    for (auto& thread : threads) {
        thread.join();
    }
    return failures;
}

// The stamp is written only when every file was made, so a failed run does not leave a fresh stamp
// behind.
int generate(const fs::path& pack, const fs::path& stamp) {
    const std::vector<Job> jobs = registeredJobs();
    const int failures = runAll(jobs, [&pack](const Job& job) {
        const fs::path file = pack / job.path;
        // Several workers may ask for the same directory; one that already exists is not an error.
        fs::create_directories(file.parent_path());
        job.make(file);
        return std::string();
    });
    if (failures > 0) {
        return 1;
    }
    // The stamp lists what this program owns, which helps when hunting for a file's recipe.
    fs::create_directories(stamp.parent_path());
    std::ofstream out(stamp);
    for (const auto& job : jobs) {
        out << job.path << '\n';
    }
    return out ? 0 : 1;
}

int check(const fs::path& pack) {
    const std::vector<Job> jobs = registeredJobs();
    const int failures =
        runAll(jobs, [&pack](const Job& job) { return job.check(pack / job.path); });
    std::printf("assetgen: %zu files checked, %d faulty\n", jobs.size(), failures);
    return failures > 0 ? 1 : 0;
}

int usage() {
    std::fprintf(stderr, "usage: assetgen --pack DIR --stamp FILE | --check DIR\n");
    return 2;
}

}  // namespace

// Arguments must come in exactly the documented order and number. The exit code is 0 for success,
// 1 for failed or faulty files and 2 for a wrong command line.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--pack" && args[2] == "--stamp") {
        return generate(args[1], args[3]);
    }
    if (args.size() == 2 && args[0] == "--check") {
        return check(args[1]);
    }
    return usage();
}
