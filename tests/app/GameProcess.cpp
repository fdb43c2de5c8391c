/*
 * Starts the game as a child process with fork and execve, polls it until it ends or the deadline
 * passes, then reads back what it wrote to stderr. The argument and environment lists are built in
 * full before the fork, which leaves the child only system calls to make.
 */
#include "tests/app/GameProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace app_test {

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workingDirectory,
                const std::vector<std::string>& unset,
                const std::vector<std::pair<std::string, std::string>>& set, std::chrono::seconds deadline) {
    // Stderr goes to a file and not a pipe: the parent reads it only after the run, and a child
    // that filled a pipe would block until the deadline.
    const std::filesystem::path errorsFile = workingDirectory / "stderr.txt";
    std::vector<std::string> argvText = {COIN_GAME_BINARY};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of argvText, which must not grow or change from here
    // until execve.
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // For "HOME=/x" this gives "HOME". Whole names are compared, so removing DISPLAY leaves
        // WAYLAND_DISPLAY in place.
        const std::string name = entry.substr(0, entry.find('='));
        const auto replaced = [&](const std::string& n) { return n == name; };
        if (std::none_of(unset.begin(), unset.end(), replaced) &&
            std::none_of(set.begin(), set.end(), [&](const auto& s) { return replaced(s.first); })) {
            envText.push_back(entry);
        }
    }
    for (const auto& [name, value] : set) {
        envText.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nothing = open("/dev/null", O_WRONLY);
        // The errors file is opened before chdir, so its path still counts from the parent's
        // directory.
        if (errors < 0 || nothing < 0 || dup2(errors, STDERR_FILENO) < 0 ||
            dup2(nothing, STDOUT_FILENO) < 0 || chdir(workingDirectory.c_str()) != 0) {
            // _exit skips the exit handlers and stream buffers copied from the parent, which
            // belong to the test process.
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails; the caller sees 127 as an ordinary exit code.
        _exit(127);
    }
    GameRun run;
    if (child < 0) {
        return run;
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    bool killed = false;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay a zombie.
            waitpid(child, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!killed) {
        // A child ended by signal 11 gives 1011, beyond the 0 to 255 of a normal exit.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    std::ifstream in(errorsFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

} // namespace app_test
