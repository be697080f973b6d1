// A child process of a benchmark, its stderr read line by line as it comes.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Spawns a program with its stderr on a pipe and times it by the steady clock. ReadLine cuts the
// pipe's bytes into lines, and WaitFor runs on top of it to turn a stamp in a line into seconds
// since the spawn. Wait collects the exit status but doesn't read the pipe, so drain the lines
// first: a child that fills the pipe blocks.
extern char** environ;

inline long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        // The pointers lead into `args`, which outlives the spawn call; argv[0] must be a path, as
        // posix_spawn doesn't search PATH.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Taken before the spawn, so the cost of starting the process counts in WaitFor's result.
        startNs_ = NowNs();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this write end, read() would never report the end of the child's
        // stderr.
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Child() {
        // kill() with -1 would signal every process it may reach, and a reaped pid may already
        // belong to another process.
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    long long startNs() const { return startNs_; }

    // The next whole line of stderr, waiting for it up to the timeout; nothing on a timeout or
    // once the child has closed stderr.
    std::optional<std::string> ReadLine(double timeoutSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        for (;;) {
            // The buffer is searched before the clock, so a line already read is returned even
            // with a timeout of zero or less.
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                log_ += line + "\n";
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count();
            if (left <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            // A timeout or an interrupted poll goes round again, where the deadline decides.
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // Seconds from the spawn to the time stamp on the first line starting with `prefix`.
    std::optional<double> WaitFor(const std::string& prefix, double timeoutSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        for (;;) {
            const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
            const auto line = ReadLine(left);
            if (!line) return std::nullopt;
            // With startNs_ 5000000000, a stamp of 5200000000 after the prefix gives 0.2. Lines
            // that don't match are dropped here but stay in log().
            if (line->rfind(prefix, 0) == 0) return (std::atoll(line->c_str() + prefix.size()) - startNs_) / 1e9;
        }
    }

    // Exit status after waiting (up to the timeout); -1 when it had to be killed.
    int Wait(double timeoutSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                // A child ended by a signal gives 128 plus its number, as shells do: SIGTERM (15)
                // gives 143.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The child is still running here; the destructor kills it.
        return -1;
    }
    const std::string& log() const { return log_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
    long long startNs_ = 0;
    // Bytes after the last newline, kept until the rest of their line arrives.
    std::string buffer_;
    std::string log_;
};
