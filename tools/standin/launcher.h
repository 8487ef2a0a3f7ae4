// Starts the stand-in as a child process for tests and benchmarks and reads its READY line.
// Header-only so that test and benchmark programs include it without linking the stand-in.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace standin {

class Launcher {
public:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    ~Launcher() { stop(); }

    // Runs `exe args...`; true once the READY line has been read within readyTimeoutMs.
    bool start(const std::string& exe, const std::vector<std::string>& args, int readyTimeoutMs = 10000) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        std::vector<std::string> all{exe};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
            if (::getppid() != parent) ::_exit(1);
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(readyTimeoutMs);
        while (line.find('\n') == std::string::npos) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(left.count())) <= 0) continue;
            char buf[256];
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return false;  // exited before it was ready
            line.append(buf, size_t(n));
        }
        line = line.substr(0, line.find('\n'));
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != "READY") return false;
        while (words >> word) {
            auto eq = word.find('=');
            if (eq != std::string::npos) endpoints_[word.substr(0, eq)] = word.substr(eq + 1);
        }
        return true;
    }

    // "127.0.0.1:PORT" of a service, "" when it is not served.
    std::string endpoint(const std::string& service) const {
        auto it = endpoints_.find(service);
        return it == endpoints_.end() ? "" : it->second;
    }
    // "http://127.0.0.1:PORT/"
    std::string url(const std::string& service) const { return "http://" + endpoint(service) + "/"; }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::map<std::string, std::string> endpoints_;
};

}  // namespace standin
