// Runs the real client binary for tests of the desktop window (#include "desktop_sdl/run_client.h").
#pragma once

#ifdef CLIENT_EXE
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace sdltest {

// The environment of the client's process: this one's, with the sanitizer's leak check off. The
// display's OpenGL driver (Mesa's, on the test display) is unloaded as the window closes and leaves
// blocks the check can no longer attribute to it; the client's own memory is leak-checked by the
// window tests that run it in process.
inline std::vector<std::string> clientEnvironment() {
    std::vector<std::string> env;
    bool asan = false;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
            env.back() += ":detect_leaks=0";
            asan = true;
        }
    }
    if (!asan) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

// Runs the client with the arguments, its output in a file; the exit code, or -1 when it had to be
// killed after the time limit.
inline int runClient(const std::vector<std::string>& args, const std::string& output) {
    std::vector<std::string> all = {CLIENT_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = -1;
    std::vector<std::string> env = clientEnvironment();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int rc = posix_spawn(&pid, CLIENT_EXE, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -2;
    int status = 0;
    for (int waited = 0; waited < 90000; waited += 50) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        poll(nullptr, 0, 50);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace sdltest
#endif
