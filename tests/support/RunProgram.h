#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_support {

// Starts `program` with `arguments` (no shell) and returns the child's process id at once.
inline pid_t startProgram(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline bool exitedWithZero(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `program` with `arguments` (no shell) and waits; true when it exits with status 0.
inline bool runProgram(const std::string& program, std::vector<std::string> arguments) {
    int status = 0;
    waitpid(startProgram(program, std::move(arguments)), &status, 0);
    return exitedWithZero(status);
}

}  // namespace test_support
