// A task holds nothing between requests that a flood of live tasks could use up: no open
// folder (1100 live threads after one EXIST each, under a limit of 1024 descriptors) and no
// large listing (50 live threads after one EXIST each in a folder of 100,000 entries).
#include <string>
#include <vector>

#include "drivelib_fixture.h"
#include "numbered.h"

#ifdef __linux__
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "resident_size.h"

namespace {

// Threads that each ask one name and then stay alive until the gate opens.
class LiveTasks {
  public:
    explicit LiveTasks(std::vector<std::string> names) : names_(std::move(names)) {
        answers_.assign(names_.size(), 1);
        starts_.reserve(names_.size());  // each thread is handed its start's address
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 256 * 1024);
        for (size_t i = 0; i < names_.size(); ++i) {
            pthread_t thread;
            starts_.push_back({this, i});
            if (pthread_create(&thread, &attributes, run, &starts_.back()) != 0) break;
            threads_.push_back(thread);
        }
        pthread_attr_destroy(&attributes);
        std::unique_lock guard(lock_);
        asked_.wait(guard, [&] { return answered_ == threads_.size(); });
    }
    ~LiveTasks() {
        {
            std::lock_guard guard(lock_);
            open_ = true;
        }
        gate_.notify_all();
        for (pthread_t thread : threads_) pthread_join(thread, nullptr);
    }
    size_t alive() const { return threads_.size(); }
    // The tasks whose answer was not found (-1).
    size_t wrong() const {
        size_t count = 0;
        for (size_t i = 0; i < threads_.size(); ++i) count += answers_[i] != -1;
        return count;
    }

  private:
    struct Start {
        LiveTasks* tasks;
        size_t index;
    };
    static void* run(void* start) {
        auto [tasks, index] = *static_cast<Start*>(start);
        const int16_t answer = EXIST(tasks->names_[index].c_str());
        std::unique_lock guard(tasks->lock_);
        tasks->answers_[index] = answer;
        ++tasks->answered_;
        tasks->asked_.notify_one();
        tasks->gate_.wait(guard, [&] { return tasks->open_; });
        return nullptr;
    }

    std::vector<std::string> names_;
    std::vector<int16_t> answers_;
    std::vector<Start> starts_;
    std::vector<pthread_t> threads_;
    std::mutex lock_;
    std::condition_variable asked_, gate_;
    size_t answered_ = 0;
    bool open_ = false;
};

using LiveThreadsTest = DrivelibTest;

TEST_F(LiveThreadsTest, ThousandsOfLiveTasksHoldNoOpenFolder) {
    constexpr int kFolders = 100, kTasks = 1100;
    for (int i = 0; i < kFolders; ++i) disk.file(numbered("F", i, "/README.TXT"));
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = std::min<rlim_t>(1024, before.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<std::string> names;
    for (int i = 0; i < kTasks; ++i)
        names.push_back(numbered("D:\\F", i % kFolders, "\\README.TXT"));
    {
        LiveTasks tasks(names);
        EXPECT_EQ(tasks.alive(), size_t{kTasks});
        EXPECT_EQ(tasks.wrong(), 0u);
        EXPECT_EQ(EXIST("D:\\F7\\README.TXT"), -1);
        int16_t other = 0;
        std::thread([&] { other = EXIST("D:\\F8\\README.TXT"); }).join();
        EXPECT_EQ(other, -1);
    }
    setrlimit(RLIMIT_NOFILE, &before);
}

TEST_F(LiveThreadsTest, LiveTasksInAHugeFolderShareItsListing) {
    constexpr int kEntries = 100000, kTasks = 50;
    disk.folder("HUGE");
    const std::string huge = (disk.path() / "HUGE").string();
    for (int i = 0; i < kEntries; ++i) {
        const int fd = open(numbered(huge + "/F", i, ".TXT").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    // A listing made from now on is kept: the folder's last change lies a clock tick behind.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> names;
    for (int i = 0; i < kTasks; ++i) names.push_back(numbered("C:\\HUGE\\F", i * 1999, ".TXT"));
    const size_t before = residentBytes();
    LiveTasks tasks(names);
    const size_t grown = residentBytes() - std::min(before, residentBytes());
    EXPECT_EQ(tasks.wrong(), 0u);
#if defined(__SANITIZE_THREAD__)
    constexpr size_t kAtMost = 160u << 20;  // ThreadSanitizer's shadow of every byte touched
#else
    constexpr size_t kAtMost = 32u << 20;  // one listing of about 4 MB, and the threads' stacks
#endif
    EXPECT_LE(grown, kAtMost) << grown / (1 << 20) << " MB";
}

}  // namespace

#else
TEST(LiveThreadsTest, ThousandsOfLiveTasksHoldNoOpenFolder) {
    GTEST_SKIP() << "descriptor limits and resident memory are read where Linux tells them";
}
#endif
